#include "log/sinpo.h"

#include "log/decor.h"
#include "log/formfields.h"
#include "shell/desktop.h"
#include "shell/state.h"
#include "util/datetime.h"

namespace tav {
namespace {

constexpr int kUsualWindow = 14;
constexpr int kText = 1, kBack = 3;

struct Heading {
  const char* text;
  int col;
  const char* second;
  int secondCol;
  int optionCol;
  int mode;
};

const Heading kHeadings[5] = {
    {"S-Signal", 2, "Strenght", 4, 1, 2},
    {"I-Interfernce", 18, nullptr, 0, 17, 2},
    {"N-Background", 33, "Noise", 35, 32, 2},
    {"P-Propagation", 48, nullptr, 0, 47, 2},
    {"O-Overall", 64, nullptr, 0, 63, 1},
};

const char* const kSignalTexts[5] = {"1-Nil", "2-Poor", "3-Fair", "4-Good", "5-Execllent"};
const char* const kNuisanceTexts[5] = {"1-Extreme", "2-Severe", "3-Moderate", "4-Light", "5-Nil"};
const char* const kOverallTexts[5] = {"1-Unusable", "2-Poor", "3-Fair", "4-Good", "5-Execllent"};

bool IsOption(int h) { return h >= kSinpoFirstOption && h <= kSinpoLastOption; }
int ColumnOf(int option) { return (option - 5) / 5; }

void MakeDefault(Ui& ui, int button, int& defaultButton) {
  if (defaultButton && defaultButton != button) SetButtonState(ui, defaultButton, 1);
  defaultButton = button;
  if (button) SetButtonState(ui, button, 2);
}

void DrawDialog(Ui& ui) {
  PrintOnTopFrame(ui, 35, "SINPO");
  DrawWindowLine(ui, 9);
  for (int k = 1; k <= 5; ++k) {
    const Heading& h = kHeadings[k - 1];
    PrintAt(ui, 1, h.col, h.mode, h.text);
    SetTextColor(ui, 14, kBack);
    PrintAt(ui, 1, h.col, h.mode, std::string(1, h.text[0]));
    SetTextColor(ui, kText, kBack);
    if (h.second) PrintAt(ui, 2, h.secondCol, h.mode, h.second);
    const char* const* texts = k == 1 ? kSignalTexts : k == 5 ? kOverallTexts : kNuisanceTexts;
    for (int d = 1; d <= 5; ++d) OpenButton(ui, SinpoOption(k, d), 1, texts[d - 1], 3 + d, h.optionCol, 0, 0, btn::kOption);
  }
  OpenButton(ui, kSinpoOk, 1, "OK", 10, 24, 0, 0, btn::kCommand);
  OpenButton(ui, kSinpoCancel, 1, "CANCEL", 10, 32, 0, 0, btn::kCommand);
  OpenButton(ui, kSinpoHelp, 1, "HELP", 10, 44, 0, 0, btn::kCommand);
}

}  // namespace

int SinpoForward(Ui& ui, int focus, int step, int& defaultButton) {
  if (IsOption(focus)) {
    focus += step;
    if (focus <= kSinpoLastOption) return focus;
    MakeDefault(ui, kSinpoOk, defaultButton);
    return kSinpoOk;
  }
  SetButtonState(ui, focus, 1);
  if (defaultButton == focus) defaultButton = 0;
  if (focus == kSinpoHelp) return kSinpoFirstOption;
  MakeDefault(ui, focus + 1, defaultButton);
  return focus + 1;
}

int SinpoBack(Ui& ui, int focus, int step, int& defaultButton) {
  if (IsOption(focus)) {
    focus -= step;
    if (focus >= kSinpoFirstOption) return focus;
    MakeDefault(ui, kSinpoHelp, defaultButton);
    return kSinpoHelp;
  }
  SetButtonState(ui, focus, 1);
  if (defaultButton == focus) defaultButton = 0;
  if (focus == kSinpoOk) return kSinpoLastOption;
  MakeDefault(ui, focus - 1, defaultButton);
  return focus - 1;
}

void SinpoChoose(Ui& ui, int option) {
  const int k = ColumnOf(option);
  for (int d = 1; d <= 5; ++d)
    if (SinpoOption(k, d) != option) SetButtonState(ui, SinpoOption(k, d), 1);
  ToggleButton(ui, option);
}

std::string SinpoCompose(const Ui& ui) {
  std::string r;
  for (int h = kSinpoFirstOption; h <= kSinpoLastOption; ++h)
    if (ButtonState(ui, h) == 2) r += static_cast<char>('0' + h - (4 + 5 * ColumnOf(h)));
  return r;
}

void SinpoDialog(State& s) {
  Ui& ui = s.ui;
  const std::string before = EditFieldText(ui, kSinpoField);
  const int window = DialogWindowHandle(ui, kUsualWindow);
  OpenWindow(ui, window, 14, 2, 23, 78, kText, kBack, 0, kBack, 15, false, false, false, true, 1, "");
  DrawStatusLine(s);
  DrawDialog(ui);

  int focus = kSinpoFirstOption;
  for (int k = 1; k <= 5 && k <= static_cast<int>(before.size()); ++k) {
    const char c = before[static_cast<size_t>(k - 1)];
    if (c < '1' || c > '5') continue;  // anything but a rating leaves the column empty
    SetButtonState(ui, SinpoOption(k, c - '0'), 2);
    if (k == 1) focus = SinpoOption(1, c - '0');
  }

  int defaultButton = 0;
  std::string result;
  bool done = false;
  auto compose = [&] {
    const std::string r = SinpoCompose(ui);
    if (r.size() == 5) {
      result = r;
      done = true;
      return;
    }
    SetButtonState(ui, kSinpoOk, 1);
    if (defaultButton == kSinpoOk) defaultButton = 0;
  };
  auto cancel = [&] {
    result = before;
    done = true;
  };
  while (!done) {
    WaitForEvent(ui, focus, 0, 1);
    switch (LastEvent(ui, 0)) {
      case ev::kButton: {
        const int b = LastEvent(ui, 1);
        if (IsOption(b)) {
          focus = b;
          SinpoChoose(ui, b);
        } else if (b == kSinpoOk) {
          compose();
        } else if (b == kSinpoCancel) {
          cancel();
        }
        break;
      }
      case ev::kEnter:
        if (focus == kSinpoOk) {
          SetButtonState(ui, kSinpoOk, 3);
          compose();
        } else if (focus == kSinpoCancel) {
          cancel();
        }
        break;
      case ev::kSpace:
        if (IsOption(focus)) SinpoChoose(ui, focus);
        break;
      case ev::kTab:
      case ev::kRight: focus = SinpoForward(ui, focus, 5, defaultButton); break;
      case ev::kDown: focus = SinpoForward(ui, focus, 1, defaultButton); break;
      case ev::kShiftTab:
      case ev::kLeft: focus = SinpoBack(ui, focus, 5, defaultButton); break;
      case ev::kUp: focus = SinpoBack(ui, focus, 1, defaultButton); break;
      case ev::kEsc: cancel(); break;
      default: break;
    }
  }

  CloseWindow(ui, window);
  HideMouse(ui);
  OpenEditField(ui, kSinpoField, result, 8, 72, 15, 1, 6, 5, s.digitCharacters, "#####");
  ShowMouse(ui);
}

}  // namespace tav
