#pragma once
// The focus of the QSL forms that are a column of edit fields 1..n above a
// row of command buttons: Enter in a field and Tab go down the fields, on to
// the first button and round the buttons back to field 1; Shift-Tab goes
// the other way. The focused button shows the default look.
#include <algorithm>
#include <utility>
#include <vector>

#include "ui/toolkit.h"

namespace tav {

class FieldsThenButtons {
 public:
  // Starts on field (or, with field 0, on button) without redrawing.
  FieldsThenButtons(Ui& ui, int fields, std::vector<int> buttons, int field, int button)
      : ui_(ui), fields_(fields), buttons_(std::move(buttons)), field_(field), button_(button) {}

  int Field() const { return field_; }
  int Button() const { return button_; }
  Focus Wait() const { return {.button = button_, .field = field_}; }

  void ToField(int f) {
    button_ = 0;
    field_ = f;
    for (int h : buttons_) SetButtonState(ui_, h, Look::Normal);
  }
  void ToButton(int b) {
    field_ = 0;
    button_ = b;
    for (int h : buttons_) SetButtonState(ui_, h, h == b ? Look::Default : Look::Normal);
  }
  void Forward() {
    if (field_)
      field_ < fields_ ? ToField(field_ + 1) : ToButton(buttons_.front());
    else
      button_ == buttons_.back() ? ToField(1) : ToButton(Beside(1));
  }
  void Backward() {
    if (field_)
      field_ > 1 ? ToField(field_ - 1) : ToButton(buttons_.back());
    else
      button_ == buttons_.front() ? ToField(fields_) : ToButton(Beside(-1));
  }

 private:
  int Beside(int step) const {
    const auto at = std::find(buttons_.begin(), buttons_.end(), button_) - buttons_.begin();
    return buttons_[static_cast<size_t>(at + step)];
  }

  Ui& ui_;
  const int fields_;
  const std::vector<int> buttons_;
  int field_, button_;
};

}  // namespace tav
