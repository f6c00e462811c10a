#include "search/dialogpicks.h"

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "search/dialoglayout.h"
#include "search/searchkind.h"
#include "state/state.h"
#include "state/statusline.h"
#include "ui/listbox.h"
#include "util/basic.h"
#include "util/datetime.h"
#include "util/listfile.h"

namespace tav {
namespace {

constexpr int kListBack = 5, kListFore = 14;  // yellow on magenta
constexpr int kFreeWindow = 5, kFreeField = 20;

struct DialogList {
  int kind;
  const char* file;
  int offered;  // 0 for all entries
  int offset;
  const char* title;
  bool typed;  // a separator before the last but one, the last opens the free-entry window
};

const DialogList kLists[] = {
    {kind::kMode, "MODLST.ARR", 12, 22, "Mode", false},
    {kind::kCountry, "CTRYLST.ARR", 0, -22, "Country", true},
    {kind::kLanguage, "LANGLST.ARR", 21, 22, "Language", true},
};

struct FreeEntry {
  int row1, col1, row2, col2;
  const char* label;
  int boxCol1, boxCol2, fieldCol, visible, maxLen;
};

const FreeEntry kCountryEntry = {13, 36, 15, 61, "Country:", 10, 25, 11, 15, 14};
const FreeEntry kLanguageEntry = {15, 37, 17, 64, "Language:", 11, 27, 12, 16, 15};

// The value typed in its own window; returns it.
std::string TypeFreeEntry(State& s, const char* title, const FreeEntry& e, const std::string& typed) {
  Ui& ui = s.ui;
  OpenWindow(ui, kFreeWindow,
             {.rows = {e.row1, e.row2},
              .cols = {e.col1, e.col2},
              .text = {15, 6},
              .frame = {14, 6},
              .highlight = 10,
              .modal = true,
              .border = Border::Double,
              .title = title});
  PrintAt(ui, 2, 2, 2, e.label);
  DrawWindowBox(ui, 1, e.boxCol1, 3, e.boxCol2);
  OpenEditField(ui, kFreeField,
                {.text = typed,
                 .row = 2,
                 .col = e.fieldCol,
                 .colors = {15, 6},
                 .visible = e.visible,
                 .maxLen = e.maxLen,
                 .allowed = AnyCharacter(),
                 .freeText = true});
  WaitForEvent(ui, {.field = kFreeField});  // whatever ends the wait takes the text
  std::string text = EditFieldText(ui, kFreeField);
  CloseWindow(ui, kFreeWindow);
  return text;
}

void ReopenField(State& s, int kind, const std::string& text, int back) {
  HideMouse(s.ui);
  OpenDialogField(s, kind, 1, text, back);
  ShowMouse(s.ui);
}

}  // namespace

void PickIntoDialogField(State& s, int kind, std::string& typed) {
  const DialogList* list = nullptr;
  for (const DialogList& l : kLists)
    if (l.kind == kind) list = &l;
  if (!list) return;
  const std::vector<std::string> entries = ReadListFile(DataFile(s.workDir, list->file));
  const int all = static_cast<int>(entries.size());
  const int n = list->offered ? std::min(list->offered, all) : all;

  int r = 0;
  do {
    r = PickFromList(s.ui, entries, n, list->offset, kListBack, kListFore, list->title, [&s] { DrawStatusLine(s); });
  } while (list->typed && r >= 1 && r == n - 2);  // the separator cannot be chosen

  if (list->typed && r >= 1 && r == n) {
    typed = TypeFreeEntry(s, list->title, kind == kind::kCountry ? kCountryEntry : kLanguageEntry, typed);
    ReopenField(s, kind, typed, kind == kind::kCountry ? kPickedBack : kDialogBack);
    return;
  }
  const std::string text =
      r >= 1 ? TrimRight(entries[static_cast<size_t>(r - 1)]) : EditFieldText(s.ui, 1);
  ReopenField(s, kind, text, kPickedBack);
}

}  // namespace tav
