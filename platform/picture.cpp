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

namespace {

// Lines through a shrunk picture. A colour forming a thin line along a
// picture row (solid, or dotted by a line pattern) would lose the count in
// every screen pixel it crosses, or win it in two rows at once: instead the
// line goes to the one screen row its own row falls in, continuous along
// its length, and its pixels count nowhere else. Columns likewise.
struct LineMarks {
  std::vector<int8_t> colour;  // per output pixel: the line through it, -1 none
  std::vector<float> density;  // share of the pixel's span the line's pixels fill
  std::vector<uint8_t> used;   // per picture pixel of the covered area: part of a line
  int ux0 = 0, uy0 = 0, uw = 0;
  // Row y of used, from picture x ux0.
  const uint8_t* UsedRow(int y) const { return used.data() + static_cast<ptrdiff_t>(y - uy0) * uw; }
};

// Longest gap of a line pattern bridged (the dotted grids leave 7).
constexpr int kPatternGap = 8;

// The lines along picture rows (vertical false) or columns, marked for the
// screen pixels of r.
void MarkLines(const PixelFrame& f, const Layout& l, PixelRect r, bool vertical, const std::array<float, 16>& weights,
               LineMarks& m) {
  const int srcAlong = vertical ? l.srcH : l.srcW, srcAcross = vertical ? l.srcW : l.srcH;
  const int scrAlong = vertical ? l.height : l.width, scrAcross = vertical ? l.width : l.height;
  const int a1 = vertical ? r.y1 : r.x1, a2 = vertical ? r.y2 : r.x2;  // output along
  const int c1 = vertical ? r.x1 : r.y1, c2 = vertical ? r.x2 : r.y2;  // output across
  const int w = r.x2 - r.x1 + 1;
  const bool shrinkAlong = srcAlong > scrAlong, shrinkAcross = srcAcross > scrAcross;
  const double ratioAlong = static_cast<double>(srcAlong) / scrAlong;
  const double ratioAcross = static_cast<double>(srcAcross) / scrAcross;
  // Pattern gaps are bridged only where the screen cannot show them anyway.
  const int gap = ratioAlong >= 2 ? kPatternGap : 0;
  // Only long lines: grids and frames, not the flecks of a coast.
  const int minLength = std::max({8, static_cast<int>(std::ceil(2 * ratioAlong)), srcAlong / 8});
  // Rows this near with as much of the colour make it a fill or a hatching
  // (one more than a screen pixel covers: stripes a little further apart
  // than that would otherwise be lines in some places and not in others).
  const int near = std::max(2, static_cast<int>(std::ceil(ratioAcross)) + 1);
  const auto spanAlong = [&](int s) {
    if (shrinkAlong) return Covered(s, srcAlong, scrAlong);
    const int n = vertical ? SourceY(l, s) : SourceX(l, s);
    return Span{n, n};
  };
  const auto nearestAcross = [&](int s) { return vertical ? SourceX(l, s) : SourceY(l, s); };
  const Span first = shrinkAcross ? Covered(c1, srcAcross, scrAcross) : Span{nearestAcross(c1), nearestAcross(c1)};
  const Span last = shrinkAcross ? Covered(c2, srcAcross, scrAcross) : Span{nearestAcross(c2), nearestAcross(c2)};
  const Span usedAlong{spanAlong(a1).first, spanAlong(a2).last};

  // The picture lines looked at, with their neighbours, each in one piece
  // (columns copied out once: read down the frame they are slow to scan).
  const int lo = std::max(first.first - near, 0), hi = std::min(last.last + near, srcAcross - 1);
  std::vector<uint8_t> columns;
  if (vertical) {
    columns.resize(static_cast<size_t>(hi - lo + 1) * static_cast<size_t>(srcAlong));
    for (int y = 0; y < srcAlong; ++y) {
      const uint8_t* row = f.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(f.width);
      for (int x = lo; x <= hi; ++x)
        columns[static_cast<size_t>(x - lo) * static_cast<size_t>(srcAlong) + static_cast<size_t>(y)] = row[x] & 15;
    }
  }
  const auto data = [&](int line) {
    return vertical ? columns.data() + static_cast<size_t>(line - lo) * static_cast<size_t>(srcAlong)
                    : f.pixels.data() + static_cast<size_t>(line) * static_cast<size_t>(f.width);
  };

  const auto isolated = [&](int line, int c, int from, int to, int count) {
    for (int dist = 1; dist <= near; ++dist)
      for (const int other : {line - dist, line + dist}) {
        if (other < lo || other > hi) continue;
        const uint8_t* d = data(other);
        int n = 0;
        for (int p = from; p <= to; ++p)
          if ((d[p] & 15) == c && 2 * ++n > count) return false;
      }
    return true;
  };
  const auto place = [&](int line, int c, int from, int to) {
    const uint8_t* d = data(line);
    // The screen rows (columns) showing this picture row: the one its
    // middle falls in, or, growing, each that shows it.
    int o1, o2;
    if (shrinkAcross) {
      o1 = o2 = static_cast<int>((2LL * line + 1) * scrAcross / (2LL * srcAcross));
    } else {
      o1 = static_cast<int>(static_cast<long long>(line) * scrAcross / srcAcross);
      o2 = static_cast<int>((static_cast<long long>(line) + 1) * scrAcross / srcAcross) + 1;
    }
    for (int o = std::max(o1, c1); o <= std::min(o2, c2); ++o) {
      if (!shrinkAcross && nearestAcross(o) != line) continue;
      const int p1 = std::max(a1, static_cast<int>(static_cast<long long>(from) * scrAlong / srcAlong) - 1);
      for (int p = p1; p <= a2; ++p) {
        const Span s = spanAlong(p);
        if (s.first > to) break;
        if (s.last < from) continue;
        int n = 0;
        for (int q = std::max(s.first, from); q <= std::min(s.last, to); ++q) n += (d[q] & 15) == c;
        if (!shrinkAlong && n == 0) continue;  // shown as drawn, pattern and all
        const float density = static_cast<float>(n) / static_cast<float>(s.last - s.first + 1);
        const size_t i = vertical ? static_cast<size_t>(p - r.y1) * static_cast<size_t>(w) + static_cast<size_t>(o - r.x1)
                                  : static_cast<size_t>(o - r.y1) * static_cast<size_t>(w) + static_cast<size_t>(p - r.x1);
        const int had = m.colour[i];
        if (had < 0 || density > m.density[i] || (density == m.density[i] && weights[c] > weights[had])) {
          m.colour[i] = static_cast<int8_t>(c);
          m.density[i] = density;
        }
      }
    }
    for (int q = std::max(from, usedAlong.first); q <= std::min(to, usedAlong.last); ++q) {
      if ((d[q] & 15) != c) continue;
      const int x = vertical ? line : q, y = vertical ? q : line;
      m.used[static_cast<size_t>(y - m.uy0) * static_cast<size_t>(m.uw) + static_cast<size_t>(x - m.ux0)] = 1;
    }
  };

  for (int line = first.first; line <= last.last; ++line) {
    const uint8_t* d = data(line);
    int start[16], end[16], count[16];
    for (int c = 0; c < 16; ++c) start[c] = end[c] = count[c] = -1;
    const auto close = [&](int c) {
      if (start[c] < 0) return;
      if (end[c] - start[c] + 1 >= minLength && count[c] >= 3 && isolated(line, c, start[c], end[c], count[c]))
        place(line, c, start[c], end[c]);
      start[c] = -1;
    };
    // Run by run: fills are long runs of one colour.
    for (int p = 0; p < srcAlong;) {
      const int c = d[p] & 15;
      int q = p + 1;
      while (q < srcAlong && (d[q] & 15) == c) ++q;
      if (start[c] >= 0 && p - end[c] - 1 > gap) close(c);
      if (start[c] < 0) {
        start[c] = p;
        count[c] = 0;
      }
      end[c] = q - 1;
      count[c] += q - p;
      p = q;
    }
    for (int c = 0; c < 16; ++c) close(c);
  }
}

}  // namespace

