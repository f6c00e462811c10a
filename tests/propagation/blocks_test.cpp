// The four pictures as the half-block display shows them (terminals without
// sixel or kitty graphics, tmux): at every size from 80 x 25 up, each text
// of the picture stands whole on the cells, in its colour and readable,
// and an updated read-out leaves nothing of the one before.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal_graphics.h"
#include "propagation/greyline.h"
#include "propagation/mufgraph.h"
#include "propagation/mufmap.h"
#include "tests/propagation/picture_fixture.h"
#include "tests/support/cell_grid.h"

namespace tav {
namespace {

using test::Grid;
using test::Pc;
using test::PictureHarness;

// A terminal of cols x rows showing, through the presenter, every picture
// the program presents.
struct BlockTerminal {
  term::GraphicsPresenter presenter{term::GraphicsKind::Blocks};
  Grid grid;
  PixelFrame last;
  BlockTerminal(HeadlessPlatform& plat, int cols, int rows) : grid(rows, cols) {
    presenter.SetTerminal(cols, rows, 0, 0);
    plat.onPicture = [this](const PixelFrame& f, PixelRect changed) {
      grid.Feed(presenter.Show(f, changed));
      last = f;
    };
  }
};

// Runs of blanks as one, none at the ends.
std::string Squeezed(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Row r with only the characters in PC colour fore, others blank.
std::string RowIn(const Grid& g, int r, int fore) {
  std::string out;
  for (int c = 1; c <= g.cols; ++c) {
    const Grid::Cell& cell = g.At(r, c);
    out += cell.ch != " " && Pc(cell.fore) == fore ? cell.ch : " ";
  }
  return out;
}

// Every text of the picture on show is on one row of the grid, its letters
// in its colour, words in order with nothing of that colour between them;
// every character stands on another colour than its own.
void ExpectEveryTextWhole(const BlockTerminal& t) {
  ASSERT_FALSE(t.last.texts.empty());
  for (const PixelText& text : t.last.texts) {
    if (!text.up && text.text.find_first_not_of(' ') == std::string::npos) continue;
    std::string want = Squeezed(Cp437GlyphsToUtf8(text.text));
    // A scale's one-character labels stand over their marks, blanks
    // between them or not.
    bool scale = false;
    {
      std::istringstream words(want);
      std::string w;
      int n = 0;
      while (words >> w) n = w.size() == 1 && n >= 0 ? n + 1 : -1;
      scale = n > 1;
    }
    const auto unblanked = [](std::string s) {
      std::erase(s, ' ');
      return s;
    };
    bool found = false;
    if (!text.up) {
      for (int r = 1; r <= t.grid.rows && !found; ++r) {
        const std::string row = Squeezed(RowIn(t.grid, r, text.fore));
        found = scale ? unblanked(row).find(unblanked(want)) != std::string::npos
                      : row.find(want) != std::string::npos;
      }
    } else {
      // Upward: one column, the first character lowest.
      for (int c = 1; c <= t.grid.cols && !found; ++c) {
        std::string column;
        for (int r = t.grid.rows; r >= 1; --r) {
          const Grid::Cell& cell = t.grid.At(r, c);
          column += cell.ch != " " && Pc(cell.fore) == text.fore ? cell.ch : " ";
        }
        found = Squeezed(column).find(want) != std::string::npos;
      }
    }
    EXPECT_TRUE(found) << "\"" << Cp437GlyphsToUtf8(text.text) << "\" in colour " << text.fore << " at " << text.x
                       << "," << text.y;
  }
  for (int r = 1; r <= t.grid.rows; ++r)
    for (int c = 1; c <= t.grid.cols; ++c) {
      const Grid::Cell& cell = t.grid.At(r, c);
      if (cell.ch == " " || cell.ch == "\u2580" || cell.ch == "\u2588") continue;
      EXPECT_NE(cell.fore, cell.back) << "unreadable " << cell.ch << " at " << r << "," << c;
    }
}

// How often what stands on the rows (words apart by any number of blanks).
int CountOf(const Grid& g, const std::string& what) {
  int n = 0;
  for (int r = 1; r <= g.rows; ++r) {
    const std::string row = Squeezed(g.Row(r));
    for (size_t at = row.find(what); at != std::string::npos; at = row.find(what, at + 1)) ++n;
  }
  return n;
}

struct Size {
  int cols, rows;
};
constexpr Size kSizes[] = {{80, 25}, {100, 30}, {160, 50}};

TEST(BlockPictures, MufGraphTextsWholeAndTheHourScaleInColumns) {
  for (const Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.cols) + " x " + std::to_string(size.rows));
    PictureHarness h;
    BlockTerminal t(h.plat, size.cols, size.rows);
    h.plat.Keys("x");
    ShowMufGraph(PicturesOf(h.s), "London, United Kingdom", 0.13, 51.51, "06", "15", 100);
    ExpectEveryTextWhole(t);
    // The two rows of hour digits: hour 23's "2" over its "3".
    int tens = 0, units = 0;
    for (int r = 1; r <= size.rows; ++r) {
      std::string yellow = RowIn(t.grid, r, 14);
      std::erase(yellow, ' ');
      if (yellow.find("891111111111222") != std::string::npos) tens = r;
      if (yellow.find("890123") != std::string::npos) units = r;
    }
    ASSERT_GT(tens, 0);
    ASSERT_GT(units, tens);
    const auto lastYellow = [&](int r) {
      int col = 0;
      for (int c = 1; c <= size.cols; ++c)
        if (t.grid.At(r, c).ch != " " && Pc(t.grid.At(r, c).fore) == 14) col = c;
      return col;
    };
    EXPECT_EQ(lastYellow(tens), lastYellow(units));
  }
}

// The cells as half-block pixels: 2 a cell, top then bottom; a character's
// cell is kText in both.
constexpr int kText = -2;
struct BlockPixels {
  int w, h;
  std::vector<int> px;
  explicit BlockPixels(const Grid& g) : w(g.cols), h(2 * g.rows), px(static_cast<size_t>(w) * h) {
    for (int r = 1; r <= g.rows; ++r)
      for (int c = 1; c <= g.cols; ++c) {
        const Grid::Cell& cell = g.At(r, c);
        int top = Pc(cell.back), bottom = top;
        if (cell.ch == "\u2580") top = Pc(cell.fore);
        else if (cell.ch != " ") top = bottom = kText;
        px[static_cast<size_t>(2 * (r - 1)) * w + c - 1] = top;
        px[static_cast<size_t>(2 * (r - 1) + 1) * w + c - 1] = bottom;
      }
  }
  int At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// The graph's frame sides, its bottom and its seven dotted grid lines
// stay lines when the picture shrinks to half blocks: each grid line one
// continuous pixel row of green from side to side (broken only where a
// curve or a character stands), each side a continuous white column
// (but where a curve meets it), and the curves are still drawn. Texts
// keep their place over all of them.
TEST(BlockPictures, MufGraphGridAndFrameStayContinuousLines) {
  for (const Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.cols) + " x " + std::to_string(size.rows));
    PictureHarness h;
    BlockTerminal t(h.plat, size.cols, size.rows);
    h.plat.Keys("x");
    ShowMufGraph(PicturesOf(h.s), "London, United Kingdom", 0.13, 51.51, "06", "15", 100);
    const BlockPixels b(t.grid);
    const picture::Layout& l = t.presenter.Layout();
    const auto screenX = [&](int x) { return l.col0 + x * l.width / 640; };
    const auto screenY = [&](int y) { return y * l.height / 200; };
    // A side: a white column near x from the top of the grid to the
    // bottom of the frame, but where a curve (red, or white itself)
    // crosses it or a scale label has no room beside it at 80 x 25.
    const auto side = [&](int x) {
      for (int c = screenX(x) - 1; c <= screenX(x) + 1; ++c) {
        int white = 0, texts = 0, other = 0;
        for (int y = screenY(20) + 1; y < screenY(170); ++y) {
          const int p = b.At(c, y);
          (p == 15 ? white : p == kText ? texts : p == 4 ? white : other) += 1;
        }
        if (other == 0 && texts <= 2 && white > 0) return c;
      }
      ADD_FAILURE() << "no side at " << x;
      return -1;
    };
    const int left = side(100), right = side(440);
    ASSERT_GT(right, left + 10);
    // The rows near y where colour fills the graph from side to side.
    const auto lineRows = [&](int y, int colour) {
      std::vector<int> rows;
      for (int r = screenY(y) - 2; r <= screenY(y) + 2; ++r) {
        int own = 0, other = 0;
        for (int c = left + 1; c < right; ++c) {
          const int p = b.At(c, r);
          if (p == colour) ++own;
          else if (p != 4 && p != 15 && p != kText) ++other;
        }
        if (other == 0 && own > 0) rows.push_back(r);
      }
      return rows;
    };
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(lineRows(30 + 20 * i, 2).size(), 1u) << "grid line " << i << ": one row, unbroken";
    EXPECT_EQ(lineRows(170, 15).size(), 1u) << "the bottom of the frame";
    int red = 0;
    for (int c = left + 1; c < right; ++c)
      for (int y = 0; y < b.h; ++y) red += b.At(c, y) == 4 ? 1 : 0;
    EXPECT_GE(red, (right - left) / 2) << "the MUF curve";
  }
}

