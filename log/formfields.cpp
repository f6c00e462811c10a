/*
 * Holds the fixed placement of the log form's nineteen fields and builds their edit widgets from
 * it. Add creates each field's widget from its place, mask and allowed characters and keeps it by
 * handle. Show and Add repaint the box edge under the field's last visible column.
 * EnteredReception copies every field's text into the reception column it maps to.
 */
#include "log/formfields.h"

#include <array>

#include "state/state.h"
#include "util/basic.h"

namespace tav {
namespace {

constexpr unsigned char kDownMark = 25;  // ↓
constexpr unsigned char kBoxEdge = 0xB3;  // │

const std::array<LogFieldPlace, kLogFormFields>& Places() {
  // Each entry is row, column, visible width, maximum length, allowed characters and mask. A field
  // whose maximum exceeds its width scrolls: field 7 shows 9 of up to 15 characters.
  static const std::array<LogFieldPlace, kLogFormFields> places = {{
      {2, 12, 10, 9, Allowed::Frequency, ""},
      {2, 35, 6, 5, Allowed::Time, "##:##@HH:MM"},
      {2, 55, 6, 5, Allowed::Time, "##:##@HH:MM"},
      {2, 68, 9, 8, Allowed::Date, "##-##-##@MM-DD-YY"},
      {5, 25, 10, 9, Allowed::All, ""},
      {5, 45, 15, 14, Allowed::All, ""},
      {5, 67, 9, 15, Allowed::All, ""},
      {8, 12, 25, 35, Allowed::All, ""},
      {8, 48, 16, 15, Allowed::All, ""},
      {8, 72, 6, 5, Allowed::Digits, ""},
      {11, 12, 34, 50, Allowed::All, ""},
      {12, 12, 34, 50, Allowed::All, ""},
      {13, 12, 34, 50, Allowed::All, ""},
      {14, 12, 34, 50, Allowed::All, ""},
      {15, 12, 34, 50, Allowed::All, ""},
      {16, 12, 34, 50, Allowed::All, ""},
      {12, 55, 2, 1, Allowed::YesNo, ""},
      {12, 67, 2, 1, Allowed::YesNo, ""},
      {5, 12, 6, 5, Allowed::Digits, ""},
  }};
  return places;
}

// These fields draw the ↓ mark at their edge instead of the yellow box edge.
bool HasPickMark(int handle) { return handle == 5 || handle == 6 || handle == 9 || handle == 10; }

}  // namespace

// Handles run 1-19; any other value makes at() throw std::out_of_range.
const LogFieldPlace& LogFieldAt(int handle) { return Places().at(static_cast<size_t>(handle - 1)); }

std::string AllowedCharacters(Allowed a) {
  switch (a) {
    case Allowed::Frequency: return "1234567890.";
    case Allowed::Time: return DigitCharacters() + ":";
    case Allowed::Date: return DigitCharacters() + "/-";
    case Allowed::All: return AnyCharacters();
    case Allowed::Digits: return DigitCharacters();
    case Allowed::YesNo: return "YNyn";
  }
  // Reached only for a value outside the enumeration; no character is then allowed.
  return {};
}

// Only fields that allow every character are free text; the others take just their allowed set.
FieldSpec LogFieldSpec(const LogFieldPlace& f, std::string_view text, std::string_view mask, const std::string& allowed) {
  return {.text = text,
          .row = f.row,
          .col = f.col,
          .colors = {15, 1},
          .visible = f.visible,
          .maxLen = f.maxLen,
          .allowed = allowed,
          .mask = mask,
          .freeText = f.allowed == Allowed::All};
}

void LogFormFields::Add(int handle, std::string_view text) {
  const LogFieldPlace& f = LogFieldAt(handle);
  // The widget is stored at handle-1, so operator[] and Number find it by the same number.
  fields_.at(static_cast<size_t>(handle - 1)) = form_.AddField(LogFieldSpec(f, text, f.mask, AllowedCharacters(f.allowed)));
  RepaintEdge(handle);
}

void LogFormFields::Mark(int row, int col) {
  form_.Put(row, col, std::string(1, static_cast<char>(kDownMark)), MakeAttr(4, 1));
}

void LogFormFields::RepaintEdge(int handle) {
  const LogFieldPlace& f = LogFieldAt(handle);
  // The last visible column, e.g. field 2: 35 + 6 - 1 = 40.
  const int edge = f.col + f.visible - 1;
  if (HasPickMark(handle)) {
    Mark(f.row, edge);
    return;
  }
  form_.Put(f.row, edge, std::string(1, static_cast<char>(kBoxEdge)), MakeAttr(14, 1));
}

void LogFormFields::Show(int handle, std::string_view text, std::string_view mask) {
  (*this)[handle].SetMask(mask, text);
  RepaintEdge(handle);
}

void LogFormFields::Show(int handle, std::string_view text) { Show(handle, text, LogFieldAt(handle).mask); }

int LogFormFields::Number(const Widget& w) const {
  // A linear search over the stored widgets, giving their 1-based handle.
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i] == w) return static_cast<int>(i) + 1;
  return 0;
}

Reception EnteredReception(const LogFormFields& fields) {
  Reception r;
  // Each field's text goes through the member pointer of the column that field shows.
  for (int f = 1; f <= kLogFormFields; ++f) r.*FormFieldColumn(f).member = fields.Text(f);
  return r;
}

std::string RightAlign(std::string_view text, size_t width) {
  // A text that is longer than width after Trim is returned whole, not cut.
  std::string t = Trim(text);
  if (t.size() < width) t.insert(0, width - t.size(), ' ');
  return t;
}

}  // namespace tav
