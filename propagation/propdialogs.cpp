#include "propagation/propdialogs.h"

#include <vector>

#include "platform/files.h"
#include "propagation/dialogchecks.h"
#include "propagation/greyline.h"
#include "propagation/mufdata.h"
#include "propagation/mufgraph.h"
#include "propagation/mufmap.h"
#include "state/statusline.h"
#include "ui/listbox.h"
#include "ui/alerts.h"
#include "util/basic.h"
#include "util/datetime.h"

namespace tav {
namespace {

constexpr int kWindow = 1;
constexpr unsigned char kDownMark = 25;

enum class Kind { Graph, Map, Mouse, Terminator };

struct Label {
  int row, col;
  const char* text;
};
struct Box {
  int row1, col1, row2, col2;
};
enum class Chars { Digits, DigitsPoint, Any, Video };
struct FieldDef {
  int row, col, visible, maxLen;
  Chars chars;
  const char* mask;
};
struct CheckDef {
  const char* text;
  int row, col;
  bool on;
};

struct Layout {
  Kind kind;
  int col1, col2;
  const char* title;
  std::vector<CheckDef> checks;  // handles 1..n; OK, Abort, Help follow
  std::vector<Label> labels;
  std::vector<Box> boxes;
  std::vector<FieldDef> fields;
  const char* missingLine;  // last line of the missing-value alert
  const char* help;
};

const Layout& LayoutOf(Kind k) {
  static const Layout kGraph{
      Kind::Graph, 6, 44, "MUF Graph",
      {{"SunSpots", 2, 3, true}, {"SolorFlux", 2, 20, false}},
      {{4, 3, "SunSpots:"}, {4, 20, "Date:"}, {7, 2, "Direction:"}},
      {{3, 12, 5, 18}, {3, 25, 5, 36}, {6, 12, 8, 36}},
      {{4, 13, 5, 4, Chars::DigitsPoint, ""}, {4, 26, 11, 10, Chars::Digits, "##-##-####"},
       {7, 13, 23, 23, Chars::Any, ""}},
      "   MUF Graph.|",
      "MUF Graph||"
      "SunSpots: the smoothed sunspot number,|or with SolorFlux the 10.7 cm solar flux.|"
      "Date: the day to predict (MM-DD-YYYY).|"
      "Direction: press Down for the list of targets.||"
      "The graph shows the highest (MUF) and|lowest (LUF) usable frequency for every|"
      "UTC hour on the path to the target.|"};
  static const Layout kMap{
      Kind::Map, 6, 56, "MUF Map",
      {{"SunSpots", 2, 3, true}, {"SolorFlux", 2, 20, false}, {"\xC4\xC4\xC4\xC4\xC4\xC4\xC4", 2, 39, true},
       {"\xC4 \xC4 \xC4 \xC4", 3, 39, false}, {"\xC4\xF9\xC4\xF9\xC4\xF9\xC4", 4, 39, false},
       {"\xF9\xF9\xF9\xF9\xF9\xF9\xF9", 5, 39, false}},
      {{1, 39, "Pattern:"}, {4, 3, "SunSpots:"}, {4, 20, "Date:"}, {7, 3, "Time:"}, {7, 15, "(UTC)"},
       {7, 21, "Resolution:"}, {7, 39, "Video:"}},
      {{3, 12, 5, 18}, {3, 25, 5, 36}, {6, 8, 8, 14}, {6, 32, 8, 36}, {6, 45, 8, 49}},
      {{4, 13, 5, 4, Chars::DigitsPoint, ""}, {4, 26, 11, 10, Chars::Digits, "##-##-####"},
       {7, 9, 6, 5, Chars::Digits, "##:##"}, {7, 33, 3, 2, Chars::Digits, ""}, {7, 46, 4, 3, Chars::Video, ""}},
      "   MUF Map.|",
      "MUF Map||"
      "SunSpots or SolorFlux: the solar activity.|Date and Time (UTC): the moment to map.|"
      "Resolution: degrees of longitude between|cells, 1 (fine, slow) to 50 (coarse).|"
      "Pattern: how the cells are drawn, so the|coastlines show through.  Video: VGA/EGA.||"
      "The map colours every place by the MUF|of its path to you. ESC stops the plot.|"};
  static const Layout kMouse{
      Kind::Mouse, 6, 42, "MouseClick MUF Map",
      {{"SunSpots", 2, 3, true}, {"SolorFlux", 2, 20, false}},
      {{4, 3, "SunSpots:"}, {4, 20, "Date:"}, {7, 3, "Time:"}, {7, 15, "(UTC)"}, {7, 22, "Video:"}},
      {{3, 12, 5, 18}, {3, 25, 5, 36}, {6, 8, 8, 14}, {6, 28, 8, 32}},
      {{4, 13, 5, 4, Chars::DigitsPoint, ""}, {4, 26, 11, 10, Chars::Digits, "##-##-####"},
       {7, 9, 6, 5, Chars::Digits, "##:##"}, {7, 29, 4, 3, Chars::Video, ""}},
      "   MUF Map.|",
      "MouseClick MUF Map||"
      "SunSpots or SolorFlux: the solar activity.|Date and Time (UTC): the moment to map.|"
      "Video: VGA or EGA.||"
      "Click or drag on the map: the MUF and|LUF of the path from there to you are|"
      "read out and the place is coloured.|Any key ends the map.|"};
  static const Layout kTerminator{
      Kind::Terminator, 6, 47, "Sun Terminator",
      {{"Terminator Line", 6, 20, true}},
      {{2, 3, "Dusk "}, {3, 3, "Terminator:"}, {2, 19, "\xF8"}, {3, 25, "Update:"}, {2, 37, "(Min)"},
       {6, 3, "Video:"}},
      {{2, 14, 4, 18}, {2, 32, 4, 36}, {5, 9, 7, 13}},
      {{3, 15, 4, 3, Chars::Digits, ""}, {3, 33, 4, 3, Chars::DigitsPoint, ""}, {6, 10, 4, 3, Chars::Video, ""}},
      "   Sun Terminator.|",
      "Sun Terminator||"
      "Dusk Terminator: degrees of the second,|green line beside the day/night line.|"
      "Update: minutes between redraws (0 or|empty: every minute).  Video: VGA/EGA.||"
      "The map shows the sun's day and night,|the night oceans hatched. Click on the|"
      "map for the local time there.|"};
  switch (k) {
    case Kind::Graph: return kGraph;
    case Kind::Map: return kMap;
    case Kind::Mouse: return kMouse;
    default: return kTerminator;
  }
}

void Warn(Ui& ui, std::string_view text, int lastRow, int style = 1, int col2 = 52) {
  ShowAlert(ui, {.style = style, .text = text, .rows = {7, lastRow}, .cols = {16, col2}, .colors = {0, 4}});
}

class PropDialog {
 public:
  PropDialog(State& s, Kind kind) : s_(s), ui_(s.ui), kind_(kind), l_(LayoutOf(kind)) {}

