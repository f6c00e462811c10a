#pragma once
// The command line: the options that choose the working folder, and the
// subcommands that take the logbook there to and from ADIF and CSV without
// the screen.
#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/fileio.h"

namespace tav {

struct CommandLine {
  std::vector<std::string> args;  // without the program name
  std::filesystem::path workDir;  // where the logbook is
  std::string versionText;
  std::time_t now = 0;  // for the ADIF header's time stamp
  FileIo* io = nullptr;  // the calls that write the export; null: the system's
  // A pass that runs longer than progressDelayMs draws a bar on err when
  // err is a terminal.
  bool errIsTerminal = false;
  int progressDelayMs = 1000;
  // Where a relative FILE is taken from (the folder the command was typed
  // in); empty: workDir.
  std::filesystem::path fileDir{};
};

// What the options before a subcommand ask for.
struct StartOptions {
  std::filesystem::path workDir;     // absolute
  std::string pngDir;                // --png; only for the screen
  std::vector<std::string> command;  // the subcommand and its arguments; empty: the screen
  int exitStatus = -1;               // 0 or more: stop with it (the reason was written to err)
};

// Reads `[--dir DIR] [--png PICDIR] [SUBCOMMAND ...]`. The working folder is
// DIR, else home (TAVORIN_HOME) when set, else cwd; it must be a folder.
StartOptions ParseStartOptions(const std::vector<std::string>& args, const char* home,
                               const std::filesystem::path& cwd, std::ostream& err);

// Runs the subcommand: 0 done, 1 failed, 2 bad arguments (with the usage).
int RunCommandLine(const CommandLine& cl, std::ostream& out, std::ostream& err);

}  // namespace tav
