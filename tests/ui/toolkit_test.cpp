#include <gtest/gtest.h>

#include "platform/keys.h"
#include "tests/support/harness.h"
#include "ui/slots.h"
#include "ui/toolkit.h"

namespace tav {
namespace {

using test::Harness;

class Toolkit : public ::testing::Test {
 protected:
  Harness h;
  Ui& ui = h.s.ui;
  void OpenPlain(int handle = 1) {
    OpenWindow(ui, handle,
               {.rows = {5, 10},
                .cols = {10, 40},
                .text = {15, 1},
                .frame = {14, 1},
                .modal = true,
                .border = Border::Double});
  }
  // Waits in a field until the script ends; returns the field's text.
  std::string TypeInto(int field) {
    h.RunUntilScriptEnds([&] {
      for (;;) WaitForEvent(ui, {.field = field});
    });
    return EditFieldText(ui, field);
  }
};

TEST_F(Toolkit, AlertWithoutButtonTextsShowsOkAndEnterChoosesIt) {
  h.plat.Keys("\r");
  EXPECT_EQ(ShowAlert(ui, {.text = "Hello|", .rows = {7, 11}, .cols = {16, 48}, .colors = {0, 3}}), 1);
  h.RunUntilScriptEnds([&] {
    ShowAlert(ui, {.text = "Hello|", .rows = {7, 11}, .cols = {16, 48}, .buttons = {"", "Ignored"}, .colors = {0, 3}});
  });
  // Interior rows 7-11: the button row is 11, the line on row 10.
  EXPECT_NE(h.plat.Row(11).find("< OK >"), std::string::npos);
  EXPECT_EQ(h.plat.Row(11).find("Ignored"), std::string::npos);
  EXPECT_EQ(h.plat.Text(10, 15, 3), "├──");
}

TEST_F(Toolkit, AlertLinesSplitAtBars) {
  h.RunUntilScriptEnds([&] {
    ShowAlert(ui, {.text = "one||three|", .rows = {7, 13}, .cols = {16, 48}, .buttons = {"OK"}, .colors = {0, 3}});
  });
  EXPECT_EQ(h.plat.Text(7, 16, 5), "one  ");
  EXPECT_EQ(h.plat.Text(8, 16, 5), "     ");
  EXPECT_EQ(h.plat.Text(9, 16, 5), "three");
  EXPECT_EQ(h.plat.Text(10, 16, 5), "     ");  // the final "|" adds no line
}

TEST_F(Toolkit, AlertEscReturnsCancelButtonOrZero) {
  struct Case {
    const char *b1, *b2, *b3;
    int expected;
  } cases[] = {{"NO", "YES", "", 0}, {"OK", "Cancel", "", 2}, {"CANCEL", "", "", 1}, {"A", "B", "cancel", 3}};
  for (const Case& c : cases) {
    h.plat.Key(key::kEsc);
    EXPECT_EQ(
        ShowAlert(
            ui,
            {.text = "Question|", .rows = {7, 12}, .cols = {16, 60}, .buttons = {c.b1, c.b2, c.b3}, .colors = {0, 3}}),
        c.expected)
        << c.b1 << c.b2 << c.b3;
  }
}

TEST_F(Toolkit, AlertTabMovesFocusAndOutOfAreaShowsNothing) {
  h.plat.Keys("\t\r");
  EXPECT_EQ(
      ShowAlert(ui, {.text = "Sure?|", .rows = {7, 11}, .cols = {16, 44}, .buttons = {"NO", "YES"}, .colors = {0, 14}}),
      2);
  h.plat.Key(key::kShiftTabKey).Keys(" ");
  EXPECT_EQ(
      ShowAlert(ui, {.text = "Sure?|", .rows = {7, 11}, .cols = {16, 44}, .buttons = {"NO", "YES"}, .colors = {0, 14}}),
      2);
  const std::string before = h.plat.Dump();
  EXPECT_EQ(ShowAlert(ui, {.text = "x", .rows = {1, 11}, .cols = {16, 44}, .buttons = {"OK"}, .colors = {0, 14}}), 0);
  EXPECT_EQ(ShowAlert(ui, {.text = "x", .rows = {7, 11}, .cols = {16, 20}, .buttons = {"OK"}, .colors = {0, 14}}),
            0);  // too narrow for its button
  EXPECT_EQ(h.plat.Dump(), before);
}

TEST_F(Toolkit, TitlesAreCentredOrCut) {
  OpenWindow(ui, 1,
             {.rows = {5, 8}, .cols = {10, 29}, .text = {15, 1}, .frame = {14, 1}, .modal = true, .title = "Title"});
  EXPECT_EQ(h.plat.Text(4, 9, 22), "┌────── Title ───────┐");
  OpenWindow(
      ui, 2,
      {.rows = {12, 14}, .cols = {10, 16}, .text = {15, 1}, .frame = {14, 1}, .modal = true, .title = "Wide Title"});
  EXPECT_EQ(h.plat.Text(11, 9, 9), "┌ Wide T┐");
}

TEST_F(Toolkit, WindowsRestoreTheCellsUnderThemAndTheirShadows) {
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) h.plat.screen.Put(r, c, static_cast<unsigned char>('A' + (r + c) % 26), MakeAttr(r % 16, c % 8));
  const std::string text = h.plat.Dump();
  const auto cells = h.plat.screen.Cells();
  OpenWindow(ui, 3,
             {.rows = {5, 12},
              .cols = {10, 50},
              .text = {15, 1},
              .frame = {14, 1},
              .movable = true,
              .closable = true,
              .resizable = true,
              .modal = true,
              .border = Border::Double,
              .title = "One"});
  EXPECT_EQ(h.plat.Text(4, 9, 2), "=░");
  EXPECT_EQ(h.plat.Text(13, 51, 1), "+");
  // The shadow keeps its characters in dark grey on black.
  EXPECT_EQ(h.plat.screen.At(8, 52).ch, cells[(8 - 1) * 80 + 51].ch);
  EXPECT_EQ(h.plat.Attr(8, 52), MakeAttr(8, 0));
  EXPECT_EQ(h.plat.Attr(14, 53), MakeAttr(8, 0));
  EXPECT_EQ(h.plat.Attr(14, 10), cells[(14 - 1) * 80 + 9].attr);  // left of the bottom shadow
  OpenWindow(ui, 4,
             {.rows = {10, 23}, .cols = {40, 79}, .text = {0, 3}, .frame = {0, 3}, .modal = true, .title = "Two"});
  OpenWindow(ui, 5, {.rows = {20, 23}, .cols = {2, 78}, .text = {0, 3}, .frame = {0, 3}, .modal = true});
  EXPECT_EQ(CurrentWindow(ui), 5);
  CloseWindow(ui, 0);
  EXPECT_EQ(CurrentWindow(ui), 0);
  EXPECT_EQ(h.plat.Dump(), text);
  EXPECT_TRUE(h.plat.screen.Cells() == cells);
}

TEST_F(Toolkit, WindowOutsideTheAllowedAreaDoesNotOpen) {
  OpenWindow(ui, 1, {.rows = {2, 5}, .cols = {10, 20}, .text = {15, 1}, .frame = {14, 1}, .modal = true});
  OpenWindow(ui, 2, {.rows = {5, 8}, .cols = {1, 20}, .text = {15, 1}, .frame = {14, 1}, .modal = true});
  OpenWindow(ui, 3, {.rows = {5, 25}, .cols = {10, 20}, .text = {15, 1}, .frame = {14, 1}, .modal = true});
  EXPECT_EQ(CurrentWindow(ui), 0);
  OpenWindow(ui, 1,
             {.rows = {10, 5}, .cols = {30, 20}, .text = {15, 1}, .frame = {14, 1}, .modal = true});  // corners swapped
  EXPECT_EQ(CurrentWindow(ui), 1);
  EXPECT_EQ(ui.windows[1].row1, 5);
  EXPECT_EQ(ui.windows[1].col2, 30);
}

TEST_F(Toolkit, FieldBeepsOnCharactersItDoesNotAllow) {
  OpenPlain();
  OpenEditField(ui, 1, {.text = "12", .row = 2, .col = 2, .visible = 6, .maxLen = 5, .allowed = "1234567890"});
  h.plat.Keys("a3");
  EXPECT_EQ(TypeInto(1), "123");
  EXPECT_EQ(h.plat.beeps, 1);
  h.plat.Keys("456");  // only 5 fit
  EXPECT_EQ(TypeInto(1), "12345");
  EXPECT_EQ(h.plat.beeps, 2);
}

TEST_F(Toolkit, MaskedFieldsShowTheirHintAndAddLiterals) {
  OpenPlain();
  OpenEditField(ui, 1,
                {.text = "",
                 .row = 2,
                 .col = 2,
                 .visible = 9,
                 .maxLen = 8,
                 .allowed = "1234567890",
                 .mask = "##-##-##@MM-DD-YY"});
  EXPECT_EQ(h.plat.Text(6, 11, 8), "MM-DD-YY");
  EXPECT_EQ(h.plat.Fore(6, 11), 7);
  h.plat.Keys("123495");
  EXPECT_EQ(TypeInto(1), "12-34-95@");
  OpenEditField(
      ui, 2,
      {.text = "", .row = 3, .col = 2, .visible = 6, .maxLen = 5, .allowed = "1234567890", .mask = "##:##@HH:MM"});
  // While typed, the whole date shows in place, without the end mark.
  EXPECT_EQ(h.plat.Text(6, 11, 9), "12-34-95 ");
  EXPECT_EQ(h.plat.cursorCol, 19);
  h.plat.Keys("1234");
  EXPECT_EQ(TypeInto(2), "12:34@");
  EXPECT_EQ(h.plat.Text(7, 11, 6), "12:34 ");
  // Backspace beyond the first position erases a masked field.
  h.plat.Keys("\b");
  EXPECT_EQ(TypeInto(2), "");
  EXPECT_EQ(h.plat.Text(7, 11, 5), "HH:MM");
}

TEST_F(Toolkit, CharacterWithoutACodePageFormIsRefusedLikeADisallowedOne) {
  OpenPlain();
  std::string all;
  for (int c = 32; c <= 255; ++c) all.push_back(static_cast<char>(c));
  OpenEditField(ui, 1, {.text = "", .row = 2, .col = 2, .visible = 10, .maxLen = 9, .allowed = all});
  h.plat.Keys("a").Key(key::kUntypable).Keys("?");
  EXPECT_EQ(TypeInto(1), "a?");
  EXPECT_EQ(h.plat.beeps, 1);
}

// "+" and "-" are typed into a free-text field like any character, within
// its allowed set and maximum; elsewhere they end the wait as events.
TEST_F(Toolkit, FreeTextFieldsTakePlusAndMinus) {
  OpenPlain();
  OpenEditField(ui, 1, {.row = 2, .col = 2, .visible = 8, .maxLen = 7, .allowed = "ADR0123456789+-", .freeText = true});
  h.plat.Keys("R-390A+\r");
  EXPECT_EQ(WaitForEvent(ui, {.field = 1}).code, Event::Enter);
  EXPECT_EQ(EditFieldText(ui, 1), "R-390A+");
  EXPECT_EQ(h.plat.beeps, 0);
  h.plat.Keys("-");  // full
  EXPECT_EQ(TypeInto(1), "R-390A+");
  EXPECT_EQ(h.plat.beeps, 1);
  OpenEditField(ui, 2, {.row = 3, .col = 2, .visible = 8, .maxLen = 7, .allowed = "0123456789", .freeText = true});
  h.plat.Keys("1-2");  // not in the allowed set
  EXPECT_EQ(TypeInto(2), "12");
  EXPECT_EQ(h.plat.beeps, 2);
  OpenEditField(ui, 3, {.row = 4, .col = 2, .visible = 8, .maxLen = 7, .allowed = "ADR0123456789+-"});
  h.plat.Keys("R-");
  EXPECT_EQ(WaitForEvent(ui, {.field = 3}).code, Event::Minus);
  EXPECT_EQ(EditFieldText(ui, 3), "R");
}

TEST_F(Toolkit, FieldEditingKeys) {
  OpenPlain();
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    const char* expected;
  } cases[] = {
      {"insert at cursor", {key::kHomeKey, "x"}, "xabc"},
      {"backspace", {key::kBackspace}, "ab"},
      {"delete at cursor", {key::kLeftKey, key::kDelKey}, "ab"},
      {"ctrl-end cuts", {key::kHomeKey, key::kRightKey, key::kCtrlEndKey}, "a"},
      {"overwrite after insert key", {key::kInsKey, key::kHomeKey, "X", "Y"}, "XYc"},
      {"control characters ignored", {"\x01", "\x02"}, "abc"},
  };
  for (const Case& c : cases) {
    OpenEditField(ui, 1, {.text = "abc", .row = 2, .col = 2, .visible = 10, .maxLen = 9, .allowed = "abcdefxyXY"});
    for (const auto& k : c.keys) h.plat.Key(k);
    EXPECT_EQ(TypeInto(1), c.expected) << c.name;
    if (h.plat.insertLock) h.plat.Key(key::kInsKey), TypeInto(1);  // back to insert
  }
}

