#pragma once
// A started program (profile, logbook, desktop) with the menu bar switched
// off as the dispatch leaves it, for running the log entry form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "shell/shell.h"
#include "store/logbook.h"
#include "tests/support/harness.h"
#include "ui/menubar.h"
#include "ui/toolkit.h"

namespace tav::test {

// Screen position of a form field: interior (row, col) of window 1 is
// screen (row + 3, col + 1).
struct At {
  int row, col;
};
inline At FieldAt(int field) {
  static const At at[] = {{5, 13},  {5, 36},  {5, 56},  {5, 69},  {8, 26},  {8, 46},  {8, 68},
                          {11, 13}, {11, 49}, {11, 73}, {14, 13}, {15, 13}, {16, 13}, {17, 13},
                          {18, 13}, {19, 13}, {15, 56}, {15, 68}, {8, 13}};
  return at[field - 1];
}
inline constexpr At kSaveButton{23, 15}, kExitButton{23, 25}, kHelpButton{23, 35};
// Where the windows stand: the log form, the SINPO dialog over it, the
// results browser.
inline constexpr Area kFormArea{4, 2, 23, 79}, kSinpoArea{14, 2, 23, 78}, kBrowserArea{6, 5, 20, 75};

struct StartedProgram {
  StartedProgram() {
    h.WriteProfile();
    Startup(h.s);
    MenuOff(h.s.ui);
  }
  Harness h;
  State& s = h.s;
  HeadlessPlatform& plat = h.plat;

  // F2 as the dispatch runs it, until the script is used up.
  void RunNewEntry() { h.RunUntilScriptEnds([&] { RunCommand(s, "NewLogEntry"); }); }
  // The form on the working record in editing mode (row edited), until the script is used
  // up or the form returns.
  bool RunEditing();

  std::string Field(int f) const { return EditFieldText(h.UiAtEnd(), f); }
  int Cursor() const { return FieldWithCursor(h.UiAtEnd()); }
  bool FormOnTop() const { return WindowArea(h.UiAtEnd()) == kFormArea; }
  bool SinpoOnTop() const { return WindowArea(h.UiAtEnd()) == kSinpoArea; }
  bool NothingOpen() const { return h.UiAtEnd().stack.empty(); }
  bool ScreenShows(const std::string& text) const { return plat.Dump().find(text) != std::string::npos; }
  void ClickField(int f) { plat.Click(FieldAt(f).row, FieldAt(f).col); }

  std::vector<Reception> Records();
  // Inserts a record and puts it in the working record, as the results
  // browser does before it opens the form for editing its row.
  void InsertAndSelect(const Reception& r);
  RowId edited{};  // the row InsertAndSelect made
  void WriteWorkFile(const std::string& name, const std::string& content) {
    std::ofstream(s.workDir / name, std::ios::binary) << content;
  }
};

Reception SampleRecord();


}  // namespace tav::test
