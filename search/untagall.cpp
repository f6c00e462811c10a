#include "search/untagall.h"

#include "search/searchkind.h"
#include "search/startsearch.h"
#include "state/state.h"
#include "ui/alerts.h"
#include "ui/dialog.h"
#include "util/basic.h"
#include "util/datetime.h"
#include "util/runerror.h"

namespace tav {
namespace {

constexpr long kStepsPerBreath = 512;

}  // namespace

void UntagAll(Ui& ui, LogbookSession& logbook) {
  if (!AskYesNo(ui, {.style = PrintMode::Centre,
                     .text = "UNTag||Are you Sure you Want to UNTage| all of the records in the DataBase?|",
                     .rows = {7, 13},
                     .cols = {16, 52},
                     .colors = {0, 4}}))
    return;
  TableStore& store = logbook.store;
  const TableCursor pass(store, logbook.handle);
  const int h = pass.Handle();
  store.SetIndex(h, SearchKindAt(kind::kTagged).index);
  store.MoveFirst(h);
  Window progress(ui, {.rows = {10, 11}, .cols = {8, 35}, .text = {15, 10}, .frame = {0, 10}, .highlight = 12,
                       .modal = true, .border = Border::Double});
  progress.Print(1, 2, "UnTaging  0    Records");

  // The store keeps the position where the record stood in the index
  // order, so clearing a tag (which moves the record among the blanks,
  // before the tagged ones) does not make the pass skip or revisit any.
  long count = 0, steps = 0;
  const std::string star = "*";
  // One transaction for the whole pass: tags of thousands of records clear
  // in a moment, and a pass cut short leaves the tags as they were.
  try {
    store.BeginBulk(h);
    for (; !store.AtEnd(h); store.MoveNext(h)) {
      if (FoldedContains(store.RetrieveColumn(h, Col(LogCol::Tag)), star)) {
        logbook.work = RetrieveReception(store, h);
        logbook.work.tag = " ";
        store.Update(h, logbook.work.ToRecord());
        progress.Print(1, 11, NumText(++count));
      }
      if (++steps % kStepsPerBreath == 0) Breathe(ui);
    }
    store.EndBulk(h);
  } catch (const RunError& e) {
    // The pass ends; the program goes on with every tag as it was.
    store.AbortBulk(h);
    progress.Close();
    std::string why = e.detail();
    if (const auto colon = why.rfind(": "); colon != std::string::npos) why = why.substr(colon + 2);
    const std::string text =
        "  UnTag stopped: the logbook refused a|  change (" + why.substr(0, 30) + ").||  Every tag is as it was.|";
    ShowAlert(ui, {.text = text, .rows = {7, 13}, .cols = {14, 56}, .buttons = {"OK"}, .colors = {15, 4}});
    return;
  }
  if (count == 0) {
    progress.Print(2, 2, " Nothing found to UnTag ");
    WaitSeconds(ui, 2);
  }
}

}  // namespace tav
