#pragma once
// The SINPO rating dialog: one option of 1-5 in each of the five columns
// composes the rating written back into the log form's SINPO field.
#include "ui/dialog.h"

namespace tav {

struct State;

// Runs the dialog over the log entry form, starting from the rating in
// field; OK with all five columns writes the new one there, CANCEL or Esc
// the old one (the field takes five digits afterwards).
void SinpoDialog(State& s, const EditField& field);

}  // namespace tav
