#pragma once
#include <functional>
#include <string_view>

#include "shell/menutable.h"
#include "state/state.h"

namespace tav {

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
CommandEnd DispatchCommand(State& s);
// Runs the command of the menu item with this name, without the steps
// around it (std::out_of_range for a name the menu table lacks).
CommandEnd RunCommand(State& s, std::string_view name);
// The steps after a command: the clock tick, the menu bar, the desktop, and
// the logbook opened again when the command says so.
void AfterCommand(State& s, CommandEnd end = CommandEnd::Desktop);

// The whole program over a platform; returns the exit status.
int RunTavorin(State& s);

}  // namespace tav
