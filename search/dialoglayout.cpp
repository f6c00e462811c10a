/*
 * Holds one fixed layout for each find dialog, indexed by kind 1-9, and turns a layout into the
 * edit-field descriptions the dialogs build. FindDialogAt checks the kind and returns the table
 * entry. FindFieldCharacters and FindFieldSpec both go through FindDialogAt, so a kind out of
 * range throws before any field is made. The layout's digitsOnly flag decides both the characters
 * a field takes and whether it is free text.
 */
#include "search/dialoglayout.h"

#include "search/searchkind.h"
#include "state/state.h"
#include "util/runerror.h"

namespace tav {
namespace {

// Entries follow kind order, so entry k-1 is kind k. Each entry gives the window interior, labels,
// boxes, field positions, visible width, maximum length, digitsOnly and mask. Only the time-range
// entry has two boxes and two fields. Each field sits one row and one column inside its box: box
// {1,12,3,22} holds field {2,13}. In every entry the visible width is one more than the maximum
// length, for example 10 and 9.
const FindDialogLayout kLayouts[9] = {
    {10,
     30,
     16,
     53,
     {{3, 2, "Frequency:", PrintMode::Cut},
      {5, 2, "Enter the frequency", PrintMode::Wrap},
      {6, 2, "you would like to ", PrintMode::Wrap},
      {7, 2, "search for.(Khz)", PrintMode::Wrap}},
     {{1, 12, 3, 22}},
     {{2, 13}},
     10,
     9,
     true,
     ""},
    {10,
     30,
     15,
     49,
     {{2, 2, "Date:", PrintMode::Cut},
      {4, 2, "Enter date to", PrintMode::Wrap},
      {5, 2, "search for.", PrintMode::Wrap}},
     {{1, 7, 3, 16}},
     {{2, 8}},
     9,
     8,
     true,
     "##-##-##@MM-DD-YY"},
    {10,
     30,
     16,
     52,
     {{1, 2, "Start search from :", PrintMode::Cut},
      {3, 2, "Start Time :", PrintMode::Cut},
      {5, 2, "To :", PrintMode::Cut},
      {6, 4, "End Time :", PrintMode::Cut}},
     {{2, 14, 4, 20}, {5, 14, 7, 20}},
     {{3, 15}, {6, 15}},
     6,
     5,
     true,
     "##:##@HH:MM"},
    {10,
     20,
     14,
     36,
     {{2, 2, "Mode:", PrintMode::Cut}, {4, 2, "Search for Mode.", PrintMode::Wrap}},
     {{1, 7, 3, 16}},
     {{2, 8}},
     9,
     8,
     false,
     ""},
    {10,
     20,
     14,
     45,
     {{2, 2, "Country:", PrintMode::Wrap}, {4, 2, "Search for Country.", PrintMode::Cut}},
     {{1, 10, 3, 25}},
     {{2, 11}},
     15,
     14,
     false,
     ""},
    {10,
     15,
     14,
     42,
     {{2, 2, "Language:", PrintMode::Cut}, {4, 2, "Search for Language.", PrintMode::Cut}},
     {{1, 11, 3, 27}},
     {{2, 12}},
     16,
     15,
     false,
     ""},
    {10,
     15,
     14,
     65,
     {{2, 2, "Station ID:", PrintMode::Cut}, {4, 2, "Search for Station ID.", PrintMode::Cut}},
     {{1, 13, 3, 49}},
     {{2, 14}},
     36,
     35,
     false,
     ""},
    {10,
     15,
     14,
     47,
     {{2, 2, "Station Call:", PrintMode::Cut}, {4, 2, "Search for Station Call.", PrintMode::Cut}},
     {{1, 15, 3, 31}},
     {{2, 16}},
     16,
     15,
     false,
     ""},
    {10,
     15,
     14,
     48,
     {{2, 2, "Comment :", PrintMode::Cut}, {4, 2, "Search for Comment.", PrintMode::Cut}},
     {{1, 11, 3, 32}},
     {{2, 12}},
     21,
     20,
     false,
     ""},
};

}  // namespace

// Kind k maps to kLayouts[k-1]. Any kind outside 1-9 throws a RunError with the
// illegal-function-call code instead of indexing past the table.
const FindDialogLayout& FindDialogAt(int kind) {
  if (kind < 1 || kind > 9) throw RunError(err::kIllegalFunctionCall, "no find dialog " + std::to_string(kind));
  return kLayouts[kind - 1];
}

// The frequency, date and time dialogs (entries 1-3) are digits-only and get the digit set. The
// others take every character.
std::string FindFieldCharacters(int kind) {
  return FindDialogAt(kind).digitsOnly ? DigitCharacters() : AllCharacters();
}

// n is 1-based. fields.at throws for a field the layout lacks, for example n = 2 on any dialog but
// the time range. The field takes the dialog colours and the layout's widths and mask, and it is
// free text exactly when the dialog is not digits-only.
FieldSpec FindFieldSpec(int kind, int n, const std::string& allowed) {
  const FindDialogLayout& d = FindDialogAt(kind);
  const DialogField& f = d.fields.at(static_cast<size_t>(n - 1));
  return {.row = f.row,
          .col = f.col,
          .colors = {kDialogFore, kDialogBack},
          .visible = d.visible,
          .maxLen = d.maxLen,
          .allowed = allowed,
          .mask = d.mask,
          .freeText = !d.digitsOnly};
}

}  // namespace tav
