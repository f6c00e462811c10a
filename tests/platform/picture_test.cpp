// Pictures on a terminal: placement and scaling, the three encodings read
// back by small decoders, partial updates, the pointer, and what the
// terminal's answers mean.
#include "platform/picture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/keydecoder.h"
#include "platform/terminal_colors.h"
#include "platform/terminal_graphics.h"
#include "tests/support/cell_grid.h"

namespace tav {
namespace {

using picture::Layout;
using picture::Point;

// A frame of the given size with every pixel set to one colour index.
PixelFrame Filled(int w, int h, uint8_t c) {
  PixelFrame f;
  f.Resize(w, h);
  std::fill(f.pixels.begin(), f.pixels.end(), c);
  return f;
}

// Colour indices 0-15 from a seeded generator, so each run sees the same pixels.
PixelFrame Random(int w, int h, unsigned seed) {
  PixelFrame f;
  f.Resize(w, h);
  std::mt19937 rng(seed);
  for (auto& p : f.pixels) p = static_cast<uint8_t>(rng() % 16);
  return f;
}

// Both corners are inclusive, so a single pixel is Box(f, x, y, x, y, c).
void Box(PixelFrame& f, int x1, int y1, int x2, int y2, uint8_t c) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) f.At(x, y) = c;
}

// ---- decoders of what the encoders write ----

struct Sixel {
  int w = 0, h = 0;            // raster attributes
  // Colour registers as written in the stream. The test compares them with kPalette scaled to
  // 0-100.
  std::map<int, Rgb> palette;
  // Row-major, w*h entries, holding the colour index drawn at each pixel.
  std::vector<int> px;         // -1 where nothing was drawn
};

// Reads what EncodeSixel writes. Each data character minus 63 gives six vertical bits, '!' repeats
// the next character, '$' returns to column 0 of the same band, and '-' moves down one band of six
// rows. Any pixel drawn twice or outside the raster fails, so overlapping colour passes are
// caught.
Sixel DecodeSixel(const std::string& s) {
  Sixel out;
  EXPECT_EQ(s.rfind("\x1bP9;1;0q\"1;1;", 0), 0u) << "square pixels, transparent background";
  // The header ends with a quote followed by "1;1;", so the width starts five characters after the
  // quote.
  size_t i = s.find('"') + 5;
  auto number = [&] {
    int n = 0;
    while (i < s.size() && isdigit(static_cast<unsigned char>(s[i]))) n = n * 10 + (s[i++] - '0');
    return n;
  };
  out.w = number();
  // Skips the ';' between width and height.
  ++i;
  out.h = number();
  out.px.assign(static_cast<size_t>(out.w) * out.h, -1);
  int colour = 0, x = 0, band = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\x1b') break;
    if (c == '#') {
      ++i;
      colour = number();
      // "#n" alone selects register n, while "#n;2;r;g;b" defines it as RGB first.
      if (s[i] == ';') {
        ++i;
        EXPECT_EQ(number(), 2) << "RGB colour";
        ++i;
        const int r = number();
        ++i;
        const int g = number();
        ++i;
        const int b = number();
        out.palette[colour] = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
      }
      continue;
    }
    if (c == '$') { x = 0; ++i; continue; }
    if (c == '-') { x = 0; band += 6; ++i; continue; }
    int repeat = 1;
    if (c == '!') {
      ++i;
      repeat = number();
    }
    // Bit r of the character is row band+r of column x.
    const int bits = s[i++] - 63;
    EXPECT_TRUE(bits >= 0 && bits < 64);
    for (int k = 0; k < repeat; ++k, ++x)
      for (int r = 0; r < 6; ++r)
        if ((bits >> r) & 1) {
          EXPECT_TRUE(x < out.w && band + r < out.h) << "pixel outside the raster";
          if (x < out.w && band + r < out.h) {
            int& p = out.px[static_cast<size_t>(band + r) * out.w + x];
            EXPECT_EQ(p, -1) << "pixel drawn twice";
            p = colour;
          }
        }
  }
  // The image must end with the string terminator ESC backslash.
  EXPECT_EQ(s.substr(s.size() - 2), "\x1b\\");
  return out;
}

// Standard base64: six bits go in per character, and a byte comes out whenever eight are
// available. Padding and any other characters are skipped.
std::vector<uint8_t> Base64Decode(const std::string& in) {
  std::vector<uint8_t> out;
  unsigned v = 0;
  int bits = 0;
  for (char c : in) {
    int d;
    if (c >= 'A' && c <= 'Z') d = c - 'A';
    else if (c >= 'a' && c <= 'z') d = c - 'a' + 26;
    else if (c >= '0' && c <= '9') d = c - '0' + 52;
    else if (c == '+') d = 62;
    else if (c == '/') d = 63;
    else continue;
    v = (v << 6) | static_cast<unsigned>(d);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>(v >> bits));
    }
  }
  return out;
}

// What DecodeKitty recovers: the control keys of the first chunk, the PNG size, its pixels as RGB,
// and how many chunks carried it.
struct Kitty {
  std::map<std::string, std::string> keys;  // of the first chunk
  int w = 0, h = 0;
  std::vector<Rgb> rgb;  // the pixels the PNG shows
  int chunks = 0;
};

// Reads a big-endian 32-bit value, the byte order PNG uses.
uint32_t Big32(const std::vector<uint8_t>& b, size_t i) {
  return (uint32_t{b[i]} << 24) | (uint32_t{b[i + 1]} << 16) | (uint32_t{b[i + 2]} << 8) | b[i + 3];
}

