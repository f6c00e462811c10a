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
#include "tests/support/selfchild.h"
#include "tests/support/tempdir.h"

namespace tav {
namespace {

constexpr const char* kChildVar = "TAVORIN_PICTURE_CHILD";

void Box(PixelFrame& f, int x1, int y1, int x2, int y2, uint8_t c) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) f.At(x, y) = c;
}

// The program in the xterm: a 640 x 480 picture with a yellow frame around
// a red left half and a blue right half. When the test creates "go", a green
// box is painted and only it is sent; a click reports the pointer's picture
// pixel; "end" goes back to text.
int RunChild() {
  const std::filesystem::path dir = std::getenv(kChildVar);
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
  test::Say(dir, "shown");
  bool boxed = false;
  for (;;) {
    p->WaitInput(100);
    while (auto in = p->PollInput()) {
      if (in->kind == Input::Kind::Mouse && in->mouse.left)
        test::Say(dir, "mouse " + std::to_string(in->mouse.x) + " " + std::to_string(in->mouse.y));
    }
    if (!boxed && std::filesystem::exists(std::filesystem::path(dir) / "go")) {
      boxed = true;
      Box(f, 100, 150, 199, 249, 2);
      p->PresentGraphics(f, {100, 150, 199, 249});
      test::Say(dir, "boxed");
    }
    if (std::filesystem::exists(std::filesystem::path(dir) / "end")) {
      p->EndGraphics();
      p->screen.Clear(0x07);
      const std::string t = "TEXT AGAIN";
      for (size_t i = 0; i < t.size(); ++i) p->screen.Put(1, 1 + static_cast<int>(i), t[i], 0x07);
      p->Present(true);
      test::Say(dir, "text");
      p->WaitInput(3000);
      return 0;
    }
  }
}

const bool kRanAsChild = test::RunAsChildIf(kChildVar, RunChild);

using test::FindFramedPicture;
using test::Near;
using test::Placement;
using test::Rgb8;
using test::Show;
using test::XvfbSession;

class PictureInXterm : public ::testing::Test {
 protected:
  void SetUp() override {
    x_ = std::make_unique<XvfbSession>(dir_);
    if (!x_->Ok()) GTEST_SKIP() << "Xvfb could not start";
  }
  void TearDown() override { x_.reset(); }
  std::string Status() const { return test::ReadStatus(dir_); }
  bool WaitStatus(const std::string& prefix) const {
    return test::TmuxSession::WaitUntil([&] { return Status().rfind(prefix, 0) == 0; }, 20000);
  }
  std::vector<uint8_t> SettledShot() const { return x_->SettledScreenshot(); }

  test::TempDir tmp_;
  const std::filesystem::path dir_ = tmp_.path();
  std::unique_ptr<XvfbSession> x_;
};

TEST_F(PictureInXterm, SixelPictureIsShownScaledUpdatedInPlaceAndTextComesBack) {
  x_->StartXterm("-ti vt340 -fn 9x15 -xrm 'XTerm*maxGraphicSize: 2000x2000' -geometry 110x40+0+0",
                 "env TERM=xterm " + std::string(kChildVar) + "=" + test::ShellQuote(dir_.string()) + " " +
                     test::ShellQuote(test::SelfPath()));
  ASSERT_TRUE(WaitStatus("shown")) << "status: " << Status();
  std::vector<uint8_t> shot = SettledShot();
  ASSERT_FALSE(shot.empty()) << "import gave no screenshot";
  const Placement p = FindFramedPicture(shot);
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
  auto status = [&] { return test::ReadStatus(dir); };
  {
    test::TmuxSession tmux("env TERM=tmux-256color TAVORIN_GRAPHICS=blocks " + std::string(kChildVar) + "=" +
                                  test::ShellQuote(dir.string()) + " " + test::ShellQuote(test::SelfPath()),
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
