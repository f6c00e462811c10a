#pragma once
// The report writer's smaller dialogs: the comment editor, the template
// list and the report file dialog.
#include <array>
#include <functional>
#include <string>

namespace tav {

struct State;

// Edits the six comment lines. comments holds the report's comments on
// entry; "OK" stores the texts as typed, every other way out leaves them.
void CommentEditor(State& s, std::array<std::string, 6>& comments);

// The languages of the templates to choose from; the chosen one, or "" when
// the user chose none or there is none (which the list then says).
std::string ChooseTemplateLanguage(State& s);

// Asks for a file name and, once it is acceptable, hands it to write (the
// report is written and the dialog closes). Esc leaves without writing.
void ReportFileDialog(State& s, const std::function<void(const std::string& name)>& write);

}  // namespace tav