// Reads the palette PNG back: chunks with their CRCs, the palette, the rows
// with their filters (none or up).
void ReadPng(const std::vector<uint8_t>& png, Kitty& k) {
  ASSERT_GE(png.size(), 8u);
  ASSERT_EQ(std::string(png.begin(), png.begin() + 8), "\x89PNG\r\n\x1a\n");
  std::vector<Rgb> palette;
  std::vector<uint8_t> idat;
  // Each chunk is length(4), type(4), data(len) and CRC(4), so the next chunk starts 12 + len
  // bytes on.
  for (size_t i = 8; i + 12 <= png.size();) {
    const uint32_t len = Big32(png, i);
    const std::string type(png.begin() + static_cast<long>(i) + 4, png.begin() + static_cast<long>(i) + 8);
    const uint8_t* data = png.data() + i + 8;
    // The CRC covers the type and the data, not the length.
    EXPECT_EQ(crc32(0, png.data() + i + 4, len + 4), Big32(png, i + 8 + len)) << type;
    if (type == "IHDR") {
      k.w = static_cast<int>(Big32(png, i + 8));
      k.h = static_cast<int>(Big32(png, i + 12));
      // Bit depth 8 (one byte per pixel) and colour type 3, indexed.
      EXPECT_EQ(data[8], 8);
      EXPECT_EQ(data[9], 3) << "palette colours";
    } else if (type == "PLTE") {
      for (uint32_t c = 0; c < len; c += 3) palette.push_back({data[c], data[c + 1], data[c + 2]});
    } else if (type == "IDAT") {
      idat.insert(idat.end(), data, data + len);
    }
    i += 12 + len;
  }
  // Each row is a filter byte followed by one palette index per pixel; a 300-wide image gives 301
  // bytes a row.
  std::vector<uint8_t> raw(static_cast<size_t>(k.w + 1) * k.h);
  uLongf n = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &n, idat.data(), static_cast<uLong>(idat.size())), Z_OK);
  ASSERT_EQ(n, raw.size());
  // prev starts at zero, so the up filter on the first row adds nothing.
  std::vector<uint8_t> prev(static_cast<size_t>(k.w), 0);
  for (int y = 0; y < k.h; ++y) {
    const uint8_t filter = raw[static_cast<size_t>(y) * (k.w + 1)];
    ASSERT_TRUE(filter == 0 || filter == 2);
    for (int x = 0; x < k.w; ++x) {
      uint8_t v = raw[static_cast<size_t>(y) * (k.w + 1) + 1 + x];
      if (filter == 2) v = static_cast<uint8_t>(v + prev[static_cast<size_t>(x)]);
      prev[static_cast<size_t>(x)] = v;
      ASSERT_LT(v, palette.size());
      k.rgb.push_back(palette[v]);
    }
  }
}

// Collects every ESC _ G ... ESC backslash chunk, splits the comma-separated key=value controls,
// joins the base64 payloads and decodes the PNG. m=1 means more chunks follow and m=0 ends the
// image.
Kitty DecodeKitty(const std::string& s) {
  Kitty k;
  std::string payload;
  size_t pos = 0;
  while ((pos = s.find("\x1b_G", pos)) != std::string::npos) {
    const size_t semi = s.find(';', pos), end = s.find("\x1b\\", pos);
    EXPECT_LT(semi, end);
    std::string control = s.substr(pos + 3, semi - pos - 3);
    const std::string data = s.substr(semi + 1, end - semi - 1);
    // No chunk may carry more than 4096 payload bytes.
    EXPECT_LE(data.size(), 4096u);
    std::map<std::string, std::string> keys;
    for (size_t a = 0; a < control.size();) {
      size_t b = control.find(',', a);
      if (b == std::string::npos) b = control.size();
      const std::string kv = control.substr(a, b - a);
      keys[kv.substr(0, kv.find('='))] = kv.substr(kv.find('=') + 1);
      a = b + 1;
    }
    // Only the first chunk's keys are kept for the checks.
    if (k.chunks == 0) k.keys = keys;
    payload += data;
    ++k.chunks;
    pos = end + 2;
    if (keys["m"] == "0") break;
    EXPECT_EQ(keys["m"], "1");
  }
  ReadPng(Base64Decode(payload), k);
  return k;
}

using test::Grid;
using test::Pc;

// ---- placement and scaling ----

TEST(PictureLayout, FitsFourToThreeIntoTheTerminal) {
  // Every source size is fitted as 4:3 into the terminal's pixel area less the reserved rows, is
  // capped by maxW and maxH when these are non-zero, and is centred in whole cells.
  struct Case {
    const char* what;
    int srcW, srcH, cols, rows, cellW, cellH, reserved, maxW, maxH;
    int width, height, col0;
  } cases[] = {
      {"VGA in 100 x 40 cells of 9 x 15, last row free", 640, 480, 100, 40, 9, 15, 1, 0, 0, 780, 585, 6},
      {"EGA takes the same room: tall pixels", 640, 350, 100, 40, 9, 15, 1, 0, 0, 780, 585, 6},
      {"graph screen too", 640, 200, 100, 40, 9, 15, 1, 0, 0, 780, 585, 6},
      {"wide terminal: height decides", 640, 480, 200, 30, 10, 20, 1, 0, 0, 773, 579, 61},
      {"narrow terminal: width decides", 640, 480, 40, 60, 8, 16, 0, 0, 0, 320, 240, 0},
      {"terminal's sixel limit", 640, 480, 200, 80, 10, 20, 1, 800, 480, 640, 480, 68},
      {"half blocks on 80 x 25", 640, 480, 80, 25, 1, 2, 0, 0, 0, 66, 49, 7},
  };
  for (const Case& c : cases) {
    const Layout l = picture::Fit(c.srcW, c.srcH, c.cols, c.rows, c.cellW, c.cellH, c.reserved, c.maxW, c.maxH);
    EXPECT_EQ(l.width, c.width) << c.what;
    EXPECT_EQ(l.height, c.height) << c.what;
    EXPECT_EQ(l.col0, c.col0) << c.what;
    EXPECT_EQ(l.row0, 0) << c.what;
    // The picture must end within the terminal's width.
    EXPECT_LE((l.col0 * l.cellW) + l.width, c.cols * c.cellW) << c.what;
  }
  // A terminal with no columns or rows gives an invalid layout.
  EXPECT_FALSE(picture::Fit(640, 480, 0, 0, 8, 16).Valid());
}

// For random changed rectangles, ScreenRect must start on cell boundaries and end on one or at the
// picture's edge. It must also cover every screen pixel whose source pixel, found through SourceX
// and SourceY, lies in the change.
TEST(PictureLayout, ScreenRectCoversTheChangedPixelsInWholeCells) {
  std::mt19937 rng(7);
  const Layout layouts[] = {picture::Fit(640, 480, 100, 40, 9, 15, 1), picture::Fit(640, 350, 80, 25, 8, 16, 1),
                            picture::Fit(640, 480, 80, 25, 1, 2), picture::Fit(640, 200, 200, 60, 10, 20, 1)};
  for (const Layout& l : layouts) {
    for (int n = 0; n < 200; ++n) {
      const int x1 = static_cast<int>(rng() % 640), y1 = static_cast<int>(rng() % static_cast<unsigned>(l.srcH));
      const PixelRect src{x1, y1, std::min(639, x1 + static_cast<int>(rng() % 40)),
                          std::min(l.srcH - 1, y1 + static_cast<int>(rng() % 40))};
      const PixelRect s = picture::ScreenRect(l, src);
      ASSERT_FALSE(s.Empty());
      EXPECT_EQ(s.x1 % l.cellW, 0);
      EXPECT_EQ(s.y1 % l.cellH, 0);
      // The last cell may be cut short by the picture's edge, hence the second alternative.
      EXPECT_TRUE((s.x2 + 1) % l.cellW == 0 || s.x2 == l.width - 1);
      EXPECT_TRUE((s.y2 + 1) % l.cellH == 0 || s.y2 == l.height - 1);
      // Every screen pixel showing a changed picture pixel lies inside (the
      // axes are independent).
      for (int sx = 0; sx < l.width; ++sx) {
        const int px = picture::SourceX(l, sx);
        if (px >= src.x1 && px <= src.x2) {
          ASSERT_TRUE(sx >= s.x1 && sx <= s.x2) << sx;
        }
      }
      for (int sy = 0; sy < l.height; ++sy) {
        const int py = picture::SourceY(l, sy);
        if (py >= src.y1 && py <= src.y2) {
          ASSERT_TRUE(sy >= s.y1 && sy <= s.y2) << sy;
        }
      }
    }
  }
  // A rectangle with x1 > x2 is empty, and so is one lying wholly outside the picture.
  EXPECT_TRUE(picture::ScreenRect(layouts[0], {5, 5, 4, 4}).Empty());
  EXPECT_TRUE(picture::ScreenRect(layouts[0], {700, 500, 800, 600}).Empty()) << "outside the picture";
}

