#include "profile/setupform.h"

#include <system_error>

#include "platform/files.h"
#include "util/alerts.h"
#include "util/basic.h"

namespace tav {
namespace {

constexpr int kWindow = 5, kSavingWindow = 6;
constexpr int kCheck = 1, kSave = 2, kExit = 3, kHelp = 4;
constexpr int kLonField = 9, kLonDirField = 10, kLatField = 11, kLatDirField = 12, kVideoField = 14, kOffsetField = 15;

// Focus positions in Tab order: a field handle, or a button as -handle.
constexpr int kOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, -kCheck, 15, -kSave, -kExit, -kHelp};
constexpr int kOrderLen = sizeof(kOrder) / sizeof(kOrder[0]);

int IndexOf(int focus) {
  for (int i = 0; i < kOrderLen; ++i)
    if (kOrder[i] == focus) return i;
  return 0;
}

struct SetupForm {
  State& s;
  Ui& ui;
  int focus = 1;
  std::string loadedLat, loadedLon;
  bool done = false;

  explicit SetupForm(State& st) : s(st), ui(st.ui) {}

  std::string AnyText() const { return s.allCharacters + s.punctuationCharacters + s.digitCharacters; }

  void Draw() {
    OpenWindow(ui, kWindow, 3, 3, 21, 76, 15, 3, 14, 3, 15, false, false, false, true, 2, "[ User Setup ]");
    DrawWindowLine(ui, 18);
    struct Label {
      const char* text;
      int row, col;
    } labels[] = {{"User", 2, 6},        {"Name:", 3, 7},       {"Mailing", 5, 4},     {"Address:", 6, 4},
                  {"City:", 3, 46},      {"Radio:", 6, 45},     {"Longitude:", 9, 41}, {"Direction:", 9, 60},
                  {" Latitude:", 12, 41}, {"Direction:", 12, 60}, {"Video Type:", 16, 1}, {"UTC Offset:", 16, 44}};
    for (const Label& l : labels) PrintAt(ui, l.row, l.col, -1, l.text);
    const int boxes[][4] = {{2, 12, 4, 38},  {5, 12, 11, 38}, {2, 51, 4, 72},   {5, 51, 7, 72}, {8, 51, 10, 58},
                            {8, 70, 10, 72}, {11, 51, 13, 58}, {11, 70, 13, 72}, {15, 12, 17, 16}, {15, 55, 17, 59}};
    for (const auto& b : boxes) DrawWindowBox(ui, b[0], b[1], b[2], b[3]);

    const UserProfile& p = s.profile;
    const std::string any = AnyText();
    const std::string coord = s.digitCharacters + ".";
    OpenEditField(ui, 1, TrimRight(p.name), 3, 13, 15, 3, 26, 25, any);
    for (int i = 0; i < 5; ++i) OpenEditField(ui, 2 + i, TrimRight(p.address[i]), 6 + i, 13, 15, 3, 26, 25, any);
    OpenEditField(ui, 7, TrimRight(p.city), 3, 52, 15, 3, 21, 20, any);
    OpenEditField(ui, 8, TrimRight(p.radio), 6, 52, 15, 3, 21, 20, any);
    OpenEditField(ui, kLonField, TrimRight(p.longitude), 9, 52, 15, 3, 7, 6, coord, "######");
    OpenEditField(ui, kLonDirField, TrimRight(p.longitudeDir), 9, 71, 15, 3, 2, 1, "EWew");
    OpenEditField(ui, kLatField, TrimRight(p.latitude), 12, 52, 15, 3, 7, 6, coord, "######");
    OpenEditField(ui, kLatDirField, TrimRight(p.latitudeDir), 12, 71, 15, 3, 2, 1, "SNsn");
    OpenEditField(ui, kVideoField, TrimRight(p.video), 16, 13, 15, 3, 4, 3, "VGAEvgae");
    OpenEditField(ui, kOffsetField, NumText(p.utcOffset), 16, 56, 15, 3, 4, 3, "1234567890-");
    OpenButton(ui, kCheck, p.daylight == -1 ? 2 : 1, "Daylight Savings", 16, 21, 0, 0, btn::kCheck);
    OpenButton(ui, kSave, 1, "SAVE", 19, 22, 0, 0, btn::kCommand);
    OpenButton(ui, kExit, 1, "EXIT", 19, 32, 0, 0, btn::kCommand);
    OpenButton(ui, kHelp, 1, "HELP", 19, 42, 0, 0, btn::kCommand);
    loadedLat = TrimRight(p.latitude);
    loadedLon = TrimRight(p.longitude);
  }