std::vector<uint8_t> Scale(const PixelFrame& f, const Layout& l, PixelRect r, const std::array<float, 16>& weights,
                           std::vector<int8_t>* lineColours) {
  r = Clip(r, l.width, l.height);
  if (r.Empty() || !l.Valid() || f.width != l.srcW || f.height != l.srcH) return {};
  const int w = r.x2 - r.x1 + 1, h = r.y2 - r.y1 + 1;
  std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
  if (lineColours) lineColours->assign(out.size(), -1);
  // Growing along an axis takes the nearest pixel; only shrinking weighs.
  const bool shrinkX = l.srcW > l.width, shrinkY = l.srcH > l.height;
  std::vector<Span> xs(static_cast<size_t>(w));
  for (int i = 0; i < w; ++i) {
    const int near = SourceX(l, r.x1 + i);
    xs[static_cast<size_t>(i)] = shrinkX ? Covered(r.x1 + i, l.srcW, l.width) : Span{near, near};
  }
  uint8_t* o = out.data();
  int lastY = -1;
  if (!shrinkX && !shrinkY) {
    for (int j = 0; j < h; ++j) {
      const int nearY = SourceY(l, r.y1 + j);
      if (nearY == lastY) {  // the same picture row again: copy the row above
        std::memcpy(o, o - w, static_cast<size_t>(w));
      } else {
        const uint8_t* row = f.pixels.data() + static_cast<size_t>(nearY) * static_cast<size_t>(f.width);
        for (int i = 0; i < w; ++i) o[i] = row[xs[static_cast<size_t>(i)].first];
      }
      lastY = nearY;
      o += w;
    }
    return out;
  }

  LineMarks lines;
  lines.colour.assign(out.size(), -1);
  lines.density.assign(out.size(), 0);
  const auto spanY = [&](int sy) {
    const int near = SourceY(l, sy);
    return shrinkY ? Covered(sy, l.srcH, l.height) : Span{near, near};
  };
  lines.ux0 = xs.front().first;
  lines.uw = xs.back().last - lines.ux0 + 1;
  lines.uy0 = spanY(r.y1).first;
  lines.used.assign(static_cast<size_t>(lines.uw) * static_cast<size_t>(spanY(r.y2).last - lines.uy0 + 1), 0);
  MarkLines(f, l, r, false, weights, lines);
  MarkLines(f, l, r, true, weights, lines);
  if (lineColours) *lineColours = lines.colour;
  float weight[16];
  std::copy(weights.begin(), weights.end(), weight);

  for (int j = 0; j < h; ++j) {
    const Span ys = spanY(r.y1 + j);
    for (int i = 0; i < w; ++i) {
      const Span& sx = xs[static_cast<size_t>(i)];
      int n[16] = {};
      for (int y = ys.first; y <= ys.last; ++y) {
        const uint8_t* row = f.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(f.width);
        const uint8_t* used = lines.UsedRow(y);
        for (int x = sx.first; x <= sx.last; ++x) n[row[x] & 15] += used[x - lines.ux0] == 0;
      }
      const int line = lines.colour[static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i)];
      bool rest = false;
      for (int c = 0; c < 16; ++c) rest = rest || n[c] > 0;
      if (!rest && line < 0) {  // only pixels of lines shown elsewhere
        for (int y = ys.first; y <= ys.last; ++y) {
          const uint8_t* row = f.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(f.width);
          for (int x = sx.first; x <= sx.last; ++x) ++n[row[x] & 15];
        }
      }
      int best = 0, ground = 0;
      float bestScore = -1;
      for (int c = 0; c < 16; ++c) {
        const float score = static_cast<float>(n[c]) * weight[c];
        if (n[c] > 0 && score > bestScore) {
          best = c;
          bestScore = score;
        }
        if (n[c] > n[ground]) ground = c;
      }
      // A line shows over the ground around it; what else stands out
      // there (a text, a curve) keeps its place.
      if (line >= 0 && (!rest || best == ground)) best = line;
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

// The picture's own cells: width x cellRows, row by row.
struct PictureCells {
  int w = 0, rows = 0;
  std::vector<BlockCell> cells;
  BlockCell& At(int cx, int cy) { return cells[static_cast<size_t>(cy) * static_cast<size_t>(w) + static_cast<size_t>(cx)]; }
};

int CellX(const Layout& l, long long x) { return static_cast<int>(x * l.width / l.srcW); }
int CellY(const Layout& l, long long y) { return static_cast<int>(y * l.height / l.srcH) / 2; }

// Blocks are too coarse for glyphs: their pixels would stand as stray half
// blocks around the characters, so the cells of a text's box take the
// colour around the glyphs instead of the glyphs' own (its background when
// it has one).
void EraseGlyphs(PictureCells& pc, const Layout& l, const PixelText& t, const std::vector<int8_t>& lines) {
  const int n = static_cast<int>(t.text.size());
  if (n == 0) return;
  const int x0 = t.x, y0 = t.up ? t.y - t.advance * n + 1 : t.y;
  const int x1 = t.up ? t.x + t.charHeight - 1 : t.x + t.advance * n - 1;
  const int y1 = t.up ? t.y : t.y + t.charHeight - 1;
  const int cx0 = std::max(CellX(l, x0), 0), cx1 = std::min(CellX(l, x1), pc.w - 1);
  const int cy0 = std::max(CellY(l, y0), 0), cy1 = std::min(CellY(l, y1), pc.rows - 1);
  if (cx0 > cx1 || cy0 > cy1) return;
  int around = t.back;
  if (around < 0) {
    std::array<int, 16> count{};
    for (int cy = cy0; cy <= cy1; ++cy)
      for (int cx = cx0; cx <= cx1; ++cx) {
        const BlockCell& c = pc.At(cx, cy);
        if (c.fore != t.fore && c.ch == 0) ++count[static_cast<size_t>(c.fore & 15)];
        if (c.back != t.fore) ++count[static_cast<size_t>(c.back & 15)];
      }
    const auto most = std::max_element(count.begin(), count.end());
    if (*most == 0) return;
    around = static_cast<int>(most - count.begin());
  }
  // A cell the box shares with pixels outside it (a frame beside a label)
  // loses only the glyphs' colour.
  const bool leftShared = x0 > 0 && CellX(l, x0 - 1) == cx0, rightShared = x1 + 1 < l.srcW && CellX(l, x1 + 1) == cx1;
  const bool topShared = y0 > 0 && CellY(l, y0 - 1) == cy0, bottomShared = y1 + 1 < l.srcH && CellY(l, y1 + 1) == cy1;
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx) {
      BlockCell& c = pc.At(cx, cy);
      const bool whole = t.back >= 0 && !(cx == cx0 && leftShared) && !(cx == cx1 && rightShared) &&
                         !(cy == cy0 && topShared) && !(cy == cy1 && bottomShared);
      int top = c.ch == 0 ? c.fore : c.back;
      int bottom = c.back;
      // A line running under the glyphs shows again.
      const auto under = [&](int y) {
        const int8_t line = y < l.height ? lines[static_cast<size_t>(y) * static_cast<size_t>(pc.w) + static_cast<size_t>(cx)] : -1;
        return line >= 0 ? line : around;
      };
      if (whole || top == t.fore) top = under(2 * cy);
      if (whole || bottom == t.fore) bottom = under(2 * cy + 1);
      c = top == bottom ? BlockCell{' ', top, top} : BlockCell{0, top, bottom};
    }
}

// One character of a text laid out in cells, at (dRow, dCol) from the
// text's first character.
struct Glyph {
  unsigned char ch;
  int fore, back;
  int dRow, dCol;
};

// A text as the cells show it: texts that continue one another on a line
// (a word drawn a letter at a time, a label and its value) are one.
struct TextUnit {
  std::vector<Glyph> glyphs;
  int row = 0, col = 0;  // terminal cell wanted for the first character
};

bool Blank(unsigned char c) { return c == ' ' || c == 0; }

// The texts of a picture as units, with the cells they want: each word
// from the cell that shows the middle of its first glyph (a scale's digits
// stay over their marks), its letters side by side, never in the cell of
// the character before it.
std::vector<TextUnit> TextUnits(const PixelFrame& f, const Layout& l) {
  std::vector<TextUnit> units;
  // A character with its picture pixel (the middle of its glyph).
  struct Char {
    unsigned char ch;
    int fore, back;
    long long x, y;
  };
  auto addUnit = [&](const std::vector<Char>& chars, bool up) {
    size_t first = 0, last = chars.size();
    while (first < last && Blank(chars[first].ch)) ++first;
    while (last > first && Blank(chars[last - 1].ch)) --last;
    if (first == last) return;
    TextUnit u;
    const int r0 = CellY(l, chars[first].y), c0 = CellX(l, chars[first].x);
    u.row = l.row0 + r0;
    u.col = l.col0 + c0;
    // A scale (every word one character, read across rows as on the MUF
    // graph's hours) keeps each label over its mark even where the cells
    // leave no blank between labels; other texts keep their blanks.
    bool scale = true;
    for (size_t i = first; i + 1 < last; ++i)
      if (!Blank(chars[i].ch) && !Blank(chars[i + 1].ch)) scale = false;
    int along = 0, lastMark = 0;
    for (size_t i = first; i < last; ++i) {
      const Char& c = chars[i];
      if (i > first) {
        const bool wordStart = Blank(chars[i - 1].ch) && !Blank(c.ch);
        const int natural = up ? r0 - CellY(l, c.y) : CellX(l, c.x) - c0;
        if (scale) {
          if (Blank(c.ch)) continue;
          along = std::max(lastMark + 1, natural);
        } else {
          along = wordStart ? std::max(along + 1, natural) : along + 1;
        }
      }
      lastMark = along;
      u.glyphs.push_back({c.ch == 0 ? static_cast<unsigned char>(' ') : c.ch, c.fore, c.back, up ? -along : 0,
                          up ? 0 : along});
    }
    units.push_back(std::move(u));
  };
  std::vector<const PixelText*> across;
  for (const PixelText& t : f.texts) {
    if (t.text.empty()) continue;
    if (t.up) {
      std::vector<Char> chars;
      for (size_t i = 0; i < t.text.size(); ++i)
        chars.push_back({static_cast<unsigned char>(t.text[i]), t.fore, t.back, t.x + t.charHeight / 2,
                         t.y - static_cast<long long>(i) * t.advance - t.advance / 2});
      addUnit(chars, true);
    } else {
      across.push_back(&t);
    }
  }
  std::stable_sort(across.begin(), across.end(), [](const PixelText* a, const PixelText* b) {
    return a->y != b->y ? a->y < b->y : a->x < b->x;
  });
  std::vector<Char> chars;
  const PixelText* prev = nullptr;
  for (const PixelText* t : across) {
    const long long prevEnd = prev ? prev->x + static_cast<long long>(prev->text.size()) * prev->advance : 0;
    const bool goesOn = prev && prev->y == t->y && prev->advance == t->advance &&
                        prev->charHeight == t->charHeight && t->x >= prevEnd - t->advance / 2 &&
                        t->x < prevEnd + t->advance;
    if (!goesOn && !chars.empty()) {
      addUnit(chars, false);
      chars.clear();
    }
    // A gap of half a glyph or more between them reads as a blank.
    if (goesOn && t->x - prevEnd >= t->advance / 2)
      chars.push_back({' ', t->fore, -1, prevEnd + t->advance / 2, t->y + t->charHeight / 2});
    for (size_t i = 0; i < t->text.size(); ++i)
      chars.push_back({static_cast<unsigned char>(t->text[i]), t->fore, t->back,
                       t->x + static_cast<long long>(i) * t->advance + t->advance / 2, t->y + t->charHeight / 2});
    prev = t;
  }
  if (!chars.empty()) addUnit(chars, false);
  return units;
}

// Moving a text a row down costs as much as moving it this many columns
// (a row up twice as much: texts keep their reading order).
constexpr int kRowCost = 6;

}  // namespace