TEST(PictureScale, GrowsByNearestPixelAndShrinksKeepingThinLines) {
  PixelFrame f = Filled(640, 480, 1);
  Box(f, 0, 200, 639, 200, 14);  // one-pixel coast lines
  Box(f, 300, 0, 300, 479, 14);
  Box(f, 400, 300, 401, 301, 4);  // a small red spot
  // The weights come from the frame once and are passed to each Scale call.
  const auto w = picture::ShrinkWeights(f);

  // 160*8 = 1280 columns of pixels, and 60 rows less 1 reserved gives 960, exactly twice the
  // source each way.
  const Layout big = picture::Fit(640, 480, 160, 61, 8, 16, 1);  // 1280 x 960
  ASSERT_EQ(big.width, 1280);
  const auto up = picture::Scale(f, big, {0, 0, big.width - 1, big.height - 1}, w);
  for (int y = 0; y < 960; y += 7)
    for (int x = 0; x < 1280; x += 5) ASSERT_EQ(up[static_cast<size_t>(y) * 1280 + x], f.At(x / 2, y / 2));

  const Layout small = picture::Fit(640, 480, 40, 16, 8, 16, 1);  // 320 x 240
  ASSERT_EQ(small.width, 320);
  const auto down = picture::Scale(f, small, {0, 0, 319, 239}, w);
  auto at = [&](int x, int y) { return down[static_cast<size_t>(y) * 320 + x]; };
  int yellowInRow = 0, yellowInCol = 0;
  // Source row 200 lands on screen row 100, column 300 on 150, and the spot at 400,300 on 200,150.
  for (int x = 0; x < 320; ++x) yellowInRow += at(x, 100) == 14;
  for (int y = 0; y < 240; ++y) yellowInCol += at(150, y) == 14;
  EXPECT_EQ(yellowInRow, 320) << "the horizontal line survives halving";
  EXPECT_EQ(yellowInCol, 240) << "the vertical line too";
  EXPECT_EQ(at(200, 150), 4) << "the spot";
  EXPECT_EQ(at(50, 50), 1) << "the fill";
}

// Long thin lines shrunk 8 to 1 along and 4 to 1 across: a dotted grid line
// (3 pixels in 16) and a solid frame side each become one unbroken screen
// line, in the one screen row (column) their picture row falls in; a
// hatching of rows is no line; what stands out on a line keeps its pixel;
// a part of the picture scales as the whole does.
TEST(PictureScale, ShrunkLinesStayOnePixelThickAndUnbroken) {
  PixelFrame f = Filled(320, 80, 0);
  for (int x = 40; x <= 280; ++x)
    if (0x1011 & (0x8000 >> ((x - 40) & 15))) f.At(x, 37) = 2;  // dotted grid line
  Box(f, 301, 0, 301, 79, 15);                                   // frame side
  for (int y = 0; y < 80; y += 2) Box(f, 0, y, 20, y, 4);        // hatching
  Box(f, 150, 36, 152, 38, 12);                                  // a curve crossing the grid
  Layout l;
  // Only the source and screen sizes are set, which gives 8:1 horizontally (320 to 40) and 4:1
  // vertically (80 to 20).
  l.srcW = 320, l.srcH = 80, l.width = 40, l.height = 20;
  const auto w = picture::ShrinkWeights(f);
  const std::vector<uint8_t> px = picture::Scale(f, l, {0, 0, 39, 19}, w);
  const auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * 40 + x]; };
  // Picture row 37 falls in screen row 9 (rows 36-39); the dots from x 43
  // to 279 in screen columns 5-34.
  for (int x = 5; x <= 34; ++x) {
    // Columns 18 and 19 take in the curve at x 150-152 and are skipped; column 18 is checked for
    // the curve below.
    if (x == 18 || x == 19) continue;
    EXPECT_EQ(at(x, 9), 2) << "grid at " << x;
    EXPECT_NE(at(x, 8), 2) << x;
    EXPECT_NE(at(x, 10), 2) << x;
  }
  EXPECT_EQ(at(18, 9), 12) << "the curve over the grid";
  int sideCols = 0;
  for (int x = 0; x < 40; ++x) sideCols += at(x, 3) == 15;
  // The frame side at x 301 falls in column 301/8 = 37 and must fill exactly one column.
  EXPECT_EQ(sideCols, 1);
  for (int y = 0; y < 20; ++y) EXPECT_EQ(at(37, y), 15) << "side at " << y;
  // The hatching is every other row in x 0-20, so it must come out as one even colour down column
  // 1, not as stripes.
  for (int y = 1; y < 20; ++y) EXPECT_EQ(at(1, y), at(1, 0)) << "hatching is no stripes, row " << y;

  // 16 columns by 8 rows, hence the row stride of 16 below.
  const PixelRect part{10, 5, 25, 12};
  const std::vector<uint8_t> some = picture::Scale(f, l, part, w);
  // A partial Scale must give the same pixels as the matching part of the whole.
  for (int y = part.y1; y <= part.y2; ++y)
    for (int x = part.x1; x <= part.x2; ++x)
      ASSERT_EQ(some[static_cast<size_t>(y - part.y1) * 16 + (x - part.x1)], at(x, y)) << x << "," << y;
}

// ---- encoders ----

TEST(PictureSixel, DecodesToThePixelsWithOnlyTheColoursUsed) {
  // Heights of 11, 6 and 13 include partial last bands of six rows, and 1 by 1 is the smallest
  // raster.
  for (auto [w, h] : {std::pair{13, 11}, {1, 1}, {64, 6}, {7, 13}}) {
    PixelFrame f = Random(w, h, static_cast<unsigned>(w * 100 + h));
    const Sixel s = DecodeSixel(picture::EncodeSixel(f.pixels, w, h));
    ASSERT_EQ(s.w, w);
    ASSERT_EQ(s.h, h);
    for (size_t i = 0; i < f.pixels.size(); ++i) ASSERT_EQ(s.px[i], f.pixels[i]) << w << "x" << h << " at " << i;
    for (auto [c, rgb] : s.palette) {
      // Colours are sent on a 0-100 scale, so kPalette values times 100/255 must match within 1.
      EXPECT_NEAR(rgb.r, kPalette[c].r * 100 / 255, 1);
      EXPECT_NEAR(rgb.b, kPalette[c].b * 100 / 255, 1);
      // Only colours that occur in the frame may be defined.
      EXPECT_NE(std::find(f.pixels.begin(), f.pixels.end(), c), f.pixels.end()) << "colour " << c << " unused";
    }
  }
  // Runs are compressed: a plain 600-pixel row is a handful of bytes.
  PixelFrame plain = Filled(600, 6, 9);
  EXPECT_LT(picture::EncodeSixel(plain.pixels, 600, 6).size(), 60u);
  // An empty frame encodes to an empty string.
  EXPECT_EQ(picture::EncodeSixel({}, 0, 0), "");
}

