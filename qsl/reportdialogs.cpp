#include "qsl/reportdialogs.h"

#include <filesystem>

#include "platform/files.h"
#include "qsl/reportfiles.h"
#include "state/ownfiles.h"
#include "state/state.h"
#include "ui/listbox.h"
#include "ui/alerts.h"
#include "ui/dialog.h"
#include "util/basic.h"
#include "util/datetime.h"

namespace tav {

void CommentEditor(Ui& ui, std::array<std::string, 6>& comments) {
  Dialog<bool> d(ui, {.rows = {10, 19}, .cols = {6, 74}, .text = {0, 5}, .frame = {10, 5}, .highlight = 15,
                      .modal = true, .border = Border::Single, .title = " Edit Comments "});
  d.Line(9);
  d.Draw({1, 2, 8, 68});
  std::array<EditField, 6> lines;
  for (size_t k = 0; k < lines.size(); ++k)
    lines[k] = d.AddField({.text = TrimRight(comments[k]), .row = static_cast<int>(k) + 2, .col = 3, .colors = {15, 0},
                           .visible = 66, .maxLen = 65, .allowed = AnyCharacters(), .freeText = true});
  d.AddButton("OK", 10, 19, true);
  d.AddButton("Cancel", 10, 32).OnPress([&] {
    if (AskCancel(ui)) d.End(false);
  });
  d.AddButton("Help", 10, 46);
  if (!d.Execute()) return;
  for (size_t k = 0; k < lines.size(); ++k) comments[k] = lines[k].Text();
}

std::string ChooseTemplateLanguage(Ui& ui, const std::filesystem::path& workDir) {
  const std::vector<std::string> languages = TemplateLanguages(workDir);
  if (languages.empty()) {
    ShowAlert(ui, {.style = PrintMode::Centre, .text = "No report templates (*.QSL)|were found.|", .rows = {7, 10}, .cols = {16, 52},
                     .buttons = {"OK"}, .colors = {0, 5}});
    return "";
  }
  const int n = static_cast<int>(languages.size());
  const int chosen = PickFromList(ui, languages, n, 2, 5, 14, "Language");
  return chosen >= 1 && chosen <= n ? languages[static_cast<size_t>(chosen - 1)] : "";
}

void ReportFileDialog(Ui& ui, const std::filesystem::path& workDir,
                      const std::function<void(const std::string& name)>& write) {
  Dialog<bool> d(ui, {.rows = {13, 17}, .cols = {22, 45}, .text = {15, 1}, .frame = {14, 1}, .highlight = 15,
                      .border = Border::Double, .title = "Report to File"});
  d.SetFocusLook(Look::Selected);
  d.Line(4);
  d.Print(2, 2, "File:");
  d.Draw({1, 7, 3, 20});
  const EditField field = d.AddField({.row = 2, .col = 8, .colors = {15, 0}, .visible = 13, .maxLen = 12,
                                      .allowed = AnyCharacters(), .freeText = true});
  const Button ok = d.AddButton("OK", 5, 10);
  // Enter anywhere takes the name; one that cannot be written brings the
  // cursor back to it.
  const auto take = [&] {
    const std::string name = Trim(field.Text());
    if (!IsReportFileName(name)) {
      ShowAlert(ui, {.text = "           Warning||   Incorrect file format.|", .rows = {7, 11}, .cols = {16, 45},
                     .buttons = {"OK"}, .colors = {0, 4}});
      field.Focus();
      return;
    }
    if (RefuseOwnFile(ui, workDir, name)) {
      field.Focus();
      return;
    }
    // Only "Overwrite" gives the file up; Esc is "Skip". The old file
    // stays until the new one is whole.
    if (FileExists(workDir, name) &&
        ShowAlert(ui, {.style = PrintMode::Centre, .text = "  Warning ! File Exists | Do you want to OVERWRITE.|",
                       .rows = {7, 10}, .cols = {16, 45}, .buttons = {"Skip", "Overwrite"}, .colors = {0, 4}}) != 2) {
      field.Focus();
      return;
    }
    write(name);
    d.End(true);
  };
  field.OnEnter(take);
  ok.OnPress(take);
  d.Execute();
}

}  // namespace tav