  void Run() {
    if (!Open()) return;
    for (;;) {
      ShowFocus();
      const UiEvent e = WaitForEvent(ui_, {.button = FocusButton(), .field = FocusField()});
      if (e.code != Event::Field || e.field != 3) fieldClicks_ = 0;
      switch (e.code) {
        case Event::Esc:
          CloseWindow(ui_, kWindow);
          return;
        case Event::Tab:
          focus_ = (focus_ + 1) % CycleLength();
          break;
        case Event::ShiftTab:
          focus_ = (focus_ + CycleLength() - 1) % CycleLength();
          break;
        case Event::Field:
          focus_ = Checks() + e.field - 1;
          if (kind_ == Kind::Graph && e.field == 3 && ++fieldClicks_ >= 9) {
            fieldClicks_ = 0;
            if (!Pick()) return;
          }
          break;
        case Event::Down:
          if (kind_ == Kind::Graph && FocusField() == 3 && !Pick()) return;
          break;
        case Event::Button:
          focus_ = e.button - 1;
          if (Press(false)) return;
          break;
        case Event::Space:
          if (FocusButton() > 0 && FocusButton() <= Checks()) Press(false);
          break;
        case Event::Enter:
          if (Press(true)) return;
          break;
        case Event::F1:
          if ((kind_ == Kind::Map || kind_ == Kind::Mouse) && FocusField() > 0 && FieldCheck(FocusField(), true))
            NextField();
          break;
        default:
          break;
      }
    }
  }

 private:
  int Checks() const { return static_cast<int>(l_.checks.size()); }
  int Fields() const { return static_cast<int>(l_.fields.size()); }
  int CycleLength() const { return Checks() + Fields() + 3; }
  int OkButton() const { return Checks() + 1; }
  // Focus: the check buttons, the fields, then OK, Abort and Help.
  int FocusButton() const {
    if (focus_ < Checks()) return focus_ + 1;
    if (focus_ >= Checks() + Fields()) return focus_ - Fields() + 1;
    return 0;
  }
  int FocusField() const { return focus_ >= Checks() && focus_ < Checks() + Fields() ? focus_ - Checks() + 1 : 0; }
  void FocusOk() { focus_ = Checks() + Fields(); }

