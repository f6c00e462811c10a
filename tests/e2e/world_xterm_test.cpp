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

#include "graphics/display.h"
#include "platform/files.h"
#include "platform/terminal.h"
#include "state/state.h"
#include "tests/platform/xvfb_session.h"
#include "tests/support/tempdir.h"

namespace tav {
namespace {

constexpr const char* kChildVar = "TAVORIN_WORLD_CHILD";

void Say(const std::filesystem::path& dir, const std::string& text) {
  std::ofstream(dir / "status.tmp") << text;
  std::filesystem::rename(dir / "status.tmp", dir / "status");
}

// In the xterm: the VGA world map centred on 0 degrees, until "end".
int RunChild() {
  const std::filesystem::path dir = std::getenv(kChildVar);
  auto p = MakeTerminalPlatform();
  State s(*p, dir);
  s.profile.longitude = "0.00";
  s.profile.longitudeDir = "E";
  std::string bytes;
  if (!ReadWholeFile(std::filesystem::path(TAVORIN_TEST_SOURCE_DIR) / "data" / "WORLDS.DAT", bytes)) return 3;
  if (!CanShowGraphics(s)) return 2;
  BuildWorldImage(s, "VGA", ParseOutline(bytes), true);
  PresentPicture(s);
  Say(dir, "shown");
  while (!std::filesystem::exists(dir / "end")) p->WaitInput(100);
  LeaveGraphics(s);
  Say(dir, "text");
  p->WaitInput(2000);
  return 0;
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
bool Yellow(Rgb8 c) { return Near(c, 255, 255, 85); }
bool Blue(Rgb8 c) { return Near(c, 0, 0, 170); }
std::string Show(Rgb8 c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

TEST(WorldMapInXterm, OceansBlueLandNotAndTheFrameYellow) {
  test::TempDir tmp;
  const std::filesystem::path dir = tmp.path();
  {
    XvfbSession x(dir);
    if (!x.Ok()) GTEST_SKIP() << "Xvfb could not start";
    x.StartXterm("-ti vt340 -fn 9x15 -xrm 'XTerm*maxGraphicSize: 2000x2000' -geometry 110x40+0+0",
                 "env TERM=xterm " + std::string(kChildVar) + "=" + test::ShellQuote(dir.string()) + " " +
                     test::ShellQuote(SelfPath()));
    auto status = [&] {
      std::ifstream in(dir / "status");
      std::string st;
      std::getline(in, st);
      return st;
    };
    ASSERT_TRUE(test::TmuxSession::WaitUntil([&] { return status() == "shown"; }, 30000)) << status();
    // Settled: two equal screenshots in a row.
    std::vector<uint8_t> shot = x.Screenshot();
    for (int i = 0; i < 20; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      std::vector<uint8_t> again = x.Screenshot();
      if (again == shot && !shot.empty()) break;
      shot = std::move(again);
    }
    ASSERT_FALSE(shot.empty());

    // The viewport border (pixels x 1-635, y 79-459) is the outermost yellow.
    int x1 = INT_MAX, y1 = INT_MAX, x2 = -1, y2 = -1;
    for (int y = 0; y < XvfbSession::kHeight; ++y)
      for (int xx = 0; xx < XvfbSession::kWidth; ++xx)
        if (Yellow(XvfbSession::At(shot, xx, y))) {
          x1 = std::min(x1, xx), y1 = std::min(y1, y), x2 = std::max(x2, xx), y2 = std::max(y2, y);
        }
    ASSERT_GE(x2, 0) << "no yellow on the screen";
    const double sx = (x2 + 1 - x1) / 635.0, sy = (y2 + 1 - y1) / 381.0;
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
    EXPECT_GE(borderYellow, borderSeen * 97 / 100);

    // A longitude/latitude (map centred on 0) to the screen.
    auto at = [&](double lon, double lat) {
      const double px = 1 + (lon + 180) * 634 / 360, py = 459 - (lat + 90) * 380 / 180;
      return XvfbSession::At(shot, static_cast<int>(std::lround(x1 + (px - 1 + 0.5) * sx)),
                             static_cast<int>(std::lround(y1 + (py - 79 + 0.5) * sy)));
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

    std::ofstream(dir / "end") << "";
    ASSERT_TRUE(test::TmuxSession::WaitUntil([&] { return status() == "text"; }, 10000));
  }
}

}  // namespace
}  // namespace tav
