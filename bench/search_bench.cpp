// Search benchmark: the find dialog's search pass itself (StartSearch over
// the headless backend, with its progress window and breaths) on a large
// logbook, side by side with one sqlite3 scan of the same index.
//   search_bench FILE      FILE is a Tavorin.Dat (see store_bench generate)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/sqliterun.h"
#include "platform/headless.h"
#include "search/resultrows.h"
#include "search/searchkind.h"
#include "search/startsearch.h"
#include "shell/logbook_open.h"
#include "state/state.h"


namespace {

namespace fs = std::filesystem;
using tav::bench::Clock;
using tav::bench::SqliteCountryScan;
using tav::bench::Seconds;


struct Run {
  long matches = 0;
  double seconds = 1e9;
};

// Best of three searches of kind with key along its index.
Run TimeSearch(tav::State& s, int kind, const std::string& key) {
  Run best;
  for (int i = 0; i < 3; ++i) {
    s.store.SetIndex(s.logbookHandle, tav::SearchKindAt(kind).index);
    s.store.MoveFirst(s.logbookHandle);
    tav::ResultRows rows;
    int k = kind;
    const auto t0 = Clock::now();
    const long n = tav::StartSearch(s, k, key, "", rows);
    const double secs = Seconds(t0);
    if (secs < best.seconds) best = {n, secs};
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc < 2) {
    std::fprintf(stderr, "usage: search_bench FILE\n");
    return 2;
  }
  const fs::path file = fs::absolute(argv[1]);
  if (!fs::exists(file)) {
    std::fprintf(stderr, "no file %s\n", file.c_str());
    return 1;
  }
  long long sqliteCount = 0;
  const double sqliteBest = SqliteCountryScan(file, sqliteCount);

  tav::HeadlessPlatform plat;
  tav::State s(plat, file.parent_path());
  tav::OpenLogbook(s);
  const long long records = s.store.RecordCount(s.logbookHandle);

  const Run country = TimeSearch(s, tav::kind::kCountry, "CANADA");
  std::printf("logbook %s: %lld receptions\n", file.c_str(), records);
  std::printf("sqlite3 scan of FindCountry, count(*):   %8.3f s  (%lld matches)\n", sqliteBest, sqliteCount);
  std::printf("StartSearch, country CANADA:             %8.3f s  (%ld matches)\n", country.seconds, country.matches);
  std::printf("ratio StartSearch / sqlite3:             %8.2f   (goal <= 2.5)\n", country.seconds / sqliteBest);
  if (country.matches != sqliteCount) std::printf("MISMATCH: StartSearch and sqlite3 disagree\n");

  // For comparison: a list where nearly every record matches (the counter
  // changes at every record), and a key found only past the index column.
  const Run untagged = TimeSearch(s, tav::kind::kUntagged, " ");
  std::printf("StartSearch, View UnTaged Records:       %8.3f s  (%ld matches)\n", untagged.seconds, untagged.matches);
  const Run comments = TimeSearch(s, tav::kind::kComments, "FADING");
  std::printf("StartSearch, comments FADING:            %8.3f s  (%ld matches)\n", comments.seconds, comments.matches);
  std::printf("screen refreshes asked for: %d\n", plat.presents);
  return country.matches == sqliteCount ? 0 : 1;
}
