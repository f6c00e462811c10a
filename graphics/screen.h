#pragma once
// The 16-colour graphics screen the graph and the maps draw on: a pixel
// frame of 640 x 200, 640 x 350 ("EGA") or 640 x 480 ("VGA"), a viewport
// that clips, an optional logical window mapped onto it (y up), the pen,
// the colours and the text settings. Everything here works on the frame
// alone; display/display.h brings it to the user's eyes.
//
// Coordinates: with a window set (SetWindow, MapFrame), the drawing
// operations take logical coordinates; without, screen pixels (top left
// 0,0). Text always takes screen pixels and is clipped to the screen only.
// Every pixel written widens `dirty`, the part a display sends again.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tav {

enum class GraphicsMode { Text, Graph200, Ega350, Vga480 };

struct GraphicsScreen {
  GraphicsMode mode = GraphicsMode::Text;
  PixelFrame frame;
  PixelRect dirty;

  // Clip rectangle in pixels (both edges included); the whole screen unless
  // a viewport is set.
  int vx1 = 0, vy1 = 0, vx2 = -1, vy2 = -1;
  // Logical window: x1..x2 left to right, y1..y2 bottom to top.
  bool windowSet = false;
  double wx1 = 0, wy1 = 0, wx2 = 1, wy2 = 1;
  double penX = 0, penY = 0;  // where LineTo starts

  int fore = 15, back = 0;           // SetColours
  int textFore = 7, textBack = 0;    // SetColours while the text screen shows
  std::array<int, 8> colourTable{0, 14, 7, 0, 7, 14, 10, 11};
  std::array<uint8_t, 32> hatchTile{0, 0, 255, 51,  0, 0, 255, 51,  0, 0, 255, 204, 0, 0, 255, 204,
                                    0, 0, 255, 51,  0, 0, 255, 51,  0, 0, 255, 204, 0, 0, 255, 204};

  // Per-mode parameters of the world-map screens.
  int ymax = -1;
  int mapTop = 0, mapBottom = 0;  // viewport rows of the map
  int pointerX1 = 0, pointerX2 = 0, pointerY1 = 0, pointerY2 = 0;
  int readoutAdjust = 0;          // 6 on the EGA screen
  double mapCentre = 0;           // the user's longitude, east positive

  // Text.
  bool font8x14 = false;
  int charAdvance = 8;
  int textColour = 0x0F;  // low nibble foreground, high nibble background

  // Where finished pictures are written as PNG (--png), and how many of
  // each name so far.
  std::string pngDir;
  // The picture on show, by the name its files take ("mufmap"); empty
  // while none is complete.
  std::string pictureName;
  std::map<std::string, int, std::less<>> pngCount;
};

// Switches to a graphics mode (or back to Text): a cleared frame of the
// mode's size, no viewport, no window, colours 15 on 0, whole frame dirty.
void SetGraphicsMode(GraphicsScreen& g, GraphicsMode mode);
int ModeHeight(GraphicsMode mode);

// The frame in colour c (the whole screen, viewport ignored).
void ClearScreen(GraphicsScreen& g, int c = 0);
// The viewport's interior in colour c.
void ClearViewport(GraphicsScreen& g, int c = 0);

// Clipping rectangle in screen pixels; ResetViewport makes it the screen.
void SetViewport(GraphicsScreen& g, int x1, int y1, int x2, int y2);
void ResetViewport(GraphicsScreen& g);
// Logical coordinates over the viewport; x1 < x2 left to right, y1 < y2
// bottom to top.
void SetWindow(GraphicsScreen& g, double x1, double y1, double x2, double y2);
void ResetWindow(GraphicsScreen& g);
struct PixelPoint {
  int x = 0, y = 0;
  bool operator==(const PixelPoint&) const = default;
};
// The pixel of a point in the current coordinates, rounded to nearest.
PixelPoint ToPixel(const GraphicsScreen& g, double x, double y);

// The point in the current coordinates that a pixel's centre stands for:
// the inverse of ToPixel.
struct LogicalPoint {
  double x = 0, y = 0;
};
LogicalPoint FromPixel(const GraphicsScreen& g, int px, int py);

// SetColours: in the 640 x 480 mode only the foreground is set; in the
// others, and on the text screen, both.
void SetColours(GraphicsScreen& g, int fore, int back);

// Pixels. Reading outside the screen gives 0.
void SetPixel(GraphicsScreen& g, double x, double y, int c);
int ReadPixel(const GraphicsScreen& g, double x, double y);
// Raw screen pixel, clipped to the screen (not the viewport).
void PutScreenPixel(GraphicsScreen& g, int px, int py, int c);

// Lines with a 16-bit style: the first pixel takes the top bit, pixels
// whose bit is clear are left as they are; every line starts the style
// afresh.
constexpr uint16_t kSolid = 0xFFFF;
void Line(GraphicsScreen& g, double x1, double y1, double x2, double y2, int c, uint16_t style = kSolid);
void MoveTo(GraphicsScreen& g, double x, double y);
// A line from the pen to (x, y); the pen ends there.
void LineTo(GraphicsScreen& g, double x, double y, int c, uint16_t style = kSolid);
// The outline of a rectangle, and a filled one.
void Rectangle(GraphicsScreen& g, double x1, double y1, double x2, double y2, int c, uint16_t style = kSolid);
void FilledBox(GraphicsScreen& g, double x1, double y1, double x2, double y2, int c);
// Radius in units of x; the height keeps the round shape on a 4:3 screen.
void Circle(GraphicsScreen& g, double x, double y, double radius, int c);

// Flood fill from (x, y) over every pixel reachable (up, down, left,
// right) without crossing the border colour, clipped to the viewport.
// Nothing happens when the start pixel has the border colour.
void Fill(GraphicsScreen& g, double x, double y, int c, int border);
// The same, painting each pixel from a tile of eight rows of four plane
// bytes (planes 0-3, the top bit the leftmost pixel), aligned to the screen.
void FillTiled(GraphicsScreen& g, double x, double y, const std::array<uint8_t, 32>& tile, int border);
int TileColour(const std::array<uint8_t, 32>& tile, int px, int py);

}  // namespace tav
