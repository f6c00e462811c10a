#include "search/startsearch.h"

#include "search/searchkind.h"
#include "state/state.h"
#include "ui/dialog.h"
#include "util/basic.h"
#include "util/datetime.h"

namespace tav {
namespace {

constexpr int kCounterCol = 16;
// Records between two looks at the clock tick and the screen.
constexpr long kStepsPerBreath = 512;

// The counter on the progress window. A count too long for the window
// drops its leading blank rather than wrap.
void ShowCount(Window& progress, long count) {
  std::string text = NumText(count);
  const int room = progress.Width() - kCounterCol + 1;
  if (static_cast<int>(text.size()) > room && text[0] == ' ') text.erase(0, 1);
  progress.Print(1, kCounterCol, text);
}

}  // namespace

void RetrieveWork(State& s) {
  Record r;
  s.store.Retrieve(s.logbookHandle, r);
  s.work = LogRecord::FromRecord(r);
}

void ShowNothingFoundInSearch(Ui& ui) {
  ShowAlert(ui, {.text = "          Nothing Found||  Nothing found in your search|",
                 .rows = {7, 12},
                 .cols = {16, 48},
                 .buttons = {"OK"},
                 .colors = {0, 2}});
}

long StartSearch(State& s, int& kind, const std::string& key, const std::string& key2, ResultRows& rows) {
  TableStore& store = s.store;
  const int h = s.logbookHandle;
  long count = 0;
  if (store.RecordCount(h) > 0) {
    const SearchTerms terms = MakeSearchTerms(kind, key, key2);
    Window progress(s.ui, {.rows = {10, 11}, .cols = {8, 29}, .text = {20, 10}, .frame = {0, 10}, .highlight = 12,
                           .modal = true, .border = Border::Double});
    progress.Print(1, 2, "Searching...");

    // Counting pass. The counter's cells change with every match; the
    // terminal shows them at each breath. Comments and end times are not in
    // the kind's index: counting those in the table's own order brings each
    // row with the cursor instead of a lookup per record, for the same count.
    const bool tableOrder = kind == kind::kComments || kind == kind::kTime;
    if (tableOrder) store.SetIndex(h, "");
    long shown = 0, steps = 0;
    for (store.MoveFirst(h); !store.AtEnd(h); store.MoveNext(h)) {
      if (PositionMatches(s, terms)) ++count;
      if (++steps % kStepsPerBreath == 0) {
        if (count != shown) ShowCount(progress, shown = count);
        Breathe(s.ui);
      }
    }
    if (count != shown) ShowCount(progress, count);
    if (tableOrder) store.SetIndex(h, SearchKindAt(kind).index);

    // Filling pass: the first matches, at most a page.
    if (count > 0) {
      store.MoveFirst(h);
      int n = 0;
      while (!store.AtEnd(h)) {
        if (PositionMatches(s, terms)) {
          RetrieveWork(s);
          RowFromRecord(s.work, rows, ++n);
          rows.Place(n) = store.GetBookmark(h);
        }
        store.MoveNext(h);
        if (store.AtEnd(h)) {
          store.MoveFirst(h);
          break;
        }
        if (n == kPageRows || n == count) break;
        if (++steps % kStepsPerBreath == 0) Breathe(s.ui);
      }
    }
  }
  if (count > 0) {
    store.MoveFirst(h);
  } else {
    ShowNothingFoundInSearch(s.ui);
    kind = 0;
  }
  return count;
}

}  // namespace tav
