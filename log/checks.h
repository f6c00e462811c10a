#pragma once
// The log entry form's value checks: the check of the field the cursor
// leaves, the check of the whole form before a save, their messages, and
// the band derived from the frequency.
#include <array>
#include <string>
#include <string_view>

namespace tav {

struct Reception;
struct Ui;
class LogFormFields;

enum class Direction { Forward, Backward };

// Outcome of the leave check on one field's text.
enum class LeaveResult { Pass, FailSilently, Invalid };
LeaveResult LeaveCheck(int field, std::string_view text, Direction direction);

// The save check on the form's texts as entered (EnteredReception).
bool SaveCheckPasses(const Reception& entered);

// The form-level operations on the open form's fields.
// BAND of the working record from field 1, shown in field 19.
void ComputeBand(Reception& work, LogFormFields& fields);
// Shows ShowInvalidValue when the field fails (not for an empty frequency).
bool CheckOnLeave(Ui& ui, const LogFormFields& fields, int field, Direction direction);
// Beeps and shows ShowSaveError when the form cannot be saved.
bool CheckBeforeSave(Ui& ui, const LogFormFields& fields);
void ShowFrequencyRequired(Ui& ui);
void ShowSaveError(Ui& ui);

}  // namespace tav
