#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "log/formpicks.h"
#include "log/logbookwrite.h"
#include "log/logform.h"
#include "log/sinpo.h"
#include "platform/keys.h"
#include "search/recordview.h"
#include "search/resultrows.h"
#include "shell/shell.h"
#include "state/statusline.h"
#include "tests/log/log_fixture.h"
#include "ui/alerts.h"
#include "ui/listbox.h"

namespace tav {
namespace {

using test::Harness;

// What a window beneath a dialog must find again when the dialog is gone:
// its cells (the status line, row 25, keeps the clock running), the window
// stack, and every open button and field with its owner, kind, state and
// text.
std::string Whole(const Harness& h) {
  const Ui& ui = h.s.ui;
  std::string out = "stack";
  for (int w : ui.stack) out += " " + std::to_string(w) + "=" + std::to_string(ui.windows[w].handle);
  for (int b = 1; b <= kMaxButtons; ++b) {
    const ButtonRec& x = ui.buttons[b];
    if (x.open)
      out += "\nbutton " + std::to_string(b) + " " + std::to_string(x.handle) + " in " + std::to_string(x.window) +
             " kind " + std::to_string(x.type) + " state " + std::to_string(x.state) + " " + x.text;
  }
  for (int f = 1; f <= kMaxFields; ++f) {
    const FieldRec& x = ui.fields[f];
    if (x.open)
      out += "\nfield " + std::to_string(f) + " " + std::to_string(x.handle) + " in " + std::to_string(x.window) +
             " [" + x.text + "]";
  }
  for (int r = 1; r <= 24; ++r) out += "\n" + h.plat.Row(r);
  return out;
}

// The forms a dialog can open over: the results browser, the log entry
// form opened from it, and the log entry form alone.
enum class Beneath { Browser, FormOverBrowser, Form };
const char* const kBeneathNames[] = {"the results browser", "the log form over the browser", "the log form"};

void ScriptBeneath(Harness& h, Beneath b) {
  h.WriteProfile();
  Startup(h.s);
  h.s.logbook.store.Insert(h.s.logbook.handle, test::SampleRecord().ToRecord());  // 6070 kHz
  if (b == Beneath::Form) {
    h.plat.Key(key::F(2));
  } else {
    h.plat.Key(key::CtrlF(1)).Keys("6070\r");                                     // the browser, "View" focused
    if (b == Beneath::FormOverBrowser) h.plat.Key(key::kShiftTabKey).Keys("\r");  // "Edit"
  }
}

// A dialog the test opens itself while the forms beneath wait for input.
struct Called {
  const char* name;
  std::vector<Beneath> over;
  std::vector<std::string> keys;  // what the user does in it, closing it
  std::function<void(State&)> open;
};

// The forms beneath as the script leaves them when it runs out; at that
// moment `during` may open a dialog over them.
std::string WholeAtEnd(Beneath b, const std::vector<std::pair<int, int>>& clicks,
                       const std::vector<std::string>& keys, const std::function<void(Harness&)>& during = {}) {
  Harness h;
  ScriptBeneath(h, b);
  for (auto [row, col] : clicks) h.plat.Click(row, col);
  for (const std::string& k : keys) h.plat.Key(k);
  std::string whole;
  h.plat.onScriptEnd = [&] {
    if (during) during(h);
    whole = Whole(h);
  };
  h.RunUntilScriptEnds([&] { MainLoop(h.s); });
  return whole;
}

TEST(Nesting, EveryDialogLeavesTheFormsBeneathItWhole) {
  const std::vector<Beneath> all = {Beneath::Browser, Beneath::FormOverBrowser, Beneath::Form};
  const std::string esc = key::kEsc;
  const Called dialogs[] = {
      {"exit question", all, {esc}, [](State& s) { AskExit(s.ui); }},
      {"list box", all, {key::kDownKey, "\r"}, [](State& s) { PickFromList(s.ui, {"one", "two"}, 2, 0, 5, 14, "List"); }},
      {"log entry form", {Beneath::Browser}, {esc, "\t", "\r"}, [](State& s) { LogEntryForm(DeskOf(s), RowId{}); }},
      {"record view",
       {Beneath::Browser},
       {esc},
       [](State& s) {
         ResultRows rows;
         RowFromRecord(s.logbook.work, rows, 1);
         ViewRecord(DeskOf(s).Writer(), rows, 1);
       }},
  };
  for (const Called& d : dialogs)
    for (Beneath b : d.over) {
      SCOPED_TRACE(std::string(d.name) + " over " + kBeneathNames[static_cast<int>(b)]);
      std::string before;
      const std::string after = WholeAtEnd(b, {}, {}, [&](Harness& h) {
        ASSERT_FALSE(h.s.ui.stack.empty());
        before = Whole(h);
        for (const std::string& k : d.keys) h.plat.Key(k);
        d.open(h.s);
      });
      EXPECT_EQ(after, before);
    }
}

// The log form's own dialogs leave it as a Tab from their field would: the
// cursor in the next field, everything else as it was.
TEST(Nesting, TheLogFormsDialogsLeaveItAsATabWould) {
  const std::string down = key::kDownKey, esc = key::kEsc, end = key::kEndKey, tab = key::kTab;
  struct Case {
    const char* name;
    int field;
    std::vector<std::string> keys;
  } cases[] = {
      {"SINPO dialog", 10, {down, esc}},
      {"mode list", 5, {down, esc}},
      {"country typed in", 6, {down, end, "\r", "\r"}},
  };
  for (const Case& c : cases)
    for (Beneath b : {Beneath::FormOverBrowser, Beneath::Form}) {
      SCOPED_TRACE(std::string(c.name) + " over " + kBeneathNames[static_cast<int>(b)]);
      const std::pair<int, int> at{test::FieldAt(c.field).row, test::FieldAt(c.field).col};
      EXPECT_EQ(WholeAtEnd(b, {at}, c.keys), WholeAtEnd(b, {at}, {tab}));
    }
}

}  // namespace
}  // namespace tav
