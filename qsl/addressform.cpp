#include "qsl/addressform.h"

#include "qsl/formfocus.h"
#include "state/state.h"
#include "ui/alerts.h"
#include "util/basic.h"
#include "util/datetime.h"

namespace tav {
namespace {

constexpr int kWindow = 15;
constexpr int kSave = 35, kCancel = 36, kHelp = 37;
constexpr int kFields = 10;

}  // namespace

bool AddressForm(State& s, bool edit, AddressRecord& address) {
  Ui& ui = s.ui;
  OpenWindow(ui, kWindow, {.rows = {8, 21}, .cols = {20, 75}, .text = {0, 2}, .frame = {0, 2}, .highlight = 15,
                           .modal = true, .border = Border::Single,
                           .title = edit ? " Edit Address " : "Add New Address"});
  DrawWindowLine(ui, 13);
  DrawWindowBox(ui, 1, 3, 12, 47);
  OpenButton(ui, kSave, CommandButton("Save", 14, 9, edit ? Look::Default : Look::Normal));
  OpenButton(ui, kCancel, CommandButton("Cancel", 14, 22));
  OpenButton(ui, kHelp, CommandButton("Help", 14, 36));
  PrintAt(ui, 2, 49, 2, "Address");
  PrintAt(ui, 10, 49, 2, "Comments");
  const std::string any = s.allCharacters + s.punctuationCharacters + s.digitCharacters;
  for (int k = 1; k <= kFields; ++k) {
    const std::string text = edit ? TrimRight(address.line(k)) : "";
    OpenEditField(ui, k, {.text = text, .row = k + 1, .col = 4, .colors = {15, 0}, .visible = 44, .maxLen = 43,
                          .allowed = any, .freeText = true});
  }

  FieldsThenButtons focus(ui, kFields, {kSave, kCancel, kHelp}, edit ? 0 : 1, edit ? kSave : 0);
  bool saved = false, done = false;
  auto press = [&](int b) {
    if (b == kSave && AskSave(ui) == 2) saved = done = true;
    if (b == kCancel && AskCancel(ui) == 2) done = true;
  };
  while (!done) {
    const UiEvent ev = WaitForEvent(ui, focus.Wait());
    switch (ev.code) {
      case Event::Field:
        if (ev.field >= 1 && ev.field <= kFields) focus.ToField(ev.field);
        break;
      case Event::Button:
        press(ev.button);
        break;
      case Event::Enter:
      case Event::Tab:
        if (!focus.Field() && ev.code == Event::Enter)
          press(focus.Button());
        else
          focus.Forward();
        break;
      case Event::ShiftTab:
        focus.Backward();
        break;
      case Event::Esc:
        if (AskEscape(ui) == 2) done = true;
        break;
      default:
        break;
    }
  }
  if (saved)
    for (int k = 1; k <= kFields; ++k) address.line(k) = PadTo(EditFieldText(ui, k), kAddressWidth);
  CloseWindow(ui, kWindow);
  return saved;
}

}  // namespace tav
