#pragma once
// Pieces the Files/Print dialogs share: the progress window, the file name
// check and its warning.
#include <string>

#include "ui/toolkit.h"

namespace tav {

inline constexpr int kProgressWindow = 11;

// The blinking progress window at rows 10 to lastRow, columns 8-25.
void OpenProgressWindow(Ui& ui, int lastRow);
// " 42%" at row 3, column 6 of the progress window when the figure changed.
void ShowPercent(Ui& ui, long long done, long long total, int& shown);

// A DOS file name without a directory part.
bool IsPlainFileName(const std::string& name);
void ShowIncorrectFileName(Ui& ui);

}  // namespace tav
