/*
 * Edits the shared user profile in a modal dialog. The fields are kept in a map keyed by their
 * layout numbers, so focus handling, Enter handling and Save can all refer to a field by number.
 * Run copies the profile into inForce, draws and executes the dialog, and then writes inForce back
 * to the profile; only a successful Save, which refreshes inForce, survives leaving the form. The
 * daylight box and the offset field show the platform's zone and are never read back. On success,
 * Save writes the profile and the receiver setting through the platform's files, then resets the
 * receiver and, if the position moved, deletes the map images.
 */
#include "setup/setupform.h"

#include <map>
#include <system_error>

#include "platform/files.h"
#include "rig/rigaddress.h"
#include "ui/alerts.h"
#include "ui/dialog.h"
#include "util/basic.h"
#include "util/datetime.h"
#include "util/runerror.h"

namespace tav {
namespace {

// The fields by the numbers the form was laid out with (13 is not one), and
// the buttons as negative numbers: what has the focus is named so.
constexpr int kCheck = 1, kSave = 2, kExit = 3, kHelp = 4;
constexpr int kLonField = 9, kLonDirField = 10, kLatField = 11, kLatDirField = 12, kVideoField = 14, kOffsetField = 15,
              kReceiverField = 16;

struct SetupForm {
  const SetupDesk& desk;
  Ui& ui;
  // Run points this at a dialog that lives only inside Run's inner block, so every method that
  // uses d may run only while Execute is on the stack.
  Dialog<bool>* d = nullptr;
  // The keys are 1 to 12 and 14 to 16; Focused finds the focused widget by comparing it with each
  // value in turn.
  std::map<int, EditField> fields;
  CheckBox daylight;
  Button save, exit, help;
  // The coordinate texts as drawn or as last saved; PositionMoved compares new values against
  // these.
  std::string loadedLat, loadedLon;
  // What was in force when the form opened, or at the last save: leaving
  // without saving puts it back (the form changes the directions as it goes).
  UserProfile inForce;

  explicit SetupForm(const SetupDesk& setup) : desk(setup), ui(setup.ui) {}

  std::string AnyText() const { return AnyCharacters(); }

  std::string Text(int field) const { return fields.at(field).Text(); }

  // Returns the focused field's number or a negative button code, and 0 for a focused widget that
  // is neither a field nor one of the four buttons.
  int Focused() const {
    const Widget w = d->Focused();
    for (const auto& [n, f] : fields)
      if (f == w) return n;
    return w == daylight ? -kCheck : w == save ? -kSave : w == exit ? -kExit : w == help ? -kHelp : 0;
  }

  // A positive number must be a field key, or fields.at throws std::out_of_range; zero and unknown
  // negative codes do nothing.
  void Focus(int at) {
    if (at > 0) fields.at(at).Focus();
    else if (at == -kCheck) daylight.Focus();
    else if (at == -kSave) save.Focus();
    else if (at == -kExit) exit.Focus();
    else if (at == -kHelp) help.Focus();
  }