  std::string Allowed(Chars c) const {
    switch (c) {
      case Chars::Digits: return s_.digitCharacters;
      case Chars::DigitsPoint: return s_.digitCharacters + ".";
      case Chars::Video: return kind_ == Kind::Terminator ? "evgaEVGA" : "VEGAvega";
      default: return s_.allCharacters;
    }
  }

  std::string InitialText(int field) const {
    const PropagationMemory& m = s_.propagation;
    if (kind_ == Kind::Terminator) {
      if (field == 1) return m.dusk;
      if (field == 2) return m.update;
      return m.videoSet ? m.video : s_.profile.video;
    }
    if (field == 1) return m.sunspots;
    if (field == 2) return SystemDate(s_.plat.Now());
    if (kind_ == Kind::Graph) return m.directionName;
    if (field == 3) return s_.utcTimeText.size() >= 5 ? s_.utcTimeText.substr(s_.utcTimeText.size() - 5) : s_.utcTimeText;
    if (field == 4 && kind_ == Kind::Map) return "10";
    return s_.profile.video;
  }

  void OpenField(int field, const std::string& text) {
    const FieldDef& f = l_.fields[field - 1];
    const std::string allowed = Allowed(f.chars);
    OpenEditField(ui_, field, {.text = text, .row = f.row, .col = f.col, .colors = {0, 3}, .visible = f.visible,
                               .maxLen = f.maxLen, .allowed = allowed, .mask = f.mask,
                               .freeText = f.chars == Chars::Any});
  }

  bool Open() {
    if (s_.displayAdapter >= 1 && s_.displayAdapter <= 4) {
      s_.plat.Beep();
      ShowAlert(ui_, {.style = 4,
                      .text = "I'M SORRY BUT YOUR GOING TO NEED|A VIDEO SYSTEM THAT WILL BE ABLE|"
                              "TO SUPPORT EITHER VGA OR EGA GRAPHICS|TO USE THIS OPTION.|",
                      .rows = {7, 13}, .cols = {13, 51}, .colors = {15, 4}});
      return false;
    }
    if (kind_ == Kind::Mouse && !s_.plat.HasMouse()) {
      s_.plat.Beep();
      ShowAlert(ui_, {.style = 4, .text = "I'M SORRY BUT YOUR GOING TO NEED|A MOUSE TO USE THIS OPTION.|",
                      .rows = {7, 10}, .cols = {13, 51}, .colors = {15, 4}});
      return false;
    }
    if (kind_ != Kind::Terminator && s_.propagation.sunspots.empty()) {
      const auto predicted = LookupPredictedSunspots(DataFile(s_.workDir, kSunspotFile), SystemDate(s_.plat.Now()));
      if (!predicted) return MissingFile(kSunspotFile);
      s_.propagation.sunspots = *predicted;
    }
    OpenWindow(ui_, kWindow, {.rows = {10, 19}, .cols = {l_.col1, l_.col2}, .text = {0, 3}, .frame = {14, 3},
                              .highlight = 15, .border = Border::Double, .title = l_.title});
    DrawWindowLine(ui_, 9);
    for (int i = 0; i < Checks(); ++i) {
      const CheckDef& c = l_.checks[i];
      OpenButton(ui_, i + 1, CheckBox(c.text, c.row, c.col, c.on ? Look::On : Look::Off));
    }
    OpenButton(ui_, OkButton(), CommandButton("OK", 10, 6, Look::Default));
    OpenButton(ui_, OkButton() + 1, CommandButton("Abort", 10, 15));
    OpenButton(ui_, OkButton() + 2, CommandButton("Help", 10, 27));
    for (const Label& lb : l_.labels) PrintAt(ui_, lb.row, lb.col, 2, lb.text);
    for (const Box& b : l_.boxes) DrawWindowBox(ui_, b.row1, b.col1, b.row2, b.col2);
    for (int f = 1; f <= Fields(); ++f) OpenField(f, InitialText(f));
    if (kind_ == Kind::Graph) DrawDownMarks();
    FocusOk();
    if (kind_ == Kind::Graph && s_.propagation.directionName.empty()) focus_ = Checks() + 2;
    return true;
  }

