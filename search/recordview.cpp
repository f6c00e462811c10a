/*
 * Shows the reception held in the working record in a modal window drawn like the log entry form,
 * with a tag mark the user can flip. ViewRecord draws the fixed labels, boxes and values, then
 * runs a dialog. The Tag button and the Space key both write the flipped tag through the logbook
 * writer; only when that write succeeds is the browser row changed. OK ends the dialog with Left
 * and Edit ends it with Edit.
 */
#include "search/recordview.h"

#include <string>

#include "log/decor.h"
#include "log/logbookwrite.h"
#include "search/resultrows.h"
#include "state/state.h"
#include "ui/dialog.h"
#include "util/basic.h"
#include "util/datetime.h"

namespace tav {
namespace {

// The brackets are printed one column left of kMarkCol, so the X or the blank lands between them.
constexpr int kMarkRow = 18, kMarkCol = 30;

const Label kLabels[] = {
    {2, 1, "Frequency:"}, {1, 22, "Khz"},      {2, 24, "StartTime:"}, {1, 41, "UTC"},      {2, 46, "EndTime:"},
    {2, 62, "Date:"},     {5, 19, "Mode:"},    {5, 36, "Country:"},   {5, 61, "Call:"},    {8, 1, "StationID:"},
    {8, 38, "Language:"}, {8, 65, "SINPO:"},   {11, 1, "Comments:"},  {10, 47, "Report"},  {11, 49, "Sent:"},
    {10, 59, "Report"},   {11, 61, "Recv:"},   {5, 6, "Band:"},       {4, 18, "M"},
};

const Box kBoxes[] = {
    {1, 11, 3, 21}, {1, 34, 3, 40}, {1, 54, 3, 60},   {1, 67, 3, 76},   {4, 24, 6, 34},
    {4, 44, 6, 59}, {4, 66, 6, 75}, {7, 11, 9, 36},   {7, 47, 9, 63},   {7, 71, 9, 77},
    {10, 11, 17, 45}, {10, 54, 12, 56}, {10, 66, 12, 68}, {4, 11, 6, 17},
};

// Places one logbook column's text in the view.
struct Value {
  int row, col;
  LogCol column;
  int shown;  // characters of the column shown
};

// Each value is printed through PadTo at its shown width, for example 24 characters of the station
// ID. The six comment lines take rows 11 to 16, one per row.
const Value kValues[] = {
    {2, 12, LogCol::Frequency, 9}, {2, 35, LogCol::StartTime, 5}, {2, 55, LogCol::EndTime, 5},
    {2, 68, LogCol::Date, 8},      {5, 12, LogCol::Band, 5},      {5, 25, LogCol::Mode, 9},
    {5, 45, LogCol::Country, 14},  {5, 67, LogCol::Call, 8},      {8, 12, LogCol::StationId, 24},
    {8, 48, LogCol::Language, 15}, {8, 72, LogCol::Sinpo, 5},     {11, 12, LogCol::Comment1, 33},
    {12, 12, LogCol::Comment2, 33}, {13, 12, LogCol::Comment3, 33}, {14, 12, LogCol::Comment4, 33},
    {15, 12, LogCol::Comment5, 33}, {16, 12, LogCol::Comment6, 33}, {11, 55, LogCol::ReportSent, 1},
    {11, 67, LogCol::ReportRecv, 1},
};

// Draws the line, labels, boxes, frame title and logo first, then the record's values, then the
// tag label and its brackets.
void DrawView(const Reception& r, Window& w) {
  w.Line(19);
  for (const Label& l : kLabels) w.Print(l);
  for (const Box& b : kBoxes) w.Draw(b);
  PrintOnTopFrame(w, 35, " Tavorin ");
  DrawLogFormLogo(w);
  for (const Value& v : kValues) w.Print(v.row, v.col, PadTo(r[v.column], static_cast<size_t>(v.shown)));
  w.Print(kMarkRow, 23, "TAGed:");
  w.SetTextColors(14, 1);
  w.Print(kMarkRow, kMarkCol - 1, "[ ]");
  // Restores the text colours {15,1} that the dialog was given, after the brackets are printed in
  // colour 14.
  w.SetTextColors(15, 1);
}

}  // namespace

RecordViewEnd ViewRecord(const LogbookWriter& book, ResultRows& rows, int cursorRow) {
  using Next = RecordViewEnd;
  Reception& work = book.logbook.work;
  {
    Dialog<Next> d(book.ui, {.rows = {4, 23}, .cols = {2, 79}, .text = {15, 1}, .frame = {14, 1}, .highlight = 12,
                          .modal = true, .border = Border::Double});
    DrawView(work, d);
    // The row's last text is the TAG column, because kTextColumns ends with Tag. It is held by
    // reference so that a change shows in the browser row.
    std::string& tag = rows[cursorRow][kRowTexts - 1];
    // The record's row is taken from the row's bookmark once, before any write, so every update
    // reaches the same record wherever an earlier write moved it in the index.
    const RowId row = rows.Place(cursorRow).Row();
    const auto drawMark = [&] { d.Print(kMarkRow, kMarkCol, tag == "*" ? "X" : " "); };
    // Flips the working record's tag between "*" and " " first, because Update writes work. If
    // Change fails, the old tag is put back and neither the row nor the mark changes. For example
    // "*" becomes " ", is written, and then both the row and the mark show a blank.
    const auto toggleTag = [&] {
      const std::string was = tag;
      work.tag = tag == "*" ? " " : "*";
      if (!book.Change([&] { book.logbook.Book().Update(row, work); })) {
        work.tag = was;
        return;
      }
      tag = work.tag;
      drawMark();
    };
    drawMark();
    // OK is the default button and ends the dialog with Left; Edit ends it with Edit.
    d.AddButton("OK", 20, 8, Next::Left, Look::Default);
    d.AddButton("Edit", 20, 16, Next::Edit);
    d.AddButton("Tag", 20, 26).OnPress(toggleTag);
    d.AddButton("Help", 20, 35);
    d.OnKey(Event::Space, toggleTag);
    return d.Execute();
  }
}

}  // namespace tav
