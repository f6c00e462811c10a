#pragma once
// The four dialogs that open the propagation pictures: "MUF Graph", "MUF
// Map", "MouseClick MUF Map" and "Sun Terminator". Each checks that the
// machine can show the picture, collects its values, remembers them for the
// program's run and hands them to its picture.
#include "display/display.h"
#include "state/state.h"
#include "ui/dialog.h"

namespace tav {

// What the dialogs work with: the pictures they open, the UTC time of the
// clock (the maps' time offered), the display adapter (one that cannot
// show graphics refuses them) and the inputs offered again.
struct PropagationDesk {
  PictureDesk pictures;
  const Clock& clock;
  int displayAdapter;
  PropagationMemory& memory;
};
PropagationDesk PropagationDeskOf(State& s);

void MufGraphDialog(const PropagationDesk& desk);
void MufMapDialog(const PropagationDesk& desk);
void MouseMufMapDialog(const PropagationDesk& desk);
void SunTerminatorDialog(const PropagationDesk& desk);

// Offers the targets of DirecLst.ARR; a choice is remembered and shown in
// the Direction field, a cancel clears both. False when the file is
// missing (the user has been told).
bool PickDirection(const PropagationDesk& desk, const EditField& field);

}  // namespace tav
