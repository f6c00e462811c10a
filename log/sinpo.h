#pragma once
// The SINPO rating dialog: one option of 1-5 in each of the five columns
// composes the rating written back into the log form's SINPO field.
#include "ui/dialog.h"

namespace tav {


// Runs the dialog over the log entry form, starting from the rating in
// field; OK with all five columns writes the new one there, CANCEL or Esc
// the old one (the field takes five digits afterwards).
void SinpoDialog(Ui& ui, const EditField& field);

}  // namespace tav
