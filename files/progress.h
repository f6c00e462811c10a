#pragma once
// Pieces the Files/Print dialogs share: the progress window, the file name
// check and its warning.
#include <string>

#include "ui/dialog.h"

namespace tav {

// The blinking progress window at rows 10 to lastRow, columns 8-25.
class ProgressWindow : public Window {
 public:
  ProgressWindow(Ui& ui, int lastRow);
  // " 42%" at row 3, column 6 when the figure changed.
  void Percent(long long done, long long total);

 private:
  int shown_ = -1;
};

// A DOS file name without a directory part.
bool IsPlainFileName(const std::string& name);
void ShowIncorrectFileName(Ui& ui);

}  // namespace tav