TEST_F(Toolkit, LongTextOpensShowingItsStart) {
  OpenPlain();
  OpenEditField(
      ui, 1, {.text = "Radio Station Number Five", .row = 2, .col = 2, .visible = 10, .maxLen = 30, .allowed = "abc"});
  EXPECT_EQ(h.plat.Text(6, 11, 10), "Radio Stat");
  h.RunUntilScriptEnds([&] { WaitForEvent(ui, {.field = 1}); });  // the cursor goes to the end
  EXPECT_EQ(h.plat.Text(6, 11, 10), "mber Five ");
}

TEST_F(Toolkit, FieldScrollsWhenTheCursorPassesItsWidth) {
  OpenPlain();
  OpenEditField(ui, 1, {.text = "", .row = 2, .col = 2, .visible = 5, .maxLen = 20, .allowed = "abcdefghij"});
  h.plat.Keys("abcdefgh");
  EXPECT_EQ(TypeInto(1), "abcdefgh");
  EXPECT_EQ(h.plat.Text(6, 11, 5), "efgh ");
  EXPECT_EQ(h.plat.cursorCol, 15);
}

TEST_F(Toolkit, KeysBecomeEventsWithTheirDetails) {
  OpenPlain();
  OpenButton(ui, 1, CommandButton("OK", 3, 3));
  OpenEditField(ui, 2, {.text = "", .row = 5, .col = 3, .visible = 6, .maxLen = 5, .allowed = "abc"});
  struct Case {
    std::string key;
    int field;
    Event event;
  } cases[] = {
      {"\r", 2, Event::Enter},         {"\t", 2, Event::Tab},       {key::kShiftTabKey, 2, Event::ShiftTab},
      {"\x1b", 2, Event::Esc},         {key::kUpKey, 2, Event::Up}, {key::kDownKey, 0, Event::Down},
      {key::kLeftKey, 0, Event::Left}, {" ", 0, Event::Space},      {key::kPgDnKey, 0, Event::PgDn},
      {key::kHomeKey, 0, Event::Home}, {key::F(1), 2, Event::F1},   {key::F(10), 0, Event::F10},
      {"+", 2, Event::Plus},           {"-", 2, Event::Minus},
  };
  for (const Case& c : cases) {
    h.plat.Key(c.key);
    EXPECT_EQ(WaitForEvent(ui, {.field = c.field}).code, c.event)
        << "event for key " << int(c.key.back()) << " field " << c.field;
  }
  h.plat.Click(7, 13);  // on "< OK >"
  const UiEvent click = WaitForEvent(ui);
  EXPECT_EQ(click.code, Event::Button);
  EXPECT_EQ(click.button, 1);
  EXPECT_EQ(click.mouseRow, 7);
  EXPECT_EQ(click.mouseCol, 13);
  h.plat.Click(9, 14);  // into the edit field
  const UiEvent field = WaitForEvent(ui);
  EXPECT_EQ(field.code, Event::Field);
  EXPECT_EQ(field.field, 2);
  EXPECT_EQ(field.button, 0);
}

