/*
 * Builds the browser's rows and the long table line each row is shown as. A reception's 20 columns
 * are copied into a row in kTextColumns order, and back again. kSlots places each row text at a
 * fixed character of the line, at a width taken from the logbook's record layout, with a separator
 * just after it. The rules and the heading use the same slot table, so their separators line up
 * with those of every row.
 */
#include "search/resultrows.h"

#include <algorithm>

#include "util/basic.h"

namespace tav {
namespace {

constexpr unsigned char kBar = 0xB3, kLine = 0xC4, kTopTee = 0xC2, kCross = 0xC5;

// Slots are listed in line order, which differs from row-text order; text selects the row text
// shown in the slot.
struct Slot {
  int start;  // first character in the line (1-based)
  int text;   // row text 1-20
  const char* heading;
};

// A null heading becomes this text followed by the comment's number: text 11 gives "Comment  #1"
// and text 16 gives "Comment  #6".
const std::string kCommentHeading = std::string(17, ' ') + "Comment  #";

// The tag, text 20, comes first at character 1. The six comment slots follow 51 characters apart,
// from 143 to 398.
const Slot kSlots[] = {
    {1, 20, "T"},
    {3, 1, "  Freq   "},
    {13, 19, " Bnd "},
    {19, 2, "STime"},
    {25, 3, "ETime"},
    {31, 4, "  Date  "},
    {40, 5, "  Mode   "},
    {50, 6, "   Country    "},
    {65, 7, "     Call      "},
    {81, 8, "              Station ID           "},
    {117, 9, "    Language   "},
    {133, 10, "SINPO"},
    {139, 17, "S"},
    {141, 18, "R"},
    {143, 11, nullptr},
    {194, 12, nullptr},
    {245, 13, nullptr},
    {296, 14, nullptr},
    {347, 15, nullptr},
    {398, 16, nullptr},
};

// Row text n is column kTextColumns[n-1]. The same order serves copying to and from records, and
// it puts the tag last in every row.
constexpr LogCol kTextColumns[kRowTexts] = {
    LogCol::Frequency, LogCol::StartTime, LogCol::EndTime,  LogCol::Date,       LogCol::Mode,
    LogCol::Country,   LogCol::Call,      LogCol::StationId, LogCol::Language,  LogCol::Sinpo,
    LogCol::Comment1,  LogCol::Comment2,  LogCol::Comment3,  LogCol::Comment4,  LogCol::Comment5,
    LogCol::Comment6,  LogCol::ReportSent, LogCol::ReportRecv, LogCol::Band,    LogCol::Tag,
};

// A row text's width is its column's width in the record layout.
int Width(int text) { return LogRecordLayout().at(static_cast<size_t>(Col(RowTextColumn(text)))).width; }

// A line of fill characters with mark at every separator and, when
// withEnd, at character 448.
std::string Ruled(unsigned char fill, unsigned char mark, bool withEnd) {
  // The heading and rules are 448 characters long and the empty row is 447, so a separator at 448
  // is kept only when withEnd is set.
  std::string line(withEnd ? kTableWidth : kTableWidth - 1, static_cast<char>(fill));
  for (const Slot& s : kSlots) {
    // A separator past the line's end is skipped rather than written.
    const int sep = s.start + Width(s.text);  // the character after the slot
    if (sep <= static_cast<int>(line.size())) line[static_cast<size_t>(sep - 1)] = static_cast<char>(mark);
  }
  return line;
}

}  // namespace

LogCol RowTextColumn(int n) { return kTextColumns[static_cast<size_t>(n - 1)]; }

// The rotation carries old row 1 and its bookmark to position 8, keeping rows and places paired;
// the caller overwrites row 8.
void ResultRows::ScrollUp() {
  std::rotate(rows.begin(), rows.begin() + 1, rows.end());
  std::rotate(places.begin(), places.begin() + 1, places.end());
}

// The reverse rotation carries old row 8 and its bookmark to position 1.
void ResultRows::ScrollDown() {
  std::rotate(rows.rbegin(), rows.rbegin() + 1, rows.rend());
  std::rotate(places.rbegin(), places.rbegin() + 1, places.rend());
}

void RowFromRecord(const Reception& record, ResultRows& rows, int r) {
  ResultRow& row = rows[r];
  // Each text is copied as stored, trailing blanks included.
  for (int n = 1; n <= kRowTexts; ++n) row[static_cast<size_t>(n - 1)] = record[RowTextColumn(n)];
}

void RecordFromRow(const ResultRows& rows, int r, Reception& record) {
  const ResultRow& row = rows[r];
  // Each text is padded by PadTo to its column's width before it goes back into the record.
  for (int n = 1; n <= kRowTexts; ++n)
    record[RowTextColumn(n)] = PadTo(row[static_cast<size_t>(n - 1)], static_cast<size_t>(Width(n)));
}

std::string TableLine(const ResultRow& row) {
  // Starting from the empty line puts every separator in place; each text then replaces exactly
  // its slot's width.
  std::string line = EmptyTableLine();
  for (const Slot& s : kSlots)
    line.replace(static_cast<size_t>(s.start - 1), static_cast<size_t>(Width(s.text)),
                 PadTo(row[static_cast<size_t>(s.text - 1)], static_cast<size_t>(Width(s.text))));
  return line;
}

std::string EmptyTableLine() { return Ruled(' ', kBar, false); }

std::string TableTopRule() { return Ruled(kLine, kTopTee, true); }

std::string TableMiddleRule() { return Ruled(kLine, kCross, true); }

std::string TableHeading() {
  // Uses the full 448-character ruled line, so the heading ends with the closing separator, like
  // the rules.
  std::string line = Ruled(' ', kBar, true);
  for (const Slot& s : kSlots) {
    // Comment slots have no fixed heading and are numbered from their row text, so text 13 gives
    // "#3".
    std::string h = s.heading ? s.heading : kCommentHeading + std::to_string(s.text - 10);
    line.replace(static_cast<size_t>(s.start - 1), static_cast<size_t>(Width(s.text)),
                 PadTo(h, static_cast<size_t>(Width(s.text))));
  }
  return line;
}

}  // namespace tav
