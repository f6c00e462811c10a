#pragma once
// The pick lists of the log entry form: mode, country and language.
namespace tav {

struct State;

// Runs the pick list of field 5 (Mode), 6 (Country) or 9 (Language) and
// puts the choice into the field. The list files are read on every call; a
// missing or short file throws RunError for the error trap.
void PickIntoField(State& s, int field);

}  // namespace tav
