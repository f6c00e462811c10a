// Tavorin: a logbook and propagation toolbox for shortwave listeners.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "files/cli.h"
#include "log/unsaved.h"
#include "platform/cp437.h"
#include "platform/terminal.h"
#include "shell/shell.h"
#include "state/state.h"

namespace {

// `--png DIR`: every finished graphics picture also written to DIR. False
// (after a message) when DIR cannot be used.
bool MakePngDir(const std::string& pngDir) {
  std::error_code ec;
  std::filesystem::create_directories(pngDir, ec);
  if (ec) {
    std::fprintf(stderr, "tavorin: cannot use %s for pictures: %s\n", pngDir.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  const tav::StartOptions opt =
      tav::ParseStartOptions(std::vector<std::string>(argv + 1, argv + argc), std::getenv("TAVORIN_HOME"), cwd, std::cerr);
  if (opt.exitStatus >= 0) return opt.exitStatus;
  if (opt.workDir.empty()) {
    std::fprintf(stderr, "tavorin: the current folder cannot be read: %s\n", ec.message().c_str());
    return 1;
  }
  // Subcommands (ADIF, CSV, --help, --version) run without the screen.
  if (!opt.command.empty()) {
    tav::CommandLine cl{opt.command, opt.workDir, tav::kVersionText, std::time(nullptr)};
    cl.fileDir = cwd;
    cl.errIsTerminal = isatty(2) == 1;
    return tav::RunCommandLine(cl, std::cout, std::cerr);
  }
  // Pictures go where the name pointed when it was typed.
  const std::string pngDir = opt.pngDir.empty() ? "" : (cwd / opt.pngDir).string();
  if (!pngDir.empty() && !MakePngDir(pngDir)) return 2;
  // The screen's file names and the command interpreter start in the
  // working folder.
  if (opt.workDir != cwd && chdir(opt.workDir.c_str()) != 0) {
    std::fprintf(stderr, "tavorin: cannot enter %s\n", opt.workDir.c_str());
    return 1;
  }
  std::unique_ptr<tav::TerminalPlatform> terminal;
  try {
    terminal = tav::MakeTerminalPlatform();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tavorin: %s\n", e.what());
    return 1;
  }
  int status = 0;
  std::string fatal;
  {
    tav::State state(*terminal, opt.workDir);
    state.graphics.pngDir = pngDir;
    state.stateDir = tav::UserStateDir();
    if (const char* rig = std::getenv("TAVORIN_RIG")) state.rigEnvironment = rig;
    try {
      status = tav::RunTavorin(state);
    } catch (const tav::EndRequested&) {
      status = 0;
    } catch (const tav::FatalExit& e) {
      fatal = e.what();
      status = 1;
    } catch (const std::exception& e) {
      // An error outside any command (the trap itself failing): leave the
      // terminal usable and say what it was.
      fatal = std::string("tavorin: ") + e.what();
      status = 1;
    }
    // The error screen goes with the program's screen: say it once more.
    if (!state.endReport.empty()) fatal = "Tavorin ended after an error.\n" + tav::Cp437ToUtf8(state.endReport);
  }
  terminal->Shutdown();
  if (!fatal.empty()) std::fprintf(stderr, "%s%s", fatal.c_str(), fatal.back() == '\n' ? "" : "\n");
  return status;
}