TEST(PictureKitty, SendsAPalettePngInChunks) {
  PixelFrame f = Random(300, 200, 3);  // noise: many chunks
  // Row 1 repeats row 0, a case that the up filter in ReadPng can decode.
  for (int x = 0; x < 300; ++x) f.At(x, 1) = f.At(x, 0);  // a repeated row
  Kitty k = DecodeKitty(picture::EncodeKitty(f.pixels, 300, 200, 42));
  EXPECT_GT(k.chunks, 1);
  EXPECT_EQ(k.keys["a"], "T");
  EXPECT_EQ(k.keys["f"], "100");
  EXPECT_EQ(k.keys["i"], "42");
  EXPECT_EQ(k.keys["C"], "1") << "the cursor stays";
  ASSERT_EQ(k.w, 300);
  ASSERT_EQ(k.h, 200);
  for (size_t i = 0; i < f.pixels.size(); ++i) {
    const Rgb& c = kPalette[f.pixels[i]];
    ASSERT_EQ(k.rgb[i].r, c.r);
    ASSERT_EQ(k.rgb[i].g, c.g);
    ASSERT_EQ(k.rgb[i].b, c.b);
  }
  PixelFrame one = Filled(2, 1, 14);
  // Two pixels fit in one chunk; colour 14 must come back with red 255 and blue 85.
  const Kitty small = DecodeKitty(picture::EncodeKitty(one.pixels, 2, 1, 1));
  EXPECT_EQ(small.chunks, 1);
  ASSERT_EQ(small.rgb.size(), 2u);
  EXPECT_EQ(small.rgb[1].r, 255);
  EXPECT_EQ(small.rgb[1].b, 85);
}

TEST(PictureBlocks, UpperAndLowerHalvesCarryTheTwoColoursAndTextsBecomeCharacters) {
  // 8 x 6 picture on 8 x 3 cells: one pixel per half cell.
  PixelFrame f = Filled(8, 6, 1);
  Box(f, 0, 0, 7, 0, 4);    // top row red over blue
  Box(f, 0, 2, 3, 3, 14);   // yellow cell block
  Layout l;
  // cellH 2 puts two picture pixels in each cell, one per half, and col0 2 starts the picture at
  // screen column 3 (grid positions are 1-based).
  l.srcW = 8, l.srcH = 6, l.cellW = 1, l.cellH = 2, l.col0 = 2, l.row0 = 0, l.width = 8, l.height = 6;
  PixelText t;
  // back -1 gives the text no background of its own; "\x9c" is a code-page byte that must show as
  // the pound sign.
  t.x = 4, t.y = 4, t.text = "Hi\x9c", t.fore = 15, t.back = -1, t.advance = 1, t.charHeight = 2;
  f.NoteText(t);
  Grid g(3, 12);
  const std::vector<picture::BlockCell> shown = picture::RenderBlocks(f, l, 12, 3, picture::ShrinkWeights(f));
  g.Feed(picture::EncodeBlockCells(shown, {}, 12));
  // Top half red over a blue bottom: an upper-half block with red foreground and blue background.
  EXPECT_EQ(g.At(1, 3).ch, "\u2580");
  EXPECT_EQ(Pc(g.At(1, 3).fore), 4);
  EXPECT_EQ(Pc(g.At(1, 3).back), 1);
  EXPECT_EQ(g.At(2, 3).ch, " ") << "one colour: a blank";
  EXPECT_EQ(Pc(g.At(2, 3).back), 14);
  // Cell 2,7 is picture column 4, just right of the yellow block at columns 0-3.
  EXPECT_EQ(Pc(g.At(2, 7).back), 1);
  EXPECT_EQ(g.At(3, 7).ch, "H");
  EXPECT_EQ(g.At(3, 8).ch, "i");
  EXPECT_EQ(g.At(3, 9).ch, "\u00a3") << "code page 437 pound sign";
  EXPECT_EQ(Pc(g.At(3, 7).fore), 15);
  EXPECT_EQ(Pc(g.At(3, 7).back), 1) << "no background of its own: the picture's";
  EXPECT_EQ(g.At(1, 1).back, -1) << "left of the picture: the terminal's own colours";
  // An update writes only the cells that differ.
  Box(f, 6, 4, 7, 5, 2);
  Grid part(3, 12);
  // Given the cells shown before, only differing cells are written. The change at pixels 6-7, rows
  // 4-5 lands in cell 3,9, and untouched cells keep the fresh grid's -1.
  part.Feed(picture::EncodeBlockCells(picture::RenderBlocks(f, l, 12, 3, picture::ShrinkWeights(f)), shown, 12));
  EXPECT_EQ(Pc(part.At(3, 9).back), 2);
  EXPECT_EQ(part.At(3, 7).back, -1);
  EXPECT_EQ(part.At(2, 9).back, -1);
}

