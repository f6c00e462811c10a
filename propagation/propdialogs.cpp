/*
 * Builds the four propagation dialogs (MUF graph, MUF map, mouse map and sun terminator) from one
 * table-driven class. LayoutOf gives each kind its checks, labels, boxes, fields and texts.
 * PropDialog first checks the display, mouse and sunspot needs, then builds the controls from the
 * layout and checks each field on Enter (and on F1 in the maps). On OK it stores the entries in
 * the desk's memory and captures the picture to draw in show_. Run calls show_ only after the
 * dialog's scope has closed, so the picture is drawn with the dialog gone. PickDirection fills the
 * graph's target from the directions file.
 */
#include "propagation/propdialogs.h"

#include <vector>

#include "platform/files.h"
#include "propagation/dialogchecks.h"
#include "propagation/greyline.h"
#include "propagation/mufdata.h"
#include "propagation/mufgraph.h"
#include "propagation/mufmap.h"
#include "state/ownfiles.h"
#include "ui/listbox.h"
#include "ui/alerts.h"
#include "ui/dialog.h"
#include "util/basic.h"
#include "util/datetime.h"

namespace tav {
namespace {

constexpr int kWindow = 1;
// The character DrawDownMarks puts at columns 12 and 36 of row 7.
constexpr unsigned char kDownMark = 25;

enum class Kind { Graph, Map, Mouse, Terminator };

// Allowed maps each value to a character set, and Any also makes the field free text.
enum class Chars { Digits, DigitsPoint, Any, Video };
struct FieldDef {
  int row, col, visible, maxLen;
  Chars chars;
  // Empty means no mask; otherwise a pattern such as "##-##-####".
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

// Each layout is built once on first use and returned by reference; PropDialog keeps that
// reference in l_.
const Layout& LayoutOf(Kind k) {
  // Fields are numbered from 1 in the order of each layout's fields list. InitialText, FieldCheck,
  // Accept and Text all rely on that numbering, so reordering a field means changing all of them.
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
  // Checks 0-1 are the SunSpots/SolorFlux pair and 2-5 the four pattern choices. AddRadio(2, 6)
  // and pattern numbers 1-4 depend on this order.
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
  // One check box for the terminator line and no sunspot choice, so this kind has no radio group.
  static const Layout kTerminator{
      Kind::Terminator, 6, 47, "Sun Terminator",
      {{"Terminator Line", 6, 20, true}},
      {{2, 3, "Dusk "}, {3, 3, "Terminator:"}, {2, 19, "\xF8"}, {3, 25, "Update:"}, {2, 37, "(Min)"},
       {6, 3, "Video:"}},
      {{2, 14, 4, 18}, {2, 32, 4, 36}, {5, 9, 7, 13}},
      {{3, 15, 4, 3, Chars::Digits, ""}, {3, 33, 4, 3, Chars::DigitsPoint, ""}, {6, 10, 4, 3, Chars::Video, ""}},
      "   Sun Terminator.|",
      "Sun Terminator||"
      "Dusk Terminator: 0-18, how far the sun|is below the horizon on the green line.|"
      "Update: minutes between redraws, 1-60.|Video: VGA or EGA.||"
      "The map shows the sun's day and night,|the night oceans hatched. Click on the|"
      "map for the local time there.|"};
  switch (k) {
    case Kind::Graph: return kGraph;
    case Kind::Map: return kMap;
    case Kind::Mouse: return kMouse;
    // Any kind not listed gets the terminator layout.
    default: return kTerminator;
  }
}

// Alerts open in a fixed window of rows 7 to lastRow and columns 16 to col2.
void Warn(Ui& ui, std::string_view text, int lastRow, PrintMode style = PrintMode::Cut, int col2 = 52) {
  ShowAlert(ui, {.style = style, .text = text, .rows = {7, lastRow}, .cols = {16, col2}, .colors = {0, 4}});
}

// Always returns false so that callers can return its result as their failure.
bool MissingFile(Ui& ui, std::string_view name) {
  ShowAlert(ui, {.style = PrintMode::Centre,
                 .text = "The file " + std::string(name) + "|is missing, so this option|cannot be used.|",
                 .rows = {7, 11}, .cols = {16, 52}, .colors = {0, 4}});
  return false;
}

class PropDialog {
 public:
  PropDialog(const PropagationDesk& desk, Kind kind) : desk_(desk), ui_(desk.pictures.ui), kind_(kind), l_(LayoutOf(kind)) {}