TEST(BlockPictures, PlottedMufMapTextsWhole) {
  // The map is plotted once; each terminal is shown its first picture and
  // then the finished map as one update (the half-block display lays the
  // whole screen out again at every update, so the rows plotted between
  // them change nothing of the end).
  PictureHarness h;
  std::optional<PixelFrame> first;
  PixelFrame last;
  h.plat.onPicture = [&](const PixelFrame& f, PixelRect) {
    if (!first) first = f;
    last = f;
  };
  h.plat.Advance(1).Keys("x");
  ASSERT_TRUE(ShowMapBackground(PicturesOf(h.s), "VGA"));
  PlotMufMap(PicturesOf(h.s), 10, 18, 100, 1, "12-21-1994");
  ASSERT_TRUE(first.has_value());
  for (const Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.cols) + " x " + std::to_string(size.rows));
    HeadlessPlatform plat;
    BlockTerminal t(plat, size.cols, size.rows);
    plat.onPicture(*first, {0, 0, first->width - 1, first->height - 1});
    plat.onPicture(last, {0, 0, last.width - 1, last.height - 1});
    ExpectEveryTextWhole(t);
    EXPECT_EQ(CountOf(t.grid, "Mhz"), 10) << "nine legend entries and the read-out";
  }
}

TEST(BlockPictures, MouseMapReadoutsReplacedWhole) {
  for (const Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.cols) + " x " + std::to_string(size.rows));
    PictureHarness h;
    BlockTerminal t(h.plat, size.cols, size.rows);
    ASSERT_TRUE(ShowMapBackground(PicturesOf(h.s), "VGA"));
    // Far west and south first (the longer read-out), then near the user.
    h.plat.MouseAt(40, 400, true).Advance(100).MouseAt(40, 400).Advance(100);
    h.plat.MouseAt(317, 178, true).Advance(100).MouseAt(317, 178).Advance(100).Keys("x");
    MouseMufMap(PicturesOf(h.s), 18, 100, "12-21-1994");
    ExpectEveryTextWhole(t);
    EXPECT_EQ(CountOf(t.grid, "Long/Lat"), 1);
    EXPECT_EQ(CountOf(t.grid, "Mhz"), 10);
  }
}

TEST(BlockPictures, GreyLineTextsWholeAndThePointerTimeReplaced) {
  for (const Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.cols) + " x " + std::to_string(size.rows));
    PictureHarness h;
    BlockTerminal t(h.plat, size.cols, size.rows);
    h.plat.MouseAt(600, 300, true).Advance(100).MouseAt(600, 300).Advance(100);
    h.plat.MouseAt(100, 300, true).Advance(100).MouseAt(100, 300).Advance(100).Keys("x");
    ShowGreyLineMap(PicturesOf(h.s), {"6", "1", "VGA", true});
    ExpectEveryTextWhole(t);
    EXPECT_EQ(CountOf(t.grid, "Pointer Time:"), 1);
  }
}

}  // namespace
}  // namespace tav