TEST_F(Toolkit, ButtonsDrawTheirStates) {
  OpenPlain();
  OpenButton(ui, 1, CommandButton("SAVE", 1, 1, Look::Default));
  OpenButton(ui, 2, CheckBoxSpec("Daylight", 2, 1));
  OpenButton(ui, 3, OptionButton("Summer", 3, 1, Look::On));
  OpenButton(ui, 4, VScrollBar(30, 1, 6, 3));
  EXPECT_EQ(h.plat.Text(5, 10, 8), "< SAVE >");
  EXPECT_EQ(h.plat.Fore(5, 10), 15);  // highlight colour of the default button's marks
  EXPECT_EQ(h.plat.Text(6, 10, 12), "[ ] Daylight");
  ToggleButton(ui, 2);
  EXPECT_EQ(h.plat.Text(6, 10, 12), "[X] Daylight");
  EXPECT_EQ(ButtonState(ui, 2), Look::On);
  EXPECT_EQ(h.plat.Text(7, 10, 10), "(♦) Summer");
  for (int r = 5; r <= 10; ++r) EXPECT_EQ(h.plat.Text(r, 39, 1), std::string(r == 5 ? "↑" : r == 10 ? "↓" : r == 8 ? "█" : "░")) << r;
  SetButtonState(ui, 1, Look::Selected);
  EXPECT_EQ(h.plat.Attr(5, 12), MakeAttr(1, 15 & 7));
  EXPECT_EQ(ButtonState(ui, 49), Look::Closed);
  OpenWindow(ui, 2,
             {.rows = {15, 18}, .cols = {10, 40}, .text = {15, 1}, .frame = {14, 1}, .resizable = true, .modal = true});
  EXPECT_THROW(OpenButton(ui, 5, CommandButton("X", 1, 1)), FatalExit);
}

