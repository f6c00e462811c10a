/*
 * Runs the form's pick lists for mode, country and language. PickIntoField finds the list
 * described for the field, reads its file from the working folder, and offers at most the list's
 * count of entries through PickListEntry. In the country and language lists the last offered entry
 * opens TypeFreeEntry, whose result goes into the working record's column and then the field. Any
 * other choice is cut to the field's maximum length and shown, and a cancel reshows the field's
 * current text.
 */
#include "log/formpicks.h"

#include <algorithm>

#include "log/formfields.h"
#include "platform/files.h"
#include "state/ownfiles.h"
#include "state/state.h"
#include "ui/dialog.h"
#include "ui/listbox.h"
#include "util/basic.h"
#include "util/datetime.h"
#include "util/listfile.h"

namespace tav {
namespace {

constexpr int kListBack = 5, kListFore = 14;  // yellow on magenta

struct PickList {
  int field;
  const char* file;
  // The mode list offers min(12, entries in the file).
  int offered;  // entries offered at most; 0 for all
  int offset;
  const char* title;
  // Only country and language set this; mode never opens the free-entry window.
  bool typed;  // the last entry opens the free-entry window
};

const PickList kLists[] = {
    {5, "MODLST.ARR", 12, 15, "Mode", false},
    {6, "CTRYLST.ARR", 0, -22, "Country", true},
    {9, "LANGLST.ARR", 21, -17, "Language", true},
};

// Where the free-entry window stands and what its field holds.
struct FreeEntryPlace {
  int row1, col1, row2, col2;
  const char* label;
  int boxCol1, boxCol2, fieldCol, visible, maxLen;
};

// Window corners, label, box columns, then field column, visible width and maximum length, e.g. a
// country of up to 14 characters.
const FreeEntryPlace kCountryEntry = {13, 36, 15, 61, "Country:", 10, 25, 11, 15, 14};
const FreeEntryPlace kLanguageEntry = {15, 37, 17, 64, "Language:", 11, 27, 12, 16, 15};

}  // namespace

int PickListEntry(Ui& ui, const std::vector<std::string>& entries, int n, int offset, const char* title,
                  bool typed) {
  int r = 0;
  do {
    r = PickFromList(ui, entries, n, offset, kListBack, kListFore, title);
  } while (typed && r >= 1 && r == n - 2);
  return r;
}

std::string TypeFreeEntry(Ui& ui, FreeEntry what, const std::string& text, const std::string& allowed) {
  const FreeEntryPlace& e = what == FreeEntry::Country ? kCountryEntry : kLanguageEntry;
  Dialog<bool> d(ui, {.rows = {e.row1, e.row2}, .cols = {e.col1, e.col2}, .text = {15, 6}, .frame = {14, 6},
                        .highlight = 10, .modal = true, .border = Border::Double,
                        .title = what == FreeEntry::Country ? "Country" : "Language"});
  d.Print(2, 2, e.label);
  d.Draw({1, e.boxCol1, 3, e.boxCol2});
  const EditField field = d.AddField({.text = text, .row = 2, .col = e.fieldCol, .colors = {15, 6}, .visible = e.visible,
                                      .maxLen = e.maxLen, .allowed = allowed, .freeText = true});
  // Whatever ends the typing takes the text.
  d.Preview([&d](const UiEvent&) {
    d.End(true);
    return true;
  });
  d.Execute();
  // The result is cut to the field's maximum, whatever the widget held.
  return field.Text().substr(0, static_cast<size_t>(e.maxLen));
}

void PickIntoField(Ui& ui, const std::filesystem::path& workDir, Reception& work, LogFormFields& fields, int field) {
  const PickList* list = nullptr;
  for (const PickList& l : kLists)
    if (l.field == field) list = &l;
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
  // offered 0 means every entry of the file.
  const int n = list->offered ? std::min(list->offered, all) : all;

  const int r = PickListEntry(ui, entries, n, list->offset, list->title, list->typed);
  // Only the last offered entry of a typed list opens the free-entry window.
  if (list->typed && r >= 1 && r == n) {
    const LogCol column = field == 6 ? LogCol::Country : LogCol::Language;
    // The free entry starts from the record's current value without trailing blanks.
    work[column] = TypeFreeEntry(ui, field == 6 ? FreeEntry::Country : FreeEntry::Language, TrimRight(work[column]),
                                 AllowedCharacters(Allowed::All));
    fields.Show(field, TrimRight(work[column]));
    return;
  }
  const LogFieldPlace& place = LogFieldAt(field);
  // A long name is cut to what the column keeps, so the field shows what is stored.
  const std::string text = r >= 1 ? TrimRight(entries[static_cast<size_t>(r - 1)].substr(0, size_t(place.maxLen)))
                                   : fields.Text(field);
  fields.Show(field, text);
}

}  // namespace tav
