#pragma once
// Decoration shared by the screens laid out like the log entry form.
#include <string_view>

#include "ui/dialog.h"

namespace tav {

// Writes text over the window's top frame from interior column col, in
// the window's text colours.
void PrintOnTopFrame(Window& w, int col, std::string_view text);

// The product name in full blocks at screen rows 19-23, columns 51-76,
// its letters light green and brown in turn, on the window that covers them.
void DrawLogFormLogo(Window& w);

}  // namespace tav