  void ShowFocusedButton() {
    for (int b : {kSave, kExit, kHelp}) {
      const int want = focus == -b ? 2 : 1;
      if (ButtonState(ui, b) != want) SetButtonState(ui, b, want);
    }
  }

  void Move(int step) { focus = kOrder[(IndexOf(focus) + step + kOrderLen) % kOrderLen]; }

  // The offset that follows from the longitude, shown beside the fields and
  // taken over by the status line at once.
  void RecomputeOffset() {
    const int base = OffsetFromLongitude(EditFieldText(ui, kLonField), EditFieldText(ui, kLonDirField));
    s.profile.utcOffset = static_cast<int16_t>(base);
    const int shown = base + (ButtonState(ui, kCheck) == 2 ? 1 : 0);
    const std::string text = NumText(shown);
    PrintAt(ui, 16, 56, -1, "   ");
    OpenEditField(ui, kOffsetField, text, 16, 56, 15, 3, 4, 3, "1234567890-");
    s.effectiveUtcOffset = shown;
  }

  void CapitaliseDirection(int field) {
    const std::string up = ToUpper(EditFieldText(ui, field));
    if (field == kLonDirField)
      s.profile.longitudeDir = up;
    else
      s.profile.latitudeDir = up;
    const int row = field == kLonDirField ? 9 : 12;
    OpenEditField(ui, field, up, row, 71, 15, 3, 2, 1, field == kLonDirField ? "EWew" : "SNsn");
  }

  bool PositionOk(const std::string& text) {
    const double v = Val(text);
    return v >= 0 && v < 180;
  }

  void ShowError(const std::string& text) {
    ShowAlert(ui, 4, text, 7, 16, 13, 55, "OK", "", "", 14, 5, "");
  }

  // Map images depend on the position. They are rebuilt when it moved, and
  // also in the case the setup has always rebuilt them: both coordinates off
  // their loaded values rounded to whole degrees.
  bool PositionMoved(const std::string& lat, const std::string& lon) const {
    const double newLat = Val(lat), newLon = Val(lon);
    const double oldLat = Val(loadedLat), oldLon = Val(loadedLon);
    const bool offRounded = newLat != static_cast<double>(Cint(oldLat)) && newLon != static_cast<double>(Cint(oldLon));
    return offRounded || newLat != oldLat || newLon != oldLon;
  }

  void DeleteMapImages() {
    for (const char* pattern : {"*.VGA", "*.EGA"})
      for (const std::string& name : ListFiles(s.workDir, pattern)) {
        std::error_code ec;
        std::filesystem::remove(s.workDir / name, ec);
      }
  }

