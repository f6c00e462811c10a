#pragma once
// Where each find dialog puts its window, labels, boxes and edit fields.
#include <string>
#include <string_view>
#include <vector>

#include "ui/toolkit.h"

namespace tav {


struct DialogField {
  int row, col;
};

struct FindDialogLayout {
  int row1, col1, row2, col2;  // window interior
  std::vector<Label> labels;
  std::vector<Box> boxes;
  std::vector<DialogField> fields;  // one, or two for the time range
  int visible, maxLen;
  bool digitsOnly;
  const char* mask;  // "" for none
};

// Kinds 1-9.
const FindDialogLayout& FindDialogAt(int kind);

// The dialogs' colours: black on light green; a field freshly filled from
// a pick list shows black on green.
inline constexpr int kDialogFore = 0, kDialogBack = 10, kPickedBack = 2;

// Edit field n (1 or 2) of the dialog of kind, empty, taking allowed
// (which must outlive the returned field description).
FieldSpec FindFieldSpec(int kind, int n, const std::string& allowed);
// The characters the dialog of kind takes.
std::string FindFieldCharacters(int kind);

}  // namespace tav
