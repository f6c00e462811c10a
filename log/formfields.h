#pragma once
// Where the log entry form keeps its nineteen fields: position, lengths and
// allowed characters (the column each one shows is the reception layout's).
#include <array>
#include <string>
#include <string_view>

#include "store/logbook.h"
#include "ui/dialog.h"

namespace tav {


enum class Allowed { Frequency, Time, Date, All, Digits, YesNo };

struct LogFieldPlace {
  int row, col;  // interior of the form's window
  int visible, maxLen;
  Allowed allowed;
  const char* mask;
};

// Fields 1-19 in handle order.
const LogFieldPlace& LogFieldAt(int handle);
std::string AllowedCharacters(Allowed a);

// The nineteen fields of the open log entry form, by their numbers 1-19.
class LogFormFields {
 public:
  explicit LogFormFields(DialogBase& form) : form_(form) {}
  // Adds fields 1-19 in order, each with its text.
  void Add(int handle, std::string_view text);
  const EditField& operator[](int handle) const { return fields_.at(static_cast<size_t>(handle - 1)); }
  std::string Text(int handle) const { return (*this)[handle].Text(); }
  // Shows text from its first character (with a mask of its own) and
  // repaints the box edge the field covers: "│" in yellow, or the ↓ mark
  // beside a pick-list field.
  void Show(int handle, std::string_view text);
  void Show(int handle, std::string_view text, std::string_view mask);
  void RepaintEdge(int handle);
  // The ↓ mark (red on blue) at an interior position of the form.
  void Mark(int row, int col);
  // The number of the field f is, 0 for another widget.
  int Number(const Widget& w) const;

 private:
  DialogBase& form_;
  std::array<EditField, kLogFormFields> fields_;
};

// The fields' texts as they stand, each in the column it shows (BAND from
// field 19; TAG empty).
Reception EnteredReception(const LogFormFields& fields);

// A text right-aligned in width characters (leading blanks added).
std::string RightAlign(std::string_view text, size_t width);

}  // namespace tav
