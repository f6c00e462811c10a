#include <gtest/gtest.h>

#include <algorithm>

#include "log/logform.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "tests/log/log_fixture.h"
#include "util/basic.h"
#include "util/listfile.h"

namespace tav {
namespace {

using test::Harness;

// A reception from F2 to the logbook, through the main loop as the user
// drives it, then the same record edited and saved as a new one.
TEST(ReceptionRoad, FromF2ToTheLogbookAndEditedAsNew) {
  Harness h;
  h.WriteProfile();
  Startup(h.s);
  const auto countries = ReadListFile(DataFile(h.s.workDir, "CTRYLST.ARR"));
  const auto canada = std::find(countries.begin(), countries.end(), "Canada") - countries.begin();
  ASSERT_LT(canada, static_cast<long>(countries.size()));

  {
    Harness first;
    first.WriteProfile();
    Startup(first.s);
    first.plat.Key(key::F(2)).Keys("9500\r");
    first.RunUntilScriptEnds([&] { MainLoop(first.s); });
    EXPECT_EQ(first.plat.Text(5, 13, 9), "     9500");  // right-aligned
    EXPECT_EQ(first.plat.Text(8, 13, 5), "31   ");
    EXPECT_EQ(test::FieldWithCursor(first.UiAtEnd()), 2);
  }

  h.plat.Key(key::F(2)).Keys("9500\r\t\t\t\t").Key(key::kDownKey);  // Country's list
  for (long i = 0; i < canada; ++i) h.plat.Key(key::kDownKey);
  h.plat.Keys("\r\t\t\t").Key(key::kDownKey);  // SINPO's dialog: 3 5 4 4 3
  for (const std::string& k : {key::kDownKey, key::kDownKey, std::string(" "), key::kTab, key::kDownKey,
                               key::kDownKey, std::string(" "), key::kTab, key::kUpKey, std::string(" "), key::kTab,
                               std::string(" "), key::kTab, key::kUpKey, std::string(" "), key::kTab, key::kEnter})
    h.plat.Key(k);
  h.plat.Click(test::kSaveButton.row, test::kSaveButton.col);
  h.RunUntilScriptEnds([&] { MainLoop(h.s); });
  EXPECT_NE(h.plat.Dump().find(" LOG has been saved "), std::string::npos) << h.plat.Dump();

  TableStore& store = h.s.logbook.store;
  const int log = h.s.logbook.handle;
  ASSERT_EQ(store.RecordCount(log), 1);
  store.SetIndex(log, "FindFreq");
  Record r;
  store.Retrieve(log, r);
  const Reception saved = Reception::FromRecord(r);
  const Reception expected = [] {
    Reception e;
    const char* texts[] = {"     9500", "23:05", "23:05", "12-21-94", "31   ", "", "Canada", "", "", "", "35443",
                           "", "", "", "", "", "", "N", "N", " "};
    for (int c = 0; c < kLogColumns; ++c)
      e[static_cast<size_t>(c)] =
          PadTo(texts[c], static_cast<size_t>(LogRecordLayout()[static_cast<size_t>(c)].width));
    return e;
  }();
  for (int c = 0; c < kLogColumns; ++c)
    EXPECT_EQ(saved[static_cast<size_t>(c)], expected[static_cast<size_t>(c)])
        << LogRecordLayout()[static_cast<size_t>(c)].name;

  // The browser's part: the record under the cursor into the working record,
  // the form in editing mode on its row; NEW keeps the original.
  h.s.logbook.work = saved;
  const RowId row = store.GetBookmark(log).Row();
  h.plat.Keys("\t\t\t\t").Key(key::kDownKey);  // cursor to Mode, pick "AM"
  h.plat.Keys("\r").Click(test::kSaveButton.row, test::kSaveButton.col).Keys("\t\r");
  LogEntryForm(DeskOf(h.s), row);
  EXPECT_TRUE(h.s.ui.stack.empty());
  ASSERT_EQ(store.RecordCount(log), 2);
  store.SetIndex(log, "FindMode");
  int am = 0, blank = 0;
  while (!store.AtEnd(log)) {
    store.Retrieve(log, r);
    const Reception rec = Reception::FromRecord(r);
    EXPECT_EQ(rec.frequency, "     9500");
    EXPECT_EQ(rec.tag, " ");
    (rec.mode == PadTo("AM", 9) ? am : blank) += 1;
    store.MoveNext(log);
  }
  EXPECT_EQ(am, 1);
  EXPECT_EQ(blank, 1);
}

// Edited from the results browser, the form's dialogs open over the
// browser's window and buttons; after the form the browser is whole again.
TEST(ReceptionRoad, EditedFromTheResultsBrowserWithTheSinpoDialogAndAPickList) {
  struct Run {
    explicit Run(bool leave) {
      h.WriteProfile();
      Startup(h.s);
      h.s.logbook.store.Insert(h.s.logbook.handle, test::SampleRecord().ToRecord());  // 6070 kHz
      h.plat.Key(key::CtrlF(1)).Keys("6070\r");                            // the browser, "View" focused
      h.plat.Key(key::kShiftTabKey).Keys("\r");                             // "Edit"
      h.plat.Keys("\t\t\t\t\t\t\t\t\t").Key(key::kDownKey).Key(key::kEsc);    // SINPO dialog, cancelled
      for (int i = 0; i < 5; ++i) h.plat.Key(key::kShiftTabKey);              // back to Country
      h.plat.Key(key::kDownKey).Key(key::kEsc);                               // its list, cancelled
      if (leave) h.plat.Key(key::kEsc).Keys("\t\r");                        // leave the form: YES
      h.RunUntilScriptEnds([&] { MainLoop(h.s); });
    }
    Harness h;
  };
  {
    Run inForm(false);
    const Ui& ui = inForm.h.UiAtEnd();
    ASSERT_EQ(ui.stack.size(), 2u);
    EXPECT_EQ(test::WindowArea(ui), test::kFormArea);
    EXPECT_EQ(test::WindowArea(ui, 1), test::kBrowserArea);
    EXPECT_EQ(inForm.h.plat.Text(11, 73, 5), "45444");
    EXPECT_EQ(inForm.h.plat.Text(5, 2, 10), "Frequency:");
    EXPECT_EQ(test::FieldWithCursor(ui), 7);
  }
  Run back(true);
  const Ui& ui = back.h.UiAtEnd();
  ASSERT_EQ(ui.stack.size(), 1u);
  EXPECT_EQ(test::WindowArea(ui), test::kBrowserArea);
  EXPECT_NE(back.h.plat.Row(5).find("Found in Search"), std::string::npos) << back.h.plat.Dump();
  EXPECT_NE(back.h.plat.Row(9).find("     6070"), std::string::npos) << back.h.plat.Dump();
  // Its two scroll bars and six buttons.
  for (int b = 1; b <= 8; ++b) EXPECT_NE(ButtonState(ui, b), Look::Closed) << "browser button " << b;
}

}  // namespace
}  // namespace tav