  void DrawDownMarks() {
    const Window& w = *FindWindow(ui_, kWindow);
    for (int col : {36, 12}) s_.plat.screen.Put(w.row1 + 6, w.col1 + col - 1, kDownMark, MakeAttr(4, 3));
  }

  bool MissingFile(std::string_view name) {
    ShowAlert(ui_, {.style = 4, .text = "The file " + std::string(name) + "|is missing, so this option|cannot be used.|",
                    .rows = {7, 11}, .cols = {16, 52}, .colors = {0, 4}});
    return false;
  }

  void ShowFocus() {
    for (int b = OkButton(); b <= OkButton() + 2; ++b)
      SetButtonState(ui_, b, b == FocusButton() ? Look::Default : Look::Normal);
    if (kind_ == Kind::Graph) DrawDownMarks();
  }

  void NextField() {
    const int f = FocusField();
    if (f > 0 && f < Fields())
      focus_ += 1;
    else
      FocusOk();
  }

  // Space or a click on a button, Enter anywhere. True when the dialog is over.
  bool Press(bool enter) {
    const int field = FocusField();
    if (enter && field > 0) {
      if (FieldCheck(field, false)) NextField();
      return false;
    }
    const int b = FocusButton();
    if (b == 0) return false;
    if (b <= Checks()) {
      if (enter) {
        focus_ = Checks();  // on to the first field
        return false;
      }
      Switch(b);
      return false;
    }
    if (b == OkButton()) return Accept();
    if (b == OkButton() + 1) {
      if (AskEscape(ui_) == 2) {
        CloseWindow(ui_, kWindow);
        return true;
      }
      return false;
    }
    ShowAlert(ui_, {.style = 1, .text = l_.help, .rows = {5, 20}, .cols = {18, 62}, .colors = {0, 7}, .title = "Help"});
    return false;
  }

  void Switch(int b) {
    if (kind_ == Kind::Terminator) {
      ToggleButton(ui_, b);
      return;
    }
    // One of a group on at a time: the sunspot pair, the four patterns.
    const int first = b <= 2 ? 1 : 3, last = b <= 2 ? 2 : 6;
    for (int i = first; i <= last; ++i) SetButtonState(ui_, i, i == b ? Look::On : Look::Off);
    if (b <= 2) PrintAt(ui_, 4, 2, 2, b == 1 ? " SunSpots:" : "SolorFlux:");
  }

  bool FluxOn() const { return kind_ != Kind::Terminator && ButtonState(ui_, 2) == Look::On; }

  // The Enter check of a field, or on F1 the leave check where it has one.
  bool FieldCheck(int field, bool leave) {
    const std::string t = EditFieldText(ui_, field);
    if (kind_ == Kind::Terminator) return true;
    if (field == 1) {
      if (FluxOn() && !FluxInRange(t)) {
        Warn(ui_, "               Warning||   Results may be inaccurrate|   for Flux greater then 245 or|   less then 65|", 14);
        return false;
      }
      return true;
    }
    if (field == 2) {
      const bool ok = leave && kind_ == Kind::Mouse ? DateOkOnLeave(t) : DateOkOnEnter(t);
      if (!ok) {
        if (leave && kind_ == Kind::Mouse)
          ShowInvalidValue(ui_);
        else
          Warn(ui_, "               Warning||   Double check your Date, seems|   like your format is incorrect.|", 12);
      }
      return ok;
    }
    if (kind_ == Kind::Graph) return true;
    if (field == 3) {
      if (leave ? TimeOkOnLeave(t) : TimeOkOnEnter(t)) return true;
      if (leave)
        ShowInvalidValue(ui_);
      else
        Warn(ui_, "               Warning||   Double check your Time, seems|   like your format is incorrect.|", 12);
      return false;
    }
    if (kind_ == Kind::Map && field == 4) {
      if (leave ? ResolutionOkOnLeave(t) : ResolutionOkOnEnter(t)) return true;
      if (leave)
        ShowInvalidValue(ui_);
      else
        Warn(ui_, "               Warning||   Resolution range should be|   between 1 to 50.          |", 12);
      return false;
    }
    if (kind_ == Kind::Mouse && !VideoOk(t)) {
      Warn(ui_, "Warning||You must select either|VGA or EGA for your video.|", 12, 4, 48);
      return false;
    }
    return true;
  }

  bool Pick() {
    if (PickDirection(s_)) {
      FocusOk();
      return true;
    }
    CloseWindow(ui_, kWindow);
    return false;
  }

