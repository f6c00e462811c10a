#pragma once
// Timing helpers the benchmarks share.
#include <chrono>
#include <filesystem>
#include <string>

namespace tav::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Runs Debian's sqlite3 shell on the query; its output and the wall time,
// or -1 when the shell could not be started.
double RunSqlite(const std::filesystem::path& file, const std::string& sql, std::string& out);

}  // namespace tav::bench