  void Run() {
    // A refused need ends the command before any dialog appears.
    if (!CanOpen()) return;
    {
      Dialog<bool> d(ui_, {.rows = {10, 19}, .cols = {l_.col1, l_.col2}, .text = {0, 3}, .frame = {14, 3},
                           .highlight = 15, .border = Border::Double, .title = l_.title});
      d_ = &d;
      Build();
      // A false result, from Abort or a failed target list, returns without drawing.
      if (!d.Execute()) return;
    }
    // The dialog is gone when the picture comes.
    show_();
  }

 private:
  int Checks() const { return static_cast<int>(l_.checks.size()); }
  int Fields() const { return static_cast<int>(l_.fields.size()); }

  std::string Allowed(Chars c) const {
    switch (c) {
      case Chars::Digits: return DigitCharacters();
      case Chars::DigitsPoint: return DigitCharacters() + ".";
      // The terminator allows the same letters; only their order in the string differs.
      case Chars::Video: return kind_ == Kind::Terminator ? "evgaEVGA" : "VEGAvega";
      default: return AllCharacters();
    }
  }

  // For the terminator, field 1 is dusk, 2 update and 3 video. For the others, 1 is sunspots and 2
  // the date, then the direction for the graph, or time, resolution (map only) and video.
  std::string InitialText(int field) const {
    const PropagationMemory& m = desk_.memory;
    if (kind_ == Kind::Terminator) {
      if (field == 1) return m.dusk;
      if (field == 2) return m.update;
      // A video remembered from an earlier terminator run is used before the profile's.
      return m.videoSet ? m.video : desk_.pictures.profile.video;
    }
    if (field == 1) return m.sunspots;
    // The date always starts as today's system date, not a remembered one.
    if (field == 2) return SystemDate(desk_.pictures.plat.Now());
    if (kind_ == Kind::Graph) return m.directionName;
    const std::string& utc = desk_.clock.utcTime;
    // Only the last five characters of the clock's UTC text are used; a shorter text is taken
    // whole.
    if (field == 3) return utc.size() >= 5 ? utc.substr(utc.size() - 5) : utc;
    // The map's resolution starts at 10 degrees.
    if (field == 4 && kind_ == Kind::Map) return "10";
    return desk_.pictures.profile.video;
  }

  // The machine must be able to show the picture, and the sunspot
  // prediction be at hand.
  bool CanOpen() {
    if (desk_.displayAdapter >= 1 && desk_.displayAdapter <= 4) {
      desk_.pictures.plat.Beep();
      ShowAlert(ui_, {.style = PrintMode::Centre,
                      .text = "I'M SORRY BUT YOUR GOING TO NEED|A VIDEO SYSTEM THAT WILL BE ABLE|"
                              "TO SUPPORT EITHER VGA OR EGA GRAPHICS|TO USE THIS OPTION.|",
                      .rows = {7, 13}, .cols = {13, 51}, .colors = {15, 4}});
      return false;
    }
    if (kind_ == Kind::Mouse && !desk_.pictures.plat.HasMouse()) {
      desk_.pictures.plat.Beep();
      ShowAlert(ui_, {.style = PrintMode::Centre, .text = "I'M SORRY BUT YOUR GOING TO NEED|A MOUSE TO USE THIS OPTION.|",
                      .rows = {7, 10}, .cols = {13, 51}, .colors = {15, 4}});
      return false;
    }
    // Today's prediction is looked up only when no sunspot figure is remembered. A remembered
    // figure is kept as it is.
    if (kind_ != Kind::Terminator && desk_.memory.sunspots.empty()) {
      const auto predicted =
          LookupPredictedSunspots(DataFile(desk_.pictures.workDir, kSunspotFile), SystemDate(desk_.pictures.plat.Now()));
      // A lookup that gives nothing is reported as a missing file and stops the command.
      if (!predicted) return MissingFile(ui_, kSunspotFile);
      desk_.memory.sunspots = *predicted;
    }
    return true;
  }

