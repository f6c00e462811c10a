/*
 * Offers a pick list below the Mode, Country or Language find dialog's field and writes the choice
 * into that field. The list is found by kind in kLists and its file is read from the working
 * folder. PickListEntry then runs the list. Its result decides what the field shows: the picked
 * entry, the free-entry window's text, or the field's old text.
 */
#include "search/dialogpicks.h"

#include <algorithm>
#include <vector>

#include "log/formpicks.h"
#include "platform/files.h"
#include "search/dialoglayout.h"
#include "search/searchkind.h"
#include "state/ownfiles.h"
#include "state/statusline.h"
#include "ui/listbox.h"
#include "util/basic.h"
#include "util/datetime.h"
#include "util/listfile.h"

namespace tav {
namespace {

// offered caps how many entries are offered. offset, title and typed are passed to PickListEntry
// as they stand.
struct DialogList {
  int kind;
  const char* file;
  int offered;  // 0 for all entries
  int offset;
  const char* title;
  bool typed;  // a separator before the last but one, the last opens the free-entry window
};

// Only these three kinds have lists. For any other kind, PickIntoDialogField returns without
// showing anything.
const DialogList kLists[] = {
    {kind::kMode, "MODLST.ARR", 12, 22, "Mode", false},
    {kind::kCountry, "CTRYLST.ARR", 0, -22, "Country", true},
    {kind::kLanguage, "LANGLST.ARR", 21, 22, "Language", true},
};

// Cuts the text to the dialog's maximum length so that a long list entry never overruns the field.
void ShowInField(const EditField& field, int kind, const std::string& text, int back) {
  field.SetText(text.substr(0, static_cast<size_t>(FindDialogAt(kind).maxLen)), {kDialogFore, back});
}

}  // namespace

void PickIntoDialogField(Ui& ui, const std::filesystem::path& workDir, int kind, std::string& typed,
                         const EditField& field) {
  const DialogList* list = nullptr;
  for (const DialogList& l : kLists)
    if (l.kind == kind) list = &l;
  if (!list) return;
  std::vector<std::string> entries;
  try {
    entries = ReadListFile(DataFile(workDir, list->file));
  } catch (const FileProblem& p) {
    // The form keeps what was typed; the list is only not offered.
    ShowFileProblem(ui, p);
    return;
  }
  const int all = static_cast<int>(entries.size());
  // When offered is 0, every entry is offered. Otherwise at most offered entries are: 12 of a
  // 30-line mode file, or all 8 of an 8-line file.
  const int n = list->offered ? std::min(list->offered, all) : all;

  const int r = PickListEntry(ui, entries, n, list->offset, list->title, list->typed);

  // In a typed list the last offered entry opens the free-entry window. Its text is stored in
  // typed, then shown on the picked colour for Country but on the plain dialog colour for
  // Language.
  if (list->typed && r >= 1 && r == n) {
    typed = TypeFreeEntry(ui, kind == kind::kCountry ? FreeEntry::Country : FreeEntry::Language, typed, AllCharacters());
    ShowInField(field, kind, typed, kind == kind::kCountry ? kPickedBack : kDialogBack);
    return;
  }
  // A result below 1 shows the field's own text again, on the picked colour. A picked entry is
  // trimmed of trailing blanks.
  const std::string text = r >= 1 ? TrimRight(entries[static_cast<size_t>(r - 1)]) : field.Text();
  ShowInField(field, kind, text, kPickedBack);
}

}  // namespace tav