std::vector<BlockCell> RenderBlocks(const PixelFrame& f, const Layout& l, int cols, int rows,
                                    const std::array<float, 16>& weights) {
  std::vector<BlockCell> screen(static_cast<size_t>(std::max(cols, 0)) * static_cast<size_t>(std::max(rows, 0)));
  if (!l.Valid() || f.width != l.srcW || f.height != l.srcH || cols <= 0 || rows <= 0) return screen;
  std::vector<int8_t> lines;
  const std::vector<uint8_t> px = Scale(f, l, {0, 0, l.width - 1, l.height - 1}, weights, &lines);
  PictureCells pc;
  pc.w = l.width;
  pc.rows = (l.height + 1) / 2;
  pc.cells.resize(static_cast<size_t>(pc.w) * static_cast<size_t>(pc.rows));
  for (int cy = 0; cy < pc.rows; ++cy)
    for (int x = 0; x < pc.w; ++x) {
      const int top = px[static_cast<size_t>(2 * cy) * static_cast<size_t>(pc.w) + static_cast<size_t>(x)];
      const int bottom = 2 * cy + 1 < l.height
                             ? px[static_cast<size_t>(2 * cy + 1) * static_cast<size_t>(pc.w) + static_cast<size_t>(x)]
                             : 0;
      pc.At(x, cy) = top == bottom ? BlockCell{' ', top, top} : BlockCell{0, top, bottom};
    }
  for (const PixelText& t : f.texts) EraseGlyphs(pc, l, t, lines);
  const auto at = [&](int row, int col) -> BlockCell& {
    return screen[static_cast<size_t>(row) * static_cast<size_t>(cols) + static_cast<size_t>(col)];
  };
  for (int cy = 0; cy < pc.rows; ++cy)
    for (int cx = 0; cx < pc.w; ++cx) {
      const int row = l.row0 + cy, col = l.col0 + cx;
      if (row >= 0 && row < rows && col >= 0 && col < cols) at(row, col) = pc.At(cx, cy);
    }

  // The texts, top to bottom and left to right, each where it wants to be
  // or in the nearest cells no other text holds.
  std::vector<TextUnit> units = TextUnits(f, l);
  std::stable_sort(units.begin(), units.end(),
                   [](const TextUnit& a, const TextUnit& b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
  std::vector<bool> taken(screen.size(), false);
  const auto isTaken = [&](int r, int c) {
    return r >= 0 && r < rows && c >= 0 && c < cols &&
           taken[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)];
  };
  // A text needs its cells free and a blank between it and the texts
  // beside it, or two would read as one.
  const auto fits = [&](const TextUnit& u, int row, int col) {
    for (const Glyph& g : u.glyphs) {
      const int r = row + g.dRow, c = col + g.dCol;
      if (r < 0 || r >= rows || c < 0 || c >= cols || isTaken(r, c)) return false;
      if (g.dRow == 0 && (isTaken(r, c - 1) || isTaken(r, c + 1))) return false;
    }
    return true;
  };
  // Cells on a line of the picture (a frame, a grid): a text moves a
  // little to leave them whole.
  const auto onLine = [&](int r, int c) {
    const int cy = r - l.row0, cx = c - l.col0;
    if (cy < 0 || cy >= pc.rows || cx < 0 || cx >= pc.w) return false;
    const size_t top = static_cast<size_t>(2 * cy) * static_cast<size_t>(pc.w) + static_cast<size_t>(cx);
    return lines[top] >= 0 || (2 * cy + 1 < l.height && lines[top + static_cast<size_t>(pc.w)] >= 0);
  };
  const auto clearOfLines = [&](const TextUnit& u, int row, int col) {
    for (const Glyph& g : u.glyphs)
      if (onLine(row + g.dRow, col + g.dCol)) return false;
    return true;
  };
  for (const TextUnit& u : units) {
    int bestCost = -1, bestRow = 0, bestCol = 0;
    // First along its own row, a few columns at most, clear of lines; then
    // anywhere near.
    for (int dx = 0; std::abs(dx) < kRowCost; dx = dx > 0 ? -dx : -dx + 1)
      if (fits(u, u.row, u.col + dx) && clearOfLines(u, u.row, u.col + dx)) {
        bestCost = std::abs(dx);
        bestRow = u.row;
        bestCol = u.col + dx;
        break;
      }
    for (int step = 0; step < 2 * rows && bestCost < 0; ++step) {
      const int dy = step % 2 == 0 ? -step / 2 : (step + 1) / 2;  // down before up
      if (bestCost >= 0 && kRowCost * std::abs(dy) >= bestCost) break;
      const int row = u.row + dy;
      if (row < 0 || row >= rows) continue;
      for (int dx = 0; dx <= 2 * cols; dx = dx > 0 ? -dx : -dx + 1) {
        const int cost = std::abs(dx) + (dy > 0 ? kRowCost * dy : 2 * kRowCost * -dy);
        if (bestCost >= 0 && cost >= bestCost) break;
        if (std::abs(dx) > cols + std::abs(u.col)) break;
        if (fits(u, row, u.col + dx)) {
          bestCost = cost;
          bestRow = row;
          bestCol = u.col + dx;
          break;
        }
      }
    }
    if (bestCost < 0) continue;  // no room anywhere on this terminal
    for (const Glyph& g : u.glyphs) {
      const int r = bestRow + g.dRow, c = bestCol + g.dCol;
      taken[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)] = true;
      BlockCell& cell = at(r, c);
      const bool onPicture = r >= l.row0 && r < l.row0 + pc.rows && c >= l.col0 && c < l.col0 + pc.w;
      int back = g.back;
      if (back < 0) back = !onPicture ? 0 : cell.ch == 0 && cell.fore != g.fore ? cell.fore : cell.back;
      // A text in the colour it stands on would not be seen.
      if (back == g.fore && !Blank(g.ch)) back = g.fore == 0 ? 7 : 0;
      cell = BlockCell{g.ch, g.fore, back};
    }
  }
  return screen;
}

