/*
 * Resolves a host and port into addresses and hands them to a TCP link that connects without
 * blocking, trying each address in turn. The link leaves Connecting only through its constructor
 * and WaitOpen, both via Next, which closes any previous socket before opening the next. Once
 * open, Send writes the whole text, and ReadLine gathers received bytes in a buffer and hands them
 * out a line at a time, each call bounded by its own deadline. The link owns its socket and closes
 * it on destruction.
 */
#include "platform/netlink.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

namespace tav {
namespace {

// Longer than any answer the daemon gives to the commands the program asks.
constexpr size_t kMaxLine = 1024;

// The addresses a name gives, tried in turn until one answers: "localhost"
// may be ::1 first while the daemon listens on 127.0.0.1 alone.
struct Address {
  sockaddr_storage addr{};
  socklen_t len = 0;
  int family = 0, type = 0, protocol = 0;
};

class TcpLink : public LineLink {
 public:
  explicit TcpLink(std::vector<Address> addresses) : addresses_(std::move(addresses)) { Next(); }
  ~TcpLink() override {
    if (fd_ >= 0) ::close(fd_);
  }
  TcpLink(const TcpLink&) = delete;
  TcpLink& operator=(const TcpLink&) = delete;

  // Writability marks the end of a non-blocking connect; SO_ERROR then tells success from refusal,
  // and a refusal or poll failure moves on to the next address under the same deadline.
  State WaitOpen(int ms) override {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (state_ == State::Connecting) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd p{fd_, POLLOUT, 0};
      const int n = ::poll(&p, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
      if (n < 0 && errno == EINTR) continue;
      // Time is up: the state stays Connecting, so a later call can go on waiting.
      if (n == 0) break;
      int error = 0;
      socklen_t len = sizeof error;
      if (n > 0 && ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0) {
        state_ = State::Open;
      } else {
        Next();
      }
    }
    return state_;
  }

  bool Send(std::string_view text) override {
    if (state_ != State::Open) return false;
    while (!text.empty()) {
      // MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE.
      const ssize_t n = ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      // A few bytes on a fresh socket: a full buffer means the peer stopped reading.
      if (n <= 0) return false;
      text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }

  Read ReadLine(std::string& line, int ms) override {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      // Buffered lines come out before the socket is checked, so lines that arrived before the
      // peer closed are still delivered.
      if (const size_t end = buffer_.find('\n'); end != std::string::npos) {
        line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return Read::Line;
      }
      // No newline within more than kMaxLine bytes means the peer is not sending lines.
      if (buffer_.size() > kMaxLine) return Read::TooLong;
      if (closed_ || state_ != State::Open) return Read::Closed;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd p{fd_, POLLIN, 0};
      const int n = ::poll(&p, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return Read::Closed;
      if (n == 0) return Read::Pending;
      char chunk[512];
      const ssize_t got = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
      if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
      // End of stream or a hard error only marks the link closed; the loop then drains any
      // buffered line before answering Closed.
      if (got <= 0) {
        closed_ = true;
        continue;
      }
      buffer_.append(chunk, static_cast<size_t>(got));
    }
  }

 private:
  // Starts the connection to the next address; Failed when none is left.
  void Next() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    while (next_ < addresses_.size()) {
      const Address& a = addresses_[next_++];
      // Non-blocking, so connect can return EINPROGRESS at once and WaitOpen completes it.
      fd_ = ::socket(a.family, a.type | SOCK_NONBLOCK | SOCK_CLOEXEC, a.protocol);
      if (fd_ < 0) continue;
      const int one = 1;
      ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      if (::connect(fd_, reinterpret_cast<const sockaddr*>(&a.addr), a.len) == 0) {
        state_ = State::Open;
        return;
      }
      if (errno == EINPROGRESS) return;
      ::close(fd_);
      fd_ = -1;
    }
    state_ = State::Failed;
  }

  std::vector<Address> addresses_;
  size_t next_ = 0;
  int fd_ = -1;
  State state_ = State::Connecting;
  bool closed_ = false;
  std::string buffer_;
};

}  // namespace

std::unique_ptr<LineLink> Network::Connect(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) return nullptr;
  std::vector<Address> addresses;
  for (addrinfo* a = found; a; a = a->ai_next) {
    // An address too large for the storage is skipped.
    if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
    Address x;
    std::memcpy(&x.addr, a->ai_addr, a->ai_addrlen);
    x.len = a->ai_addrlen;
    x.family = a->ai_family;
    x.type = a->ai_socktype;
    x.protocol = a->ai_protocol;
    addresses.push_back(x);
  }
  ::freeaddrinfo(found);
  // With no usable address the link starts Failed instead of being null.
  return std::make_unique<TcpLink>(std::move(addresses));
}

Network& SystemNetwork() {
  static Network net;
  return net;
}

}  // namespace tav