  bool Accept() {
    const std::string f1 = Trim(EditFieldText(ui_, 1)), f2 = Trim(EditFieldText(ui_, 2));
    const std::string third = kind_ == Kind::Graph ? s_.propagation.directionName : Trim(EditFieldText(ui_, 3));
    if (f1.empty() || f2.empty() || (kind_ != Kind::Terminator && Trim(third).empty())) {
      ShowAlert(ui_, {.style = 1,
                      .text = std::string("               Warning||   Your missing a value that is |"
                                          "   needed to calculate the correct|") + l_.missingLine,
                      .rows = {7, 14}, .cols = {16, 52}, .colors = {0, 4}});
      return false;
    }
    if (kind_ == Kind::Terminator) {
      PropagationMemory& m = s_.propagation;
      m.dusk = EditFieldText(ui_, 1);
      m.update = EditFieldText(ui_, 2);
      m.video = EditFieldText(ui_, 3);
      m.videoSet = true;
      const GreyLineSettings set{m.dusk, m.update, m.video, ButtonState(ui_, 1) == Look::On};
      CloseWindow(ui_, kWindow);
      s_.plat.screen.Clear(MakeAttr(0, 0));
      ShowGreyLineMap(s_, set);
      return true;
    }
    const std::string field1 = EditFieldText(ui_, 1), date = EditFieldText(ui_, 2);
    const float sunspots = AcceptedSunspots(field1, FluxOn());
    s_.propagation.sunspots = field1;
    if (kind_ == Kind::Graph) {
      const PropagationMemory m = s_.propagation;
      CloseWindow(ui_, kWindow);
      ShowMufGraph(s_, m.directionName, m.directionLongitude, m.directionLatitude, date.substr(0, 2),
                   date.size() >= 5 ? date.substr(3, 2) : "", sunspots);
      return true;
    }
    const float hour = UtcHourOf(EditFieldText(ui_, 3));
    const std::string video = EditFieldText(ui_, kind_ == Kind::Map ? 5 : 4);
    const int resolution = kind_ == Kind::Map ? static_cast<int>(Val(EditFieldText(ui_, 4))) : 0;
    int pattern = 1;
    if (kind_ == Kind::Map)
      for (int b = 3; b <= 6; ++b)
        if (ButtonState(ui_, b) == Look::On) pattern = b - 2;
    CloseWindow(ui_, kWindow);
    if (!ShowMapBackground(s_, video)) return true;
    if (kind_ == Kind::Map)
      PlotMufMap(s_, resolution, hour, sunspots, pattern, date);
    else
      MouseMufMap(s_, hour, sunspots, date);
    return true;
  }

  State& s_;
  Ui& ui_;
  Kind kind_;
  const Layout& l_;
  int focus_ = 0;
  int fieldClicks_ = 0;
};

}  // namespace

bool PickDirection(State& s) {
  const auto list = ReadDirections(DataFile(s.workDir, kDirectionFile));
  PropagationMemory& m = s.propagation;
  if (!list) {
    ShowAlert(s.ui, {.style = 4, .text = "The file " + std::string(kDirectionFile) + "|is missing, so this option|cannot be used.|",
                     .rows = {7, 11}, .cols = {16, 52}, .colors = {0, 4}});
    return false;
  }
  std::vector<std::string> names;
  for (const Direction& d : *list) names.push_back(d.name);
  const int chosen = PickFromList(s.ui, names, static_cast<int>(names.size()), 0, 3, 0, "Direction", [&s] { DrawStatusLine(s); });
  if (chosen > 0) {
    const Direction& d = (*list)[chosen - 1];
    m.directionName = d.name;
    m.directionLatitude = d.latitude;
    m.directionLongitude = d.longitude;
  } else {
    m.directionName.clear();
  }
  CloseEditField(s.ui, 3);
  OpenEditField(s.ui, 3, {.text = m.directionName, .row = 7, .col = 13, .colors = {0, 3}, .visible = 23, .maxLen = 23,
                          .allowed = s.allCharacters, .freeText = true});
  return true;
}

void MufGraphDialog(State& s) { PropDialog(s, Kind::Graph).Run(); }
void MufMapDialog(State& s) { PropDialog(s, Kind::Map).Run(); }
void MouseMufMapDialog(State& s) { PropDialog(s, Kind::Mouse).Run(); }
void SunTerminatorDialog(State& s) { PropDialog(s, Kind::Terminator).Run(); }

}  // namespace tav