std::string EncodeBlockCells(const std::vector<BlockCell>& now, const std::vector<BlockCell>& before, int cols) {
  std::string out;
  if (cols <= 0) return out;
  const size_t n = now.size();
  int fore = -2, back = -2;
  size_t cursor = static_cast<size_t>(-1);  // the cell the next character lands in
  for (size_t i = 0; i < n; ++i) {
    const BlockCell& c = now[i];
    if (i < before.size() && before[i] == c) continue;
    if (i != cursor) {
      out += "\x1b[";
      AppendNumber(out, static_cast<int>(i / static_cast<size_t>(cols)) + 1);
      out += ';';
      AppendNumber(out, static_cast<int>(i % static_cast<size_t>(cols)) + 1);
      out += 'H';
    }
    const bool needFore = c.ch != ' ' && c.fore != fore;
    if (needFore || c.back != back) {
      out += "\x1b[";
      if (needFore) {
        if (c.fore < 0) {
          out += "39";
        } else {
          AppendNumber(out, SgrFore(c.fore));
        }
        fore = c.fore;
      }
      if (c.back != back) {
        if (needFore) out += ';';
        if (c.back < 0) {
          out += "49";
        } else {
          AppendNumber(out, SgrBack(c.back));
        }
        back = c.back;
      }
      out += 'm';
    }
    if (c.ch == 0) {
      out += "\xe2\x96\x80";  // upper half block
    } else {
      AppendUtf8(out, Cp437Glyph(c.ch));
    }
    // At the end of a row the cursor stays on the last column.
    cursor = (i + 1) % static_cast<size_t>(cols) == 0 ? static_cast<size_t>(-1) : i + 1;
  }
  if (!out.empty()) out += "\x1b[0m";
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
