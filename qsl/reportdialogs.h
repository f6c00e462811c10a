#pragma once
// The report writer's smaller dialogs: the comment editor, the template
// list and the report file dialog.
#include <array>
#include <filesystem>
#include <functional>
#include <string>

namespace tav {

struct Ui;

// Edits the six comment lines. comments holds the report's comments on
// entry; "OK" stores the texts as typed, every other way out leaves them.
void CommentEditor(Ui& ui, std::array<std::string, 6>& comments);

// The languages of the templates to choose from; the chosen one, or "" when
// the user chose none or there is none (which the list then says).
std::string ChooseTemplateLanguage(Ui& ui, const std::filesystem::path& workDir);

// Asks for a file name and, once it is acceptable, hands it to write (the
// report is written and the dialog closes). Esc leaves without writing.
void ReportFileDialog(Ui& ui, const std::filesystem::path& workDir,
                      const std::function<void(const std::string& name)>& write);

}  // namespace tav