// Shrunk to blocks, a text's glyph pixels would stand around its characters
// as stray half blocks: the text's box shows its characters on the colour
// around them, and what lies outside the box keeps its pixels.
TEST(PictureBlocks, GlyphPixelsLeaveNoFragmentsAroundTheCharacters) {
  PixelFrame f = Filled(32, 8, 1);
  // Glyph columns at even x from 0 to 14, rows 1-6, all inside the text's box x 0-15 (2 characters
  // of advance 8) and y 0-7.
  for (int x = 0; x < 16; x += 2) Box(f, x, 1, x, 6, 15);  // "glyphs" of a 2-character text
  Box(f, 20, 0, 20, 7, 4);                                  // a red line beside it
  PixelText t;
  t.x = 0, t.y = 0, t.text = "AB", t.fore = 15, t.advance = 8, t.charHeight = 8;
  f.NoteText(t);
  Layout l;  // 32 x 8 shrunk to 20 x 4 half cells: 20 x 2 cells
  l.srcW = 32, l.srcH = 8, l.cellW = 1, l.cellH = 2, l.col0 = 0, l.row0 = 0, l.width = 20, l.height = 4;
  Grid g(2, 20);
  g.Feed(picture::EncodeBlockCells(picture::RenderBlocks(f, l, 20, 2, picture::ShrinkWeights(f)), {}, 20));
  EXPECT_EQ(g.At(2, 3).ch, "A");  // under the middle of the first glyph
  EXPECT_EQ(g.At(2, 4).ch, "B");  // a word's letters side by side
  for (int row = 1; row <= 2; ++row)
    for (int col = 1; col <= 10; ++col) {
      if (row == 2 && (col == 3 || col == 4)) continue;
      EXPECT_EQ(g.At(row, col).ch, " ") << row << "," << col;
      EXPECT_EQ(Pc(g.At(row, col).back), 1) << row << "," << col;
    }
  // The red line at x 20 lands in column 20*20/32 = 12.5, that is column 13.
  EXPECT_EQ(Pc(g.At(1, 13).back), 4) << "the line outside the text stays";

  // Glyphs wider than cells: each word from the middle of its first
  // glyph, its letters side by side.
  PixelFrame scale = Filled(64, 8, 0);
  // "0" has its middle at x 4, which lands in column 3, and "2" at x 20 in column 11; "H" of the
  // second text at x 36 lands in column 19, with "z" next to it.
  scale.NoteText({0, 0, "0 2 ", 14, -1, 8, 8});
  scale.NoteText({32, 0, "Hz", 14, -1, 8, 8});
  Layout wide = l;  // 64 x 8 shrunk to 32 x 4 half cells: 16 pixels are 8 cells
  wide.srcW = 64, wide.width = 32;
  Grid s(2, 32);
  s.Feed(picture::EncodeBlockCells(picture::RenderBlocks(scale, wide, 32, 2, picture::ShrinkWeights(scale)), {}, 32));
  EXPECT_EQ(s.At(2, 3).ch, "0");
  EXPECT_EQ(s.At(2, 11).ch, "2");
  EXPECT_EQ(s.At(2, 19).ch, "H");
  EXPECT_EQ(s.At(2, 20).ch, "z");

  // Glyphs narrower than cells, a word drawn a letter at a time in its own
  // colours: no letter lost, each in its colour.
  PixelFrame rainbow = Filled(96, 8, 0);
  const std::string word = "Press ESC";
  for (size_t i = 0; i < word.size(); ++i)
    rainbow.NoteText({static_cast<int>(i) * 8, 0, word.substr(i, 1), static_cast<int>(2 + i), 0, 8, 8});
  Layout narrow = l;  // 96 x 8 on 10 x 4 half cells: 9 glyphs on 7.5 cells
  narrow.srcW = 96, narrow.width = 10;
  Grid r(2, 10);
  r.Feed(picture::EncodeBlockCells(picture::RenderBlocks(rainbow, narrow, 10, 2, picture::ShrinkWeights(rainbow)), {}, 10));
  std::string shown;
  for (int col = 1; col <= 10; ++col) shown += r.At(2, col).ch;
  EXPECT_EQ(shown, "Press ESC ");
  // The second letter, at i = 1, has foreground 2 + 1 = 3.
  EXPECT_EQ(Pc(r.At(2, 2).fore), 3);
}

TEST(PixelFrameTexts, ANewTextReplacesTheTextsItCovers) {
  PixelFrame f;
  f.Resize(640, 480);
  f.NoteText({10, 10, "LUF/MUF - ???", 14, -1, 8, 14});
  f.NoteText({400, 10, "Other", 14, -1, 8, 14});
  f.NoteText({50, 12, "LUF/MUF - 3/12", 14, 0, 8, 14});
  f.NoteText({400, 10, "Again", 14, -1, 8, 14});
  // What the new texts do not cover stays: "LUF/M" at x 10-49.
  ASSERT_EQ(f.texts.size(), 3u);
  // "LUF/M" is five characters of 8, x 10-49; the new text starts at x 50.
  EXPECT_EQ(f.texts[0].text, "LUF/M");
  EXPECT_EQ(f.texts[0].x, 10);
  EXPECT_EQ(f.texts[1].text, "LUF/MUF - 3/12");
  EXPECT_EQ(f.texts[2].text, "Again");
  // The time scale's second line and the axis title under it, as the MUF
  // graph draws them: the title clips only the scale's lowest pixel rows,
  // and the scale stays whole; a text over the scale's middle cuts it.
  f.NoteText({105, 185, std::string(20, ' ') + "0 1 2", 14, 0, 7, 8});
  f.NoteText({120, 190, "Time (UTC)", 15, 0, 7, 8});
  ASSERT_EQ(f.texts.size(), 5u);
  EXPECT_EQ(f.texts[3].text, std::string(20, ' ') + "0 1 2");
  f.NoteText({120, 186, "Over", 15, 0, 7, 8});
  ASSERT_EQ(f.texts.size(), 7u);
  EXPECT_EQ(f.texts[3].text, "  ");  // x 105-118, left of it
  EXPECT_EQ(f.texts[4].text, std::string(14, ' ') + "0 1 2");
  EXPECT_EQ(f.texts[4].x, 105 + 6 * 7);  // x 147 on, past it (x 120-147)
  // Upward text keeps what lies below the new box.
  PixelFrame up;
  up.Resize(640, 200);
  up.NoteText({30, 60, "Khz", 14, -1, 8, 8, true});
  up.NoteText({30, 44, "X", 14, -1, 8, 8});
  ASSERT_EQ(up.texts.size(), 3u);
  EXPECT_EQ(up.texts[0].text, "K");
  EXPECT_EQ(up.texts[0].y, 60);
  EXPECT_EQ(up.texts[1].text, "z") << "a row of it under the new box: it stays";
  // A label whose last letter the value only clips keeps that letter.
  PixelFrame label;
  label.Resize(640, 200);
  // " Latitude:" spans x 450-529. "e" spans x 514-521 and is overlapped only at x 520-521, so it
  // stays, while the colon at 522-529 lies wholly under " 43.7" and goes.
  label.NoteText({450, 40, " Latitude:", 13, 0, 8, 8});
  label.NoteText({520, 40, " 43.7", 2, 0, 8, 8});
  ASSERT_EQ(label.texts.size(), 2u);
  EXPECT_EQ(label.texts[0].text, " Latitude");
  // Resize drops every noted text.
  f.Resize(640, 350);
  EXPECT_TRUE(f.texts.empty());
}

// The kitty query only where the terminal names itself as one that knows
// it; never through tmux or screen (tmux puts what it does not know in
// the pane's title).
TEST(GraphicsFacts, KittyIsAskedOnlyOfTerminalsThatSpeakItAndNeverThroughAMultiplexer) {
  struct Case {
    term::TerminalIdentity id;
    bool ask;
  } const cases[] = {
      {{"xterm-kitty"}, true},
      {{"xterm-256color", nullptr, "1"}, true},
      {{"xterm-256color", "WezTerm"}, true},
      {{"xterm-ghostty"}, true},
      {{"xterm-256color"}, false},
      {{"xterm-256color", "vscode"}, false},
      {{"rxvt-unicode-256color"}, false},
      {{"linux"}, false},
      {{nullptr}, false},
      {{"tmux-256color"}, false},
      {{"screen-256color", nullptr, "1"}, false},
      {{"xterm-kitty", nullptr, "1", "/tmp/tmux-1000/default,1,0"}, false},
      {{"xterm-kitty", nullptr, nullptr, nullptr, "1234.pts-0.host"}, false},
  };
  // The fourth or fifth identity field marks a multiplexer and rules out the query even for a
  // terminal that would otherwise be asked.
  for (const Case& c : cases)
    EXPECT_EQ(term::AskKitty(c.id), c.ask) << (c.id.term ? c.id.term : "(none)") << " "
                                           << (c.id.termProgram ? c.id.termProgram : "");
}

