// The four propagation dialogs driven through their real windows: the
// checks, the remembered values and what each hands to its picture.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/keys.h"
#include "propagation/propdialogs.h"
#include "tests/propagation/picture_fixture.h"
#include "tests/support/tempdir.h"
#include "util/basic.h"

namespace tav {
namespace {

using test::Picture;
using test::PictureHarness;
using test::ShowsText;

bool Shows(const PictureHarness& h, const std::string& text) { return h.plat.Dump().find(text) != std::string::npos; }

void WriteFile(const PictureHarness& h, const std::string& name, const std::string& text) {
  std::ofstream(h.dir.path() / name, std::ios::binary) << text;
}

// MUF Map window: interior rows 10-19, columns 6-56; (row, col) inside it.
constexpr int MapRow(int r) { return 9 + r; }
constexpr int MapCol(int c) { return 5 + c; }

TEST(MufMapDialog, FieldChecksOnEnterAndOnF1) {
  struct Case {
    const char* what;
    int row, col;        // the field, window-relative
    const char* clear;   // keys that empty it
    const char* typed;
    bool f1;
    const char* alert;   // part of the alert shown, "" for none
  };
  const Case cases[] = {
      {"month 13 on Enter", 4, 26, "L", "13011994", false, "Double check your Date"},
      {"24:00 on Enter", 7, 9, "L", "2400", false, "Double check your Time"},
      {"24:00 on F1", 7, 9, "L", "2400", true, "Invalid"},
      {"00:15 on Enter", 7, 9, "L", "0015", false, ""},
      {"00:15 on F1", 7, 9, "L", "0015", true, ""},
      {"resolution 0 on Enter", 7, 33, "W", "0", false, "Resolution range should be"},
      {"resolution 0 on F1", 7, 33, "W", "0", true, "Invalid"},
      {"resolution 60 on Enter", 7, 33, "W", "60", false, "Resolution range should be"},
      {"resolution 60 on F1", 7, 33, "W", "60", true, ""},
      {"resolution 50 on Enter", 7, 33, "W", "50", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PictureHarness h;
    h.plat.Click(MapRow(c.row), MapCol(c.col));
    if (c.clear[0] == 'L') {
      h.plat.Key(key::kLeftKey);  // empties a masked field
    } else {
      h.plat.Key(key::kHomeKey).Key(key::kCtrlEndKey);
    }
    h.plat.Keys(c.typed);
    h.plat.Key(c.f1 ? key::F(1) : key::kEnter);
    h.RunUntilScriptEnds([&] { MufMapDialog(PropagationDeskOf(h.s)); });
    if (*c.alert) {
      EXPECT_TRUE(Shows(h, c.alert)) << h.plat.Dump();
    } else {
      EXPECT_FALSE(Shows(h, "Warning")) << h.plat.Dump();
      EXPECT_FALSE(Shows(h, "Invalid")) << h.plat.Dump();
    }
  }
}

TEST(MouseMufMapDialog, MonthThirteenRefusedOnF1Too) {
  PictureHarness h;
  h.plat.Click(MapRow(4), MapCol(26)).Key(key::kLeftKey).Keys("13011994").Key(key::F(1));
  h.RunUntilScriptEnds([&] { MouseMufMapDialog(PropagationDeskOf(h.s)); });
  EXPECT_TRUE(Shows(h, "Invalid")) << h.plat.Dump();
  PictureHarness ok;  // month and day 00 pass
  ok.plat.Click(MapRow(4), MapCol(26)).Key(key::kLeftKey).Keys("00001994").Key(key::F(1));
  ok.RunUntilScriptEnds([&] { MouseMufMapDialog(PropagationDeskOf(ok.s)); });
  EXPECT_FALSE(Shows(ok, "Invalid")) << ok.plat.Dump();
}

TEST(PropagationDialogs, PredictedSunspotsForThisMonth) {
  PictureHarness h;  // 21 December 1994
  WriteFile(h, "PRESPNUM.DAT", "1994,11,35.1\n1994,12,32.5\n");
  h.RunUntilScriptEnds([&] { MufMapDialog(PropagationDeskOf(h.s)); });
  EXPECT_EQ(h.plat.Text(MapRow(4), MapCol(13), 4), "32.5");
  EXPECT_EQ(h.s.remembered.propagation.sunspots, "32.5");

  PictureHarness sept({1995, 9, 15, 12, 0, 0, 0});
  WriteFile(sept, "PRESPNUM.DAT", "1995,9,40\n");  // "9" is never "09"
  sept.RunUntilScriptEnds([&] { MufMapDialog(PropagationDeskOf(sept.s)); });
  EXPECT_EQ(sept.plat.Text(MapRow(4), MapCol(13), 4), "    ");
}

// A list of targets that falls short is named with what is wrong; the
// dialog goes on without a target.
TEST(PropagationDialogs, ADirectionListThatFallsShortIsNamedAndTheDialogGoesOn) {
  const struct {
    const char* content;
    const char* says;
  } cases[] = {{"", "it is empty."}, {"3\n\"Tokyo, Japan\",35.69,-139.69\n", "it ends before its entries do."}};
  for (const auto& c : cases) {
    PictureHarness g;
    WriteFile(g, "PRESPNUM.DAT", "1994,12,32.5\n");
    WriteFile(g, "DirecLst.ARR", c.content);
    g.plat.Key(key::kDownKey);
    g.RunUntilScriptEnds([&] { MufGraphDialog(PropagationDeskOf(g.s)); });
    EXPECT_TRUE(Shows(g, "DirecLst.ARR cannot be used:")) << g.plat.Dump();
    EXPECT_TRUE(Shows(g, c.says)) << g.plat.Dump();
    PictureHarness back;
    WriteFile(back, "PRESPNUM.DAT", "1994,12,32.5\n");
    WriteFile(back, "DirecLst.ARR", c.content);
    back.plat.Key(key::kDownKey).Keys("\r").Key(key::kEsc);  // OK, then leave the dialog
    EXPECT_NO_THROW(MufGraphDialog(PropagationDeskOf(back.s)));
    EXPECT_TRUE(back.s.ui.stack.empty());
  }
}

TEST(PropagationDialogs, MissingDataFilesAreNamedAndTheMenuComesBack) {
  test::TempDir empty;
  test::EnvGuard data("TAVORIN_DATA_DIR", empty.path().string());
  PictureHarness h;
  h.RunUntilScriptEnds([&] { MufGraphDialog(PropagationDeskOf(h.s)); });
  EXPECT_TRUE(Shows(h, "PRESPNUM.DAT")) << h.plat.Dump();
  EXPECT_FALSE(Shows(h, "MUF Graph"));
  PictureHarness ends;
  ends.plat.Keys("\r");
  MufGraphDialog(PropagationDeskOf(ends.s));  // the alert closes and the command ends
  EXPECT_TRUE(ends.s.ui.stack.empty());

  // The MUF Graph dialog opens in the Direction field; Down asks for the
  // list of targets, which is missing too.
  PictureHarness g;
  WriteFile(g, "PRESPNUM.DAT", "1994,12,32.5\n");
  g.plat.Key(key::kDownKey);
  g.RunUntilScriptEnds([&] { MufGraphDialog(PropagationDeskOf(g.s)); });
  EXPECT_TRUE(Shows(g, "DirecLst.ARR")) << g.plat.Dump();
  PictureHarness back;
  WriteFile(back, "PRESPNUM.DAT", "1994,12,32.5\n");
  back.plat.Key(key::kDownKey).Keys("\r");
  MufGraphDialog(PropagationDeskOf(back.s));
  EXPECT_TRUE(back.s.ui.stack.empty());
}

TEST(PropagationDialogs, NoGraphicsAdapterOrNoMouse) {
  PictureHarness h;
  h.s.displayAdapter = 2;
  h.RunUntilScriptEnds([&] { SunTerminatorDialog(PropagationDeskOf(h.s)); });
  EXPECT_TRUE(Shows(h, "TO SUPPORT EITHER VGA OR EGA GRAPHICS")) << h.plat.Dump();
  EXPECT_EQ(h.plat.beeps, 1);

  PictureHarness m;
  m.plat.hasMouse = false;
  m.RunUntilScriptEnds([&] { MouseMufMapDialog(PropagationDeskOf(m.s)); });
  EXPECT_TRUE(Shows(m, "A MOUSE TO USE THIS OPTION.")) << m.plat.Dump();
  PictureHarness n;  // the other dialogs need no mouse
  n.plat.hasMouse = false;
  n.RunUntilScriptEnds([&] { MufMapDialog(PropagationDeskOf(n.s)); });
  EXPECT_TRUE(Shows(n, "MUF Map"));
}

TEST(MufGraphDialog, FluxGivesSunspotsAndIsOfferedAgain) {
  PictureHarness h;
  // Direction field first: Down, the first target; then SolorFlux on,
  // 150 into field 1, OK.
  h.plat.Key(key::kDownKey).Keys("\r");
  h.plat.Key(key::kShiftTabKey).Key(key::kShiftTabKey).Key(key::kShiftTabKey).Key(key::kShiftTabKey).Keys(" ");
  h.plat.Key(key::kTab).Key(key::kHomeKey).Key(key::kCtrlEndKey).Keys("150");
  h.plat.Key(key::kTab).Key(key::kTab).Key(key::kTab).Keys("\r");
  h.plat.Advance(1).Keys("x");  // leaves the graph
  MufGraphDialog(PropagationDeskOf(h.s));
  const Picture p = h.Read("mufgraph-1");
  EXPECT_TRUE(ShowsText(p, " 105", 560, 110, 2, false));
  EXPECT_EQ(h.s.remembered.propagation.sunspots, "150");
  // The next dialog offers 150 again, with SunSpots on.
  h.RunUntilScriptEnds([&] { MufGraphDialog(PropagationDeskOf(h.s)); });
  EXPECT_EQ(h.plat.Text(13, 18, 4), "150 ");
  EXPECT_EQ(h.plat.Text(13, 7, 10), " SunSpots:");
  EXPECT_EQ(h.plat.Text(11, 8, 12), "[X] SunSpots");
}

TEST(SunTerminatorDialog, UpdateIntervalIsRememberedAndOfferedAgain) {
  PictureHarness h;
  // Window columns 6-47: the Update field at (3, 33) is screen row 12,
  // column 38. Enter moves on to Video, then to OK, then accepts.
  h.plat.Click(12, 38).Key(key::kHomeKey).Key(key::kCtrlEndKey).Keys("2\r\r\r");
  h.plat.Advance(121000).Keys("x");
  SunTerminatorDialog(PropagationDeskOf(h.s));
  EXPECT_EQ(h.s.graphics.mode, GraphicsMode::Text);
  EXPECT_TRUE(std::filesystem::exists(h.dir.path() / "greyline-2.png"));
  EXPECT_FALSE(std::filesystem::exists(h.dir.path() / "greyline-3.png"));
  EXPECT_EQ(h.s.remembered.propagation.update, "2");
  // Offered again next time.
  h.RunUntilScriptEnds([&] { SunTerminatorDialog(PropagationDeskOf(h.s)); });
  EXPECT_EQ(h.plat.Text(12, 38, 3), "2  ");
  EXPECT_EQ(h.plat.Text(12, 20, 3), "6  ");
}

// OK is reached by Enter, by Tab or by a click: each way checks every
// field, and nothing refused reaches a picture, a file or the profile.
TEST(PropagationDialogs, EveryWayOutThroughOkChecksEveryField) {
  struct Case {
    const char* what;
    void (*dialog)(const PropagationDesk&);
    int row, col;  // the field on the screen
    const char* typed;
    int tabs;  // Tabs to OK, then Enter; 0: a click on OK
    const char* alert;
  } const cases[] = {
      {"mouse map video GAV", MouseMufMapDialog, 16, 34, "GAV", 1, "VGA or EGA for your video"},
      {"mouse map video GAV, click", MouseMufMapDialog, 16, 34, "GAV", 0, "VGA or EGA for your video"},
      {"map video GAV", MufMapDialog, 16, 51, "GAV", 0, "VGA or EGA for your video"},
      {"map resolution 0", MufMapDialog, 16, 38, "0", 2, "Resolution range should be"},
      {"map time 24:00", MufMapDialog, 16, 14, "2400", 0, "Double check your Time"},
      {"map month 13", MufMapDialog, 13, 31, "13011994", 0, "Double check your Date"},
      {"grey line update .", SunTerminatorDialog, 12, 38, ".", 0, "Update should be a whole"},
      {"grey line update 0", SunTerminatorDialog, 12, 38, "0", 2, "Update should be a whole"},
      {"grey line update 0.1", SunTerminatorDialog, 12, 38, "0.1", 0, "Update should be a whole"},
      {"grey line video GAV", SunTerminatorDialog, 15, 15, "GAV", 1, "VGA or EGA for your video"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PictureHarness h;
    WriteFile(h, "PRESPNUM.DAT", "1994,12,120\n");
    const std::string video = h.s.profile.video;
    h.plat.Click(c.row, c.col);
    if (std::string(c.typed).size() >= 4) {  // the date and time fields have masks
      h.plat.Key(key::kLeftKey);  // empties a masked field
    } else {
      h.plat.Key(key::kHomeKey).Key(key::kCtrlEndKey);
    }
    h.plat.Keys(c.typed);
    if (c.tabs == 0) {
      h.plat.Click(19, 12);
    } else {
      for (int i = 0; i < c.tabs; ++i) h.plat.Key(key::kTab);
      h.plat.Keys("\r");
    }
    h.RunUntilScriptEnds([&] { c.dialog(PropagationDeskOf(h.s)); });
    EXPECT_TRUE(Shows(h, c.alert)) << h.plat.Dump();
    EXPECT_EQ(h.s.graphics.mode, GraphicsMode::Text);
    EXPECT_FALSE(std::filesystem::exists(h.dir.path() / "World.GAV"));
    EXPECT_FALSE(std::filesystem::exists(h.dir.path() / "greyline-1.png"));
    EXPECT_FALSE(std::filesystem::exists(h.dir.path() / "mufmap-1.png"));
    EXPECT_EQ(h.s.profile.video, video);
  }
  PictureHarness h;
  h.RunUntilScriptEnds([&] { MouseMufMapDialog(PropagationDeskOf(h.s)); });
  EXPECT_TRUE(Shows(h, "MouseClick MUF Map")) << h.plat.Dump();
}

TEST(SunTerminatorDialog, DuskBeyondEighteenDegreesIsRefused) {
  // The Dusk field at (3, 15) is screen row 12, column 20; OK at row 19.
  struct Case {
    const char* typed;
    bool byOk;
  } const cases[] = {{"19", false}, {"999", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    PictureHarness h;
    h.plat.Click(12, 20).Key(key::kHomeKey).Key(key::kCtrlEndKey).Keys(c.typed);
    c.byOk ? h.plat.Click(19, 12) : h.plat.Keys("\r");
    h.RunUntilScriptEnds([&] { SunTerminatorDialog(PropagationDeskOf(h.s)); });
    EXPECT_TRUE(Shows(h, "Dusk Terminator should be")) << h.plat.Dump();
    EXPECT_FALSE(std::filesystem::exists(h.dir.path() / "greyline-1.png"));
  }
  PictureHarness h;
  h.plat.Click(12, 20).Key(key::kHomeKey).Key(key::kCtrlEndKey).Keys("18\r\r\r\r");
  h.plat.Advance(1).Keys("x");
  SunTerminatorDialog(PropagationDeskOf(h.s));
  EXPECT_TRUE(std::filesystem::exists(h.dir.path() / "greyline-1.png"));
  EXPECT_EQ(h.s.remembered.propagation.dusk, "18");
}

TEST(MufMapDialog, OkPlotsTheMapAndAnAbortAsks) {
  PictureHarness h;
  WriteFile(h, "PRESPNUM.DAT", "1994,12,120\n");
  h.plat.Keys("\r").Advance(1).Keys("x");  // OK has the focus
  MufMapDialog(PropagationDeskOf(h.s));
  const Picture p = h.Read("mufmap-1");
  EXPECT_EQ(p.height, 480);
  EXPECT_EQ(h.s.remembered.propagation.sunspots, "120");

  PictureHarness a;
  a.plat.Key(key::kTab).Keys("\r");  // Abort asks first
  a.RunUntilScriptEnds([&] { MufMapDialog(PropagationDeskOf(a.s)); });
  EXPECT_TRUE(Shows(a, "Are you Sure you Want to ESCAPE?")) << a.plat.Dump();
  EXPECT_FALSE(std::filesystem::exists(a.dir.path() / "mufmap-1.png"));
}

}  // namespace
}  // namespace tav
