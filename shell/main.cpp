// Tavorin: a logbook and propagation toolbox for shortwave listeners.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "files/cli.h"
#include "platform/terminal.h"
#include "shell/shell.h"
#include "shell/state.h"

int main(int argc, char** argv) {
  // Subcommands (ADIF, CSV, --help) run without the screen.
  if (tav::IsCommandLineRun(argc)) {
    tav::CommandLine cl{std::vector<std::string>(argv + 1, argv + argc), std::filesystem::current_path(),
                        tav::kVersionText, std::time(nullptr)};
    return tav::RunCommandLine(cl, std::cout, std::cerr);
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
    tav::State state(*terminal, std::filesystem::current_path());
    try {
      status = tav::RunTavorin(state);
    } catch (const tav::FatalExit& e) {
      fatal = e.what();
      status = 1;
    }
  }
  terminal->Shutdown();
  if (!fatal.empty()) std::fprintf(stderr, "%s\n", fatal.c_str());
  return status;
}