TEST_F(Toolkit, PrintModes) {
  OpenWindow(ui, 1, {.rows = {5, 7}, .cols = {10, 19}, .text = {15, 1}, .frame = {14, 1}, .modal = true});
  PrintInWindow(ui, PrintMode::Cut, "abcdefghijklmnop");  // cut at the edge
  PrintInWindow(ui, PrintMode::WrapStay, "0123456789ABCDE");  // wraps at any character
  EXPECT_EQ(h.plat.Text(5, 10, 10), "abcdefghij");
  EXPECT_EQ(h.plat.Text(6, 10, 10), "0123456789");
  EXPECT_EQ(h.plat.Text(7, 10, 10), "ABCDE     ");
  ClearWindow(ui);
  PrintInWindow(ui, PrintMode::Words, "the quick brown fox");
  EXPECT_EQ(h.plat.Text(5, 10, 10), "the quick ");
  EXPECT_EQ(h.plat.Text(6, 10, 10), "brown fox ");
  ClearWindow(ui);
  PrintInWindow(ui, PrintMode::Centre, "abcd");  // INT(10/2+.9)=5, 5-2=3
  EXPECT_EQ(h.plat.Text(5, 10, 10), "  abcd    ");
  // The screen column is rounded: 9+5-1.5 = 12.5 -> 12, interior column 3.
  PrintInWindow(ui, PrintMode::Centre, "abc");
  EXPECT_EQ(h.plat.Text(6, 10, 10), "  abc     ");
  PrintInWindow(ui, PrintMode::Cut, "last");  // moving below the last row scrolls
  EXPECT_EQ(h.plat.Text(5, 10, 10), "  abc     ");
  EXPECT_EQ(h.plat.Text(6, 10, 10), "last      ");
  EXPECT_EQ(h.plat.Text(7, 10, 10), "          ");
  PrintInWindow(ui, PrintMode::CutStay, "here");
  EXPECT_EQ(h.plat.Text(7, 10, 10), "here      ");
  // From an odd left column the same text rounds the other way:
  // 10+5-1.5 = 13.5 -> 14, interior column 4.
  OpenWindow(ui, 2, {.rows = {10, 11}, .cols = {11, 20}, .text = {15, 1}, .frame = {14, 1}, .modal = true});
  PrintInWindow(ui, PrintMode::Centre, "abc");
  EXPECT_EQ(h.plat.Text(10, 11, 10), "   abc    ");
}

}  // namespace
}  // namespace tav