  void Build() {
    Dialog<bool>& d = *d_;
    d.ClickFocusesButtons();
    d.Line(9);
    for (const Label& lb : l_.labels) d.Print(lb);
    for (const Box& b : l_.boxes) d.Draw(b);
    // The focus goes round the check boxes, the fields, then OK, Abort and Help.
    if (kind_ == Kind::Terminator) {
      const CheckDef& c = l_.checks[0];
      duskLine_ = d.AddCheck(c.text, c.row, c.col, c.on);
      // Enter on the check box moves on to the first field.
      duskLine_.OnKey(Event::Enter, [this] { fields_[0].Focus(); });
    } else {
      // Checks 0 and 1 form the sunspot/flux pair.
      sunspots_ = AddRadio(0, 2);
      // The label says what the figure is.
      sunspots_.OnChange([this] { d_->Print(4, 2, sunspots_.Selected() == 0 ? " SunSpots:" : "SolorFlux:"); });
      // Checks 2 to 5 of the map layout form the pattern group; Accept adds 1 to the selection to
      // get pattern 1-4.
      if (kind_ == Kind::Map) pattern_ = AddRadio(2, 6);
    }
    for (int f = 1; f <= Fields(); ++f) {
      const FieldDef& def = l_.fields[static_cast<size_t>(f - 1)];
      const std::string allowed = Allowed(def.chars);
      const EditField field =
          d.AddField({.text = InitialText(f), .row = def.row, .col = def.col, .colors = {0, 3}, .visible = def.visible,
                      .maxLen = def.maxLen, .allowed = allowed, .mask = def.mask, .freeText = def.chars == Chars::Any});
      fields_.push_back(field);
      // f is captured by value, so each field's handlers know their own number.
      field.OnEnter([this, f] {
        if (FieldCheck(f, false)) NextField(f);
      });
      // In the maps, F1 runs the stricter leave check before moving on. The graph and terminator
      // have only the Enter check.
      if (kind_ == Kind::Map || kind_ == Kind::Mouse)
        field.OnKey(Event::F1, [this, f] {
          if (FieldCheck(f, true)) NextField(f);
        });
    }
    ok_ = d.AddButton("OK", 10, 6, Look::Default);
    ok_.OnPress([this] { Accept(); });
    d.AddButton("Abort", 10, 15).OnPress([this] {
      // Abort asks first and ends with false only when the user confirms.
      if (AskEscape(ui_)) d_->End(false);
    });
    d.AddButton("Help", 10, 27).OnPress([this] {
      ShowAlert(ui_, {.text = l_.help, .rows = {5, 20}, .cols = {18, 62}, .colors = {0, 7}, .title = "Help"});
    });
    // Focus starts on OK, except in a graph with no remembered target, where it starts on the
    // Direction field.
    ok_.Focus();
    if (kind_ == Kind::Graph) {
      // The Direction field opens the target list through OnPick instead of being typed into.
      fields_[2].OnPick([this] { Pick(); }, kClicksForList);
      // The field covers the right one of its marks.
      d.BeforeWait([this] { DrawDownMarks(); });
      if (desk_.memory.directionName.empty()) fields_[2].Focus();
    }
  }

  // Check boxes first to last of the layout, of which one is on.
  RadioGroup AddRadio(int first, int last) {
    std::vector<RadioItem> items;
    int on = 0;
    for (int i = first; i < last; ++i) {
      const CheckDef& c = l_.checks[static_cast<size_t>(i)];
      // The last check marked on wins; with none marked, the first member is selected.
      if (c.on) on = i - first;
      items.push_back({c.text, c.row, c.col});
    }
    const RadioGroup g = d_->AddRadio(items, on, {.checkLook = true});
    // Enter on any member moves to the first field.
    for (int m = 0; m < g.Size(); ++m) g.Member(m).OnKey(Event::Enter, [this] { fields_[0].Focus(); });
    return g;
  }

  void DrawDownMarks() {
    for (int col : {36, 12}) d_->Put(7, col, std::string(1, static_cast<char>(kDownMark)), MakeAttr(4, 3));
  }

  void NextField(int f) {
    if (f < Fields()) fields_[static_cast<size_t>(f)].Focus();
    else ok_.Focus();
  }

  // The terminator has no radio group, so it never counts as flux.
  bool FluxOn() const { return kind_ != Kind::Terminator && sunspots_.Selected() == 1; }

  // Fields are numbered from 1, so field is shifted down for the vector index.
  std::string Text(int field) const { return fields_[static_cast<size_t>(field - 1)].Text(); }

  // The dusk line lies 0 (the terminator) to 18 degrees (astronomical
  // twilight) into the night; beyond that there is no twilight to show.
  bool DuskOk() {
    if (DuskInRange(Text(1))) return true;
    Warn(ui_, "               Warning||   Dusk Terminator should be|   between 0 and 18 degrees.|", 12);
    return false;
  }

