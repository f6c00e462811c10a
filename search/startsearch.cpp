#include "search/startsearch.h"

#include "search/searchkind.h"
#include "state/state.h"
#include "ui/dialog.h"
#include "util/basic.h"
#include "util/datetime.h"

namespace tav {
namespace {

constexpr int kCounterCol = 16;
// The counter on the progress window. A count too long for the window
// drops its leading blank rather than wrap.
void ShowCount(Window& progress, long count) {
  std::string text = NumText(count);
  const int room = progress.Width() - kCounterCol + 1;
  if (static_cast<int>(text.size()) > room && text[0] == ' ') text.erase(0, 1);
  progress.Print(1, kCounterCol, text);
}

}  // namespace

void ShowNothingFoundInSearch(Ui& ui) {
  ShowAlert(ui, {.text = "          Nothing Found||  Nothing found in your search|",
                 .rows = {7, 12},
                 .cols = {16, 48},
                 .buttons = {"OK"},
                 .colors = {0, 2}});
}

FoundList StartSearch(Ui& ui, LogbookSession& logbook, const FindPace& pace, int h, int& kind, const std::string& key,
                      const std::string& key2, ResultRows& rows) {
  TableStore& store = logbook.store;
  FoundList found;
  if (store.RecordCount(h) > 0) {
    Window progress(ui, {.rows = {10, 11}, .cols = {8, 29}, .text = {20, 10}, .frame = {0, 10}, .highlight = 12,
                           .modal = true, .border = Border::Double});
    progress.Print(1, 2, "Searching...");
    store.SetIndex(h, SearchKindAt(kind).index);
    found.finder = std::make_unique<Finder>(store, h, FindRuleFor(MakeSearchTerms(kind, key, key2)));
    // The first page: the first matches in the order of the index.
    std::optional<Bookmark> at = found.finder->First();
    while (at && found.rows < kPageRows) {
      store.MoveToBookmark(h, *at);
      logbook.work = RetrieveReception(store, h);
      RowFromRecord(logbook.work, rows, ++found.rows);
      rows.Place(found.rows) = *at;
      if (found.rows < kPageRows) at = found.finder->After(*at);
    }
    // A page that ran out of matches holds them all.
    if (!at) found.finder->SetCount(found.rows);
    else found.finder->CountOn(pace.beforeShowing);
    if (found.Counted()) ShowCount(progress, static_cast<long>(found.Count()));
    Breathe(ui);
  }
  if (found.rows > 0) {
    store.MoveFirst(h);
  } else {
    found.finder.reset();
    ShowNothingFoundInSearch(ui);
    kind = 0;
  }
  return found;
}

}  // namespace tav
