#pragma once
#include "shell/state.h"

namespace tav {

// Declares the nine menus with their items and shortcut keys, the colours
// and the layout.
void DeclareMenuBar(State& s);
// Month lengths, menus, colours, a cleared screen and the menu bar.
void ScreenSetup(State& s);

}  // namespace tav
