// A picture in a real terminal: xterm as a VT340 (sixel graphics) under
// Xvfb. This test program starts itself again in the xterm as a small
// picture program, then checks screenshots of the X screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/terminal.h"
#include "tests/platform/xvfb_session.h"
#include "tests/support/tempdir.h"

namespace tav {
namespace {

constexpr const char* kChildVar = "TAVORIN_PICTURE_CHILD";

void Box(PixelFrame& f, int x1, int y1, int x2, int y2, uint8_t c) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) f.At(x, y) = c;
}

void Say(const std::string& dir, const std::string& text) {
  std::ofstream((std::filesystem::path(dir) / "status.tmp")) << text;
  std::filesystem::rename(std::filesystem::path(dir) / "status.tmp", std::filesystem::path(dir) / "status");
}

// The program in the xterm: a 640 x 480 picture with a yellow frame around
// a red left half and a blue right half. When the test creates "go", a green
// box is painted and only it is sent; a click reports the pointer's picture
// pixel; "end" goes back to text.
int RunChild() {
  const std::string dir = std::getenv(kChildVar);
  auto p = MakeTerminalPlatform();
  PixelFrame f;
  f.Resize(640, 480);
  Box(f, 1, 79, 635, 79, 14);
  Box(f, 1, 459, 635, 459, 14);
  Box(f, 1, 79, 1, 459, 14);
  Box(f, 635, 79, 635, 459, 14);
  Box(f, 2, 80, 317, 458, 4);
  Box(f, 318, 80, 634, 458, 1);
  if (!p->GraphicsAvailable()) return 2;
  p->PresentGraphics(f, {0, 0, 639, 479});
  ++p->mouseShown;
  Say(dir, "shown");
  bool boxed = false;
  for (;;) {
    p->WaitInput(100);
    while (auto in = p->PollInput()) {
      if (in->kind == Input::Kind::Mouse && in->mouse.left)
        Say(dir, "mouse " + std::to_string(in->mouse.x) + " " + std::to_string(in->mouse.y));
    }
    if (!boxed && std::filesystem::exists(std::filesystem::path(dir) / "go")) {
      boxed = true;
      Box(f, 100, 150, 199, 249, 2);
      p->PresentGraphics(f, {100, 150, 199, 249});
      Say(dir, "boxed");
    }
    if (std::filesystem::exists(std::filesystem::path(dir) / "end")) {
      p->EndGraphics();
      p->screen.Clear(0x07);
      const std::string t = "TEXT AGAIN";
      for (size_t i = 0; i < t.size(); ++i) p->screen.Put(1, 1 + static_cast<int>(i), t[i], 0x07);
      p->Present(true);
      Say(dir, "text");
      p->WaitInput(3000);
      return 0;
    }
  }
}

const bool kRanAsChild = [] {
  if (std::getenv(kChildVar)) std::exit(RunChild());
  return false;
}();

std::string SelfPath() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

using test::Rgb8;
using test::XvfbSession;

