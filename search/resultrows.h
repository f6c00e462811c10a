#pragma once
// One page of the results browser: eight receptions, each as the 20 texts
// of its columns, and the long table line every row is shown as.
#include <array>
#include <string>

#include "store/logbook.h"

namespace tav {

inline constexpr int kPageRows = 8;
inline constexpr int kRowTexts = 20;
// The table line is 448 characters; 67 of them are shown from the column
// offset on, which runs from 1 to 381.
inline constexpr int kTableWidth = 448;
inline constexpr int kShownWidth = 67;
inline constexpr int kMaxColumnOffset = 381;

// Texts 1-20 in the browser's order: FREQUENCY, STARTTIME, ENDTIME, DATE,
// MODE, COUNTRY, CALL, STATIONID, LANGUAGE, SINPO, COMMENT1-6, REPORTSENT,
// REPORTRECV, BAND, TAG; each as stored, trailing blanks included.
using ResultRow = std::array<std::string, kRowTexts>;

struct ResultRows {
  std::array<ResultRow, kPageRows> rows{};
  // Where each row's record stood in the index when the row was read. The
  // row's record is reached through it, whatever was written to the record
  // since and wherever that moved it in the index.
  std::array<Bookmark, kPageRows> places{};
  ResultRow& operator[](int r) { return rows.at(static_cast<size_t>(r - 1)); }
  const ResultRow& operator[](int r) const { return rows.at(static_cast<size_t>(r - 1)); }
  Bookmark& Place(int r) { return places.at(static_cast<size_t>(r - 1)); }
  const Bookmark& Place(int r) const { return places.at(static_cast<size_t>(r - 1)); }
  // Rows 2-8 move up to rows 1-7, their places with them; row 8 is to be
  // filled.
  void ScrollUp();
  // Rows 1-7 move down to rows 2-8; row 1 is to be filled.
  void ScrollDown();
};

// The logbook column of row text n (1-20).
LogCol RowTextColumn(int n);

// The record's 20 columns into row r (1-8).
void RowFromRecord(const Reception& record, ResultRows& rows, int r);
// Row r back into a record, each text cut or padded to its column.
void RecordFromRow(const ResultRows& rows, int r, Reception& record);

// A row as its 447-character table line.
std::string TableLine(const ResultRow& row);
// A row past the last match: blanks between the separators.
std::string EmptyTableLine();
// The rule above the heading, the heading and the rule below it.
std::string TableTopRule();
std::string TableHeading();
std::string TableMiddleRule();

}  // namespace tav
