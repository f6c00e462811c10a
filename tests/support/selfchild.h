#pragma once
// A test program that runs a piece of the program inside a real terminal
// starts itself there as the child: the child side runs before main() when
// its variable is set, and tells the test how far it got through a status
// file in a shared folder.
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tav::test {

// Use at namespace scope: const bool kRanAsChild = RunAsChildIf(kVar, RunChild);
inline bool RunAsChildIf(const char* var, int (*child)()) {
  if (std::getenv(var)) std::exit(child());
  return false;
}

inline std::string SelfPath() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

// Replaced whole, so the test never reads half a status.
inline void Say(const std::filesystem::path& dir, const std::string& text) {
  std::ofstream(dir / "status.tmp") << text;
  std::filesystem::rename(dir / "status.tmp", dir / "status");
}

inline std::string ReadStatus(const std::filesystem::path& dir) {
  std::ifstream in(dir / "status");
  std::string s;
  std::getline(in, s);
  return s;
}

}  // namespace tav::test
