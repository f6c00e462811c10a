/*
 * Runs the find dialogs and the keyless searches; both end in the results browser. FindDialogForm
 * builds a dialog from its kind's layout and checks the key whenever Enter is pressed in a field.
 * Only when the dialog ends with true does it set the logbook's index, move to the first record
 * and browse. RunDirectSearch skips the dialog and browses with the kind's fixed key. After the
 * browse, both leave the working record blank.
 */
#include "search/finddialogs.h"

#include "search/browser.h"
#include "search/dialoglayout.h"
#include "search/dialogpicks.h"
#include "search/searchkind.h"
#include "state/state.h"
#include "ui/alerts.h"
#include "ui/dialog.h"
#include "util/basic.h"
#include "util/datetime.h"

namespace tav {
namespace {

constexpr unsigned char kDownMark = 25;

bool HasPickList(int kind) { return kind == kind::kMode || kind == kind::kCountry || kind == kind::kLanguage; }

// The last two characters of a text (all of it when shorter).
std::string_view LastTwo(std::string_view t) { return t.size() > 2 ? t.substr(t.size() - 2) : t; }
// Returns up to two characters; a shorter text is returned whole.
std::string_view FirstTwo(std::string_view t) { return t.substr(0, 2); }

class FindDialogForm {
 public:
  FindDialogForm(const LogDesk& desk, const FindPace& pace, int kind, FreeEntryMemory& memory)
      : desk_(desk), pace_(pace), ui_(desk.ui), kind_(kind), layout_(FindDialogAt(kind)), memory_(memory) {}

  // The dialog lives in an inner scope, so its window is gone before the browser opens. d_ points
  // at it and is used by DrawMarks only inside that scope.
  void Run() {
    LogbookSession& logbook = desk_.logbook;
    std::string key, key2;
    {
      const FindDialogLayout& l = layout_;
      Dialog<bool> d(ui_, {.rows = {l.row1, l.row2}, .cols = {l.col1, l.col2}, .text = {kDialogFore, kDialogBack},
                           .frame = {14, kDialogBack}, .highlight = 0, .border = Border::Double, .title = "Search"});
      d_ = &d;
      for (const Label& label : l.labels) d.Print(label);
      for (const Box& b : l.boxes) d.Draw(b);
      const std::string allowed = FindFieldCharacters(kind_);
      // Fields are numbered from 1, as FindFieldSpec expects. Enter in any field ends the dialog
      // with true only when KeyIsValid accepts the key; after a warning the dialog stays open.
      for (size_t f = 1; f <= l.fields.size(); ++f) {
        fields_.push_back(d.AddField(FindFieldSpec(kind_, static_cast<int>(f), allowed)));
        fields_.back().OnEnter([&d, this] {
          if (KeyIsValid()) d.End(true);
        });
      }
      if (HasPickList(kind_)) {
        // For Mode this binds the language slot, which is never written because the Mode list has
        // no free entry.
        std::string& typed = kind_ == kind::kCountry ? memory_.country : memory_.language;
        fields_[0].OnPick([this, &typed] { PickIntoDialogField(ui_, desk_.workDir, kind_, typed, fields_[0]); }, 1);
        DrawMarks(true);
        // The field covers the right mark.
        d.BeforeWait([this] { DrawMarks(false); });
      }
      // A dialog that does not end with true returns here, before the index, the position or the
      // working record is touched.
      if (!d.Execute()) return;
      key = FieldText(1);
      // Only the time range has a second key; every other kind browses with an empty key2.
      key2 = kind_ == kind::kTime ? FieldText(2) : std::string();
      logbook.store.SetIndex(logbook.handle, SearchKindAt(kind_).index);
    }
    logbook.store.MoveFirst(logbook.handle);
    BrowseResults(desk_, pace_, key, key2, kind_, SearchKindAt(kind_).startColumn);
    logbook.work = Reception::Blank();
  }

 private:
  // The ↓ beside the field of a dialog with a pick list.
  void DrawMarks(bool both) {
    // The marks go on row 2, the field's row, at the first box's two side columns: columns 7 and
    // 16 for Mode.
    const Box& b = layout_.boxes.front();
    const std::string mark(1, static_cast<char>(kDownMark));
    if (both) d_->Put(2, b.col1, mark, MakeAttr(4, kDialogBack));
    d_->Put(2, b.col2, mark, MakeAttr(4, kDialogBack));
  }

  // A masked field's text ends in the mask's "@" once it is full; the
  // date and the times are taken at their column widths.
  std::string FieldText(int field) const {
    std::string t = fields_[static_cast<size_t>(field - 1)].Text();
    if (kind_ == kind::kDate) t = t.substr(0, 8);
    if (kind_ == kind::kTime) t = t.substr(0, 5);
    return t;
  }

  bool KeyIsValid() {
    const std::string t = FieldText(1);
    bool bad = false;
    switch (kind_) {
      case kind::kFrequency: {
        // The frequency must be at least 9 and below 30000, as Val reads it: 29999.9 passes and
        // 30000 fails.
        const double v = Val(t);
        bad = v < 9 || v >= 30000;
        break;
      }
      case kind::kDate: {
        const std::string& d = t;
        // These are text comparisons: a month of "13" or more, a day of "32" or more, a missing
        // dash at either position, or a day the month lacks is rejected. The size tests come
        // before d[2] and d[5], so neither index is read past the end.
        bad = d.substr(0, 2) >= "13" || d.size() < 3 || d[2] != '-' || d.size() < 6 || d[5] != '-' ||
              d.substr(3, 2) >= "32" || !DayFitsMonth(d);
        break;
      }
      case kind::kTime: {
        const std::string e = FieldText(2);
        // Both times are compared as texts on their first and last two characters: "24:00" fails
        // on its hours, "12:60" on its minutes.
        bad = FirstTwo(t) > "23" || LastTwo(t) > "59" || LastTwo(t) < "00" || LastTwo(e) < "00" || LastTwo(e) > "59" ||
              FirstTwo(e) > "23";
        break;
      }
      case kind::kMode:
      case kind::kCountry:
      case kind::kLanguage:
        // FoldKey strips blanks, so an all-blank key counts as missing and raises the
        // missing-string warning, not the invalid-value one.
        if (FoldKey(t).empty()) {
          ShowMissingString(ui_);
          return false;
        }
        return true;
      default:
        // The remaining kinds (station ID, call, comment) reject only a blank key.
        bad = FoldKey(t).empty();
        break;
    }
    if (bad) ShowInvalidValue(ui_);
    return !bad;
  }

  const LogDesk& desk_;
  const FindPace& pace_;
  Ui& ui_;
  const int kind_;
  const FindDialogLayout& layout_;
  FreeEntryMemory& memory_;
  Dialog<bool>* d_ = nullptr;
  std::vector<EditField> fields_;
};

}  // namespace

void FindDialog(const LogDesk& desk, const FindPace& pace, int kind, FreeEntryMemory& memory) {
  FindDialogForm(desk, pace, kind, memory).Run();
}

// A null fixedKey is browsed as an empty key. As in Run, the index is set and the logbook is moved
// to its first record before browsing.
void RunDirectSearch(const LogDesk& desk, const FindPace& pace, int kind) {
  const SearchKindInfo& info = SearchKindAt(kind);
  LogbookSession& logbook = desk.logbook;
  logbook.store.SetIndex(logbook.handle, info.index);
  logbook.store.MoveFirst(logbook.handle);
  BrowseResults(desk, pace, info.fixedKey ? info.fixedKey : "", "", kind, info.startColumn);
  logbook.work = Reception::Blank();
}

}  // namespace tav