// ---- the presenter ----

// The one sixel image in out and the cell it is placed at.
struct Placed {
  int row = 0, col = 0;
  Sixel image;
};
// For each DCS sixel image, the last CSI before it is read as the row;col H cursor move that
// places it.
std::vector<Placed> SixelsIn(const std::string& out) {
  std::vector<Placed> v;
  size_t pos = 0;
  while ((pos = out.find("\x1bP", pos)) != std::string::npos) {
    const size_t cup = out.rfind("\x1b[", pos);
    Placed p;
    std::sscanf(out.c_str() + cup, "\x1b[%d;%dH", &p.row, &p.col);
    const size_t end = out.find("\x1b\\", pos) + 2;
    p.image = DecodeSixel(out.substr(pos, end - pos));
    v.push_back(p);
    pos = end;
  }
  return v;
}

// The sixel images, painted onto a canvas of the screen's pixels.
void Paint(std::vector<int>& canvas, int canvasW, const std::vector<Placed>& images, const Layout& l) {
  for (const Placed& p : images) {
    const int x0 = (p.col - 1) * l.cellW, y0 = (p.row - 1) * l.cellH;
    for (int y = 0; y < p.image.h; ++y)
      for (int x = 0; x < p.image.w; ++x) {
        const int c = p.image.px[static_cast<size_t>(y) * p.image.w + x];
        if (c >= 0) canvas[static_cast<size_t>(y0 + y) * canvasW + x0 + x] = c;
      }
  }
}

TEST(GraphicsPresenter, SendsTheWholePictureFirstThenOnlyWhatChanged) {
  term::GraphicsPresenter g(term::GraphicsKind::Sixel);
  g.SetTerminal(100, 40, 9, 15);
  PixelFrame f = Random(640, 480, 11);
  // Nothing has been shown yet, so even a one-pixel change sends the whole picture.
  const std::string first = g.Show(f, {300, 300, 300, 300});
  EXPECT_NE(first.find("\x1b[2J"), std::string::npos) << "the screen is cleared once";
  const Layout l = g.Layout();
  auto images = SixelsIn(first);
  ASSERT_EQ(images.size(), 1u);
  // The same 780 by 585 that Fit gives for 100 by 40 cells of 9 by 15.
  EXPECT_EQ(images[0].image.w, 780);
  EXPECT_EQ(images[0].image.h, 585);
  EXPECT_EQ(images[0].col, l.col0 + 1);
  EXPECT_EQ(images[0].row, 1);

  const int cw = 100 * 9, ch = 40 * 15;
  std::vector<int> canvas(static_cast<size_t>(cw) * ch, -1);
  Paint(canvas, cw, images, l);

  Box(f, 100, 150, 199, 249, 2);
  // This pixel lies outside the reported rectangle; it is put back to its old value below so the
  // expected picture matches what the screen shows.
  f.At(639, 479) = 15;  // changed but not reported: must not be sent
  const std::string next = g.Show(f, {100, 150, 199, 249});
  EXPECT_EQ(next.find("\x1b[2J"), std::string::npos);
  images = SixelsIn(next);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_LT(images[0].image.w * images[0].image.h, 780 * 585 / 10);
  EXPECT_LT(next.size(), first.size() / 10);
  Paint(canvas, cw, images, l);
  // The screen now shows the frame as it was reported.
  f.At(639, 479) = PixelFrame(Random(640, 480, 11)).At(639, 479);
  const auto want = picture::Scale(f, l, {0, 0, l.width - 1, l.height - 1}, picture::ShrinkWeights(f));
  for (int y = 0; y < l.height; ++y)
    for (int x = 0; x < l.width; ++x)
      ASSERT_EQ(canvas[static_cast<size_t>(y) * cw + l.col0 * 9 + x], want[static_cast<size_t>(y) * l.width + x])
          << x << "," << y;

  EXPECT_EQ(g.Show(f, {5, 5, 4, 4}), "") << "nothing changed";
  // Redrawing everything with the same pixels sends nothing, so the presenter compares against
  // what it sent before.
  EXPECT_EQ(g.Show(f, {0, 0, 639, 479}), "") << "all drawn again, the same pixels";
  g.SetTerminal(120, 40, 9, 15);
  // A new terminal size sends the whole picture again at full width.
  EXPECT_EQ(SixelsIn(g.Show(f, {1, 1, 1, 1}))[0].image.w, 780) << "a new size shows all again";
  EXPECT_NE(g.End().find("\x1b[2J"), std::string::npos);
  EXPECT_FALSE(g.Active());
}

// Too small a terminal hides the picture; what is drawn meanwhile is kept
// and shown whole, at the size the terminal has grown to, when it grows.
// A window grown after the first picture gives a larger one (the largest
// sixel image follows the window).
TEST(GraphicsPresenter, HiddenWhileTooSmallThenRefitsToTheNewSize) {
  // Blocks need no pixel cell size, hence 0, 0.
  term::GraphicsPresenter blocks(term::GraphicsKind::Blocks);
  blocks.SetTerminal(80, 25, 0, 0);
  PixelFrame f = Filled(640, 480, 1);
  EXPECT_FALSE(blocks.Show(f, {0, 0, 639, 479}).empty());
  // 60 by 18 is too small for the picture, and Hide clears the screen.
  blocks.SetTerminal(60, 18, 0, 0);
  EXPECT_NE(blocks.Hide().find("\x1b[2J"), std::string::npos);
  Box(f, 0, 0, 639, 239, 4);
  EXPECT_EQ(blocks.Show(f, {0, 0, 639, 239}), "") << "nothing sent while hidden";
  EXPECT_EQ(blocks.ShowAgain(), "");
  blocks.SetTerminal(120, 40, 0, 0);
  Grid g(40, 120);
  // After growing, Unhide sends the whole frame, including what was drawn while hidden.
  g.Feed(blocks.Unhide());
  EXPECT_EQ(blocks.Layout().width, picture::Fit(640, 480, 120, 40, 1, 2).width);
  const Layout l = blocks.Layout();
  // The red box covers the top half of the picture, so the second screen row is red.
  EXPECT_EQ(Pc(g.At(2, l.col0 + 2).back), 4) << "drawn while hidden";
  EXPECT_EQ(Pc(g.At(l.row0 + l.height / 2, l.col0 + 2).back), 1);

  term::GraphicsPresenter sixel(term::GraphicsKind::Sixel);
  sixel.SetTerminal(80, 25, 6, 13, 480, 312);
  sixel.Show(f, {0, 0, 639, 479});
  const int small = sixel.Layout().width;
  // The last two arguments give a larger pixel area, and the refit picture is more than twice as
  // wide.
  sixel.SetTerminal(213, 69, 6, 13, 1280, 900);
  EXPECT_FALSE(sixel.ShowAgain().empty());
  EXPECT_GT(sixel.Layout().width, 2 * small);
}

