#include <gtest/gtest.h>

#include "log/sinpo.h"
#include "platform/keys.h"
#include "tests/support/harness.h"
#include "ui/dialog.h"

namespace tav {
namespace {

using test::Harness;

// The dialog over a stand-in for the log entry form: its window with the
// SINPO field at its place.
class Sinpo : public ::testing::Test {
 protected:
  struct Form {
    Form(Ui& ui, const std::string& text, const std::string& digits)
        : d(ui, {.rows = {4, 23}, .cols = {2, 79}, .text = {15, 1}, .frame = {14, 1}, .highlight = 12,
                 .border = Border::Double}),
          field(d.AddField({.text = text, .row = 8, .col = 72, .colors = {15, 1}, .visible = 6, .maxLen = 5,
                            .allowed = digits})) {}
    Dialog<bool> d;
    EditField field;
  };
  // Runs the dialog to its end; the field's text afterwards.
  std::string Finish(const std::string& text) {
    Form form(ui, text, DigitCharacters());
    SinpoDialog(h.s.ui, form.field);
    EXPECT_TRUE(form.d.IsCurrent());
    return form.field.Text();
  }
  // Runs the dialog until the script ends; the digits of the options shown
  // on, column by column.
  std::string Stay(const std::string& text) {
    Form form(ui, text, DigitCharacters());
    h.RunUntilScriptEnds([&] { SinpoDialog(h.s.ui, form.field); });
    EXPECT_NE(h.plat.Row(13).find("SINPO"), std::string::npos);
    std::string on;
    for (int col : kOptionCols)
      for (int row = 17; row <= 21; ++row)
        if (h.plat.Text(row, col, 1) == "♦") on += static_cast<char>('1' + row - 17);
    return on;
  }
  // Where the options' marks are: screen rows 17-21 in these columns.
  static constexpr int kOptionCols[] = {3, 19, 34, 49, 65};
  void Keys(const std::vector<std::string>& keys) {
    for (const auto& k : keys) h.plat.Key(k);
  }
  Harness h;
  Ui& ui = h.s.ui;
};

const std::string kTab = key::kTab, kBack = key::kShiftTabKey, kDown = key::kDownKey, kUp = key::kUpKey,
                  kRight = key::kRightKey, kLeft = key::kLeftKey, kEnter = "\r", kSpace = " ";

TEST_F(Sinpo, OpensWithTheFieldsRatingAndItsLayout) {
  EXPECT_EQ(Stay("35443"), "35443");
  const test::Screen expected = {
      "┌──────────────────────────────────SINPO──────────────────────────────────────┐",
      "│ S-Signal        I-Interfernce  N-Background   P-Propagation   O-Overall     │",
      "│   Strenght                       Noise                                      │",
      "│                                                                             │",
      "│( ) 1-Nil       ( ) 1-Extreme  ( ) 1-Extreme  ( ) 1-Extreme   ( ) 1-Unusable │",
      "│( ) 2-Poor      ( ) 2-Severe   ( ) 2-Severe   ( ) 2-Severe    ( ) 2-Poor     │",
      "│(♦) 3-Fair      ( ) 3-Moderate ( ) 3-Moderate ( ) 3-Moderate  (♦) 3-Fair     │",
      "│( ) 4-Good      ( ) 4-Light    (♦) 4-Light    (♦) 4-Light     ( ) 4-Good     │",
      "│( ) 5-Execllent (♦) 5-Nil      ( ) 5-Nil      ( ) 5-Nil       ( ) 5-Execllent│",
      "├─────────────────────────────────────────────────────────────────────────────┤",
      "│                       < OK >  < CANCEL >  < HELP >                          │",
      "└─────────────────────────────────────────────────────────────────────────────┘",
  };
  EXPECT_TRUE(test::ScreenIs(h.plat, expected, {.row = 13, .width = 79}));
  EXPECT_EQ(h.plat.Attr(14, 3), MakeAttr(14, 3));  // "S" again in yellow
  EXPECT_EQ(h.plat.Attr(14, 4), MakeAttr(1, 3));
  EXPECT_EQ(h.plat.Attr(14, 65), MakeAttr(14, 3));  // "O"
  EXPECT_EQ(h.plat.Attr(13, 1), MakeAttr(0, 3));    // frame
}

TEST_F(Sinpo, FocusWalkAndColumnToggling) {
  struct Case {
    const char* name;
    const char* start;
    std::vector<std::string> keys;
    const char* on;  // digits of the options on while the dialog stays open
  } cases[] = {
      {"focus starts on the marked S option", "35443", {kSpace}, "5443"},
      {"four Tabs from S 3 reach O 3", "35443", {kTab, kTab, kTab, kTab, kSpace}, "3544"},
      {"Right moves like Tab", "35443", {kRight, kSpace}, "33443"},
      {"Down moves within a column", "35443", {kDown, kSpace}, "45443"},
      {"Down from S 5 continues in I 1", "", {kDown, kDown, kDown, kDown, kDown, kSpace}, "1"},
      {"empty field: nothing on, focus on S 1", "", {kSpace}, "1"},
      {"choosing twice empties the column", "", {kSpace, kSpace}, ""},
      {"choosing another value switches the first off", "2", {kDown, kSpace}, "3"},
      {"Enter on an option does nothing", "", {kEnter, kSpace}, "1"},
      {"Shift-Tab back from O 1 to P 1", "", {kTab, kTab, kTab, kTab, kBack, kSpace}, "1"},
      {"Up from S 1 goes to HELP, Up again to CANCEL then OK then O 5", "", {kUp, kUp, kUp, kUp, kSpace}, "5"},
      {"Left from S 1 goes to HELP", "", {kLeft, kSpace, kEnter}, ""},
      {"HELP, then Tab to S 1", "", {kBack, kTab, kSpace}, "1"},
      {"OK with four columns stays", "35443", {kTab, kTab, kTab, kTab, kSpace, kTab, kEnter}, "3544"},
      {"Space on a command button does nothing", "", {kBack, kSpace}, ""},
      {"other characters switch nothing on", "3x9 5", {}, "35"},
  };
  for (const Case& c : cases) {
    Keys(c.keys);
    EXPECT_EQ(Stay(c.start), c.on) << c.name;
  }
}

TEST_F(Sinpo, OkWithFiveColumnsWritesTheRating) {
  struct Case {
    const char* name;
    const char* start;
    std::vector<std::string> keys;
    const char* result;
  } cases[] = {
      {"fifth Tab from S 3 reaches OK", "35443", {kTab, kTab, kTab, kTab, kTab, kEnter}, "35443"},
      {"a new rating by keys", "",
       {kDown, kSpace, kTab, kSpace, kTab, kSpace, kTab, kSpace, kTab, kDown, kSpace, kTab, kEnter}, "22223"},
      {"Down from O 5 reaches OK", "",
       {kSpace, kTab, kSpace, kTab, kSpace, kTab, kSpace, kTab, kDown, kDown, kDown, kDown, kSpace, kDown, kEnter},
       "11115"},
      {"CANCEL keeps the text", "45464", {kSpace, kBack, kBack, kEnter}, "45464"},
      {"Esc keeps the text", "4", {kTab, kSpace, key::kEsc}, "4"},
  };
  for (const Case& c : cases) {
    Keys(c.keys);
    EXPECT_EQ(Finish(c.start), c.result) << c.name;
  }
}

// Editing from the results browser: the browser's window lies under the
// form. The dialog must neither close it nor wipe the form.
TEST_F(Sinpo, OverTheResultsBrowserLeavesItsWindowAndTheFormAlone) {
  Window browser(ui, {.rows = {6, 20}, .cols = {5, 75}, .text = {1, 3}, .frame = {1, 3}, .modal = true,
                      .title = "Found in Search"});
  Form form(ui, "35443", DigitCharacters());
  const auto stack = ui.stack;
  const auto before = h.plat.screen.Cells();
  Keys({kTab, kTab, kTab, kTab, kTab, kEnter});
  SinpoDialog(h.s.ui, form.field);
  EXPECT_EQ(ui.stack, stack);
  EXPECT_EQ(form.field.Text(), "35443");
  for (int r = 1; r <= 24; ++r)
    for (int c = 1; c <= 80; ++c)
      ASSERT_TRUE(h.plat.screen.At(r, c) == before[static_cast<size_t>((r - 1) * 80 + c - 1)]) << r << "," << c;
}

TEST_F(Sinpo, MouseChoosesAndConfirms) {
  // Option rows are screen rows 17-21; columns 3, 19, 34, 49, 65.
  h.plat.Click(18, 4).Click(17, 20).Click(21, 35).Click(19, 50).Click(20, 66);
  h.plat.Click(23, 26);  // OK
  EXPECT_EQ(Finish(""), "21534");
  h.plat.Click(17, 4).Click(23, 34);  // CANCEL
  EXPECT_EQ(Finish("11111"), "11111");
  h.plat.Click(23, 46).Click(18, 4).Click(18, 4).Click(23, 26);  // HELP, then S 2 on and off: OK stays
  EXPECT_EQ(Stay("11111"), "1111");
}

TEST_F(Sinpo, TheFieldComesBackAsAFiveDigitMask) {
  h.plat.Key(key::kEsc);
  Form form(ui, "123", DigitCharacters());
  SinpoDialog(h.s.ui, form.field);
  const FieldRec* f = nullptr;
  for (const FieldRec& x : ui.fields)
    if (x.open && x.row == 8 && x.col == 72) f = &x;
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->mask, "#####");
  EXPECT_EQ(f->maxLen, 5);
  EXPECT_EQ(h.plat.Text(11, 73, 5), "123  ");
  EXPECT_EQ(h.plat.Attr(11, 73), MakeAttr(15, 1));
}

}  // namespace
}  // namespace tav