  void Draw() {
    d->ClickFocusesButtons();
    d->Line(18);
    const Label labels[] = {{2, 6, "User", PrintMode::CutStay},         {3, 7, "Name:", PrintMode::CutStay},
                            {5, 4, "Mailing", PrintMode::CutStay},      {6, 4, "Address:", PrintMode::CutStay},
                            {3, 46, "City:", PrintMode::CutStay},       {6, 45, "Radio:", PrintMode::CutStay},
                            {9, 41, "Longitude:", PrintMode::CutStay},  {9, 60, "Direction:", PrintMode::CutStay},
                            {12, 41, " Latitude:", PrintMode::CutStay}, {12, 60, "Direction:", PrintMode::CutStay},
                            {16, 1, "Video Type:", PrintMode::CutStay}, {16, 44, "UTC Offset:", PrintMode::CutStay},
                            {13, 1, "Time Zone:", PrintMode::CutStay},  {14, 42, "Receiver:", PrintMode::CutStay}};
    for (const Label& l : labels) d->Print(l);
    const int boxes[][4] = {{2, 12, 4, 38},   {5, 12, 11, 38}, {2, 51, 4, 72},   {5, 51, 7, 72},
                            {8, 51, 10, 58},  {8, 70, 10, 72}, {11, 51, 13, 58}, {11, 70, 13, 72},
                            {15, 12, 17, 16}, {15, 55, 17, 62}, {12, 12, 14, 38}};
    for (const auto& b : boxes) d->Draw({b[0], b[1], b[2], b[3]});

    // Each text field starts from the profile's value with its trailing blanks removed.
    const UserProfile& p = desk.profile;
    const std::string any = AnyText();
    // Only digits and a point are allowed, so a coordinate cannot carry a sign; the hemisphere
    // comes from the direction letters.
    const std::string coord = DigitCharacters() + ".";
    fields[1] = d->AddField(
                  {.text = TrimRight(p.name),
                   .row = 3,
                   .col = 13,
                   .colors = {15, 3},
                   .visible = 26,
                   .maxLen = 25,
                   .allowed = any,
                   .freeText = true});
    for (int i = 0; i < 5; ++i)
      fields[2 + i] = d->AddField(
                    {.text = TrimRight(p.address[i]),
                     .row = 6 + i,
                     .col = 13,
                     .colors = {15, 3},
                     .visible = 26,
                     .maxLen = 25,
                     .allowed = any,
                   .freeText = true});
    fields[7] = d->AddField(
                  {.text = TrimRight(p.city),
                   .row = 3,
                   .col = 52,
                   .colors = {15, 3},
                   .visible = 21,
                   .maxLen = 20,
                   .allowed = any,
                   .freeText = true});
    fields[8] = d->AddField(
                  {.text = TrimRight(p.radio),
                   .row = 6,
                   .col = 52,
                   .colors = {15, 3},
                   .visible = 21,
                   .maxLen = 20,
                   .allowed = any,
                   .freeText = true});
    fields[kLonField] = d->AddField(
                  {.text = TrimRight(p.longitude),
                   .row = 9,
                   .col = 52,
                   .colors = {15, 3},
                   .visible = 7,
                   .maxLen = 6,
                   .allowed = coord,
                   .mask = "######"});
    fields[kLonDirField] = d->AddField(
                  {.text = TrimRight(p.longitudeDir),
                   .row = 9,
                   .col = 71,
                   .colors = {15, 3},
                   .visible = 2,
                   .maxLen = 1,
                   .allowed = "EWew"});
    fields[kLatField] = d->AddField(
                  {.text = TrimRight(p.latitude),
                   .row = 12,
                   .col = 52,
                   .colors = {15, 3},
                   .visible = 7,
                   .maxLen = 6,
                   .allowed = coord,
                   .mask = "######"});
    fields[kLatDirField] = d->AddField(
                  {.text = TrimRight(p.latitudeDir),
                   .row = 12,
                   .col = 71,
                   .colors = {15, 3},
                   .visible = 2,
                   .maxLen = 1,
                   .allowed = "SNsn"});
    fields[kVideoField] = d->AddField(
                  {.text = TrimRight(p.video),
                   .row = 16,
                   .col = 13,
                   .colors = {15, 3},
                   .visible = 4,
                   .maxLen = 3,
                   .allowed = "VGAEvgae"});
    // The focus goes from the video type to the box, then the offset.
    daylight = d->AddCheck("Daylight Savings", 16, 21, desk.plat.ZonedNow().daylight);
    // A toggle by the user is answered with a beep, and ShowZone puts the box back to the zone's
    // value.
    daylight.OnChange([this] { RefuseDaylightChange(); });
    daylight.OnKey(Event::Enter, [this] { Focus(kOffsetField); });
    fields[kOffsetField] = d->AddField(
                  {.text = OffsetText(desk.plat.ZonedNow().OffsetMinutes()),
                   .row = 16,
                   .col = 56,
                   .colors = {15, 3},
                   .visible = 7,
                   .maxLen = 6,
                   .allowed = "1234567890+-:"});
    // The receiver's control daemon, host:port; TAVORIN_RIG wins over it.
    fields[kReceiverField] = d->AddField({.text = LoadReceiverSetting(desk.workDir),
                                          .row = 14,
                                          .col = 52,
                                          .colors = {0, 7},
                                          .visible = 21,
                                          .maxLen = 60,
                                          .allowed = any,
                                          .freeText = true});
    save = d->AddButton("SAVE", 19, 22);
    save.OnPress([this] { Save(); });
    exit = d->AddButton("EXIT", 19, 32);
    // Ending with false leaves Run to restore the profile from inForce, which discards unsaved
    // edits and any direction letters changed in place.
    exit.OnPress([this] {
      if (AskExit(ui)) d->End(false);
    });
    help = d->AddButton("HELP", 19, 42);
    for (Event e : {Event::Tab, Event::Down}) d->OnKey(e, [this] { Move(1); });
    for (Event e : {Event::ShiftTab, Event::Up}) d->OnKey(e, [this] { Move(-1); });
    d->OnKey(Event::Esc, [this] {
      if (AskEscape(ui)) d->End(false);
    });
    // The n = n init-capture copies the key, because a structured binding cannot be captured
    // directly before C++20. Each field then reports its own number to OnEnter.
    for (auto& [n, f] : fields) f.OnEnter([this, n = n] { OnEnter(n); });
    // These baselines are set here and again after each save, never from the field texts as they
    // are typed.
    loadedLat = TrimRight(p.latitude);
    loadedLon = TrimRight(p.longitude);
    ShowZone();
  }