bool Near(Rgb8 c, int r, int g, int b) { return std::abs(c.r - r) <= 8 && std::abs(c.g - g) <= 8 && std::abs(c.b - b) <= 8; }
std::string Show(Rgb8 c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

// Where the picture lies on the X screen, found from its yellow frame
// (picture pixels x 1-635, y 79-459).
struct Placement {
  double x0 = 0, y0 = 0, sx = 0, sy = 0;
  bool found = false;
  int X(double px) const { return static_cast<int>(std::lround(x0 + (px + 0.5) * sx)); }
  int Y(double py) const { return static_cast<int>(std::lround(y0 + (py + 0.5) * sy)); }
};
Placement FindPicture(const std::vector<uint8_t>& shot) {
  int x1 = INT_MAX, y1 = INT_MAX, x2 = -1, y2 = -1;
  for (int y = 0; y < XvfbSession::kHeight; ++y)
    for (int x = 0; x < XvfbSession::kWidth; ++x)
      if (Near(XvfbSession::At(shot, x, y), 255, 255, 85)) {
        x1 = std::min(x1, x);
        y1 = std::min(y1, y);
        x2 = std::max(x2, x);
        y2 = std::max(y2, y);
      }
  Placement p;
  if (x2 < 0) return p;
  p.found = true;
  p.sx = (x2 + 1 - x1) / 635.0;
  p.sy = (y2 + 1 - y1) / 381.0;
  p.x0 = x1 - 1 * p.sx;
  p.y0 = y1 - 79 * p.sy;
  return p;
}

class PictureInXterm : public ::testing::Test {
 protected:
  void SetUp() override {
    x_ = std::make_unique<XvfbSession>(dir_);
    if (!x_->Ok()) GTEST_SKIP() << "Xvfb could not start";
  }
  void TearDown() override { x_.reset(); }
  std::string Status() const {
    std::ifstream in(dir_ / "status");
    std::string s;
    std::getline(in, s);
    return s;
  }
  bool WaitStatus(const std::string& prefix) const {
    return test::TmuxSession::WaitUntil([&] { return Status().rfind(prefix, 0) == 0; }, 20000);
  }
  // A screenshot once the screen has stopped changing.
  std::vector<uint8_t> SettledShot() const {
    std::vector<uint8_t> last = x_->Screenshot();
    for (int i = 0; i < 20; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      std::vector<uint8_t> now = x_->Screenshot();
      if (now == last && !now.empty()) return now;
      last = std::move(now);
    }
    return last;
  }

  test::TempDir tmp_;
  const std::filesystem::path dir_ = tmp_.path();
  std::unique_ptr<XvfbSession> x_;
};

TEST_F(PictureInXterm, SixelPictureIsShownScaledUpdatedInPlaceAndTextComesBack) {
  x_->StartXterm("-ti vt340 -fn 9x15 -xrm 'XTerm*maxGraphicSize: 2000x2000' -geometry 110x40+0+0",
                 "env TERM=xterm " + std::string(kChildVar) + "=" + test::ShellQuote(dir_.string()) + " " +
                     test::ShellQuote(SelfPath()));
  ASSERT_TRUE(WaitStatus("shown")) << "status: " << Status();
  std::vector<uint8_t> shot = SettledShot();
  ASSERT_FALSE(shot.empty()) << "import gave no screenshot";
  const Placement p = FindPicture(shot);
  ASSERT_TRUE(p.found) << "no yellow frame on the screen";
  // Scaled up from 640 x 480 and kept 4:3.
  EXPECT_GT(p.sx, 1.0);
  EXPECT_NEAR(p.sx / p.sy, 1.0, 0.03);
  EXPECT_TRUE(Near(XvfbSession::At(shot, p.X(150), p.Y(300)), 170, 0, 0)) << Show(XvfbSession::At(shot, p.X(150), p.Y(300)));
  EXPECT_TRUE(Near(XvfbSession::At(shot, p.X(480), p.Y(300)), 0, 0, 170)) << Show(XvfbSession::At(shot, p.X(480), p.Y(300)));
  EXPECT_TRUE(Near(XvfbSession::At(shot, p.X(320), p.Y(30)), 0, 0, 0)) << Show(XvfbSession::At(shot, p.X(320), p.Y(30)));

  std::ofstream(dir_ / "go") << "";
  ASSERT_TRUE(WaitStatus("boxed"));
  shot = SettledShot();
  EXPECT_TRUE(Near(XvfbSession::At(shot, p.X(150), p.Y(200)), 0, 170, 0)) << Show(XvfbSession::At(shot, p.X(150), p.Y(200)));
  EXPECT_TRUE(Near(XvfbSession::At(shot, p.X(150), p.Y(300)), 170, 0, 0)) << "the rest stays";
  EXPECT_TRUE(Near(XvfbSession::At(shot, p.X(480), p.Y(300)), 0, 0, 170));

  // A click lands on the picture pixel under the pointer.
  x_->Click(p.X(400), p.Y(300));
  ASSERT_TRUE(WaitStatus("mouse")) << Status();
  int mx = -1, my = -1;
  std::sscanf(Status().c_str(), "mouse %d %d", &mx, &my);
  EXPECT_NEAR(mx, 400, 12);
  EXPECT_NEAR(my, 300, 12);

  std::ofstream(dir_ / "end") << "";
  ASSERT_TRUE(WaitStatus("text"));
  shot = SettledShot();
  int colourful = 0;
  for (int y = 0; y < XvfbSession::kHeight; y += 2)
    for (int x = 0; x < XvfbSession::kWidth; x += 2) {
      const Rgb8 c = XvfbSession::At(shot, x, y);
      if (Near(c, 170, 0, 0) || Near(c, 255, 255, 85)) ++colourful;
    }
  EXPECT_EQ(colourful, 0) << "the picture is gone";
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// The same picture program in tmux, which shows no pixel graphics: coloured
// half blocks over the whole terminal, then the text screen back whole.
TEST(PictureInTmux, BlocksShowThePictureInColourCellsAndTextComesBack) {
  if (!test::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir tmp;
  const std::filesystem::path dir = tmp.path();
  auto status = [&] {
    std::ifstream in(dir / "status");
    std::string s;
    std::getline(in, s);
    return s;
  };
  {
    test::TmuxSession tmux("env TERM=tmux-256color TAVORIN_GRAPHICS=blocks " + std::string(kChildVar) + "=" +
                                  test::ShellQuote(dir.string()) + " " + test::ShellQuote(SelfPath()),
                              100, 40);
    ASSERT_TRUE(tmux.WaitUntil([&] { return status() == "shown"; })) << tmux.Screen();
    // 100 x 75 half cells: the frame's top edge falls in row 7, its middle
    // rows are red on the left half and blue on the right.
    ASSERT_TRUE(tmux.WaitUntil([&] { return tmux.Row(20, true).find("44m") != std::string::npos; }))
        << tmux.Row(20, true);
    const std::string row20 = tmux.Row(20, true);
    EXPECT_LT(row20.find("41m"), row20.find("44m")) << row20;
    std::string screen = tmux.Screen();
    EXPECT_NE(screen.find("\u2580"), std::string::npos) << "half blocks where a cell has two colours";
    EXPECT_NE(tmux.Row(7, true).find("93"), std::string::npos) << "yellow frame: " << tmux.Row(7, true);

    std::ofstream(dir / "end") << "";
    ASSERT_TRUE(tmux.WaitForRow(1, "TEXT AGAIN")) << tmux.Screen();
    screen = tmux.Screen();
    EXPECT_EQ(screen.find("\u2580"), std::string::npos) << screen;
    EXPECT_EQ(tmux.Row(20, true).find("44m"), std::string::npos) << "no colour left behind";
  }
}

}  // namespace
}  // namespace tav
