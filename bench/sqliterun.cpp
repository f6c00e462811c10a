/*
 * Runs the sqlite3 shell as a child process with its standard output piped back into a string,
 * timing each run from just before the spawn until the child has been reaped. RunSqlite does one
 * run; SqliteCountryScan runs a fixed country count once to warm the cache, then keeps the best of
 * three timed runs.
 */
#include "bench/sqliterun.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

extern char** environ;

namespace tav::bench {

double RunSqlite(const std::filesystem::path& file, const std::string& sql, std::string& out) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the pipe's write end, and the child closes its copy of the
  // read end.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::string fileArg = file.string();
  std::string sqlArg = sql;
  char prog[] = "sqlite3";
  char* argv[] = {prog, fileArg.data(), sqlArg.data(), nullptr};
  const auto t0 = Clock::now();
  pid_t pid = 0;
  // posix_spawnp looks sqlite3 up on PATH and returns nonzero when it cannot start it; the actions
  // are destroyed on either outcome.
  const int spawned = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or the read loop below would never see end of file.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return -1;
  }
  out.clear();
  char buf[256];
  ssize_t got;
  while ((got = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(got));
  close(fds[0]);
  int status = 0;
  // The wait comes after the pipe is drained, so the timing includes the child's exit.
  waitpid(pid, &status, 0);
  return Seconds(t0);
}

double SqliteCountryScan(const std::filesystem::path& file, long long& count) {
  const std::string sql =
      "SELECT count(*) FROM Base INDEXED BY FindCountry WHERE instr(upper(trim(COUNTRY)),'CANADA')>0";
  std::string out;
  // This first run only warms the cache; its time is dropped, and the count is parsed from the
  // last run's output.
  RunSqlite(file, sql, out);
  double best = 1e9;
  for (int i = 0; i < 3; ++i) best = std::min(best, RunSqlite(file, sql, out));
  count = std::atoll(out.c_str());
  return best;
}

}  // namespace tav::bench
