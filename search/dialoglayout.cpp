#include "search/dialoglayout.h"

#include "search/searchkind.h"
#include "state/state.h"
#include "util/runerror.h"

namespace tav {
namespace {

const FindDialogLayout kLayouts[9] = {
    {10, 30, 16, 53,
     {{"Frequency:", 3, 2, 1}, {"Enter the frequency", 5, 2, 2}, {"you would like to ", 6, 2, 2},
      {"search for.(Khz)", 7, 2, 2}},
     {{1, 12, 3, 22}}, {{2, 13}}, 10, 9, true, ""},
    {10, 30, 15, 49,
     {{"Date:", 2, 2, 1}, {"Enter date to", 4, 2, 2}, {"search for.", 5, 2, 2}},
     {{1, 7, 3, 16}}, {{2, 8}}, 9, 8, true, "##-##-##@MM-DD-YY"},
    {10, 30, 16, 52,
     {{"Start search from :", 1, 2, 1}, {"Start Time :", 3, 2, 1}, {"To :", 5, 2, 1}, {"End Time :", 6, 4, 1}},
     {{2, 14, 4, 20}, {5, 14, 7, 20}}, {{3, 15}, {6, 15}}, 6, 5, true, "##:##@HH:MM"},
    {10, 20, 14, 36, {{"Mode:", 2, 2, 1}, {"Search for Mode.", 4, 2, 2}}, {{1, 7, 3, 16}}, {{2, 8}}, 9, 8, false, ""},
    {10, 20, 14, 45, {{"Country:", 2, 2, 2}, {"Search for Country.", 4, 2, 1}}, {{1, 10, 3, 25}}, {{2, 11}}, 15, 14,
     false, ""},
    {10, 15, 14, 42, {{"Language:", 2, 2, 1}, {"Search for Language.", 4, 2, 1}}, {{1, 11, 3, 27}}, {{2, 12}}, 16, 15,
     false, ""},
    {10, 15, 14, 65, {{"Station ID:", 2, 2, 1}, {"Search for Station ID.", 4, 2, 1}}, {{1, 13, 3, 49}}, {{2, 14}}, 36,
     35, false, ""},
    {10, 15, 14, 47, {{"Station Call:", 2, 2, 1}, {"Search for Station Call.", 4, 2, 1}}, {{1, 15, 3, 31}}, {{2, 16}},
     16, 15, false, ""},
    {10, 15, 14, 48, {{"Comment :", 2, 2, 1}, {"Search for Comment.", 4, 2, 1}}, {{1, 11, 3, 32}}, {{2, 12}}, 21, 20,
     false, ""},
};

}  // namespace

const FindDialogLayout& FindDialogAt(int kind) {
  if (kind < 1 || kind > 9) throw RunError(err::kIllegalFunctionCall, "no find dialog " + std::to_string(kind));
  return kLayouts[kind - 1];
}

std::string AnyCharacter() {
  std::string all;
  for (int c = 32; c <= 255; ++c) all.push_back(static_cast<char>(c));
  return all;
}

void OpenDialogField(State& s, int kind, int n, std::string_view text, int back) {
  const FindDialogLayout& d = FindDialogAt(kind);
  const DialogField& f = d.fields.at(static_cast<size_t>(n - 1));
  OpenEditField(s.ui, n,
                {.text = text.substr(0, static_cast<size_t>(d.maxLen)),
                 .row = f.row,
                 .col = f.col,
                 .colors = {kDialogFore, back},
                 .visible = d.visible,
                 .maxLen = d.maxLen,
                 .allowed = d.digitsOnly ? s.digitCharacters : AnyCharacter(),
                 .mask = d.mask,
                 .freeText = !d.digitsOnly});
}

}  // namespace tav
