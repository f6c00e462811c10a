#pragma once
// Showing a 16-colour picture (PixelFrame) on a terminal: where it sits,
// how it is scaled, and the three encodings: sixel, the kitty graphics
// protocol and coloured half blocks. Pure functions; the terminal backend
// (terminal_graphics.h) asks the terminal and writes what these return.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/palette.h"
#include "platform/platform.h"

namespace tav::picture {

// Pictures are shown 4:3 whatever their pixel count: a 640 x 200 or 640 x
// 350 picture has tall pixels, as on the monitors it was drawn for.
constexpr int kAspectW = 4, kAspectH = 3;

// Where a picture lies on the terminal. Screen pixels count from the
// picture's own top-left corner, which is the top-left of cell (row0, col0)
// (0-based). For the half-block display a "pixel" is half a cell.
struct Layout {
  int srcW = 0, srcH = 0;    // the picture
  int cellW = 1, cellH = 1;  // screen pixels per cell
  int col0 = 0, row0 = 0;    // cell of the top-left corner
  int width = 0, height = 0; // screen pixels the picture covers
  bool Valid() const { return srcW > 0 && srcH > 0 && width > 0 && height > 0; }
};

// Fits a srcW x srcH picture, shown 4:3, into a terminal of cols x rows
// cells of cellW x cellH pixels, centred across, at the top. reservedRows
// are kept free at the bottom (a sixel image ending on the last row scrolls
// the screen). maxW/maxH bound the image (0: no bound).
Layout Fit(int srcW, int srcH, int cols, int rows, int cellW, int cellH, int reservedRows = 0, int maxW = 0,
           int maxH = 0);

// The smallest rectangle within r holding every pixel in which now differs
// from before (two pictures of one size); empty when none does.
PixelRect DifferingPixels(const PixelFrame& now, const PixelFrame& before, PixelRect r);

// The screen pixels that show the picture pixels of r, widened to whole
// cells and clipped to the picture. Empty when r is.
PixelRect ScreenRect(const Layout& l, PixelRect r);

// Picture pixel shown at screen pixel (sx, sy) (nearest, centre of the pixel).
int SourceX(const Layout& l, int sx);
int SourceY(const Layout& l, int sy);

// Colour weights for shrinking: rare colours (lines, text) win a screen
// pixel over the fill around them, so a one-pixel coastline stays visible.
std::array<float, 16> ShrinkWeights(const PixelFrame& f);

// The colours of screen pixels r (of Layout l) of the picture, row by row.
// Where one screen pixel covers several picture pixels, the colour with the
// highest count times weight wins; where it covers less than one, nearest.
// A long thin line (a frame, a grid, solid or dotted) stays a line: one
// screen pixel thick, in the screen row (column) its picture row falls in,
// unbroken along its length, over the ground but not over what else stands
// out there. lineColours, when given, gets for each screen pixel the colour
// of the line through it (-1: none), whether it shows or not.
std::vector<uint8_t> Scale(const PixelFrame& f, const Layout& l, PixelRect r, const std::array<float, 16>& weights,
                           std::vector<int8_t>* lineColours = nullptr);

// A sixel image (DCS ... ST) of w x h colour indices, 1:1 pixels, the
// palette colours it uses defined first.
std::string EncodeSixel(const std::vector<uint8_t>& px, int w, int h);

// A kitty graphics image of w x h colour indices (as a palette PNG), sent in
// chunks; shown at the cursor with id `id`, without moving the cursor,
// above the earlier images.
std::string EncodeKitty(const std::vector<uint8_t>& px, int w, int h, int id);

// The half-block display. A cell: a character (code page 437; 0 is the
// upper half block) in fore on back; -1 is the terminal's own colour.
struct BlockCell {
  unsigned char ch = ' ';
  int fore = -1, back = -1;
  bool operator==(const BlockCell&) const = default;
};

// The whole terminal of cols x rows cells (row by row) showing the picture
// at l: each picture cell an upper half block in the colour of the upper
// pixel on the colour of the lower one. The picture's texts
// (PixelFrame::texts) are laid over as characters, each whole and in its
// colours: at its place where the cells are free, else in the nearest free
// cells (beside the picture where it must), never over another text.
std::vector<BlockCell> RenderBlocks(const PixelFrame& f, const Layout& l, int cols, int rows,
                                    const std::array<float, 16>& weights);

// Bytes that turn a terminal showing before into one showing now (both
// cols wide): cursor moves, 16-colour SGR and UTF-8 characters for the
// cells that differ. Ends with the attributes reset.
std::string EncodeBlockCells(const std::vector<BlockCell>& now, const std::vector<BlockCell>& before, int cols);

// Pointer positions. A terminal pixel (0-based, from the terminal's
// top-left) or the centre of a cell (1-based) to the picture pixel below it,
// held inside the picture.
struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
Point PointerFromPixel(const Layout& l, int px, int py);
Point PointerFromCell(const Layout& l, int col, int row);

// Where the pointer may go on a picture of this height: the map screens
// keep it inside their map, the graph screen nowhere.
PixelRect PointerLimits(int width, int height);
Point Confine(Point p, PixelRect limits);

// The small cross that marks the pointer on the picture: its pixels, and
// the rectangle they cover.
PixelRect CrossRect(Point p);
void DrawCross(PixelFrame& f, Point p);

}  // namespace tav::picture
