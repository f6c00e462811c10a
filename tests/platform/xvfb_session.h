#pragma once
// A private X server (Xvfb) with an xterm in it, for checking what a real
// terminal shows of a picture: screenshots with ImageMagick's import,
// pointer moves and clicks with xdotool.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/tmux_session.h"

namespace tav::test {

struct Rgb8 {
  int r = 0, g = 0, b = 0;
};

// Within the few steps a terminal's colour rounding may add.
inline bool Near(Rgb8 c, int r, int g, int b) {
  return std::abs(c.r - r) <= 8 && std::abs(c.g - g) <= 8 && std::abs(c.b - b) <= 8;
}
inline bool Yellow(Rgb8 c) { return Near(c, 255, 255, 85); }
inline std::string Show(Rgb8 c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

class XvfbSession {
 public:
  static constexpr int kWidth = 1024, kHeight = 768;

  // Starts the server; Ok() tells whether it came up.
  explicit XvfbSession(const std::filesystem::path& dir) : dir_(dir) {
    const std::string numFile = (dir_ / "display").string();
    const std::string cmd = "Xvfb -displayfd 3 -screen 0 " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                            "x24 -nolisten tcp 3>" + ShellQuote(numFile) + " >/dev/null 2>&1 & echo $!";
    xvfbPid_ = std::atoi(RunCommand(cmd).c_str());
    if (xvfbPid_ <= 0) return;
    TmuxSession::WaitUntil([&] { return ReadDisplay(numFile); }, 10000);
  }
  ~XvfbSession() {
    if (xtermPid_ > 0) kill(xtermPid_, SIGTERM);
    if (xvfbPid_ > 0) kill(xvfbPid_, SIGTERM);
  }
  XvfbSession(const XvfbSession&) = delete;
  XvfbSession& operator=(const XvfbSession&) = delete;

  bool Ok() const { return !display_.empty(); }
  const std::string& Display() const { return display_; }

  // Starts xterm (options, which place it with -geometry, then the command
  // line after -e).
  void StartXterm(const std::string& options, const std::string& command) {
    const std::string cmd = "DISPLAY=" + display_ + " xterm " + options + " -e " + command +
                            " >/dev/null 2>&1 & echo $!";
    xtermPid_ = std::atoi(RunCommand(cmd).c_str());
  }

  // The whole screen as RGB, row by row; empty when import failed.
  std::vector<uint8_t> Screenshot() const {
    const std::string file = (dir_ / "shot.rgb").string();
    std::filesystem::remove(file);
    RunCommand("DISPLAY=" + display_ + " import -window root -depth 8 rgb:" + ShellQuote(file) + " 2>/dev/null");
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> px((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (px.size() != static_cast<size_t>(kWidth) * kHeight * 3) px.clear();
    return px;
  }
  static Rgb8 At(const std::vector<uint8_t>& shot, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 3;
    return {shot[i], shot[i + 1], shot[i + 2]};
  }

  // A screenshot once the screen has stopped changing: two equal in a row.
  std::vector<uint8_t> SettledScreenshot() const {
    std::vector<uint8_t> last = Screenshot();
    for (int i = 0; i < 20; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      std::vector<uint8_t> now = Screenshot();
      if (now == last && !now.empty()) return now;
      last = std::move(now);
    }
    return last;
  }

  void Click(int x, int y) const {
    RunCommand("DISPLAY=" + display_ + " xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
               " sleep 0.3 mousedown 1 sleep 0.2 mouseup 1 2>/dev/null");
  }

 private:
  bool ReadDisplay(const std::string& file) {
    std::ifstream in(file);
    std::string n;
    if (in >> n && !n.empty()) display_ = ":" + n;
    return !display_.empty();
  }

  std::filesystem::path dir_;
  int xvfbPid_ = -1, xtermPid_ = -1;
  std::string display_;
};

// Where a 640 x 480 picture with a yellow frame at pixels x 1-635,
// y 79-459 (the world-map viewport) lies on the X screen.
struct Placement {
  double x0 = 0, y0 = 0, sx = 0, sy = 0;
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // the frame's outermost yellow
  bool found = false;
  int X(double px) const { return static_cast<int>(std::lround(x0 + (px + 0.5) * sx)); }
  int Y(double py) const { return static_cast<int>(std::lround(y0 + (py + 0.5) * sy)); }
};
inline Placement FindFramedPicture(const std::vector<uint8_t>& shot) {
  Placement p;
  p.x1 = p.y1 = INT_MAX;
  for (int y = 0; y < XvfbSession::kHeight; ++y)
    for (int x = 0; x < XvfbSession::kWidth; ++x)
      if (Yellow(XvfbSession::At(shot, x, y))) {
        p.x1 = std::min(p.x1, x);
        p.y1 = std::min(p.y1, y);
        p.x2 = std::max(p.x2, x);
        p.y2 = std::max(p.y2, y);
      }
  if (p.x2 < 0) return p;
  p.found = true;
  p.sx = (p.x2 + 1 - p.x1) / 635.0;
  p.sy = (p.y2 + 1 - p.y1) / 381.0;
  p.x0 = p.x1 - 1 * p.sx;
  p.y0 = p.y1 - 79 * p.sy;
  return p;
}

}  // namespace tav::test
