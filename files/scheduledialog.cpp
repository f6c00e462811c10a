// Util, Schedule: which season is loaded, and loading another.
#include <cstdlib>

#include "files/scheduleload.h"
#include "platform/cp437.h"
#include "state/ownfiles.h"
#include "ui/toolkit.h"
#include "store/schedulebase.h"
#include "ui/alerts.h"
#include "ui/dialog.h"
#include "util/basic.h"

namespace tav {

namespace fs = std::filesystem;

namespace {

std::string SeasonText(const fs::path& workDir) {
  try {
    if (const auto b = ScheduleBase::Open(workDir))
      return "Loaded: " + b->Season().name + " from " + b->Season().file + ", " + NumText(b->Season().lines) +
             " lines";
  } catch (const FileProblem& p) {
    return p.file() + ": " + p.problem();
  }
  return "No schedule is loaded.";
}

// "~/x" in the home folder, a name without a folder in the working folder.
fs::path PathOf(const fs::path& workDir, const std::string& typed) {
  if (typed.size() > 1 && typed[0] == '~' && typed[1] == '/') {
    if (const char* home = std::getenv("HOME")) return fs::path(home) / typed.substr(2);
  }
  const fs::path p(typed);
  return p.is_absolute() ? p : workDir / p;
}

}  // namespace

void ScheduleDialog(Ui& ui, const fs::path& workDir) {
  Dialog<bool> d(ui, {.rows = {8, 16}, .cols = {8, 73}, .text = {0, 3}, .frame = {14, 3}, .highlight = 15,
                      .border = Border::Double, .title = "Schedule"});
  d.ClickFocusesButtons();
  d.Print(1, 2, PadTo(SeasonText(workDir), 62), PrintMode::CutStay);
  d.Print(3, 2, "EiBi file:");
  d.Draw({2, 13, 4, 63});
  const EditField name = d.AddField({.text = "", .row = 3, .col = 14, .colors = {0, 3}, .visible = 49, .maxLen = 200,
                                     .allowed = AllCharacters(), .freeText = true});
  d.Print(5, 2, "sked-A26.csv (summer) or sked-B26.csv (winter), README.TXT beside it.", PrintMode::CutStay);
  d.Line(6);
  const Button load = d.AddButton("Load", 7, 3, Look::Default);
  d.AddButton("Exit", 7, 13, false);
  auto run = [&] {
    const std::string typed = Trim(name.Text());
    if (typed.empty()) {
      name.Focus();
      return;
    }
    const fs::path file = PathOf(workDir, Cp437ToUtf8(typed));
    try {
      const ScheduleLoad r = LoadScheduleFile(workDir, file);
      std::string text;
      for (const std::string& line : ScheduleLoadReport(Utf8ToCp437(file.filename().string()), r, 8, false)) text += line + "|";
      if (!r.loaded) text += "No schedule line in it: the season before is kept.|";
      ShowAlert(ui, {.style = PrintMode::Centre, .text = text, .rows = {10, 15}, .cols = {6, 75},
                     .colors = {r.loaded ? 15 : 0, r.loaded ? 2 : 4}});
      d.Print(1, 2, PadTo(SeasonText(workDir), 62), PrintMode::CutStay);
      if (r.loaded) d.End(true);
    } catch (const FileProblem& p) {
      ShowFileProblem(ui, p);
      name.Focus();
    }
  };
  name.OnEnter(run);
  load.OnPress(run);
  d.Execute();
}

}  // namespace tav
