#pragma once
// The toolkit as the program left it waiting when the headless script ran
// out. A scripted run ends by unwinding, and every window closes on the
// way out, so a test that looks at the forms afterwards looks here.
#include <optional>

#include "platform/headless.h"
#include "ui/slots.h"
#include "ui/toolkit.h"

namespace tav::test {

class UiAtScriptEnd {
 public:
  UiAtScriptEnd(HeadlessPlatform& plat, const Ui& ui) : plat_(plat), ui_(ui) {
    plat.onScriptEnd = [this] { ended_.emplace(ui_); };
  }
  UiAtScriptEnd(const UiAtScriptEnd&) = delete;
  UiAtScriptEnd& operator=(const UiAtScriptEnd&) = delete;
  // Live again once the script is fed.
  const Ui& operator()() const { return plat_.ScriptEnded() && ended_ ? *ended_ : ui_; }

 private:
  HeadlessPlatform& plat_;
  const Ui& ui_;
  std::optional<Ui> ended_;
};

// The interior of an open window: the current one (depth 0), or the one
// depth windows beneath it; zeros when there is none.
struct Area {
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
  bool operator==(const Area&) const = default;
};
inline Area WindowArea(const Ui& ui, size_t depth = 0) {
  if (depth >= ui.stack.size()) return {};
  const WindowRec& w = ui.windows[static_cast<size_t>(ui.stack[ui.stack.size() - 1 - depth])];
  return {w.row1, w.col1, w.row2, w.col2};
}
// The number the current window gave the field with the cursor, 0 when none.
inline int FieldWithCursor(const Ui& ui) { return ui.focusField ? ui.fields[static_cast<size_t>(ui.focusField)].handle : 0; }

}  // namespace tav::test
