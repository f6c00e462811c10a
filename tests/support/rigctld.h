#pragma once
// Receivers for the tests: Hamlib's dummy rig behind a real rigctld on a
// free local port, and a fake daemon that answers what a test tells it to.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tav::test {

// A port nothing listens on just now.
inline int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);
  return ntohs(a.sin_port);
}

// Whether a daemon on the port answers "f" with a frequency.
inline bool Answers(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string got;
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && send(fd, "f\n", 2, MSG_NOSIGNAL) == 2) {
    pollfd p{fd, POLLIN, 0};
    char buf[64];
    while (got.find('\n') == std::string::npos && poll(&p, 1, 500) > 0) {
      const ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
    }
  }
  close(fd);
  return !got.empty() && got[0] >= '1' && got[0] <= '9' && got.find('\n') != std::string::npos;
}

// rigctld -m 1 (the dummy rig) on 127.0.0.1; stopped when the object goes.
class Rigctld {
 public:
  explicit Rigctld(int port = FreePort()) : port_(port) { Start(); }
  ~Rigctld() { Stop(); }
  Rigctld(const Rigctld&) = delete;
  Rigctld& operator=(const Rigctld&) = delete;

  int Port() const { return port_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

  void Start() {
    const std::string port = std::to_string(port_);
    pid_ = fork();
    if (pid_ == 0) {
      execlp("rigctld", "rigctld", "-m", "1", "-T", "127.0.0.1", "-t", port.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 500; ++i) {
      if (Answers(port_)) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Stop();  // a daemon that never answered is not left running
    throw std::runtime_error("rigctld did not start on port " + port);
  }
  // The receiver gone, as when its program is closed.
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  // Hamlib's own client through the daemon (rigctl -m 2): its first answer
  // line. rigctld now and then resets a connection made just after another
  // one closed; rigctl then fails and is run again.
  std::string Rigctl(const std::vector<std::string>& command) const {
    std::string line = "rigctl -m 2 -r 127.0.0.1:" + std::to_string(port_);
    for (const std::string& c : command) line += " " + c;
    std::string out;
    for (int attempt = 0; attempt < 3; ++attempt) {
      FILE* p = popen((line + " 2>/dev/null").c_str(), "r");
      if (!p) return "";
      char buf[256] = {};
      out = fgets(buf, sizeof buf, p) ? buf : "";
      while (fgets(buf, sizeof buf, p)) {
      }
      if (pclose(p) == 0) break;
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

 private:
  int port_;
  pid_t pid_ = -1;
};

// A daemon that answers each line it receives with reply(line) (nothing
// for ""), one connection after another, on 127.0.0.1.
class FakeDaemon {
 public:
  explicit FakeDaemon(std::function<std::string(const std::string&)> reply) : reply_(std::move(reply)) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listen_, 4) != 0)
      throw std::runtime_error("cannot listen");
    getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeDaemon() {
    stop_ = true;
    thread_.join();
    close(listen_);
  }
  FakeDaemon(const FakeDaemon&) = delete;
  FakeDaemon& operator=(const FakeDaemon&) = delete;

  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  void Serve() {
    int peer = -1;
    std::string got;
    while (!stop_) {
      pollfd p{peer >= 0 ? peer : listen_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      if (peer < 0) {
        peer = accept(listen_, nullptr, nullptr);
        got.clear();
        continue;
      }
      char buf[256];
      const ssize_t n = recv(peer, buf, sizeof buf, 0);
      if (n <= 0) {
        close(peer);
        peer = -1;
        continue;
      }
      got.append(buf, static_cast<size_t>(n));
      for (size_t end; (end = got.find('\n')) != std::string::npos;) {
        const std::string answer = reply_(got.substr(0, end));
        got.erase(0, end + 1);
        if (!answer.empty()) send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
      }
    }
    if (peer >= 0) close(peer);
  }

  std::function<std::string(const std::string&)> reply_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace tav::test
