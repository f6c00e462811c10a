// The propagation pictures as --png writes them, checked pixel by pixel
// against the model and the sun computations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/keys.h"
#include "propagation/greyline.h"
#include "propagation/maptime.h"
#include "propagation/mufgraph.h"
#include "propagation/mufgraph_calc.h"
#include "propagation/mufmap.h"
#include "propagation/mufmap_sweep.h"
#include "propagation/readout.h"
#include "propagation/terminator.h"
#include "tests/propagation/picture_fixture.h"
#include "util/basic.h"

namespace tav {
namespace {

using test::Picture;
using test::PictureHarness;
using test::ShowsText;

TEST(MufGraphPicture, CurvesOnTheModelsPixels) {
  PictureHarness h;
  h.plat.Keys("x");
  ShowMufGraph(PicturesOf(h.s), "London, United Kingdom", 0.13, 51.51, "06", "15", 100);
  EXPECT_EQ(h.s.graphics.mode, GraphicsMode::Text);
  const Picture p = h.Read("mufgraph-1");
  ASSERT_EQ(p.width, 640);
  ASSERT_EQ(p.height, 200);
  const GraphValues v = ComputeGraph(51.51f, -0.13f, 43.7f, -79.4f, 6, 15, 100);
  for (int hour = 0; hour <= 24; ++hour) {
    SCOPED_TRACE(hour);
    const int x = GraphX(hour), yMuf = GraphY(v.muf[hour]), yLuf = GraphY(v.luf[hour]);
    EXPECT_EQ(p.At(x, yLuf), 15);  // the LUF is drawn last
    if (yMuf != yLuf) {
      EXPECT_EQ(p.At(x, yMuf), 4);
    }
  }
  // The lead-in from the frame's left side at the hour-24 value.
  EXPECT_EQ(p.At(102, GraphY(v.muf[24])), 4);
  EXPECT_TRUE(ShowsText(p, "Press ESCape to Exit", 450, 180, 0x74, false, 7));
  EXPECT_TRUE(ShowsText(p, " 100", 560, 110, 2, false));
  const GraphRange r = PathRange(43.7f, -79.4f, 51.51f, -0.13f);
  EXPECT_TRUE(ShowsText(p, NumText(r.km), 520, 120, 2, false));
  EXPECT_TRUE(ShowsText(p, NumText(r.azimuth) + "\xF8", 520, 140, 2, false));
  EXPECT_TRUE(ShowsText(p, "Jun  15", 500, 20, 2, false));
  EXPECT_TRUE(ShowsText(p, " 51.51\xF8" "N", 520, 80, 2, false));
  EXPECT_TRUE(ShowsText(p, " .13\xF8" "W", 520, 90, 2, false));
  // The progress line is blanked once the curves are computed.
  EXPECT_TRUE(ShowsText(p, std::string(34, ' '), 120, 80, 15, false));
}

struct MapCase {
  const char* name;
  int resolution;
};

TEST(MufMapPicture, LegendCellsAndFinalReadout) {
  PictureHarness h;
  h.plat.Advance(1).Keys("x");  // a key once the map is finished
  ASSERT_TRUE(ShowMapBackground(PicturesOf(h.s), "VGA"));
  PlotMufMap(PicturesOf(h.s), 10, 18, 100, 1, "12-21-1994");
  const Picture p = h.Read("mufmap-1");
  ASSERT_EQ(p.height, 480);
  // Each legend entry's block in its band's colour.
  const struct {
    int mhz, x, y;
  } legend[] = {{0, 10, 15}, {9, 120, 15}, {21, 220, 15}, {1, 10, 30}, {13, 120, 30},
                {25, 220, 30}, {5, 10, 45}, {17, 120, 45}, {29, 220, 45}};
  for (const auto& l : legend) EXPECT_EQ(p.At(l.x + 3, l.y + 6), FreqColour(l.mhz)) << l.mhz;
  // The final read-out holds the map's extremes.
  MufExtremes ex;
  for (int lat : MufMapRows(false))
    for (int lon : MufMapColumns(10)) {
      const MufLuf r = PredictMufLuf(static_cast<float>(lat), static_cast<float>(lon), 43.7f, -79.4f, 12, 21, 18, 100);
      ex.highestMuf = std::max(ex.highestMuf, r.muf);
      ex.lowestLuf = std::min(ex.lowestLuf, r.luf);
    }
  // Whole, every glyph row: the prompt stands clear of it.
  EXPECT_TRUE(ShowsText(p, MufReadout(ex.lowestLuf, ex.highestMuf), 450, 30, 14, true));
  const int promptY = 60;
  for (int y = 44; y < promptY; ++y)
    for (int x = 440; x < 600; ++x) ASSERT_EQ(p.At(x, y), 0) << x << "," << y;
  int promptPixels = 0;
  for (int y = promptY; y < promptY + 14; ++y)
    for (int x = 440; x < 600; ++x) promptPixels += p.At(x, y) != 0;
  EXPECT_GT(promptPixels, 100) << "the prompt under the read-out";
  // A cell on the equator 10 degrees east of Greenwich carries the colour of
  // its MUF just west of its own longitude.
  const MufLuf cell = PredictMufLuf(0, 11, 43.7f, -79.4f, 12, 21, 18, 100);
  GraphicsScreen g;
  SetGraphicsMode(g, GraphicsMode::Vga480);
  LoadMapParameters(g, true);
  g.mapCentre = -79.4;
  MapFrame(g);
  const PixelPoint px = ToPixel(g, MapLon(g, 8), 0);
  EXPECT_EQ(p.At(px.x, px.y), FreqColour(static_cast<int>(std::floor(cell.muf))));
}

TEST(MufMapPicture, EscapeCancelsWithTheAlert) {
  PictureHarness h;
  h.plat.Key("\x1b");
  ASSERT_TRUE(ShowMapBackground(PicturesOf(h.s), "VGA"));
  h.RunUntilScriptEnds([&] { PlotMufMap(PicturesOf(h.s), 1, 18, 100, 2, "12-21-1994"); });
  EXPECT_EQ(h.s.graphics.mode, GraphicsMode::Text);
  EXPECT_EQ(h.plat.beeps, 1);
  EXPECT_NE(h.plat.Dump().find("User Canceled"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(h.dir.path() / "mufmap-1.png"));
}

TEST(MouseMapPicture, ClickAtTheUsersOwnPlace) {
  PictureHarness h;
  // A place the pointer reaches exactly: pixel (317, 178) of the VGA map is
  // map x 0 and latitude 43.56; with the map centred on 79.5 W that is the
  // user's own place, a path of no length.
  h.s.profile.latitude = "43.56";
  h.s.profile.longitude = "79.50";
  ASSERT_TRUE(ShowMapBackground(PicturesOf(h.s), "VGA"));
  h.s.plat.mouse.x = 317;
  h.s.plat.mouse.y = 178;
  h.s.plat.mouse.left = true;
  h.plat.Advance(100).Keys("x");
  MouseMufMap(PicturesOf(h.s), 18, 100, "12-21-1994");
  EXPECT_EQ(h.s.graphics.mode, GraphicsMode::Text);
  const Picture p = h.Read("mousemap-1");
  EXPECT_EQ(p.At(317, 178), FreqColour(100));
  EXPECT_TRUE(ShowsText(p, MufReadout(0, 100), 450, 30, 14, true));
  EXPECT_TRUE(ShowsText(p, "Pointer Long/Lat -  79.5W/ 43.56N", 302, 1, 14, true));
}

TEST(GreyLinePicture, TerminatorMarkerAndRedrawEveryMinute) {
  PictureHarness h;  // 21 December 1994, 18:05 in Toronto
  const Instant drawn = h.plat.Clock();
  h.plat.Advance(61000).Keys("x");
  ShowGreyLineMap(PicturesOf(h.s), {"6", "0", "VGA", false});
  EXPECT_EQ(h.s.graphics.mode, GraphicsMode::Text);
  ASSERT_TRUE(std::filesystem::exists(h.dir.path() / "greyline-2.png"));  // "0" redraws each minute
  EXPECT_FALSE(std::filesystem::exists(h.dir.path() / "greyline-3.png"));
  const Picture p = h.Read("greyline-1");
  GraphicsScreen g;
  SetGraphicsMode(g, GraphicsMode::Vga480);
  LoadMapParameters(g, true);
  g.mapCentre = -79.4;
  MapFrame(g);
  const SunPos sun = SunPosition(drawn);
  int yellow = 0, total = 0;
  for (int i = 1; i <= 363; i += 3) {
    const MapXY t = TerminatorPoint(sun, i, -79.4f);
    const PixelPoint px = ToPixel(g, t.x, t.y);
    ++total;
    yellow += p.At(px.x, px.y) == 14;
  }
  EXPECT_GE(yellow * 100, total * 95) << yellow << " of " << total;
  const MapXY sub = SubSolarPoint(sun, -79.4f);
  const PixelPoint centre = ToPixel(g, sub.x, sub.y);
  EXPECT_EQ(p.At(centre.x, centre.y), 14);
  EXPECT_TRUE(ShowsText(p, "Sun: Lon -" + RealText(Round3(std::fabs(static_cast<float>(MapLonInverse(g, sub.x))))) + " W",
                        450, 1, 0x0E, true));
  EXPECT_TRUE(ShowsText(p, "Local Time: 18:05", 250, 1, 0x0E, true));
  EXPECT_TRUE(ShowsText(p, "UTC Time: 23:05", 266, 16, 0x0E, true));
}

// Every sea on the night side is hatched, enclosed ones too, and none on
// the day side: the pixels around a sea's middle are all hatched or all
// plain ocean (land and coasts keep their colours).
TEST(GreyLinePicture, NightHatchDecidedForEveryOceanPixel) {
  struct Sea {
    const char* name;
    double lon, lat;
  };
  const Sea caspian{"Caspian", 51, 42}, redSea{"Red Sea", 38.3, 20.5}, gulf{"Persian Gulf", 51.5, 27},
      hudson{"Hudson Bay", -85, 59}, mexico{"Gulf of Mexico", -90, 25};
  struct Case {
    LocalTime toronto;
    std::vector<Sea> night, day;
  } const cases[] = {
      {{2026, 6, 21, 18, 0, 0, 0}, {caspian, redSea, gulf}, {hudson, mexico}},
      {{2026, 12, 21, 1, 0, 0, 0}, {hudson, mexico}, {caspian, redSea, gulf}},
  };
  for (const Case& c : cases) {
    PictureHarness h(c.toronto);
    h.plat.Keys("x");
    ShowGreyLineMap(PicturesOf(h.s), {"6", "1", "VGA", true});
    const Picture p = h.Read("greyline-1");
    GraphicsScreen g;
    SetGraphicsMode(g, GraphicsMode::Vga480);
    LoadMapParameters(g, true);
    g.mapCentre = -79.4;
    MapFrame(g);
    const auto count = [&](const Sea& sea, bool hatched) {
      const PixelPoint m = ToPixel(g, MapLon(g, sea.lon), sea.lat);
      int n = 0;
      for (int y = m.y - 1; y <= m.y + 1; ++y)
        for (int x = m.x - 1; x <= m.x + 1; ++x) {
          const int colour = p.At(x, y);
          n += hatched ? colour == TileColour(g.hatchTile, x, y) && colour != 1 : colour == 1;
        }
      return n;
    };
    for (const Sea& sea : c.night) {
      EXPECT_GT(count(sea, true), 0) << sea.name << " at night";
      EXPECT_EQ(count(sea, false), 0) << sea.name << " at night";
    }
    for (const Sea& sea : c.day) {
      EXPECT_GT(count(sea, false), 0) << sea.name << " by day";
      EXPECT_EQ(count(sea, true), 0) << sea.name << " by day";
    }
  }
}

// Ctrl-P on every picture saves what is on show, named after the picture
// and the UTC date and time, never over a save before it; the picture says
// so. (The harness's clock stands still: both saves fall in one second.)
TEST(SavePicture, CtrlPOnEveryPictureSavesItUnderItsNameAndTheUtcTime) {
  const std::string ctrlP = key::Ctrl('P');
  struct Case {
    const char* name;
    int height;
    std::function<void(PictureHarness&)> run;
  } const cases[] = {
      {"mufgraph", 200,
       [&](PictureHarness& h) {
         h.plat.Key(ctrlP).Key(ctrlP).Keys("x");
         ShowMufGraph(PicturesOf(h.s), "London, United Kingdom", 0.13, 51.51, "06", "15", 100);
       }},
      {"mufmap", 480,
       [&](PictureHarness& h) {
         h.plat.Advance(1).Key(ctrlP).Key(ctrlP).Keys("x");
         ASSERT_TRUE(ShowMapBackground(PicturesOf(h.s), "VGA"));
         PlotMufMap(PicturesOf(h.s), 10, 18, 100, 1, "12-21-1994");
       }},
      {"mousemap", 350,
       [&](PictureHarness& h) {
         h.plat.Key(ctrlP).Key(ctrlP).Keys("x");
         ASSERT_TRUE(ShowMapBackground(PicturesOf(h.s), "EGA"));
         MouseMufMap(PicturesOf(h.s), 18, 100, "12-21-1994");
       }},
      {"greyline", 480,
       [&](PictureHarness& h) {
         h.plat.Key(ctrlP).Key(ctrlP).Keys("x");
         ShowGreyLineMap(PicturesOf(h.s), {"6", "1", "VGA", true});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictureHarness h;  // 18:05:09 in Toronto, 23:05:09 UTC
    std::vector<std::string> notes;
    h.plat.onPicture = [&](const PixelFrame& f, PixelRect) {
      for (const PixelText& t : f.texts)
        if (t.text.starts_with("Picture")) notes.push_back(t.text);
    };
    c.run(h);
    EXPECT_EQ(h.s.graphics.mode, GraphicsMode::Text);
    const std::string stamp = std::string(c.name) + "-1994-12-21-230509";
    const Picture first = test::ReadDrawnPicture(h.dir.path() / (stamp + ".png"));
    EXPECT_EQ(first.width, 640);
    EXPECT_EQ(first.height, c.height);
    EXPECT_TRUE(std::filesystem::exists(h.dir.path() / (stamp + "-2.png")));
    EXPECT_NE(std::find(notes.begin(), notes.end(), "Picture saved 23:05:09"), notes.end());
  }
}
// Clicks on the grey-line map tell the time there: the pointer shows on
// the map (the terminal marks it with a cross), and the menus get it back
// as they gave it.
TEST(GreyLinePicture, ThePointerShowsOnTheMap) {
  PictureHarness h;
  h.plat.mouseShown = 1;  // as on the desktop
  int shownOnMap = 0;
  h.plat.onPicture = [&](const PixelFrame&, PixelRect) { shownOnMap = h.plat.mouseShown; };
  h.plat.Advance(61000).Keys("x");
  ShowGreyLineMap(PicturesOf(h.s), {"6", "1", "VGA", true});
  EXPECT_EQ(shownOnMap, 1) << "after a redraw too";
  EXPECT_EQ(h.plat.mouseShown, 0) << "one hide, which the menus give back after a picture";
}

}  // namespace
}  // namespace tav