  // The Enter check of a field, or on F1 the leave check where it has one.
  bool FieldCheck(int field, bool leave) {
    const std::string t = Text(field);
    if (kind_ == Kind::Terminator) {
      if (field == 1) return DuskOk();
      if (field == 2) {
        if (UpdateOk(t)) return true;
        Warn(ui_, "               Warning||   Update should be a whole|   number of minutes, 1 to 60.|", 12);
        return false;
      }
      // What remains for the terminator is field 3, the video.
      return VideoChecked(t);
    }
    if (field == 1) {
      // Sunspot numbers are not range-checked; only a flux figure outside FluxInRange gives the
      // warning.
      if (FluxOn() && !FluxInRange(t)) {
        Warn(ui_, "               Warning||   Results may be inaccurrate|   for Flux greater then 245 or|   less then 65|", 14);
        return false;
      }
      return true;
    }
    if (field == 2) {
      // Only the mouse map's F1 uses the leave date check. Every other case, the plotted map's F1
      // included, uses the Enter check.
      const bool ok = leave && kind_ == Kind::Mouse ? DateOkOnLeave(t) : DateOkOnEnter(t);
      if (!ok) {
        if (leave && kind_ == Kind::Mouse)
          ShowInvalidValue(ui_);
        else
          Warn(ui_, "               Warning||   Double check your Date, seems|   like your format is incorrect.|", 12);
      }
      return ok;
    }
    // The graph's third field is the direction set from the list, so it always passes.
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
    // Any field still left is the video: field 4 of the mouse map or field 5 of the plotted map.
    return VideoChecked(t);
  }

  // Only a picture the program draws: any other text would name image
  // files of its own and go into the profile.
  bool VideoChecked(std::string_view t) {
    if (VideoOk(t)) return true;
    Warn(ui_, "Warning||You must select either|VGA or EGA for your video.|", 12, PrintMode::Centre, 48);
    return false;
  }

  // OK is reached by Tab or a click as well as by Enter on the last field:
  // every field is checked again (the flux is only ever warned about).
  bool AllFieldsOk() {
    // The terminator starts at field 1 and the others at 2, so the sunspot or flux field is never
    // rechecked here.
    for (int f = kind_ == Kind::Terminator ? 1 : 2; f <= Fields(); ++f)
      if (!FieldCheck(f, false)) {
        // Focus goes to the first failing field so the user can correct it there.
        fields_[static_cast<size_t>(f - 1)].Focus();
        return false;
      }
    return true;
  }

  // The target list; a missing list ends the dialog.
  void Pick() {
    if (!PickDirection(desk_, fields_[2])) {
      d_->End(false);
      return;
    }
    ok_.Focus();
  }