  void Save() {
    UserProfile p = s.profile;
    p.name = EditFieldText(ui, 1);
    for (int i = 0; i < 5; ++i) p.address[i] = EditFieldText(ui, 2 + i);
    p.city = EditFieldText(ui, 7);
    p.radio = EditFieldText(ui, 8);
    p.longitude = EditFieldText(ui, kLonField);
    p.longitudeDir = EditFieldText(ui, kLonDirField);
    p.latitude = EditFieldText(ui, kLatField);
    p.latitudeDir = EditFieldText(ui, kLatDirField);
    p.video = ToUpper(EditFieldText(ui, kVideoField));
    p.daylight = ButtonState(ui, kCheck) == 2 ? -1 : 0;
    p.utcOffset = static_cast<int16_t>(OffsetFromLongitude(p.longitude, p.longitudeDir));

    const bool lonOk = PositionOk(p.longitude);
    if (!lonOk || !PositionOk(p.latitude)) {
      ShowError(
          "ERROR|| You have entered a incorrect value for| Longitude or Lattitude, please check | your input. Value "
          "range 0-180.|");
      focus = lonOk ? kLatField : kLonField;
      return;
    }
    const std::string video = Trim(p.video);
    if (video != "EGA" && video != "CGA" && video != "VGA") {
      ShowError(
          "ERROR|| You have entered a incorrect value for| Video, please make sure it's either | VGA, EGA, or "
          "CGA.|");
      focus = kVideoField;
      return;
    }

    OpenWindow(ui, kSavingWindow, 14, 10, 20, 32, 15, 6, 14, 6, 10, false, false, false, true, 2, "[ Saving ]");
    PrintAt(ui, 2, 2, 1, "  Saving Information");
    PrintAt(ui, 3, 2, 1, "     to UserFile.");
    PrintAt(ui, 5, 2, 1, " MAKE SURE YOU HAVE");
    PrintAt(ui, 6, 2, 1, "ENTERED YOUR PERSONAL");
    PrintAt(ui, 7, 2, 1, "    INFORMATION.");
    p.version = s.versionText;
    s.profile = p;
    SaveUserProfile(s.workDir, s.profile);
    if (PositionMoved(p.latitude, p.longitude)) DeleteMapImages();
    loadedLat = p.latitude;
    loadedLon = p.longitude;
    s.effectiveUtcOffset = EffectiveOffset(s.profile);
    WaitSeconds(ui, 2);
    CloseWindow(ui, kSavingWindow);
    focus = -kSave;
  }

  void Exit() {
    if (AskExit(ui) == 2) done = true;
  }

  void OnEnter() {
    if (focus > 0) {
      if (focus == kLonDirField || focus == kLatDirField) CapitaliseDirection(focus);
      if (focus == kOffsetField) {
        focus = -kSave;
      } else {
        Move(1);
        if (focus >= kLonField && focus <= kLatDirField) RecomputeOffset();
      }
      return;
    }
    switch (-focus) {
      case kCheck: focus = kOffsetField; break;
      case kSave: Save(); break;
      case kExit: Exit(); break;
      default: break;  // HELP shows nothing
    }
  }

  void OnButton(int b) {
    switch (b) {
      case kCheck:
        ToggleButton(ui, kCheck);
        focus = -kCheck;
        RecomputeOffset();
        break;
      case kSave: focus = -kSave; Save(); break;
      case kExit: focus = -kExit; Exit(); break;
      case kHelp: focus = -kHelp; break;
      default: break;
    }
  }

  void Run() {
    Draw();
    while (!done) {
      ShowFocusedButton();
      WaitForEvent(ui, focus < 0 ? -focus : 0, focus > 0 ? focus : 0, 1);
      switch (LastEvent(ui, 0)) {
        case ev::kButton: OnButton(LastEvent(ui, 1)); break;
        case ev::kField: focus = LastEvent(ui, 2); break;
        case ev::kEnter: OnEnter(); break;
        case ev::kTab:
        case ev::kDown: Move(1); break;
        case ev::kShiftTab:
        case ev::kUp: Move(-1); break;
        case ev::kSpace:
          if (focus == -kCheck) {
            ToggleButton(ui, kCheck);
            RecomputeOffset();
          } else if (focus < 0) {
            OnEnter();
          }
          break;
        case ev::kEsc:
          if (AskEscape(ui) == 2) done = true;
          break;
        default: break;
      }
    }
    CloseWindow(ui, kWindow);
  }
};

}  // namespace

void UserSetupForm(State& s) { SetupForm(s).Run(); }

}  // namespace tav
