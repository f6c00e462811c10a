#include "shell/shell.h"

#include <unistd.h>

#include <optional>

#include "platform/fileio.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "rig/rigaddress.h"
#include "setup/setupform.h"
#include "shell/desktop.h"
#include "shell/errortrap.h"
#include "shell/lastfolder.h"
#include "shell/logbook_open.h"
#include "shell/menutable.h"
#include "state/ownfiles.h"
#include "ui/notice.h"
#include "ui/dialog.h"
#include "util/runerror.h"

namespace tav {
namespace {

constexpr const char* kNewUserText =
    "                New User||"
    "   Looks like this is your first time|"
    "   using Tavorin. First I'll create your|"
    "   Logbook and then ask you to fill in|"
    "   users information, then you'll be |"
    "   all set to starting Logging all those|"
    "   Stations.|";

// Errors of the start-up data step are ignored: the step is skipped. The
// end of the run and the toolkit's fatal faults are no errors of a step.
template <typename F>
void IgnoringErrors(F&& step) {
  try {
    step();
  } catch (const RunEnded&) {
    throw;
  } catch (const FatalExit&) {
    throw;
  } catch (const std::exception&) {
  }
}

// Shortened from the left to fit a line of the alert.
std::string FolderLine(const std::filesystem::path& dir) {
  constexpr size_t kWidth = 52;
  std::string t = Utf8ToCp437(dir.string());
  if (t.size() > kWidth) t = "..." + t.substr(t.size() - (kWidth - 3));
  return "   " + t + "|";
}

// No profile and no logbook here, while the logbook of the last run is in
// another folder: offer that one before a new, empty one is made. True when
// the user took it (the working folder is then that one).
bool OfferRememberedLogbook(State& s) {
  namespace fs = std::filesystem;
  const fs::path last = RememberedFolder(s.stateDir);
  std::error_code ec;
  if (last.empty() || LogbookFileExists(s.workDir) || !LogbookFileExists(last) || fs::equivalent(last, s.workDir, ec))
    return false;
  const std::string text = std::string("                 Your Logbook Is Elsewhere||") +
                           "   There is no logbook in this folder:|" + FolderLine(s.workDir) +
                           "|   The logbook you used last time is in|" + FolderLine(last) +
                           "|   Open that logbook, or start a new one here?|";
  if (ShowAlert(s.ui, {.text = text, .rows = {6, 16}, .cols = {11, 70}, .buttons = {"OPEN IT", "NEW HERE"},
                       .colors = {1, 10}}) != 1)
    return false;
  // The program's own folder follows, so the command interpreter starts there.
  if (fs::equivalent(s.workDir, fs::current_path(ec), ec) && chdir(last.c_str()) != 0) return false;
  s.workDir = last;
  RemoveLeftoverTemporaries(s.workDir);
  return true;
}

// A logbook that cannot be opened, or opened but not written, is found
// before the user types a reception into it.
void WarnAboutLogbook(State& s) {
  if (s.plat.files->Access(s.workDir, W_OK) != 0) {
    // Nothing at all can be saved there: say so before the user types.
    const bool opened = s.logbook.handle && s.logbook.store.IsOpen(s.logbook.handle);
    ShowNotice(s.ui,
               {"The folder " + s.workDir.string(), "cannot be written.", "",
                opened ? "You can search and browse the logbook, but" : "There is no logbook that could be opened,",
                opened ? "receptions, the profile and exports cannot" : "and receptions, the profile and exports",
                "be saved there. Start Tavorin in a folder", "you can write in to change them."},
               {15, 4});
    return;
  }
  const std::string name = ResolveFile(s.workDir, kLogbookFile).filename().string();
  std::string why;
  bool opened = s.logbook.handle && s.logbook.store.IsOpen(s.logbook.handle);
  if (!opened) {
    const RunError* failure = s.logbook.handle ? s.logbook.store.OpenFailure(s.logbook.handle) : nullptr;
    why = failure ? failure->detail() : std::string("it cannot be opened");
    const auto colon = why.rfind(": ");
    if (colon != std::string::npos) why = why.substr(colon + 2);
  } else {
    why = s.logbook.store.WriteProblem(s.logbook.handle);
    if (why.empty()) return;
  }
  if (why.size() > 38) why = why.substr(0, 38);
  const std::string text = opened ? "  The logbook " + name + " cannot be|  written: " + why +
                                        ".||  You can search and browse it, but|  new receptions cannot be saved.|"
                                  : "  The logbook " + name + " cannot be|  opened: " + why +
                                        ".||  Searches and new receptions will end|  in the error screen, which "
                                        "repairs|  a damaged logbook.|";
  ShowAlert(s.ui, {.text = text, .rows = {7, opened ? 14 : 15}, .cols = {16, 60}, .buttons = {"OK"}, .colors = {15, 4}});
}

}  // namespace

void Startup(State& s) {
  ClearScreen(s.ui, MakeAttr(7, 0));
  PaintBackground(s.ui, 1, 1, "Loading Tavorin...", MakeAttr(7, 0));
  s.logbook.work.tag = " ";
  InitMenus(s.ui);
  ShowMouse(s.ui);
  ScreenSetup(s);
  DrawDesktop(s);
  // The clock runs from here on, so it also goes on in the first start's
  // greeting and setup form.
  InstallClockTick(s);
  OpenData(s);
  DrawDesktop(s);
  DrawStatusLine(s);
  s.displayAdapter = s.plat.HasColor() ? 13 : 0;
  // The forms reach the error trap's printer question through the state.
  s.errorTrap = [&s](int code) { return HandleError(s, code); };
}

void OpenData(State& s) {
  Window opening(
      s.ui, {.rows = {16, 19}, .cols = {20, 45}, .text = {15, 6}, .frame = {14, 6}, .modal = true, .border = Border::Double});
  opening.MoveTo(2, 1);
  opening.Print("One Moment while", PrintMode::Centre);
  opening.Print(" Opening DataBase File", PrintMode::Centre);
  // What a run killed half way through writing a file left behind.
  RemoveLeftoverTemporaries(s.workDir);
  bool known = false;
  IgnoringErrors([&] { known = LoadUserProfile(s.workDir, s.profile); });
  if (!known && OfferRememberedLogbook(s)) IgnoringErrors([&] { known = LoadUserProfile(s.workDir, s.profile); });
  // Checked before any form uses it: a wrong field is cleared first.
  const std::vector<std::string> problems = known ? CheckProfile(s.profile) : std::vector<std::string>{};
  if (!known) {
    ShowAlert(s.ui, {.text = kNewUserText, .rows = {7, 16}, .cols = {13, 54}, .buttons = {"OK"}, .colors = {1, 10}});
    IgnoringErrors([&] { UserSetupForm(SetupDeskOf(s)); });
  } else if (!problems.empty()) {
    // A profile that cannot be used as it is would put a wrong place on
    // the maps and the reports: say so, and open the setup form on what is
    // valid.
    DrawStatusLine(s);
    std::vector<std::string> lines = {"The profile UserInfo.Dat cannot be", "used as it is. It has:", ""};
    for (const std::string& p : problems)
      for (const std::string& l : WrapText("- " + p, 60)) lines.push_back((l[0] == '-' ? " " : "   ") + l);
    lines.insert(lines.end(), {"", "Please check it in the setup form."});
    ShowNotice(s.ui, lines, {0, 14});
    IgnoringErrors([&] { UserSetupForm(SetupDeskOf(s)); });
  }
  s.receiver.Use(ReceiverInForce(LoadReceiverSetting(s.workDir), s.rigEnvironment));
  IgnoringErrors([&] { OpenLogbook(s); });
  if (s.logbook.handle && s.logbook.store.IsOpen(s.logbook.handle)) RememberFolder(s.stateDir, s.workDir);
  opening.Close();
  WarnAboutLogbook(s);
}

void AfterCommand(State& s, CommandEnd end) {
  InstallClockTick(s);
  MenuOn(s.ui);
  ShowMenuBar(s.ui);
  MenuOn(s.ui);
  DrawDesktop(s);
  if (end == CommandEnd::ReopenLogbook) OpenLogbook(s);
}

CommandEnd RunCommand(State& s, std::string_view name) {
  const Command& run = MenuItemNamed(name).run;
  return run ? run(s) : CommandEnd::Desktop;
}

CommandEnd DispatchCommand(State& s) {
  const MenuPick pick = TakeMenuSelection(s.ui);
  MenuOff(s.ui);
  PaintBackground(s.ui, 2, 1, std::string(kScreenCols, ' '), MakeAttr(0, 7));
  // A pair outside the table, or an item not built yet, runs only the
  // steps after the command.
  const MenuEntry* entry = MenuItemAt(pick.menu, pick.item);
  const CommandEnd end = entry && entry->run ? entry->run(s) : CommandEnd::Desktop;
  if (end != CommandEnd::Exit) AfterCommand(s, end);
  return end;
}

void RunTrapped(State& s, const std::function<void()>& step) {
  int code = 0;
  std::vector<std::string> notes;
  std::optional<FileProblem> problem;
  try {
    step();
  } catch (const RunEnded&) {
    throw;
  } catch (const FatalExit&) {
    throw;
  } catch (const FileProblem& e) {
    problem = e;
  } catch (const std::filesystem::filesystem_error& e) {
    code = RunErrorCode(e);
    if (!e.path1().filename().empty()) problem.emplace(code, e.path1().filename().string(), FileProblemText(code));
  } catch (const RunError& e) {
    code = RunErrorCode(e);
    notes = e.notes();
  } catch (const std::exception& e) {
    code = RunErrorCode(e);
  }
  if (problem) {
    // A file other than the logbook: the command stops (its windows closed
    // on the way out), the program goes on.
    ShowFileProblem(s.ui, *problem);
    AfterCommand(s);
    return;
  }
  if (code == 0) return;
  // The trap ends the program unless it was a printer fault the user chose
  // to go on from.
  HandleError(s, code, notes);
  AfterCommand(s);
}

void MainLoop(State& s) {
  bool exit = false;
  RunLoop(s.ui, [&](const Input& in) {
    MenuHandleInput(s.ui, in);
    while (!exit && MenuSelectionPending(s.ui)) RunTrapped(s, [&] { exit = DispatchCommand(s) == CommandEnd::Exit; });
    return !exit;
  });
}

int RunTavorin(State& s) {
  try {
    Startup(s);
    MainLoop(s);
  } catch (const ProgramEnded& e) {
    s.endReport = e.report();
    return 1;
  }
  return 0;
}

}  // namespace tav