  void Accept() {
    const std::string f1 = Trim(Text(1)), f2 = Trim(Text(2));
    // For the graph the third value is the remembered target name, not the field's text.
    const std::string third = kind_ == Kind::Graph ? desk_.memory.directionName : Trim(Text(3));
    // A missing value stops OK before any field check runs.
    if (f1.empty() || f2.empty() || (kind_ != Kind::Terminator && Trim(third).empty())) {
      ShowAlert(ui_, {.text = std::string("               Warning||   Your missing a value that is |"
                                          "   needed to calculate the correct|") + l_.missingLine,
                      .rows = {7, 14}, .cols = {16, 52}, .colors = {0, 4}});
      return;
    }
    // A copy of PictureDesk, so the deferred show_ lambdas hold their own desk after the dialog is
    // gone.
    const PictureDesk p = desk_.pictures;
    if (!AllFieldsOk()) return;
    if (kind_ == Kind::Terminator) {
      PropagationMemory& m = desk_.memory;
      m.dusk = Text(1);
      m.update = Text(2);
      // The video is stored in upper case and marked as set, so the next terminator dialog offers
      // it before the profile's.
      m.video = ToUpper(Trim(Text(3)));
      m.videoSet = true;
      const GreyLineSettings set{m.dusk, m.update, m.video, duskLine_.On()};
      // The settings are captured by value, and the screen is cleared before the map is drawn.
      show_ = [p, set] {
        ClearScreen(p.ui, MakeAttr(0, 0));
        ShowGreyLineMap(p, set);
      };
    } else {
      const std::string field1 = Text(1), date = Text(2);
      // The number comes from AcceptedSunspots with the flux choice, while the raw text is what
      // gets remembered.
      const float sunspots = AcceptedSunspots(field1, FluxOn());
      desk_.memory.sunspots = field1;
      if (kind_ == Kind::Graph) {
        // A copy of memory, so the graph uses the target as it stood when OK was pressed.
        const PropagationMemory m = desk_.memory;
        show_ = [p, m, date, sunspots] {
          // Month comes from characters 0-1 and day from 3-4. The day is empty when the date is
          // shorter than five characters.
          ShowMufGraph(p, m.directionName, m.directionLongitude, m.directionLatitude, date.substr(0, 2),
                       date.size() >= 5 ? date.substr(3, 2) : "", sunspots);
        };
      } else {
        const float hour = UtcHourOf(Text(3));
        // The video is field 5 on the plotted map and field 4 on the mouse map.
        const std::string video = ToUpper(Trim(Text(kind_ == Kind::Map ? 5 : 4)));
        // The mouse map does not use resolution or pattern; it gets 0 and 1.
        const int resolution = kind_ == Kind::Map ? static_cast<int>(Val(Text(4))) : 0;
        const int pattern = kind_ == Kind::Map ? pattern_.Selected() + 1 : 1;
        const bool plotted = kind_ == Kind::Map;
        show_ = [p, hour, video, resolution, pattern, plotted, sunspots, date] {
          // If the video mode is refused, no map is drawn.
          if (!ShowMapBackground(p, video)) return;
          if (plotted)
            PlotMufMap(p, resolution, hour, sunspots, pattern, date);
          else
            MouseMufMap(p, hour, sunspots, date);
        };
      }
    }
    d_->End(true);
  }

  static constexpr int kClicksForList = 9;

  const PropagationDesk& desk_;
  Ui& ui_;
  Kind kind_;
  const Layout& l_;
  Dialog<bool>* d_ = nullptr;
  std::vector<EditField> fields_;
  RadioGroup sunspots_, pattern_;
  CheckBox duskLine_;
  Button ok_;
  // Set by Accept just before End(true) and called by Run once the dialog's scope has closed.
  std::function<void()> show_;
};

}  // namespace

bool PickDirection(const PropagationDesk& desk, const EditField& field) {
  Ui& ui = desk.pictures.ui;
  std::optional<std::vector<Direction>> list;
  // A read problem is shown and false is returned, which makes Pick end the dialog.
  try {
    list = ReadDirections(DataFile(desk.pictures.workDir, kDirectionFile));
  } catch (const FileProblem& p) {
    // The dialog goes on without a target chosen.
    ShowFileProblem(ui, p);
    return false;
  }
  PropagationMemory& m = desk.memory;
  // No list means no file; MissingFile also returns false.
  if (!list) return MissingFile(ui, kDirectionFile);
  std::vector<std::string> names;
  for (const Direction& d : *list) names.push_back(d.name);
  // chosen is 1-based. 0 or less means nothing was picked and clears the remembered target.
  const int chosen = PickFromList(ui, names, static_cast<int>(names.size()), 0, 3, 0, "Direction");
  if (chosen > 0) {
    const Direction& d = (*list)[static_cast<size_t>(chosen - 1)];
    m.directionName = d.name;
    m.directionLatitude = d.latitude;
    m.directionLongitude = d.longitude;
  } else {
    m.directionName.clear();
  }
  // The field is set even when the target was cleared, so it always shows exactly what is
  // remembered.
  field.SetText(m.directionName);
  return true;
}

PropagationDesk PropagationDeskOf(State& s) {
  // The memory is the propagation part of the remembered state, so entries persist into later
  // dialogs.
  return {PicturesOf(s), s.clock, s.displayAdapter, s.remembered.propagation};
}

// Each command builds a fresh dialog of its kind and runs it.
void MufGraphDialog(const PropagationDesk& desk) { PropDialog(desk, Kind::Graph).Run(); }
void MufMapDialog(const PropagationDesk& desk) { PropDialog(desk, Kind::Map).Run(); }
void MouseMufMapDialog(const PropagationDesk& desk) { PropDialog(desk, Kind::Mouse).Run(); }
void SunTerminatorDialog(const PropagationDesk& desk) { PropDialog(desk, Kind::Terminator).Run(); }

}  // namespace tav
