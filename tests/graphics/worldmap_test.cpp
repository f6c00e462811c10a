// The world map: coordinates, the frame, the outline rules and the ocean
// fill, on small outlines written for each case.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "graphics/worldmap.h"

namespace tav {
namespace {

GraphicsScreen MapScreen(bool vga = true, double centre = 0) {
  GraphicsScreen g;
  SetGraphicsMode(g, vga ? GraphicsMode::Vga480 : GraphicsMode::Ega350);
  LoadMapParameters(g, vga);
  g.mapCentre = centre;
  return g;
}

OutlineRecord Rec(int code, double lat, double lon) {
  return {static_cast<int16_t>(code), static_cast<int16_t>(lat * 60), static_cast<int16_t>(lon * 60)};
}

TEST(WorldMap, MapLongitudeIsRelativeToTheCentreAndWrapped) {
  struct Case {
    double centre, lon, x;
  } cases[] = {
      {0, -180, -180}, {10, -180, 170}, {-79.4, 100, 179.4}, {-79.4, 101, -179.6},
      {0, 180, 180},   {170, -170, 20}, {-170, 170, -20},
  };
  for (const Case& c : cases) {
    GraphicsScreen g = MapScreen(true, c.centre);
    EXPECT_NEAR(MapLon(g, c.lon), c.x, 1e-9) << c.centre << " " << c.lon;
    EXPECT_NEAR(std::remainder(MapLonInverse(g, c.x) - c.lon, 360.0), 0, 1e-9) << "back to the longitude";
    EXPECT_LE(std::abs(MapLonInverse(g, c.x)), 180);
  }
  GraphicsScreen g = MapScreen(true, 0);
  EXPECT_NEAR(MapLonClamped(g, 180), 180 - 634.0 / 360, 1e-9);
  EXPECT_NEAR(MapLonClamped(g, -180), -180 + 634.0 / 360, 1e-9);
  EXPECT_NEAR(MapLonClamped(g, 6), 6, 1e-9);
}

TEST(WorldMap, PointerConvertsWithTheReadoutConstantsOfEachMode) {
  GraphicsScreen vga = MapScreen(true);
  const MapPoint v = PointerToMap(vga, 492, 60);
  EXPECT_NEAR(v.x, 100.0, 1e-9);
  EXPECT_NEAR(v.y, 209 / 2.08888, 1e-9);
  GraphicsScreen ega = MapScreen(false);
  const MapPoint e = PointerToMap(ega, 142, 189);
  EXPECT_NEAR(e.x, -100.0, 1e-9);
  EXPECT_NEAR(e.y, 0.0, 1e-9);
}

TEST(WorldMap, FrameBorderLiesAroundTheViewportOfEachMode) {
  struct Case {
    bool vga;
    int top, bottom;
  } cases[] = {{true, 79, 459}, {false, 49, 329}};
  for (const Case& c : cases) {
    GraphicsScreen g = MapScreen(c.vga);
    MapFrame(g);
    EXPECT_EQ(g.vx1, 1);
    EXPECT_EQ(g.vx2, 635);
    EXPECT_EQ(g.vy1, c.top);
    EXPECT_EQ(g.vy2, c.bottom);
    for (auto [x, y] : {std::pair{0, c.top - 1}, {636, c.top - 1}, {0, c.bottom + 1}, {636, c.bottom + 1},
                        {318, c.top - 1}, {0, 200}})
      EXPECT_EQ(g.frame.At(x, y), 14) << x << "," << y;
    EXPECT_EQ(g.frame.At(637, 200), 0);
    EXPECT_EQ(g.fore, 14);
  }
}

TEST(WorldMap, BuildingFrameHasNoTicksAndNoBox) {
  GraphicsScreen full = MapScreen(true), bare = MapScreen(true);
  MapFrame(full);
  MapFrame(bare, true);
  // The tick at x = 0 on the top edge reaches 1.8 degrees down; the box
  // runs half a degree inside the border.
  for (auto [x, y] : {std::pair{318, 81}, {318, 457}, {3, 269}, {633, 269}, {2, 200}, {634, 300}, {300, 80}}) {
    EXPECT_EQ(full.frame.At(x, y), 14) << x << "," << y;
    EXPECT_EQ(bare.frame.At(x, y), 0) << x << "," << y;
  }
  EXPECT_EQ(bare.frame.At(0, 300), 14);
  EXPECT_EQ(ToPixel(bare, 0, 0), (PixelPoint{318, 269})) << "coordinates are set all the same";
}

TEST(WorldMap, CoastCrossingTheMapEdgeSplitsAtPlusMinus181) {
  // The user at 79.4 W: 100 E is x = 179.4, 101 E is x = -179.6.
  GraphicsScreen g = MapScreen(true, -79.4);
  const auto lines = TraceWorldOutline(g, {Rec(0, 10, 99), Rec(0, 10, 100), Rec(0, 10, 101), Rec(0, 10, 102)});
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0].points.size(), 3u);
  EXPECT_NEAR(lines[0].points[1].x, 179.4, 1e-9);
  EXPECT_EQ(lines[0].points[2].x, 181);
  EXPECT_EQ(lines[0].points[2].y, 10);
  ASSERT_EQ(lines[1].points.size(), 3u);
  EXPECT_EQ(lines[1].points[0].x, -181);
  EXPECT_NEAR(lines[1].points[1].x, -179.6, 1e-9);
  EXPECT_EQ(lines[0].colour, 14);
  // Drawn: the coast runs to both edges and not across the map.
  MapFrame(g, true);
  DrawWorldOutline(g, {Rec(0, 10, 99), Rec(0, 10, 100), Rec(0, 10, 101), Rec(0, 10, 102)});
  const int y = ToPixel(g, 0, 10).y;
  EXPECT_EQ(g.frame.At(635, y), 14);
  EXPECT_EQ(g.frame.At(1, y), 14);
  EXPECT_EQ(g.frame.At(318, y), 0);
}