  void Move(int step) { step > 0 ? d->FocusNext() : d->FocusPrevious(); }

  // The clock's zone, its offset now and whether it is on daylight saving
  // time: what the status line and every time of the program follow.
  void ShowZone() {
    const ZoneTime now = desk.plat.ZonedNow();
    // The zone name is cut to 25 characters and padded to 25, so a shorter name fully covers a
    // longer one printed before.
    d->Print(13, 13, PadTo(desk.plat.Zone().Name().substr(0, 25), 25), PrintMode::CutStay);
    fields.at(kOffsetField).SetText(OffsetText(now.OffsetMinutes()));
    if (daylight.On() != now.daylight) daylight.Set(now.daylight);
  }

  // The daylight box follows the zone; it is not the user's to set.
  void RefuseDaylightChange() {
    desk.plat.Beep();
    ShowZone();
  }

  // Writes the capital letter straight into the shared profile, so it is in force while the form
  // is open; Run's restore from inForce undoes it unless a save follows.
  void CapitaliseDirection(int field) {
    const std::string up = ToUpper(Text(field));
    if (field == kLonDirField)
      desk.profile.longitudeDir = up;
    else
      desk.profile.latitudeDir = up;
    fields.at(field).SetText(up);
  }

  // Accepts 0 up to but not including 180: "179.5" passes, "180" fails.
  bool PositionOk(const std::string& text) {
    const double v = Val(text);
    return v >= 0 && v < 180;
  }

