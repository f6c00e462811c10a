#include "graphics/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace tav {

namespace {

void Widen(PixelRect& r, int x1, int y1, int x2, int y2) {
  if (r.Empty()) {
    r = {x1, y1, x2, y2};
    return;
  }
  r.x1 = std::min(r.x1, x1);
  r.y1 = std::min(r.y1, y1);
  r.x2 = std::max(r.x2, x2);
  r.y2 = std::max(r.y2, y2);
}

bool InViewport(const GraphicsScreen& g, int px, int py) {
  return px >= g.vx1 && px <= g.vx2 && py >= g.vy1 && py <= g.vy2;
}

// A pixel inside the viewport (the caller has checked).
void Plot(GraphicsScreen& g, int px, int py, int c) {
  g.frame.At(px, py) = static_cast<uint8_t>(c & 15);
  Widen(g.dirty, px, py, px, py);
}

void PlotClipped(GraphicsScreen& g, int px, int py, int c) {
  if (InViewport(g, px, py)) Plot(g, px, py, c);
}

int Round(double v) {
  if (!(v > -1e6)) return -1000000;  // far off (and NaN): outside every screen
  if (v > 1e6) return 1000000;
  return static_cast<int>(std::nearbyint(v));
}

// Scale of the window in pixels per logical unit.
double ScaleX(const GraphicsScreen& g) { return g.windowSet ? (g.vx2 - g.vx1) / (g.wx2 - g.wx1) : 1.0; }

// Bresenham over the whole line, each pixel clipped, so a clipped line keeps
// the pixels and the style phase of the unclipped one.
void PixelLine(GraphicsScreen& g, int x1, int y1, int x2, int y2, int c, uint16_t style) {
  // A line wholly to one side of the viewport draws nothing.
  if ((x1 < g.vx1 && x2 < g.vx1) || (x1 > g.vx2 && x2 > g.vx2) || (y1 < g.vy1 && y2 < g.vy1) ||
      (y1 > g.vy2 && y2 > g.vy2))
    return;
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  for (int i = 0;; ++i) {
    if (style & (0x8000u >> (i & 15))) PlotClipped(g, x, y, c);
    if (x == x2 && y == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

template <typename Colour>
void FloodFill(GraphicsScreen& g, int sx, int sy, int border, Colour colourAt) {
  if (!InViewport(g, sx, sy) || g.frame.At(sx, sy) == border) return;
  const size_t w = static_cast<size_t>(g.vx2 - g.vx1 + 1), h = static_cast<size_t>(g.vy2 - g.vy1 + 1);
  std::vector<uint8_t> seen(w * h, 0);
  auto open = [&](int x, int y) {
    return !seen[static_cast<size_t>(y - g.vy1) * w + static_cast<size_t>(x - g.vx1)] && g.frame.At(x, y) != border;
  };
  std::vector<PixelPoint> stack{{sx, sy}};
  int minX = sx, maxX = sx, minY = sy, maxY = sy;
  while (!stack.empty()) {
    PixelPoint p = stack.back();
    stack.pop_back();
    if (!open(p.x, p.y)) continue;
    int l = p.x, r = p.x;
    while (l > g.vx1 && open(l - 1, p.y)) --l;
    while (r < g.vx2 && open(r + 1, p.y)) ++r;
    for (int x = l; x <= r; ++x) {
      seen[static_cast<size_t>(p.y - g.vy1) * w + static_cast<size_t>(x - g.vx1)] = 1;
      g.frame.At(x, p.y) = static_cast<uint8_t>(colourAt(x, p.y) & 15);
    }
    minX = std::min(minX, l);
    maxX = std::max(maxX, r);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    for (int ny : {p.y - 1, p.y + 1}) {
      if (ny < g.vy1 || ny > g.vy2) continue;
      bool inRun = false;
      for (int x = l; x <= r; ++x) {
        const bool o = open(x, ny);
        if (o && !inRun) stack.push_back({x, ny});
        inRun = o;
      }
    }
  }
  Widen(g.dirty, minX, minY, maxX, maxY);
}

}  // namespace

int ModeHeight(GraphicsMode mode) {
  switch (mode) {
    case GraphicsMode::Graph200: return 200;
    case GraphicsMode::Ega350: return 350;
    case GraphicsMode::Vga480: return 480;
    case GraphicsMode::Text: break;
  }
  return 0;
}

void SetGraphicsMode(GraphicsScreen& g, GraphicsMode mode) {
  g.mode = mode;
  const int h = ModeHeight(mode);
  g.frame.Resize(h ? 640 : 0, h);
  g.ymax = h - 1;
  g.windowSet = false;
  ResetViewport(g);
  g.fore = 15;
  g.back = 0;
  g.penX = g.penY = 0;
  g.dirty = h ? PixelRect{0, 0, 639, h - 1} : PixelRect{};
}

void ClearScreen(GraphicsScreen& g, int c) {
  std::fill(g.frame.pixels.begin(), g.frame.pixels.end(), static_cast<uint8_t>(c & 15));
  g.frame.texts.clear();
  if (g.frame.height > 0) Widen(g.dirty, 0, 0, g.frame.width - 1, g.frame.height - 1);
}

void ClearViewport(GraphicsScreen& g, int c) {
  if (g.vx2 < g.vx1 || g.vy2 < g.vy1) return;
  for (int y = g.vy1; y <= g.vy2; ++y)
    std::fill_n(&g.frame.At(g.vx1, y), g.vx2 - g.vx1 + 1, static_cast<uint8_t>(c & 15));
  Widen(g.dirty, g.vx1, g.vy1, g.vx2, g.vy2);
}

void SetViewport(GraphicsScreen& g, int x1, int y1, int x2, int y2) {
  g.vx1 = std::clamp(std::min(x1, x2), 0, std::max(0, g.frame.width - 1));
  g.vx2 = std::clamp(std::max(x1, x2), 0, g.frame.width - 1);
  g.vy1 = std::clamp(std::min(y1, y2), 0, std::max(0, g.frame.height - 1));
  g.vy2 = std::clamp(std::max(y1, y2), 0, g.frame.height - 1);
}

void ResetViewport(GraphicsScreen& g) {
  g.vx1 = 0;
  g.vy1 = 0;
  g.vx2 = g.frame.width - 1;
  g.vy2 = g.frame.height - 1;
}

void SetWindow(GraphicsScreen& g, double x1, double y1, double x2, double y2) {
  g.windowSet = true;
  g.wx1 = std::min(x1, x2);
  g.wx2 = std::max(x1, x2);
  g.wy1 = std::min(y1, y2);
  g.wy2 = std::max(y1, y2);
}

void ResetWindow(GraphicsScreen& g) { g.windowSet = false; }

PixelPoint ToPixel(const GraphicsScreen& g, double x, double y) {
  if (!g.windowSet) return {Round(x), Round(y)};
  const double px = g.vx1 + (x - g.wx1) * (g.vx2 - g.vx1) / (g.wx2 - g.wx1);
  const double py = g.vy2 - (y - g.wy1) * (g.vy2 - g.vy1) / (g.wy2 - g.wy1);
  return {Round(px), Round(py)};
}

LogicalPoint FromPixel(const GraphicsScreen& g, int px, int py) {
  if (!g.windowSet) return {static_cast<double>(px), static_cast<double>(py)};
  return {g.wx1 + (px - g.vx1) * (g.wx2 - g.wx1) / (g.vx2 - g.vx1),
          g.wy1 + (g.vy2 - py) * (g.wy2 - g.wy1) / (g.vy2 - g.vy1)};
}

void SetColours(GraphicsScreen& g, int fore, int back) {
  switch (g.mode) {
    case GraphicsMode::Vga480:
      g.fore = fore & 15;
      break;
    case GraphicsMode::Text:
      g.textFore = fore & 31;
      g.textBack = back & 15;
      break;
    default:
      g.fore = fore & 15;
      g.back = back & 15;
      break;
  }
}

void SetPixel(GraphicsScreen& g, double x, double y, int c) {
  const PixelPoint p = ToPixel(g, x, y);
  PlotClipped(g, p.x, p.y, c);
}

int ReadPixel(const GraphicsScreen& g, double x, double y) {
  const PixelPoint p = ToPixel(g, x, y);
  if (p.x < 0 || p.y < 0 || p.x >= g.frame.width || p.y >= g.frame.height) return 0;
  return g.frame.At(p.x, p.y);
}

void PutScreenPixel(GraphicsScreen& g, int px, int py, int c) {
  if (px < 0 || py < 0 || px >= g.frame.width || py >= g.frame.height) return;
  Plot(g, px, py, c);
}

void Line(GraphicsScreen& g, double x1, double y1, double x2, double y2, int c, uint16_t style) {
  const PixelPoint a = ToPixel(g, x1, y1), b = ToPixel(g, x2, y2);
  PixelLine(g, a.x, a.y, b.x, b.y, c, style);
  g.penX = x2;
  g.penY = y2;
}

void MoveTo(GraphicsScreen& g, double x, double y) {
  g.penX = x;
  g.penY = y;
}

void LineTo(GraphicsScreen& g, double x, double y, int c, uint16_t style) { Line(g, g.penX, g.penY, x, y, c, style); }

void Rectangle(GraphicsScreen& g, double x1, double y1, double x2, double y2, int c, uint16_t style) {
  PixelPoint a = ToPixel(g, x1, y1), b = ToPixel(g, x2, y2);
  PixelLine(g, a.x, a.y, b.x, a.y, c, style);
  PixelLine(g, b.x, a.y, b.x, b.y, c, style);
  PixelLine(g, b.x, b.y, a.x, b.y, c, style);
  PixelLine(g, a.x, b.y, a.x, a.y, c, style);
  g.penX = x2;
  g.penY = y2;
}

void FilledBox(GraphicsScreen& g, double x1, double y1, double x2, double y2, int c) {
  const PixelPoint a = ToPixel(g, x1, y1), b = ToPixel(g, x2, y2);
  const int l = std::max(std::min(a.x, b.x), g.vx1), r = std::min(std::max(a.x, b.x), g.vx2);
  const int t = std::max(std::min(a.y, b.y), g.vy1), bo = std::min(std::max(a.y, b.y), g.vy2);
  for (int y = t; y <= bo; ++y)
    for (int x = l; x <= r; ++x) Plot(g, x, y, c);
  g.penX = x2;
  g.penY = y2;
}

void Circle(GraphicsScreen& g, double x, double y, double radius, int c) {
  const PixelPoint m = ToPixel(g, x, y);
  const double aspect = g.frame.width > 0 ? 4.0 * g.frame.height / (3.0 * g.frame.width) : 1.0;
  const double rxExact = std::abs(radius) * ScaleX(g);
  const int rx = Round(rxExact), ry = Round(rxExact * aspect);
  if (rx == 0 || ry == 0) {
    for (int i = -rx; i <= rx; ++i) PlotClipped(g, m.x + i, m.y, c);
    for (int i = -ry; i <= ry; ++i) PlotClipped(g, m.x, m.y + i, c);
    return;
  }
  auto four = [&](int dx, int dy) {
    PlotClipped(g, m.x + dx, m.y + dy, c);
    PlotClipped(g, m.x - dx, m.y + dy, c);
    PlotClipped(g, m.x + dx, m.y - dy, c);
    PlotClipped(g, m.x - dx, m.y - dy, c);
  };
  // Stepping along x for the flat part and along y for the steep part
  // leaves no gap in the outline.
  for (int dx = 0; dx <= rx; ++dx) {
    const double t = 1.0 - static_cast<double>(dx) * dx / (static_cast<double>(rx) * rx);
    four(dx, Round(ry * std::sqrt(std::max(0.0, t))));
  }
  for (int dy = 0; dy <= ry; ++dy) {
    const double t = 1.0 - static_cast<double>(dy) * dy / (static_cast<double>(ry) * ry);
    four(Round(rx * std::sqrt(std::max(0.0, t))), dy);
  }
}

void Fill(GraphicsScreen& g, double x, double y, int c, int border) {
  const PixelPoint p = ToPixel(g, x, y);
  FloodFill(g, p.x, p.y, border & 15, [c](int, int) { return c; });
}

int TileColour(const std::array<uint8_t, 32>& tile, int px, int py) {
  const int row = ((py % 8) + 8) % 8, bit = 7 - ((px % 8) + 8) % 8;
  int c = 0;
  for (int plane = 0; plane < 4; ++plane)
    if (tile[static_cast<size_t>(row * 4 + plane)] >> bit & 1) c |= 1 << plane;
  return c;
}

void FillTiled(GraphicsScreen& g, double x, double y, const std::array<uint8_t, 32>& tile, int border) {
  const PixelPoint p = ToPixel(g, x, y);
  FloodFill(g, p.x, p.y, border & 15, [&tile](int px, int py) { return TileColour(tile, px, py); });
}

}  // namespace tav
