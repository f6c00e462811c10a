#include <gtest/gtest.h>

#include <memory>

#include "log/logform.h"
#include "platform/keys.h"
#include "tests/log/log_fixture.h"
#include "util/basic.h"
#include "util/runerror.h"

namespace tav {
namespace {

using test::At;
using test::FieldAt;
using test::kExitButton;
using test::kSaveButton;
using test::SampleRecord;
using test::StartedProgram;

class LogForm : public ::testing::Test {
 protected:
  StartedProgram p;
  HeadlessPlatform& plat = p.plat;
};

TEST_F(LogForm, NewEntryOpensBlankWithTheCurrentUtcTimeAndDate) {
  p.RunNewEntry();
  const test::Screen expected = {
      "╔══════════════════════════════════ Tavorin ═══════════════════════════════════╗",
      "║          ┌─────────┐Khz         ┌─────┐UTC          ┌─────┐      ┌────────┐  ║",
      "║Frequency:│         │  StartTime:│23:05│     EndTime:│23:05│ Date:│12-21-94│  ║",
      "║          └─────────┘            └─────┘             └─────┘      └────────┘  ║",
      "║          ┌─────┐M     ┌─────────┐         ┌──────────────┐      ┌────────┐   ║",
      "║     Band:│ 0   │ Mode:↓         ↓ Country:↓              ↓ Call:│        │   ║",
      "║          └─────┘      └─────────┘         └──────────────┘      └────────┘   ║",
      "║          ┌────────────────────────┐          ┌───────────────┐       ┌─────┐ ║",
      "║StationID:│                        │ Language:↓               ↓ SINPO:↓     ↓ ║",
      "║          └────────────────────────┘          └───────────────┘       └─────┘ ║",
      "║          ┌─────────────────────────────────┐                                 ║",
      "║Comments: │                                 │ Report ┌─┐     QSL ┌─┐          ║",
      "║          │                                 │   Sent:│N│    Recv:│N│          ║",
      "║          │                                 │        └─┘         └─┘          ║",
      "║          │                                 │                                 ║",
      "║          │                                 │                                 ║",
      "║          │                                 │    ███ ███ █ █ ███ ██  █ █  █   ║",
      "║          └─────────────────────────────────┘     █  █ █ █ █ █ █ █ █ █ ██ █   ║",
      "║                                                  █  ███ █ █ █ █ ██  █ █ ██   ║",
      "╠══════════════════════════════════════════════════█══█═█═█═█═█═█═█═█═█═█══█═══╣",
      "║             < SAVE >  < EXIT >  < HELP >         █  █ █  █  ███ █ █ █ █  █   ║",
      "╚══════════════════════════════════════════════════════════════════════════════╝",
  };
  EXPECT_TRUE(test::ScreenIs(plat, expected, {.row = 3}));
  EXPECT_EQ(p.Cursor(), 1);
  EXPECT_EQ(p.Field(19), " 0   ");
  EXPECT_EQ(p.Field(17), "N");
  EXPECT_EQ(p.Field(18), "N");

  struct Colour {
    int row, col;
    Attr attr;
    const char* what;
  } colours[] = {
      {3, 1, MakeAttr(14, 1), "frame"},         {3, 37, MakeAttr(15, 1), "title"},
      {5, 2, MakeAttr(15, 1), "label"},         {4, 12, MakeAttr(14, 1), "field box"},
      {5, 36, MakeAttr(15, 1), "field"},        {8, 25, MakeAttr(4, 1), "pick mark"},
      {11, 78, MakeAttr(4, 1), "SINPO mark"},   {19, 51, 26, "logo green"},
      {19, 55, 22, "logo brown"},               {22, 1, MakeAttr(14, 1), "separator"},
  };
  for (const Colour& c : colours) EXPECT_EQ(plat.Attr(c.row, c.col), c.attr) << c.what;
}

// One field's behaviour from a fresh form: the message the keys bring up
// (with the script ending while it is shown), and where the cursor and the
// band stand once it is closed.
TEST_F(LogForm, FrequencyEnterTabAndShiftTab) {
  struct Case {
    const char* keys;
    const char* message;  // "" for none
    int cursor;
    const char* band;
    const char* shown;  // the frequency field on screen
  } cases[] = {
      {"9500\r", "", 2, "31   ", "     9500"},
      {"7000\t", "", 2, "43   ", "7000     "},
      {"9.5\r", "You can not leave this field blank", 2, " 0   ", "9.5      "},
      {"30000\r", "You can not leave this field blank", 2, " 0   ", "30000    "},
      {"9.5\t", "", 2, "30000", "9.5      "},
      {"\t", "You can not leave this field blank", 1, " 0   ", "         "},
      {"9\t", "Make sure your entering a correct value", 1, " 0   ", "9        "},
      {"30000.5\t", "Make sure your entering a correct value", 1, " 0   ", "30000.5  "},
      {"95+0-0\r", "", 2, "31   ", "     9500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    {
      StartedProgram shown;
      shown.plat.Keys(c.keys);
      shown.RunNewEntry();
      if (*c.message) EXPECT_TRUE(shown.ScreenShows(c.message)) << shown.plat.Dump();
      else EXPECT_TRUE(shown.FormOnTop());
    }
    StartedProgram after;
    after.plat.Keys(c.keys);
    if (*c.message) after.plat.Keys("\r");
    after.RunNewEntry();
    EXPECT_TRUE(after.FormOnTop());
    EXPECT_EQ(after.Cursor(), c.cursor);
    EXPECT_EQ(after.Field(19), c.band);
    EXPECT_EQ(after.plat.Text(5, 13, 9), c.shown);
  }
}

// Once entered the frequency stands right-aligned in all nine places;
// back in the field the blanks go, so a five-digit value fits again.
TEST_F(LogForm, FrequencyLosesItsBlanksWhenTheCursorComesBack) {
  plat.Keys("9500\r");
  plat.Key(key::kShiftTabKey);
  p.RunNewEntry();
  EXPECT_EQ(p.Cursor(), 1);
  EXPECT_EQ(p.Field(1), "9500");
  EXPECT_EQ(plat.Text(5, 13, 9), "9500     ");

  StartedProgram again;
  again.plat.Keys("9500\r");
  again.plat.Key(key::kShiftTabKey).Keys("\b\b\b\b15400\r");
  again.RunNewEntry();
  EXPECT_EQ(again.plat.beeps, 0);
  EXPECT_EQ(again.Field(1), "    15400");
  EXPECT_EQ(again.Field(19), "19   ");

  // A click into the field does the same.
  StartedProgram clicked;
  clicked.plat.Keys("9500\r");
  clicked.ClickField(1);
  clicked.plat.Keys("\b\b\b\b15400");
  clicked.RunNewEntry();
  EXPECT_EQ(clicked.Field(1), "15400");
  EXPECT_EQ(clicked.plat.beeps, 0);
}

TEST_F(LogForm, ShiftTabFromAnEmptyFrequencyGoesToHelp) {
  plat.Key(key::kShiftTabKey);
  p.RunNewEntry();
  EXPECT_EQ(p.Cursor(), 0);
  EXPECT_EQ(plat.Fore(23, 35), 12);  // HELP drawn as default
  EXPECT_EQ(plat.Fore(23, 15), 15);
}

TEST_F(LogForm, AFailingCheckKeepsTheCursorInBothDirections) {
  // StartTime 24:00 after a valid frequency: Tab and Shift-Tab both stay.
  plat.Keys("9500\r").Key(key::kLeftKey).Keys("2400\t\r").Key(key::kShiftTabKey).Keys("\r");
  p.RunNewEntry();
  EXPECT_EQ(p.Cursor(), 2);
  EXPECT_EQ(p.Field(2), "24:00");
  EXPECT_EQ(plat.beeps, 2);  // ShowInvalidValue beeps each time
}

// The masks append their end mark ("12:34@") to the text; once the cursor
// has left, the field holds and shows what is stored.
TEST_F(LogForm, TimesAndDateShowWithoutTheMasksEndMarkOnceLeft) {
  struct Case {
    const char* name;
    const char* before;  // keys from Frequency to the field
    const char* typed;   // after Left has cleared it
    int field;
    const char* text;
    At at;
    const char* shown;
  } cases[] = {
      {"StartTime left with Tab", "9500\r", "1234\t", 2, "12:34", {5, 36}, "12:34│"},
      {"EndTime left with Enter", "9500\r\t", "0130\r", 3, "01:30", {5, 56}, "01:30│"},
      {"Date left with Shift-Tab", "9500\r\t\t", "123194", 4, "12-31-94", {5, 69}, "12-31-94│"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartedProgram run;
    run.plat.Keys(c.before).Key(key::kLeftKey).Keys(c.typed);
    if (c.field == 4) run.plat.Key(key::kShiftTabKey);
    run.RunNewEntry();
    EXPECT_NE(run.Cursor(), c.field);
    EXPECT_EQ(run.Field(c.field), c.text);
    EXPECT_EQ(run.plat.Text(c.at.row, c.at.col, 9).substr(0, std::string(c.shown).size()), c.shown);
  }
}

TEST_F(LogForm, ClosingDrawsTheStatusLineAgain) {
  p.InsertAndSelect(SampleRecord());
  PutText(p.s.ui, 25, 1, std::string(80, ' '), MakeAttr(0, 7));  // as a caller may leave it
  plat.Key(key::kEsc).Keys("\t\r");                              // Esc, YES
  ASSERT_TRUE(p.RunEditing());
  EXPECT_NE(plat.Row(25).find("Local-18:05"), std::string::npos) << plat.Row(25);
}

TEST_F(LogForm, TabWalksTheFieldsToSaveAndRoundToFrequency) {
  plat.Keys("9500\r");
  for (int i = 0; i < 17; ++i) plat.Keys("\t");  // fields 3-18, then SAVE
  plat.Keys("\t\t\t");                           // EXIT, HELP, Frequency
  p.RunNewEntry();
  EXPECT_EQ(p.Cursor(), 1);
  EXPECT_EQ(plat.Fore(23, 15), 15);  // no button marked
  EXPECT_EQ(plat.Fore(23, 35), 15);
}

TEST_F(LogForm, EnterOnCallAndReportFields) {
  plat.Keys("9500\r\t\t\t\t\t\r");  // Enter in Call (field 7)
  p.ClickField(17);
  plat.Keys("\by\r\by\t");
  p.RunNewEntry();
  EXPECT_EQ(p.Field(7), "None");
  EXPECT_EQ(p.Field(17), "Y");
  EXPECT_EQ(p.Field(18), "y");
  EXPECT_EQ(plat.Text(15, 56, 2), "Y│");  // the box edge is painted again
  EXPECT_EQ(plat.Fore(23, 15), 12);       // Tab from Recv marks SAVE
}

TEST_F(LogForm, SaveInsertsTheRecord) {
  plat.Keys("9500\r\t\t\t\t\tCBC\t\t\t45444");
  p.ClickField(17);
  plat.Keys("\by\r\by\t");  // Sent "Y", Recv "y" left with Tab
  p.ClickField(19);
  plat.Keys("\b\b\b\b\b77");  // a typed band is not stored
  plat.Click(kSaveButton.row, kSaveButton.col);
  p.RunNewEntry();
  EXPECT_TRUE(p.ScreenShows(" LOG has been saved ")) << plat.Dump();
  EXPECT_EQ(plat.Attr(18, 15), MakeAttr(15, 4));
  const auto records = p.Records();
  ASSERT_EQ(records.size(), 1u);
  const Reception& r = records[0];
  EXPECT_EQ(r.frequency, "     9500");
  EXPECT_EQ(r.startTime, "23:05");
  EXPECT_EQ(r.date, "12-21-94");
  EXPECT_EQ(r.band, "31   ");
  EXPECT_EQ(r.call, "CBC            ");
  EXPECT_EQ(r.sinpo, "45444");
  EXPECT_EQ(r.reportSent, "Y");
  EXPECT_EQ(r.reportRecv, "y");
  EXPECT_EQ(r.tag, " ");
}

TEST_F(LogForm, AfterASaveTheFormIsBlankAgain) {
  plat.Keys("9500\r\t\t\t\t\tCBC\t\t\t45444\t");
  plat.Click(kSaveButton.row, kSaveButton.col).Keys("\r");
  p.RunNewEntry();
  EXPECT_EQ(p.Records().size(), 1u);
  EXPECT_EQ(p.Cursor(), 1);
  for (int f : {1, 5, 6, 7, 8, 9, 10, 11}) EXPECT_EQ(p.Field(f), "") << "field " << f;
  EXPECT_EQ(p.Field(2), "23:05");
  EXPECT_EQ(p.Field(4), "12-21-94");
  EXPECT_EQ(p.Field(17), "N");
  EXPECT_EQ(p.Field(19), " 0   ");
}

TEST_F(LogForm, SaveCheckFailureShowsTheErrorAndSavesNothing) {
  {
    StartedProgram shown;
    shown.plat.Keys("9500\r");  // SINPO left empty
    shown.plat.Click(kSaveButton.row, kSaveButton.col);
    shown.RunNewEntry();
    EXPECT_TRUE(shown.ScreenShows("Your trying to Save this log but your")) << shown.plat.Dump();
    EXPECT_EQ(shown.plat.beeps, 1);
  }
  plat.Keys("9500\r").Click(kSaveButton.row, kSaveButton.col);
  plat.Keys("\r\t");  // OK, then Tab from SAVE (the focus) to EXIT
  p.RunNewEntry();
  EXPECT_EQ(p.Records().size(), 0u);
  EXPECT_EQ(p.Cursor(), 0);
  EXPECT_EQ(plat.Fore(23, 25), 12);  // EXIT marked
}

TEST_F(LogForm, FrequencyChangedByMouseStillGetsItsBand) {
  plat.Keys("9500\r");
  p.ClickField(1);
  plat.Keys("\b\b\b\b\b\b\b\b\b6070");
  p.ClickField(10);
  plat.Keys("45444");
  plat.Click(kSaveButton.row, kSaveButton.col).Keys("\r");
  p.RunNewEntry();
  const auto records = p.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].frequency, "     6070");
  EXPECT_EQ(records[0].band, "49   ");
}

TEST_F(LogForm, EscAndExitCloseOnlyWhenConfirmed) {
  struct Case {
    std::vector<std::string> keys;
    bool closed;
  } cases[] = {
      {{key::kEsc, "\r"}, false},                             // NO
      {{key::kEsc, "\t", "\r"}, true},                        // YES
      {{key::kShiftTabKey, key::kShiftTabKey, "\r", "\r"}, false},  // EXIT, NO
      {{key::kShiftTabKey, key::kShiftTabKey, "\r", "\t", "\r"}, true},
  };
  for (const Case& c : cases) {
    StartedProgram run;
    run.plat.Keys("9500");
    for (const auto& k : c.keys) run.plat.Key(k);
    bool returned = true;
    try {
      RunCommand(run.s, "NewLogEntry");
    } catch (const ScriptExhausted&) {
      returned = false;
    }
    EXPECT_EQ(returned, c.closed);
    EXPECT_EQ(run.Records().size(), 0u);
    if (c.closed) {
      EXPECT_TRUE(run.NothingOpen());
    }
  }
  // EXIT clicked and answered NO: the cursor is back where it was.
  plat.Keys("95").Click(kExitButton.row, kExitButton.col).Keys("\r00");
  p.RunNewEntry();
  EXPECT_EQ(p.Cursor(), 1);
  EXPECT_EQ(p.Field(1), "9500");
}

TEST_F(LogForm, EditingUpdateNewAndCancel) {
  const Reception sample = SampleRecord();
  struct Case {
    const char* name;
    const char* choice;  // keys in the UPDATE / NEW / CANCEL box
    size_t records;
    bool returned;
  } cases[] = {
      {"UPDATE", "\r", 1, true},
      {"NEW", "\t\r", 2, true},
      {"CANCEL", "\t\t\r", 1, false},
      {"Esc", "\x1b", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartedProgram run;
    run.InsertAndSelect(sample);
    run.plat.Keys("\b\b\b\b\b\b\b\b\b5975\r");  // new frequency, band 49
    run.plat.Click(kSaveButton.row, kSaveButton.col).Keys(c.choice);
    EXPECT_EQ(run.RunEditing(), c.returned);
    const auto records = run.Records();
    ASSERT_EQ(records.size(), c.records);
    if (!c.returned) {
      // The form again, with the edited values and the report flags kept
      // (the frequency without its blanks, as the cursor is in it).
      EXPECT_EQ(run.Field(1), "5975");
      EXPECT_EQ(run.Field(18), "Y");
      EXPECT_EQ(records[0], sample);
      continue;
    }
    const Reception& edited = records.front();  // FindFreq: "     5975" before "     6070"
    EXPECT_EQ(edited.frequency, "     5975");
    EXPECT_EQ(edited.band, "49   ");
    EXPECT_EQ(edited.comment1, sample.comment1);  // 50 characters, untouched
    EXPECT_EQ(edited.reportRecv, "Y");
    EXPECT_EQ(edited.tag, c.records == 2 ? " " : sample.tag);
    if (c.records == 2) {
      EXPECT_EQ(records.back(), sample);
    }
  }
}

// An edit saves the row it was opened on, wherever the logbook's cursors
// stand when SAVE comes (another list walked on, the shared handle moved).
TEST(LogFormEditing, UpdateChangesTheRowOpenedNotTheOneUnderACursor) {
  StartedProgram run;
  Reception other = SampleRecord();
  other.frequency = "    15400";
  other.call = PadTo("OTHER", 15);
  const RowId otherRow = run.s.logbook.Book().Insert(other);
  run.InsertAndSelect(SampleRecord());
  TableStore& store = run.s.logbook.store;
  const TableCursor list(store, run.s.logbook.handle);
  for (const int h : {run.s.logbook.handle, list.Handle()}) {
    store.SetIndex(h, "FindFreq");
    store.MoveLast(h);
    ASSERT_EQ(store.GetBookmark(h).Row(), otherRow);
  }
  run.plat.Keys("\b\b\b\b\b\b\b\b\b5975\r");
  run.plat.Click(kSaveButton.row, kSaveButton.col).Keys("\r");  // UPDATE
  ASSERT_TRUE(run.RunEditing());
  EXPECT_EQ(run.s.logbook.Book().Read(run.edited).frequency, "     5975");
  EXPECT_EQ(run.s.logbook.Book().Read(otherRow), other);
  EXPECT_EQ(store.RecordCount(run.s.logbook.handle), 2);
}

TEST_F(LogForm, EditingOpensLongCommentsInFull) {
  p.InsertAndSelect(SampleRecord());
  p.RunEditing();
  EXPECT_EQ(p.Field(11), std::string(25, 'a') + std::string(25, 'z'));
  EXPECT_EQ(p.Field(1), "6070");  // the cursor is in it: no blanks before it
  EXPECT_EQ(p.Field(19), "49   ");
  EXPECT_EQ(p.Field(18), "Y");  // the record's flags, not "N"
}

}  // namespace
}  // namespace tav
