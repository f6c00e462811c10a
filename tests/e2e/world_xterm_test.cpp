// The ocean-filled world map, drawn from the shipped WORLDS.DAT by the
// graphics screen, shown through the sixel presenter in a real xterm (VT340
// mode) under Xvfb; a screenshot checks the frame, oceans and land.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "display/display.h"
#include "platform/files.h"
#include "platform/terminal.h"
#include "state/state.h"
#include "tests/platform/xvfb_session.h"
#include "tests/support/selfchild.h"
#include "tests/support/tempdir.h"

namespace tav {
namespace {

// The xterm starts this same test binary with this variable set to the working folder. RunChild
// reads the folder back from it and writes its status files there.
constexpr const char* kChildVar = "TAVORIN_WORLD_CHILD";

// In the xterm: the VGA world map centred on 0 degrees, until "end".
int RunChild() {
  const std::filesystem::path dir = std::getenv(kChildVar);
  auto p = MakeTerminalPlatform();
  State s(*p, dir);
  // 0.00 E centres the map on 0 degrees, which the test's longitude-to-pixel conversion assumes.
  s.profile.longitude = "0.00";
  s.profile.longitudeDir = "E";
  std::string bytes;
  // Return codes 3 and 2 tell a missing data file apart from a terminal without graphics. The
  // parent only waits for "shown", so either case appears there as a timeout.
  if (!ReadWholeFile(std::filesystem::path(TAVORIN_TEST_SOURCE_DIR) / "data" / "WORLDS.DAT", bytes)) return 3;
  if (!CanShowGraphics(PicturesOf(s))) return 2;
  BuildWorldImage(PicturesOf(s), "VGA", ParseOutline(bytes), true);
  PresentPicture(PicturesOf(s));
  // "shown" is written only after PresentPicture, so the parent's screenshot follows the picture
  // being sent.
  test::Say(dir, "shown");
  while (!std::filesystem::exists(dir / "end")) p->WaitInput(100);
  LeaveGraphics(PicturesOf(s));
  test::Say(dir, "text");
  p->WaitInput(2000);
  return 0;
}

// This is initialised before any test runs, so a child process has already done its work by the
// time the tests would start.
const bool kRanAsChild = test::RunAsChildIf(kChildVar, RunChild);

using test::Near;
using test::Rgb8;
using test::Show;
using test::XvfbSession;
using test::Yellow;

// Ocean blue is expected at 0,0,170, within Near's tolerance.
bool Blue(Rgb8 c) { return Near(c, 0, 0, 170); }

TEST(WorldMapInXterm, OceansBlueLandNotAndTheFrameYellow) {
  test::TempDir tmp;
  const std::filesystem::path dir = tmp.path();
  {
    XvfbSession x(dir);
    if (!x.Ok()) GTEST_SKIP() << "Xvfb could not start";
    // vt340 mode gives xterm sixel graphics, and the raised maxGraphicSize lets the picture
    // through. 110 x 40 cells of 9 x 15 pixels make a 990 x 600 text area.
    x.StartXterm("-ti vt340 -fn 9x15 -xrm 'XTerm*maxGraphicSize: 2000x2000' -geometry 110x40+0+0",
                 "env TERM=xterm " + std::string(kChildVar) + "=" + test::ShellQuote(dir.string()) + " " +
                     test::ShellQuote(test::SelfPath()));
    auto status = [&] { return test::ReadStatus(dir); };
    ASSERT_TRUE(test::TmuxSession::WaitUntil([&] { return status() == "shown"; }, 30000)) << status();
    const std::vector<uint8_t> shot = x.SettledScreenshot();
    ASSERT_FALSE(shot.empty());

    // The viewport border (pixels x 1-635, y 79-459) is the outermost yellow.
    const test::Placement p = test::FindFramedPicture(shot);
    // FindFramedPicture gives the frame's corners and the scale from picture pixels to screen
    // pixels. p.X and p.Y below use that scale.
    ASSERT_TRUE(p.found) << "no yellow on the screen";
    const int x1 = p.x1, y1 = p.y1, x2 = p.x2, y2 = p.y2;
    const double sx = p.sx, sy = p.sy;
    // Equal horizontal and vertical scale means the picture is not stretched one way more than the
    // other.
    EXPECT_NEAR(sx / sy, 1.0, 0.03) << "4:3 kept";
    // All along the border's four edges.
    int borderYellow = 0, borderSeen = 0;
    for (int xx = x1; xx <= x2; xx += 3) {
      borderYellow += Yellow(XvfbSession::At(shot, xx, y1)) + Yellow(XvfbSession::At(shot, xx, y2));
      borderSeen += 2;
    }
    for (int y = y1; y <= y2; y += 3) {
      borderYellow += Yellow(XvfbSession::At(shot, x1, y)) + Yellow(XvfbSession::At(shot, x2, y));
      borderSeen += 2;
    }
    // Every third pixel is sampled along all four edges. Requiring 97% yellow leaves room for a
    // few pixels changed by scaling.
    EXPECT_GE(borderYellow, borderSeen * 97 / 100);

    // A longitude/latitude (map centred on 0) to the screen.
    auto at = [&](double lon, double lat) {
      // Longitude -180..180 spans picture x 1..635 (634 pixels), and latitude -90..90 spans y 459
      // up to 79 (380 pixels). For lon 0, lat 0: px = 1 + 180*634/360 = 318 and py = 459 -
      // 90*380/180 = 269.
      const double px = 1 + (lon + 180) * 634 / 360, py = 459 - (lat + 90) * 380 / 180;
      return XvfbSession::At(shot, p.X(px), p.Y(py));
    };
    struct Place {
      const char* name;
      double lon, lat;
      bool ocean;
    } places[] = {
        {"mid-Atlantic", -35, 10, true},     {"central Pacific", -150, -10, true}, {"Indian Ocean", 75, -20, true},
        {"Mediterranean", 18, 34, true},     {"Sahara", 10, 22, false},            {"Siberia", 100, 62, false},
        {"Brazil", -52, -10, false},         {"Australia", 134, -25, false},       {"Hudson Bay", -86, 59, true},
    };
    for (const Place& pl : places) {
      const Rgb8 c = at(pl.lon, pl.lat);
      if (pl.ocean) {
        EXPECT_TRUE(Blue(c)) << pl.name << ": " << Show(c);
      } else {
        EXPECT_FALSE(Blue(c)) << pl.name << ": " << Show(c);
      }
    }

    // The "end" file lets the child leave graphics, and the child then reports "text".
    std::ofstream(dir / "end") << "";
    ASSERT_TRUE(test::TmuxSession::WaitUntil([&] { return status() == "text"; }, 10000));
  }
}

}  // namespace
}  // namespace tav
