#pragma once
#include "state/state.h"

namespace tav {

// Opens the logbook table, creating "Tavorin.Dat" with its twelve indexes
// when it is missing (with the creation window). Errors are ignored: a
// damaged file leaves the table unusable and its first use reaches the
// error trap.
void OpenLogbook(State& s);
void CloseLogbook(State& s);

}  // namespace tav
