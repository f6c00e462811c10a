#pragma once
#include <functional>
#include <string_view>

#include "state/state.h"

namespace tav {

// AllCharacters (codes 32-255) and the other character sets of the forms.
void BuildCharacterSets(State& s);
// Start-up up to the main loop: screen, menus, desktop, profile, logbook,
// clock tick.
void Startup(State& s);
// The start-up data step: profile (first-run flow), logbook, offset.
void OpenData(State& s);
// Waits for menu selections and runs them until the exit command.
void MainLoop(State& s);
// The command boundary: runs a step and hands any error it ends with to
// the error trap, with the error number that fits it; after a printer
// fault the user goes on from, the steps after a command follow.
void RunTrapped(State& s, const std::function<void()>& step);
// Fetches the pending selection and runs it with the steps around it.
void DispatchCommand(State& s);
// Runs the command of the menu item with this name, without the steps
// around it (std::out_of_range for a name the menu table lacks).
void RunCommand(State& s, std::string_view name);
void AfterCommand(State& s);

// The whole program over a platform; returns the exit status.
int RunTavorin(State& s);

}  // namespace tav
