/*
 * The grid keeps a rows-by-cols array of cells plus a 1-based cursor and the current colours. Feed
 * consumes the display's output in order: CSI sequences move the cursor, clear the screen or
 * change the colours, and every other character is stored at the cursor with the current colours
 * before the cursor moves one column right. Row reads a line back as text, and Pc maps a stored
 * terminal colour back to its PC colour through TerminalColor.
 */
#pragma once
// A terminal grid that understands what the half-block display writes:
// cursor positions, screen clears, 16-colour SGR and UTF-8 characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal_colors.h"

namespace tav::test {

struct Grid {
  struct Cell {
    std::string ch = " ";
    int fore = -1, back = -1;  // terminal colour numbers; -1 the default
  };
  int rows, cols;
  std::vector<Cell> cells;
  // These are the cursor position (1-based) and the colours given to the next character written.
  int row = 1, col = 1, fore = -1, back = -1;
  Grid(int r, int c) : rows(r), cols(c), cells(static_cast<size_t>(r) * static_cast<size_t>(c)) {}
  // Coordinates are 1-based and unchecked. Callers must stay within rows and cols.
  Cell& At(int r, int c) { return cells[static_cast<size_t>(r - 1) * static_cast<size_t>(cols) + static_cast<size_t>(c - 1)]; }
  const Cell& At(int r, int c) const {
    return cells[static_cast<size_t>(r - 1) * static_cast<size_t>(cols) + static_cast<size_t>(c - 1)];
  }

  void Feed(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
      if (s[i] == '\x1b' && i + 1 < s.size() && s[i + 1] == '[') {
        size_t end = i + 2;
        while (end < s.size() && !(s[end] >= 0x40 && s[end] <= 0x7e)) ++end;
        // A sequence cut off at the end of the input ends the feed, and nothing after it is read.
        if (end >= s.size()) return;
        const std::string body = s.substr(i + 2, end - i - 2);
        std::vector<int> n;
        // Private '?' sequences get no parameters, so none of the branches below act on them.
        if (body.empty() || body[0] != '?') {
          for (size_t a = 0; a <= body.size();) {
            size_t b = body.find(';', a);
            if (b == std::string::npos) b = body.size();
            // Empty parameters read as 0, so "\x1b[m" gives {0} and resets the colours, and
            // "\x1b[H" gives {0}, which homes the cursor to 1,1.
            n.push_back(b > a ? std::stoi(body.substr(a, b - a)) : 0);
            a = b + 1;
          }
        }
        const char fin = s[end];
        if (fin == 'H' && !n.empty()) {
          row = n[0] > 0 ? n[0] : 1;
          col = n.size() > 1 && n[1] > 0 ? n[1] : 1;
        } else if (fin == 'J' && !n.empty() && n[0] == 2) {
          // The clear fills every cell with the current background, not the default one.
          for (Cell& c : cells) c = Cell{" ", -1, back};
        } else if (fin == 'm') {
          for (int v : n) {
            if (v == 0) fore = back = -1;
            else if (v == 39) fore = -1;
            else if (v == 49) back = -1;
            else if (v >= 30 && v <= 37) fore = v - 30;
            else if (v >= 90 && v <= 97) fore = v - 90 + 8;
            else if (v >= 40 && v <= 47) back = v - 40;
            else if (v >= 100 && v <= 107) back = v - 100 + 8;
          }
        }
        i = end + 1;
        continue;
      }
      size_t len = 1;
      const auto b = static_cast<unsigned char>(s[i]);
      // The UTF-8 lead byte gives the character's length. Every character takes one column, and a
      // stray continuation byte is stored as a one-byte character.
      if (b >= 0xF0) len = 4;
      else if (b >= 0xE0) len = 3;
      else if (b >= 0xC0) len = 2;
      // A write outside the grid fails the test but is dropped rather than stored.
      EXPECT_TRUE(row >= 1 && row <= rows && col >= 1 && col <= cols) << row << "," << col;
      if (row >= 1 && row <= rows && col >= 1 && col <= cols) At(row, col) = {s.substr(i, len), fore, back};
      ++col;
      i += len;
    }
  }

  // Row r as UTF-8 text.
  std::string Row(int r) const {
    std::string out;
    for (int c = 1; c <= cols; ++c) out += At(r, c).ch;
    return out;
  }
};

// PC colour of a terminal colour number (the grid's).
inline int Pc(int terminalColour) {
  // This returns the first PC colour 0-15 whose terminal colour matches, or -1 when none does.
  for (int c = 0; c < 16; ++c)
    if (TerminalColor(c) == terminalColour) return c;
  return -1;
}

}  // namespace tav::test
