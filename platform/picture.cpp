#include "platform/picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/cp437.h"
#include "platform/png.h"
#include "platform/terminal_colors.h"

namespace tav::picture {

namespace {

PixelRect Clip(PixelRect r, int w, int h) {
  r.x1 = std::max(r.x1, 0);
  r.y1 = std::max(r.y1, 0);
  r.x2 = std::min(r.x2, w - 1);
  r.y2 = std::min(r.y2, h - 1);
  return r;
}

// Picture pixels [first, last] that screen pixel s covers along one axis.
struct Span {
  int first, last;
};
Span Covered(int s, int src, int screen) {
  const long long a = static_cast<long long>(s) * src / screen;
  long long b = (static_cast<long long>(s + 1) * src + screen - 1) / screen - 1;
  if (b < a) b = a;
  return {static_cast<int>(a), static_cast<int>(std::min<long long>(b, src - 1))};
}

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

void AppendBase64(std::string& out, const unsigned char* p, size_t n) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  size_t i = 0;
  for (; i + 3 <= n; i += 3) {
    const unsigned v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  if (i < n) {
    const unsigned v = (p[i] << 16) | (i + 1 < n ? p[i + 1] << 8 : 0);
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < n ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
}

// SGR colour numbers for PC colours: foreground 30-37/90-97, background
// 40-47/100-107.
int SgrFore(int c) {
  const int t = TerminalColor(c);
  return t < 8 ? 30 + t : 90 + t - 8;
}
int SgrBack(int c) { return SgrFore(c) + 10; }

}  // namespace

Layout Fit(int srcW, int srcH, int cols, int rows, int cellW, int cellH, int reservedRows, int maxW, int maxH) {
  Layout l;
  l.srcW = srcW;
  l.srcH = srcH;
  l.cellW = std::max(cellW, 1);
  l.cellH = std::max(cellH, 1);
  int availW = cols * l.cellW;
  int availH = std::max(rows - reservedRows, 0) * l.cellH;
  if (maxW > 0) availW = std::min(availW, maxW);
  if (maxH > 0) availH = std::min(availH, maxH);
  l.width = std::min(availW, availH * kAspectW / kAspectH);
  l.height = l.width * kAspectH / kAspectW;
  if (l.width <= 0 || l.height <= 0 || srcW <= 0 || srcH <= 0) return Layout{};
  l.col0 = (cols * l.cellW - l.width) / 2 / l.cellW;
  l.row0 = 0;
  return l;
}

int SourceX(const Layout& l, int sx) {
  return std::clamp(static_cast<int>((2LL * sx + 1) * l.srcW / (2LL * l.width)), 0, l.srcW - 1);
}
int SourceY(const Layout& l, int sy) {
  return std::clamp(static_cast<int>((2LL * sy + 1) * l.srcH / (2LL * l.height)), 0, l.srcH - 1);
}

PixelRect DifferingPixels(const PixelFrame& now, const PixelFrame& before, PixelRect r) {
  PixelRect d;
  if (now.width != before.width || now.height != before.height) return d;
  r = Clip(r, now.width, now.height);
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) {
      if (now.At(x, y) == before.At(x, y)) continue;
      if (d.Empty()) {
        d = {x, y, x, y};
      } else {
        d.x1 = std::min(d.x1, x);
        d.x2 = std::max(d.x2, x);
        d.y2 = y;
      }
    }
  return d;
}

PixelRect ScreenRect(const Layout& l, PixelRect r) {
  if (!l.Valid()) return {};
  r = Clip(r, l.srcW, l.srcH);
  if (r.Empty()) return {};
  // Every screen pixel whose picture pixels reach into r, one more each side
  // for the rounding, then out to whole cells.
  PixelRect s;
  s.x1 = static_cast<int>(static_cast<long long>(r.x1) * l.width / l.srcW) - 1;
  s.x2 = static_cast<int>((static_cast<long long>(r.x2) + 1) * l.width / l.srcW) + 1;
  s.y1 = static_cast<int>(static_cast<long long>(r.y1) * l.height / l.srcH) - 1;
  s.y2 = static_cast<int>((static_cast<long long>(r.y2) + 1) * l.height / l.srcH) + 1;
  s = Clip(s, l.width, l.height);
  s.x1 = s.x1 / l.cellW * l.cellW;
  s.y1 = s.y1 / l.cellH * l.cellH;
  s.x2 = std::min((s.x2 / l.cellW + 1) * l.cellW - 1, l.width - 1);
  s.y2 = std::min((s.y2 / l.cellH + 1) * l.cellH - 1, l.height - 1);
  return s;
}

std::array<float, 16> ShrinkWeights(const PixelFrame& f) {
  std::array<size_t, 16> count{};
  for (uint8_t p : f.pixels) ++count[p & 15];
  const double total = std::max<double>(static_cast<double>(f.pixels.size()), 1.0);
  std::array<float, 16> w{};
  for (int c = 0; c < 16; ++c)
    w[c] = static_cast<float>(1.0 / std::sqrt(std::max<double>(static_cast<double>(count[c]), 1.0) / total));
  return w;
}

std::vector<uint8_t> Scale(const PixelFrame& f, const Layout& l, PixelRect r, const std::array<float, 16>& weights) {
  r = Clip(r, l.width, l.height);
  if (r.Empty() || !l.Valid() || f.width != l.srcW || f.height != l.srcH) return {};
  const int w = r.x2 - r.x1 + 1, h = r.y2 - r.y1 + 1;
  std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
  // Growing along an axis takes the nearest pixel; only shrinking weighs.
  const bool shrinkX = l.srcW > l.width, shrinkY = l.srcH > l.height;
  std::vector<Span> xs(static_cast<size_t>(w));
  for (int i = 0; i < w; ++i) {
    const int near = SourceX(l, r.x1 + i);
    xs[static_cast<size_t>(i)] = shrinkX ? Covered(r.x1 + i, l.srcW, l.width) : Span{near, near};
  }
  uint8_t* o = out.data();
  int lastY = -1;
  for (int j = 0; j < h; ++j) {
    const int nearY = SourceY(l, r.y1 + j);
    const Span ys = shrinkY ? Covered(r.y1 + j, l.srcH, l.height) : Span{nearY, nearY};
    if (!shrinkX && !shrinkY) {
      if (nearY == lastY) {  // the same picture row again: copy the row above
        std::memcpy(o, o - w, static_cast<size_t>(w));
      } else {
        const uint8_t* row = f.pixels.data() + static_cast<size_t>(nearY) * static_cast<size_t>(f.width);
        for (int i = 0; i < w; ++i) o[i] = row[xs[static_cast<size_t>(i)].first];
      }
      lastY = nearY;
      o += w;
      continue;
    }
    for (int i = 0; i < w; ++i) {
      const Span& sx = xs[static_cast<size_t>(i)];
      std::array<int, 16> n{};
      for (int y = ys.first; y <= ys.last; ++y) {
        const uint8_t* row = f.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(f.width);
        for (int x = sx.first; x <= sx.last; ++x) ++n[row[x] & 15];
      }
      int best = 0;
      float bestScore = -1;
      for (int c = 0; c < 16; ++c) {
        const float score = static_cast<float>(n[c]) * weights[c];
        if (n[c] > 0 && score > bestScore) {
          best = c;
          bestScore = score;
        }
      }
      *o++ = static_cast<uint8_t>(best);
    }
  }
  return out;
}

std::string EncodeSixel(const std::vector<uint8_t>& px, int w, int h) {
  std::string out;
  if (w <= 0 || h <= 0 || px.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return out;
  out.reserve(static_cast<size_t>(w) * static_cast<size_t>(h) / 3 + 256);
  // Square pixels; bits left 0 keep what the screen shows (none here: every
  // pixel has a colour).
  out += "\x1bP9;1;0q\"1;1;";
  AppendNumber(out, w);
  out += ';';
  AppendNumber(out, h);
  std::array<bool, 16> used{};
  for (uint8_t p : px) used[p & 15] = true;
  for (int c = 0; c < 16; ++c) {
    if (!used[c]) continue;
    out += '#';
    AppendNumber(out, c);
    out += ";2;";
    AppendNumber(out, (kPalette[c].r * 100 + 127) / 255);
    out += ';';
    AppendNumber(out, (kPalette[c].g * 100 + 127) / 255);
    out += ';';
    AppendNumber(out, (kPalette[c].b * 100 + 127) / 255);
  }
  std::vector<uint8_t> bits(static_cast<size_t>(16) * static_cast<size_t>(w));
  auto emitRun = [&](char ch, int n) {
    if (n > 3) {
      out += '!';
      AppendNumber(out, n);
      out += ch;
    } else {
      out.append(static_cast<size_t>(n), ch);
    }
  };
  std::array<bool, 16> inBand{};
  for (int band = 0; band < h; band += 6) {
    for (int c = 0; c < 16; ++c)
      if (inBand[c]) std::fill_n(bits.begin() + static_cast<ptrdiff_t>(c) * w, w, 0);
    inBand.fill(false);
    const int rows = std::min(6, h - band);
    for (int r = 0; r < rows; ++r) {
      const uint8_t* row = px.data() + static_cast<size_t>(band + r) * static_cast<size_t>(w);
      for (int x = 0; x < w; ++x) {
        const int c = row[x] & 15;
        bits[static_cast<size_t>(c) * static_cast<size_t>(w) + static_cast<size_t>(x)] |= static_cast<uint8_t>(1 << r);
        inBand[c] = true;
      }
    }
    bool first = true;
    for (int c = 0; c < 16; ++c) {
      if (!inBand[c]) continue;
      if (!first) out += '$';
      first = false;
      out += '#';
      AppendNumber(out, c);
      const uint8_t* b = bits.data() + static_cast<size_t>(c) * static_cast<size_t>(w);
      // Trailing empty columns need not be sent.
      int end = w;
      while (end > 0 && b[end - 1] == 0) --end;
      for (int x = 0; x < end;) {
        int n = 1;
        while (x + n < end && b[x + n] == b[x]) ++n;
        emitRun(static_cast<char>(63 + b[x]), n);
        x += n;
      }
    }
    if (band + 6 < h) out += '-';
  }
  out += "\x1b\\";
  return out;
}

std::string EncodeKitty(const std::vector<uint8_t>& px, int w, int h, int id) {
  std::string out;
  if (w <= 0 || h <= 0 || px.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return out;
  // A palette PNG: a byte a pixel to pack instead of three.
  const std::string png = EncodePalettePng(px, w, h, {.bitDepth = 8, .fast = true});
  if (png.empty()) return out;
  std::string b64;
  b64.reserve(png.size() * 4 / 3 + 4);
  AppendBase64(b64, reinterpret_cast<const unsigned char*>(png.data()), png.size());
  // The protocol takes at most 4096 bytes of base64 per escape sequence.
  constexpr size_t kChunk = 4096;
  out.reserve(b64.size() + b64.size() / kChunk * 16 + 96);
  for (size_t pos = 0;; pos += kChunk) {
    const bool more = pos + kChunk < b64.size();
    out += "\x1b_G";
    if (pos == 0) {
      out += "a=T,f=100,q=2,C=1,i=";
      AppendNumber(out, id);
      out += ',';
    }
    out += more ? "m=1;" : "m=0;";
    out.append(b64, pos, kChunk);
    out += "\x1b\\";
    if (!more) break;
  }
  return out;
}

namespace {

// What a cell shows in blocks: character (code page 437, 0 = upper half
// block), foreground and background.
struct BlockCell {
  unsigned char ch;
  int fore, back;
};

// Cells of the text's box take the colour around the glyphs instead of
// the glyphs' own (its background when it has one).
void EraseGlyphs(std::vector<BlockCell>& cells, int w, int cellRows, const Layout& l, PixelRect r,
                 const PixelText& t) {
  const int n = static_cast<int>(t.text.size());
  if (n == 0) return;
  const int x0 = t.x, y0 = t.up ? t.y - t.advance * n + 1 : t.y;
  const int x1 = t.up ? t.x + t.charHeight - 1 : t.x + t.advance * n - 1;
  const int y1 = t.up ? t.y : t.y + t.charHeight - 1;
  const auto bx = [&](int x) { return static_cast<int>(static_cast<long long>(x) * l.width / l.srcW) - r.x1; };
  const auto by = [&](int y) {
    return static_cast<int>(static_cast<long long>(y) * l.height / l.srcH) / 2 - r.y1 / 2;
  };
  const int cx0 = std::max(bx(x0), 0), cx1 = std::min(bx(x1), w - 1);
  const int cy0 = std::max(by(y0), 0), cy1 = std::min(by(y1), cellRows - 1);
  if (cx0 > cx1 || cy0 > cy1) return;
  int around = t.back;
  if (around < 0) {
    std::array<int, 16> count{};
    for (int cy = cy0; cy <= cy1; ++cy)
      for (int cx = cx0; cx <= cx1; ++cx) {
        const BlockCell& c = cells[static_cast<size_t>(cy) * static_cast<size_t>(w) + static_cast<size_t>(cx)];
        if (c.fore != t.fore && c.ch == 0) ++count[static_cast<size_t>(c.fore & 15)];
        if (c.back != t.fore) ++count[static_cast<size_t>(c.back & 15)];
      }
    const auto most = std::max_element(count.begin(), count.end());
    if (*most == 0) return;
    around = static_cast<int>(most - count.begin());
  }
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx) {
      BlockCell& c = cells[static_cast<size_t>(cy) * static_cast<size_t>(w) + static_cast<size_t>(cx)];
      int top = c.ch == 0 ? c.fore : c.back;
      int bottom = c.back;
      if (t.back >= 0 || top == t.fore) top = around;
      if (t.back >= 0 || bottom == t.fore) bottom = around;
      c = top == bottom ? BlockCell{' ', top, top} : BlockCell{0, top, bottom};
    }
}

}  // namespace

std::string EncodeBlocks(const PixelFrame& f, const Layout& l, PixelRect r, const std::array<float, 16>& weights) {
  std::string out;
  r = Clip(r, l.width, l.height);
  if (r.Empty() || !l.Valid()) return out;
  // Whole cells: two half-cell pixels each.
  r.y1 &= ~1;
  const std::vector<uint8_t> px = Scale(f, l, {r.x1, r.y1, r.x2, std::min(r.y2 | 1, l.height - 1)}, weights);
  const int w = r.x2 - r.x1 + 1;
  const int h = std::min(r.y2 | 1, l.height - 1) - r.y1 + 1;
  const int cellRows = (h + 1) / 2;
  std::vector<BlockCell> cells(static_cast<size_t>(w) * static_cast<size_t>(cellRows));
  for (int cy = 0; cy < cellRows; ++cy) {
    for (int x = 0; x < w; ++x) {
      const int top = px[static_cast<size_t>(2 * cy) * static_cast<size_t>(w) + static_cast<size_t>(x)];
      const int bottom =
          2 * cy + 1 < h ? px[static_cast<size_t>(2 * cy + 1) * static_cast<size_t>(w) + static_cast<size_t>(x)] : 0;
      cells[static_cast<size_t>(cy) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          top == bottom ? BlockCell{' ', top, top} : BlockCell{0, top, bottom};
    }
  }
  // Texts of the picture as characters, one cell each: a word's letters
  // side by side, each word from the cell that shows the middle of its
  // first glyph (so a scale's digits stay over their marks) but never in
  // the cell of the character before it.
  // Blocks are too coarse for the glyphs: their pixels would stand as
  // stray half blocks around the characters, so the text's box loses its
  // text colour first.
  for (const PixelText& t : f.texts) EraseGlyphs(cells, w, cellRows, l, r, t);
  const auto cellX = [&](long long x) { return static_cast<int>(x * l.width / l.srcW) - r.x1; };
  const auto cellY = [&](long long y) { return static_cast<int>(y * l.height / l.srcH) / 2 - r.y1 / 2; };
  // A text that goes on where the one before it ended (a word drawn a
  // letter at a time, each in its colour) goes on from its cell.
  const PixelText* before = nullptr;
  int beforeCx = 0;
  for (const PixelText& t : f.texts) {
    const bool goesOn = before && !t.up && !before->up && before->y == t.y && before->advance == t.advance &&
                        !before->text.empty() &&
                        before->x + static_cast<int>(before->text.size()) * before->advance == t.x;
    const bool afterSpace = goesOn && before->text.back() == ' ';
    int cx = cellX(t.up ? t.x + t.charHeight / 2 : t.x + t.advance / 2);
    int cy = cellY(t.up ? t.y - t.advance / 2 : t.y + t.charHeight / 2);
    if (goesOn) cx = afterSpace ? std::max(beforeCx + 1, cx) : beforeCx + 1;
    for (size_t i = 0; i < t.text.size(); ++i) {
      const long long along = static_cast<long long>(i) * t.advance;
      const bool wordStart = i > 0 && t.text[i - 1] == ' ';
      if (t.up) {
        if (i > 0) cy = wordStart ? std::min(cy - 1, cellY(t.y - along - t.advance / 2)) : cy - 1;
      } else {
        if (i > 0) cx = wordStart ? std::max(cx + 1, cellX(t.x + along + t.advance / 2)) : cx + 1;
      }
      const auto ch = static_cast<unsigned char>(t.text[i]);
      if (cx >= 0 && cx < w && cy >= 0 && cy < cellRows) {
        BlockCell& c = cells[static_cast<size_t>(cy) * static_cast<size_t>(w) + static_cast<size_t>(cx)];
        const int under = c.fore != t.fore ? c.fore : c.back;
        c = BlockCell{ch == 0 ? static_cast<unsigned char>(' ') : ch, t.fore, t.back >= 0 ? t.back : under};
      }
    }
    before = &t;
    beforeCx = cx;
  }
  int fore = -1, back = -1;
  for (int cy = 0; cy < cellRows; ++cy) {
    out += "\x1b[";
    AppendNumber(out, l.row0 + r.y1 / 2 + cy + 1);
    out += ';';
    AppendNumber(out, l.col0 + r.x1 + 1);
    out += 'H';
    for (int x = 0; x < w; ++x) {
      const BlockCell& c = cells[static_cast<size_t>(cy) * static_cast<size_t>(w) + static_cast<size_t>(x)];
      const bool needFore = c.ch != ' ' && c.fore != fore;
      if (needFore || c.back != back) {
        out += "\x1b[";
        if (needFore) {
          AppendNumber(out, SgrFore(c.fore));
          fore = c.fore;
        }
        if (c.back != back) {
          if (needFore) out += ';';
          AppendNumber(out, SgrBack(c.back));
          back = c.back;
        }
        out += 'm';
      }
      if (c.ch == 0) {
        out += "\xe2\x96\x80";  // upper half block
      } else {
        AppendUtf8(out, Cp437Glyph(c.ch));
      }
    }
  }
  out += "\x1b[0m";
  return out;
}

Point PointerFromPixel(const Layout& l, int px, int py) {
  if (!l.Valid()) return {};
  const long long sx = px - static_cast<long long>(l.col0) * l.cellW;
  const long long sy = py - static_cast<long long>(l.row0) * l.cellH;
  return {static_cast<int>(std::clamp<long long>(sx * l.srcW / l.width, 0, l.srcW - 1)),
          static_cast<int>(std::clamp<long long>(sy * l.srcH / l.height, 0, l.srcH - 1))};
}

Point PointerFromCell(const Layout& l, int col, int row) {
  // The centre of the cell, in screen pixels (doubled to stay whole).
  const long long cx2 = (2LL * (col - 1) + 1) * l.cellW, cy2 = (2LL * (row - 1) + 1) * l.cellH;
  if (!l.Valid()) return {};
  const long long sx2 = cx2 - 2LL * l.col0 * l.cellW, sy2 = cy2 - 2LL * l.row0 * l.cellH;
  return {static_cast<int>(std::clamp<long long>(sx2 * l.srcW / (2LL * l.width), 0, l.srcW - 1)),
          static_cast<int>(std::clamp<long long>(sy2 * l.srcH / (2LL * l.height), 0, l.srcH - 1))};
}

PixelRect PointerLimits(int width, int height) {
  if (height == 480) return {2, 81, 632, 457};
  if (height == 350) return {2, 49, 632, 329};
  return {0, 0, width - 1, height - 1};
}

Point Confine(Point p, PixelRect limits) {
  if (limits.Empty()) return p;
  return {std::clamp(p.x, limits.x1, limits.x2), std::clamp(p.y, limits.y1, limits.y2)};
}

namespace {
constexpr int kCrossArm = 4;
}

PixelRect CrossRect(Point p) { return {p.x - kCrossArm, p.y - kCrossArm, p.x + kCrossArm, p.y + kCrossArm}; }

void DrawCross(PixelFrame& f, Point p) {
  // White, or black where the picture is light, so it shows on any colour.
  auto paint = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= f.width || y >= f.height) return;
    uint8_t& px = f.At(x, y);
    px = (px == 15 || px == 14 || px == 11 || px == 10 || px == 7) ? 0 : 15;
  };
  for (int d = -kCrossArm; d <= kCrossArm; ++d) {
    paint(p.x + d, p.y);
    if (d != 0) paint(p.x, p.y + d);
  }
}

}  // namespace tav::picture
