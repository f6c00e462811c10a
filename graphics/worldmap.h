#pragma once
// The world-map screen: per-mode geometry, the map frame and its logical
// coordinates (longitude relative to the map centre, -180..180 east to the
// right; latitude -90..90 north up), and drawing the world outline of
// WORLDS.DAT with its ocean fill.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/screen.h"

namespace tav {

// The map screen's parameters for the video choice: "VGA" (any letter case)
// gives the 640 x 480 geometry, anything else the 640 x 350 one. Sets the
// colour table and the hatch tile as well.
void LoadMapParameters(GraphicsScreen& g, bool vga);
bool IsVga(std::string_view videoChoice);

// Sets the map's logical coordinates on its viewport and draws the viewport
// border in colour-table entry 1. Unless building the image files it also
// draws the ticks, the box (-179.5, -89.5)-(179.5, 89.5) and sets colours 14
// on 0.
void MapFrame(GraphicsScreen& g, bool building = false);

// Longitude (east positive) to map x: relative to the map centre, wrapped
// into -180..180.
double MapLon(const GraphicsScreen& g, double longitude);
// The same, kept one pixel column inside the map edges (fill seeds).
double MapLonClamped(const GraphicsScreen& g, double longitude);
// Map x back to a longitude, wrapped the same way.
double MapLonInverse(const GraphicsScreen& g, double x);

struct MapPoint {
  double x = 0, y = 0;
};
// Pointer pixel to map coordinates, with the rounded constants the mouse
// read-outs use.
MapPoint PointerToMap(const GraphicsScreen& g, int px, int py);

// One record of WORLDS.DAT.
struct OutlineRecord {
  int16_t code = 0, latMinutes = 0, lonMinutes = 0;
};
constexpr size_t kOutlineRecordSize = 6;
// Whole records of the file's bytes (little-endian); a trailing part is
// ignored.
std::vector<OutlineRecord> ParseOutline(const std::string& bytes);

// The outline as polylines of up to 999 points, each in a pen colour of the
// colour table, split where a coast crosses the map's left or right edge
// (the pieces end and start at x = +-181, just off the map).
struct OutlinePolyline {
  int colour = 14;
  std::vector<MapPoint> points;
};
std::vector<OutlinePolyline> TraceWorldOutline(const GraphicsScreen& g, const std::vector<OutlineRecord>& records);
// Joins each polyline's points with lines, leaving out jumps of more than
// 108 in x or 54 in y.
void DrawPolyline(GraphicsScreen& g, const std::vector<MapPoint>& points, int colour);
void DrawWorldOutline(GraphicsScreen& g, const std::vector<OutlineRecord>& records);
// The box (-179.5, -89.5)-(179.5, 89.5) in entry 1, then every ocean seed
// filled with blue up to the yellow coasts.
void FillOceans(GraphicsScreen& g);

struct SeedPoint {
  double longitude, latitude;
};
extern const std::array<SeedPoint, 43> kOceanSeeds;

}  // namespace tav
