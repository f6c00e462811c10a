#include "qsl/addressform.h"

#include <array>

#include "state/state.h"
#include "ui/alerts.h"
#include "ui/dialog.h"
#include "util/basic.h"

namespace tav {

constexpr int kAddressLines = 10;

bool AddressForm(Ui& ui, bool edit, AddressRecord& address) {
  Dialog<bool> d(ui, {.rows = {8, 21}, .cols = {20, 75}, .text = {0, 2}, .frame = {0, 2}, .highlight = 15,
                      .modal = true, .border = Border::Single, .title = edit ? " Edit Address " : "Add New Address"});
  d.Line(13);
  d.Draw({1, 3, 12, 47});
  d.Print(2, 49, "Address");
  d.Print(10, 49, "Comments");
  const std::string any = AnyCharacters();
  std::array<EditField, kAddressLines> lines;
  for (int k = 1; k <= kAddressLines; ++k)
    lines[static_cast<size_t>(k - 1)] =
        d.AddField({.text = edit ? TrimRight(address.line(k)) : "", .row = k + 1, .col = 4, .colors = {15, 0},
                    .visible = 44, .maxLen = 43, .allowed = any, .freeText = true});
  const Button save = d.AddButton("Save", 14, 9, edit ? Look::Default : Look::Normal);
  save.OnPress([&] { if (AskSave(ui)) d.End(true); });
  d.AddButton("Cancel", 14, 22).OnPress([&] { if (AskCancel(ui)) d.End(false); });
  d.AddButton("Help", 14, 36);
  d.OnKey(Event::Esc, [&] { if (AskEscape(ui)) d.End(false); });
  if (edit) save.Focus();
  if (!d.Execute()) return false;
  for (int k = 1; k <= kAddressLines; ++k)
    address.line(k) = PadTo(lines[static_cast<size_t>(k - 1)].Text(), kAddressWidth);
  return true;
}

}  // namespace tav
