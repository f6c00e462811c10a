#pragma once
// Decoration shared by the screens laid out like the log entry form.
#include <string_view>

namespace tav {

struct Ui;

// Writes text over the current window's top frame from interior column
// col, in the window's text colours.
void PrintOnTopFrame(Ui& ui, int col, std::string_view text);

// The product name in full blocks at screen rows 19-23, columns 51-76,
// its letters light green and brown in turn.
void DrawLogFormLogo(Ui& ui);

}  // namespace tav
