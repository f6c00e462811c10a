#pragma once
// The SINPO rating dialog: one option of 1-5 in each of the five columns
// composes the rating written back into the form's SINPO field (field 10).
#include <string>

namespace tav {

struct State;
struct Ui;

inline constexpr int kSinpoField = 10;
inline constexpr int kSinpoFirstOption = 10, kSinpoLastOption = 34;
inline constexpr int kSinpoOk = 35, kSinpoCancel = 36, kSinpoHelp = 37;

// Handle of the option of value d (1-5) in column k (1-5, S to O).
inline constexpr int SinpoOption(int column, int value) { return 4 + 5 * column + value; }

// The focus walk of the dialog. A move returns the new focus and keeps the
// command button drawn as default (0 none) up to date on the screen.
int SinpoForward(Ui& ui, int focus, int step, int& defaultButton);
int SinpoBack(Ui& ui, int focus, int step, int& defaultButton);
// Switches the option on or off and every other option of its column off.
void SinpoChoose(Ui& ui, int option);
// The digits of the options that are on, column by column.
std::string SinpoCompose(const Ui& ui);

// Runs the dialog over the open log entry form.
void SinpoDialog(State& s);

}  // namespace tav