// Each update sends one more image. The update that would go past 200 first deletes every image
// and then starts again with a single one.
TEST(GraphicsPresenter, KittyAddsAnImagePerUpdateAndStartsAfreshWhenThereAreMany) {
  term::GraphicsPresenter g(term::GraphicsKind::Kitty);
  g.SetTerminal(100, 40, 9, 15);
  PixelFrame f = Filled(640, 350, 1);
  const std::string first = g.Show(f, {0, 0, 639, 349});
  EXPECT_EQ(DecodeKitty(first.substr(first.find("\x1b_G"))).w, 780);
  EXPECT_EQ(g.KittyImages(), 1);
  std::string last;
  for (int i = 0; i < 199; ++i) {
    f.At(i, 10) = 4;  // an update changes a pixel
    last = g.Show(f, {i, 10, i, 10});
  }
  EXPECT_EQ(g.KittyImages(), 200);
  // At exactly 200 images no delete has been sent yet.
  EXPECT_EQ(last.find("a=d"), std::string::npos);
  f.At(0, 0) = 4;
  const std::string fresh = g.Show(f, {0, 0, 0, 0});
  EXPECT_EQ(fresh.rfind("\x1b_Ga=d,d=A", 0), 0u) << "old images dropped first";
  EXPECT_EQ(g.KittyImages(), 1);
  EXPECT_NE(g.End().find("a=d,d=A"), std::string::npos) << "no image stays over the text";
}

TEST(GraphicsPresenter, PointerMarkIsDrawnAndTakenAwayWithoutTouchingTheFrame) {
  term::GraphicsPresenter g(term::GraphicsKind::Sixel);
  // 80*8 = 640 and 30 rows*16 = 480, so one picture pixel per screen pixel.
  g.SetTerminal(80, 31, 8, 16);  // 640 x 480 at 1:1
  PixelFrame f = Filled(640, 480, 1);
  g.Show(f, {0, 0, 639, 479});
  const Layout l = g.Layout();
  ASSERT_EQ(l.width, 640);
  std::vector<int> canvas(640 * 31 * 16, -1);
  auto paint = [&](const std::string& out) {
    for (Placed p : SixelsIn(out)) {
      // Moves the image to picture coordinates, because the canvas holds only the picture.
      p.col -= l.col0;
      Paint(canvas, 640, {p}, l);
    }
  };
  paint(g.SetPointerMark(Point{320, 240}));
  EXPECT_EQ(canvas[240 * 640 + 320], 15);
  EXPECT_EQ(canvas[240 * 640 + 324], 15);
  EXPECT_EQ(canvas[236 * 640 + 320], 15);
  // The mark reaches 4 pixels right of and above the point but leaves the diagonal neighbour at
  // the fill.
  EXPECT_EQ(canvas[237 * 640 + 321], 1);
  paint(g.SetPointerMark(Point{100, 100}));
  EXPECT_EQ(canvas[240 * 640 + 320], 1) << "the old mark is gone";
  EXPECT_EQ(canvas[100 * 640 + 100], 15);
  EXPECT_EQ(g.SetPointerMark(Point{100, 100}), "") << "no move, nothing sent";
  // A change under the mark keeps the mark on top.
  Box(f, 90, 90, 110, 110, 14);
  paint(g.Show(f, {90, 90, 110, 110}));
  // On yellow the mark is drawn in colour 0.
  EXPECT_EQ(canvas[100 * 640 + 100], 0) << "dark on light";
  EXPECT_EQ(canvas[95 * 640 + 95], 14);
  paint(g.SetPointerMark(std::nullopt));
  // Removing the mark restores the frame's own pixel.
  EXPECT_EQ(canvas[100 * 640 + 100], 14);
}