TEST(WorldMap, OutlineBreaksAtLongJumpsAndAtTheBufferLimit) {
  GraphicsScreen g = MapScreen(true, 0);
  struct Case {
    const char* what;
    std::vector<OutlineRecord> recs;
    std::vector<size_t> sizes;
  } cases[] = {
      {"a jump of more than 20 in latitude", {Rec(0, 0, 0), Rec(0, 21, 0), Rec(0, 22, 0)}, {1, 2}},
      {"a jump of more than 20 in x away from the edge", {Rec(0, 0, 0), Rec(0, 0, 21), Rec(0, 0, 22)}, {1, 2}},
      {"20 is no jump", {Rec(0, 0, 0), Rec(0, 20, 20)}, {2}},
      {"a pen code starts a new line", {Rec(0, 0, 0), Rec(0, 1, 1), Rec(2000, 2, 2), Rec(0, 3, 3)}, {2, 2}},
      {"a pen code on the first record does not", {Rec(3000, 0, 0), Rec(0, 1, 1)}, {2}},
  };
  for (const Case& c : cases) {
    const auto lines = TraceWorldOutline(g, c.recs);
    std::vector<size_t> sizes;
    for (const auto& l : lines) sizes.push_back(l.points.size());
    EXPECT_EQ(sizes, c.sizes) << c.what;
  }
  std::vector<OutlineRecord> many;
  for (int i = 0; i < 2100; ++i) many.push_back(Rec(0, (i % 2) * 0.5, -170 + i * 0.1));
  std::vector<size_t> sizes;
  for (const auto& l : TraceWorldOutline(g, many)) sizes.push_back(l.points.size());
  EXPECT_EQ(sizes, (std::vector<size_t>{999, 999, 102}));
}

TEST(WorldMap, PenCodesIndexTheColourTable) {
  struct Case {
    int code;
    int colour;  // of the second line
  } cases[] = {{1000, 14}, {5000, 14}, {3000, 0}, {2000, 7}, {6000, 10}, {7000, 11}};
  for (const Case& c : cases) {
    GraphicsScreen g = MapScreen(true, 0);
    MapFrame(g, true);
    ClearViewport(g, 8);
    DrawWorldOutline(g, {Rec(0, 0, -10), Rec(0, 0, -5), Rec(c.code, 10, 0), Rec(0, 10, 10)});
    EXPECT_EQ(g.frame.At(ToPixel(g, -7, 0).x, ToPixel(g, -7, 0).y), 14) << c.code;
    const PixelPoint p = ToPixel(g, 5, 10);
    EXPECT_EQ(g.frame.At(p.x, p.y), c.colour) << c.code;
  }
}

TEST(WorldMap, PolylinesSkipSegmentsTooLongForACoast) {
  GraphicsScreen g = MapScreen(true, 0);
  MapFrame(g, true);
  DrawPolyline(g, {{-60, 0}, {50, 0}, {50, 30}, {50, 85}}, 14);
  EXPECT_EQ(g.frame.At(ToPixel(g, 0, 0).x, ToPixel(g, 0, 0).y), 0) << "110 across is skipped";
  EXPECT_EQ(g.frame.At(ToPixel(g, 50, 15).x, ToPixel(g, 50, 15).y), 14);
  EXPECT_EQ(g.frame.At(ToPixel(g, 50, 60).x, ToPixel(g, 50, 60).y), 0) << "55 up is skipped";
}

TEST(WorldMap, OceanFillBlueUpToTheCoastsAndNotOnLand) {
  // A square island from 10 to 30 E and 10 to 30 N, clear of every seed.
  GraphicsScreen g = MapScreen(true, 0);
  MapFrame(g, true);
  DrawWorldOutline(g, {Rec(0, 10, 10), Rec(0, 10, 30), Rec(0, 30, 30), Rec(0, 30, 10), Rec(0, 10, 10)});
  FillOceans(g);
  auto at = [&](double x, double y) {
    const PixelPoint p = ToPixel(g, x, y);
    return int{g.frame.At(p.x, p.y)};
  };
  EXPECT_EQ(at(20, 20), 0) << "land";
  EXPECT_EQ(at(10, 20), 14) << "coast";
  EXPECT_EQ(at(0, -45), 1);
  EXPECT_EQ(at(-170, 80), 1);
  EXPECT_EQ(at(-179.5, 0), 14) << "the box";
  EXPECT_EQ(g.frame.At(1, 269), 0) << "outside the box";
  EXPECT_EQ(g.frame.At(0, 269), 14) << "the border";
}

TEST(WorldMap, OutlineFileRecordsAreLittleEndianSigned) {
  const std::string bytes("\xE8\x03\x10\x0E\xF0\xF1" "\x05\x00\xFF\xFF\x00\x80" "\x01\x02", 14);
  const auto recs = ParseOutline(bytes);
  ASSERT_EQ(recs.size(), 2u) << "a trailing part record is ignored";
  EXPECT_EQ(recs[0].code, 1000);
  EXPECT_EQ(recs[0].latMinutes, 3600);
  EXPECT_EQ(recs[0].lonMinutes, -3600);
  EXPECT_EQ(recs[1].code, 5);
  EXPECT_EQ(recs[1].latMinutes, -1);
  EXPECT_EQ(recs[1].lonMinutes, -32768);
}

}  // namespace
}  // namespace tav