  void ShowError(const std::string& text) {
    ShowAlert(ui, {.style = PrintMode::Centre, .text = text, .rows = {7, 13}, .cols = {16, 55}, .buttons = {"OK"}, .colors = {14, 5}});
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

  // Removal errors go into ec and are dropped, so a file that cannot be deleted stays and the loop
  // goes on with the next one.
  void DeleteMapImages() {
    for (const char* pattern : {"*.VGA", "*.EGA"})
      for (const std::string& name : ListFiles(desk.workDir, pattern)) {
        std::error_code ec;
        std::filesystem::remove(desk.workDir / name, ec);
      }
  }

  // Works on a copy of the profile. Any failed check returns before anything is written, with the
  // focus on the offending field and the shared profile untouched.
  void Save() {
    UserProfile p = desk.profile;
    p.name = Text(1);
    for (int i = 0; i < 5; ++i) p.address[i] = Text(2 + i);
    p.city = Text(7);
    p.radio = Text(8);
    p.longitude = Text(kLonField);
    p.longitudeDir = Text(kLonDirField);
    p.latitude = Text(kLatField);
    p.latitudeDir = Text(kLatDirField);
    // Upper-casing lets "vga" pass the check below.
    p.video = ToUpper(Text(kVideoField));
    // The file keeps the zone's standard offset in whole hours and whether
    // it is on daylight saving time, as older versions read them.
    const ZoneTime now = desk.plat.ZonedNow();
    // Both values come from the platform's zone rather than the form: the offset field and the
    // daylight box are display only. For example, a standard offset of -300 minutes is stored as
    // -5, and daylight time is stored as -1, otherwise 0.
    p.daylight = now.daylight ? -1 : 0;
    p.utcOffset = static_cast<int16_t>(Cint(now.StandardMinutes() / 60.0));

    // Longitude is tested first, so the focus goes to longitude when it fails and to latitude only
    // when longitude passes.
    const bool lonOk = PositionOk(p.longitude);
    if (!lonOk || !PositionOk(p.latitude)) {
      ShowError(
          "ERROR|| You have entered a incorrect value for| Longitude or Lattitude, please check | your input. Value "
          "range 0-180.|");
      Focus(lonOk ? kLatField : kLonField);
      return;
    }
    const std::string video = Trim(p.video);
    if (video != "EGA" && video != "CGA" && video != "VGA") {
      ShowError(
          "ERROR|| You have entered a incorrect value for| Video, please make sure it's either | VGA, EGA, or "
          "CGA.|");
      Focus(kVideoField);
      return;
    }

    // A blank address is allowed and saved as blank; anything else must parse as host:port.
    const std::string receiver = Trim(Text(kReceiverField));
    if (!receiver.empty() && !ParseRigAddress(receiver)) {
      ShowError("ERROR|| The receiver is named as host:port,| such as localhost:4532, or left blank.|");
      Focus(kReceiverField);
      return;
    }

    Window saving(ui, {.rows = {14, 20}, .cols = {10, 32}, .text = {15, 6}, .frame = {14, 6}, .highlight = 10,
                       .modal = true, .border = Border::Double, .title = "[ Saving ]"});
    saving.Print(2, 2, "  Saving Information", PrintMode::Cut);
    saving.Print(3, 2, "     to UserFile.", PrintMode::Cut);
    saving.Print(5, 2, " MAKE SURE YOU HAVE", PrintMode::Cut);
    saving.Print(6, 2, "ENTERED YOUR PERSONAL", PrintMode::Cut);
    saving.Print(7, 2, "    INFORMATION.", PrintMode::Cut);
    p.version = desk.versionText;
    std::string why;
    // Writes the profile first, then the receiver setting; a failure in either only fills why.
    try {
      SaveUserProfile(desk.workDir, p, *desk.plat.files);
      SaveReceiverSetting(desk.workDir, receiver, *desk.plat.files);
    } catch (const RunError& e) {
      // Keeps the text after the last ": " of the detail, or the whole detail if there is none;
      // for example, "open UserFile: access denied" becomes "access denied".
      why = e.detail().substr(e.detail().rfind(": ") == std::string::npos ? 0 : e.detail().rfind(": ") + 2);
    } catch (const std::filesystem::filesystem_error& e) {
      why = e.code().message();
    }
    if (!why.empty()) {
      // A folder that cannot be written (or a profile file that cannot):
      // say why and stay in the form with everything as typed.
      saving.Close();
      const std::string text = " The profile could not be saved:|  " + why.substr(0, 36) +
                               "||  Tavorin keeps its files in the folder|  it is started in; start it in a folder|  "
                               "you can write in.";
      ShowAlert(ui, {.text = text, .rows = {7, 15}, .cols = {16, 57}, .buttons = {"OK"}, .colors = {14, 5}});
      Focus(-kSave);
      return;
    }
    // Rebuilds the receiver from the setting just written, read back from disk, with the
    // environment value passed in so that it can take precedence.
    desk.receiver.Use(ReceiverInForce(LoadReceiverSetting(desk.workDir), desk.rigEnvironment));
    desk.profile = p;
    // This compares against the old baselines, so it must come before they are replaced on the
    // next two lines.
    if (PositionMoved(p.latitude, p.longitude)) DeleteMapImages();
    loadedLat = p.latitude;
    loadedLon = p.longitude;
    // Refreshing inForce makes the saved profile survive Run's final restore.
    inForce = desk.profile;
    WaitSeconds(ui, 2);
    saving.Close();
    ShowZone();  // after the close: the form's line lies under the notice
    Focus(-kSave);
  }

  // Enter in a field: a direction letter in capitals; on to the next
  // field, from the offset to SAVE.
  void OnEnter(int field) {
    if (field == kLonDirField || field == kLatDirField) CapitaliseDirection(field);
    // From the offset or receiver field, Enter goes to SAVE instead of the next field.
    if (field == kOffsetField || field == kReceiverField) {
      Focus(-kSave);
      return;
    }
    Move(1);
  }

  void Run() {
    inForce = desk.profile;
    {
      Dialog<bool> dialog(ui, {.rows = {3, 21}, .cols = {3, 76}, .text = {15, 3}, .frame = {14, 3},
                               // Yellow marks the focused button; white would look like the others.
                               .highlight = 14, .modal = true, .border = Border::Double, .title = "[ User Setup ]"});
      d = &dialog;
      Draw();
      dialog.Execute();
    }
    desk.profile = inForce;
  }
};

}  // namespace

// The desk holds references into State, so it is valid only while s lives.
SetupDesk SetupDeskOf(State& s) {
  return {s.plat, s.ui, s.profile, s.receiver, s.workDir, s.rigEnvironment, s.versionText};
}

void UserSetupForm(const SetupDesk& desk) { SetupForm(desk).Run(); }

}  // namespace tav