// MapMouse turns a pixel or cell report into a picture pixel and holds it within limits that
// depend on the current frame's height.
TEST(GraphicsPresenter, MouseLandsOnThePicturePixelWithinThePointerLimits) {
  term::GraphicsPresenter sixel(term::GraphicsKind::Sixel);
  sixel.SetTerminal(100, 40, 9, 15);
  PixelFrame vga = Filled(640, 480, 0), ega = Filled(640, 350, 0), graph = Filled(640, 200, 0);
  sixel.Show(vga, {0, 0, 639, 479});
  // 780 x 585 from cell column 6 (54 px).
  struct Case {
    const char* what;
    PixelFrame* frame;
    bool pixels;
    int x, y, col, row;
    Point want;
  } cases[] = {
      {"pixel report, middle", &vga, true, 54 + 390, 292, 0, 0, {320, 239}},
      {"pixel report, left of the picture: held at the limit", &vga, true, 3, 292, 0, 0, {2, 239}},
      {"pixel report, top: held below the map's top", &vga, true, 400, 0, 0, 0, {283, 81}},
      {"cell report: centre of the cell", &vga, false, 0, 0, 50, 20, {320, 239}},
      {"EGA limits", &ega, true, 54 + 779, 584, 0, 0, {632, 329}},
      {"graph screen: anywhere", &graph, true, 54, 0, 0, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    // An empty change rectangle is enough to switch the presenter to this frame.
    sixel.Show(*c.frame, {0, 0, 0, 0});
    MouseState m;
    m.x = c.x, m.y = c.y, m.col = c.col, m.row = c.row;
    const Point p = sixel.MapMouse(m, c.pixels);
    EXPECT_NEAR(p.x, c.want.x, 1) << c.what;
    EXPECT_NEAR(p.y, c.want.y, 1) << c.what;
  }
  term::GraphicsPresenter blocks(term::GraphicsKind::Blocks);
  blocks.SetTerminal(80, 25, 0, 0);
  blocks.Show(vga, {0, 0, 639, 479});  // 66 x 49 half cells from column 8
  MouseState m;
  // Column 41 is half-cell column 33 of 66; its centre at 33.5 gives x = 640*33.5/66.
  m.col = 8 + 33, m.row = 13;
  const Point p = blocks.MapMouse(m, false);
  EXPECT_NEAR(p.x, 640 * 33.5 / 66, 1);
  // Row 13 holds half cells 24 and 25, whose centre at 25 of 49 gives y = 480*25/49.
  EXPECT_NEAR(p.y, 480 * 25.0 / 49, 1);
}

// ---- what the terminal says ----

TEST(GraphicsFacts, RepliesAreReadAndTheKindChosen) {
  // NoteReply gathers the facts and ChooseGraphics picks the kind. A 4 in the device attributes
  // allows sixel, an OK to the query with i=31 gives kitty, and without colour nothing is chosen.
  // A 1016 $y reply with value 2 sets pixelMouse, while value 0 leaves it clear.
  struct Case {
    std::vector<std::string> replies;
    bool color;
    term::GraphicsKind kind;
    bool pixelMouse;
  } cases[] = {
      {{"\x1b[?64;1;2;4;6;9;15;18;21;22c"}, true, term::GraphicsKind::Sixel, false},
      {{"\x1b[?63;1;2;22c"}, true, term::GraphicsKind::Blocks, false},  // 22 is not 4
      {{"\x1b[?62;c"}, false, term::GraphicsKind::None, false},
      {{"\x1b_Gi=31;OK\x1b\\", "\x1b[?62;22c"}, true, term::GraphicsKind::Kitty, false},
      {{"\x1b_Gi=31;ENOTSUPPORTED\x1b\\", "\x1b[?62c"}, true, term::GraphicsKind::Blocks, false},
      {{"\x1b[?1016;2$y", "\x1b[?65;4c"}, true, term::GraphicsKind::Sixel, true},
      {{"\x1b[?1016;0$y", "\x1b[?65;4c"}, true, term::GraphicsKind::Sixel, false},
  };
  for (const Case& c : cases) {
    term::GraphicsFacts facts;
    for (const auto& r : c.replies) term::NoteReply(facts, r);
    EXPECT_TRUE(facts.answered) << c.replies.back();
    EXPECT_EQ(term::ChooseGraphics(facts, c.color), c.kind) << c.replies[0];
    EXPECT_EQ(facts.pixelMouse, c.pixelMouse) << c.replies[0];
  }
  term::GraphicsFacts sizes;
  // The area, cell and sixel-limit replies fill in sizes but do not set answered; only a
  // device-attributes reply does.
  for (const char* r : {"\x1b[4;600;800t", "\x1b[6;15;9t", "\x1b[?2;0;1000;1000S"}) term::NoteReply(sizes, r);
  EXPECT_EQ(sizes.areaW, 800);
  EXPECT_EQ(sizes.areaH, 600);
  EXPECT_EQ(sizes.cellW, 9);
  EXPECT_EQ(sizes.cellH, 15);
  EXPECT_EQ(sizes.sixelMaxW, 1000);
  EXPECT_FALSE(sizes.answered);

  EXPECT_EQ(term::ParseGraphicsOverride("kitty"), term::GraphicsKind::Kitty);
  EXPECT_EQ(term::ParseGraphicsOverride("blocks"), term::GraphicsKind::Blocks);
  EXPECT_EQ(term::ParseGraphicsOverride("sixel"), term::GraphicsKind::Sixel);
  EXPECT_EQ(term::ParseGraphicsOverride("svga"), std::nullopt);
  EXPECT_EQ(term::ParseGraphicsOverride(nullptr), std::nullopt);
  term::GraphicsFacts twice;
  term::NoteReply(twice, "\x1b[?62c");
  term::NoteReply(twice, "\x1b[?62c");
  // Each device-attributes reply is counted, duplicates included.
  EXPECT_EQ(twice.attributeReplies, 2);
  EXPECT_EQ(term::GeometryQueries().substr(term::GeometryQueries().size() - 3), "\x1b[c");
  const std::string q = term::GraphicsQueries(true);
  // The device-attributes request goes last, so its answer marks the end of the replies.
  EXPECT_EQ(q.substr(q.size() - 3), "\x1b[c") << "device attributes last";
  // Without the flag, no kitty query is sent.
  EXPECT_EQ(term::GraphicsQueries(false).find("\x1b_G"), std::string::npos);
}

TEST(KeyDecoderReplies, AnswersMixedWithTypedKeysLoseNoKey) {
  KeyDecoder d;
  long long t = 0;
  // Answers split anywhere between reads, keys before, between and after.
  const std::string stream = std::string("a\x1b[4;600;800t") + "b\x1b[?64;4c" + "\x1b_Gi=31;OK\x1b\\" + "c\x1b[A" +
                             "\x1b[?1016;2$y" + "d";
  // Splits the stream at every position into two reads. Each split must give the same keys and the
  // same four replies, which shows that replies are never taken for keys.
  for (size_t split = 1; split < stream.size(); ++split) {
    d.Feed(stream.substr(0, split), t += 1);
    d.Feed(stream.substr(split), t += 1);
    std::string keys;
    while (auto in = d.Next(t += 200)) keys += in->key.size() == 1 ? in->key : "<" + std::to_string(in->key[1]) + ">";
    EXPECT_EQ(keys, "abc<72>d") << "split at " << split;
    std::vector<std::string> replies;
    while (auto r = d.NextReply()) replies.push_back(*r);
    ASSERT_EQ(replies.size(), 4u) << "split at " << split;
    EXPECT_EQ(replies[0], "\x1b[4;600;800t");
    EXPECT_EQ(replies[2], "\x1b_Gi=31;OK\x1b\\");
  }
  // An unended string is dropped after the pause; the keys after it come.
  d.Feed("\x1b_Gi=31", t += 1);
  d.Feed("x", t += 500);
  std::string keys;
  while (auto in = d.Next(t += 500)) keys += in->key;
  EXPECT_EQ(keys, "x");
}

TEST(KeyDecoderReplies, MouseUnitsFollowTheDisplay) {
  KeyDecoder d;
  d.SetMouseUnits(KeyDecoder::MouseUnits::Pixels);
  d.Feed("\x1b[<0;1234;567M", 0);
  auto in = d.Next(0);
  ASSERT_TRUE(in && in->kind == Input::Kind::Mouse);
  // Pixel reports are 1-based: 1234;567 becomes 1233, 566.
  EXPECT_EQ(in->mouse.x, 1233);
  EXPECT_EQ(in->mouse.y, 566);
  EXPECT_TRUE(in->mouse.left);
  d.SetMouseUnits(KeyDecoder::MouseUnits::Cells);
  d.Feed("\x1b[<0;150;60m", 0);
  in = d.Next(0);
  // In Cells units, positions are not held to the 80 by 25 screen.
  EXPECT_EQ(in->mouse.col, 150) << "beyond 80 columns";
  EXPECT_EQ(in->mouse.row, 60);
  EXPECT_FALSE(in->mouse.left);
  d.SetMouseUnits(KeyDecoder::MouseUnits::Screen);
  d.Feed("\x1b[<0;150;60M", 0);
  in = d.Next(0);
  // In Screen units, the same report is held to column 80 and row 25.
  EXPECT_EQ(in->mouse.col, 80);
  EXPECT_EQ(in->mouse.row, 25);
}

}  // namespace
}  // namespace tav
