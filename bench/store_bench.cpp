// Logbook store benchmark.
//   store_bench generate FILE [N] [--padded]
//                                   writes a logbook of N receptions; with
//                                   --padded as older installations kept it
//                                   (texts padded, no text index)
//   store_bench run FILE            times a country find against sqlite3,
//                                   single and bulk inserts, peak memory
//   store_bench convert FILE        times the one-time conversion of a padded
//                                   logbook (a copy of FILE) and its sizes
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/loggen.h"
#include "bench/sqliterun.h"
#include "store/logbook.h"
#include "store/tablestore.h"


namespace {

namespace fs = std::filesystem;
using tav::Col;
using tav::LogCol;
using tav::bench::Clock;
using tav::bench::SqliteCountryScan;
using tav::bench::Seconds;


long PeakKb(int who) {
  rusage ru{};
  getrusage(who, &ru);
  return ru.ru_maxrss;
}

// The find's comparison: the column without surrounding blanks, letters
// a-z in capitals, contains the key.
bool Matches(const std::string& column, const std::string& key) {
  size_t b = column.find_first_not_of(' ');
  if (b == std::string::npos) return key.empty();
  size_t e = column.find_last_not_of(' ');
  std::string t = column.substr(b, e - b + 1);
  for (char& c : t)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return t.find(key) != std::string::npos;
}

int Generate(const fs::path& file, long long n, bool padded) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix, ec);
  const auto t0 = Clock::now();
  tav::TableStore store;
  const int h = store.FreeHandle();
  store.OpenTable(file, tav::kLogbookTable, h, tav::LogRecordLayout(),
                  padded ? tav::TextForm::Padded : tav::TextForm::Trimmed);
  tav::bench::ReceptionMaker maker(1994, n);
  store.BeginBulk(h);
  for (long long i = 0; i < n; ++i) {
    store.Insert(h, maker.Make(i).ToRecord());
    if ((i + 1) % 100000 == 0) {
      store.EndBulk(h);
      store.BeginBulk(h);
      std::fprintf(stderr, "  %lld receptions\n", i + 1);
    }
  }
  store.EndBulk(h);
  const double rows = Seconds(t0);
  store.CloseTable(h);
  // The indexes are built over the full table, as the first start of the
  // program would on an imported logbook.
  const auto t1 = Clock::now();
  if (padded) {
    // The make-up of older installations: FindTime over two columns, no
    // text index.
    store.OpenTable(file, tav::kLogbookTable, h, tav::LogRecordLayout());
    for (const auto& index : tav::LogIndexes())
      store.CreateIndex(h, index.name, false,
                        index.name == "FindTime" ? std::vector<std::string>{"StartTime", "Date"} : index.columns);
  } else if (!tav::OpenLogbookTable(store, file.parent_path(), h)) {
    std::fprintf(stderr, "cannot open %s\n", file.c_str());
    return 1;
  }
  const long long count = store.RecordCount(h);
  store.CloseAll();
  std::printf("generated %lld receptions%s: rows %.1f s, indexes %.1f s, file %.0f MB, peak %ld MB\n", count,
              padded ? " (padded)" : "", rows, Seconds(t1), static_cast<double>(fs::file_size(file)) / 1e6,
              PeakKb(RUSAGE_SELF) / 1024);
  return 0;
}

// The conversion a padded logbook gets at its first opening, on a copy.
int Convert(const fs::path& file) {
  const fs::path dir = file.parent_path() / "convert";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(file, dir / tav::kLogbookFile);
  const double before = static_cast<double>(fs::file_size(dir / tav::kLogbookFile)) / 1e6;
  if (!tav::LogbookNeedsConversion(dir)) {
    std::fprintf(stderr, "%s is not a padded logbook\n", file.c_str());
    return 1;
  }
  tav::TableStore store;
  int steps = 0;
  const auto t0 = Clock::now();
  const bool ok = tav::OpenLogbookTable(store, dir, 1, [&](double) { ++steps; });
  const double secs = Seconds(t0);
  const long long rows = ok ? store.RecordCount(1) : -1;
  store.CloseAll();
  const double after = static_cast<double>(fs::file_size(dir / tav::kLogbookFile)) / 1e6;
  std::printf("converted %lld receptions in %.1f s (%d progress calls): %.0f MB before, %.0f MB after = %.1f %%, "
              "peak memory %ld MB\n",
              rows, secs, steps, before, after, 100.0 * after / before, PeakKb(RUSAGE_SELF) / 1024);
  std::string out;
  tav::bench::RunSqlite(dir / tav::kLogbookFile,
                        "SELECT name, sum(pgsize) FROM dbstat GROUP BY name ORDER BY 2 DESC", out);
  std::printf("pages by table and index (bytes):\n%s", out.c_str());
  fs::remove_all(dir);
  return ok ? 0 : 1;
}

struct FindResult {
  long long matches = 0;
  size_t filled = 0;
  double seconds = 0;
};

// A country find as the find dialog runs it: a counting pass over the whole
// index, then a filling pass that collects the matching records. The key
// column is read from the index; the full record only for a match.
FindResult CountryFind(tav::TableStore& store, int h, const std::string& key, bool keyColumnFirst) {
  FindResult r;
  const auto t0 = Clock::now();
  const int country = Col(LogCol::Country);
  tav::Record rec;
  store.SetIndex(h, "FindCountry");
  store.MoveFirst(h);
  for (; !store.AtEnd(h); store.MoveNext(h)) {
    if (keyColumnFirst) {
      if (Matches(store.RetrieveColumn(h, country), key)) ++r.matches;
    } else {
      store.Retrieve(h, rec);
      if (Matches(rec[country], key)) ++r.matches;
    }
  }
  std::vector<tav::Record> rows;
  store.MoveFirst(h);
  for (; !store.AtEnd(h); store.MoveNext(h)) {
    if (keyColumnFirst && !Matches(store.RetrieveColumn(h, country), key)) continue;
    store.Retrieve(h, rec);
    if (Matches(rec[country], key)) rows.push_back(rec);
  }
  r.filled = rows.size();
  r.seconds = Seconds(t0);
  return r;
}

int Run(const fs::path& file) {
  if (!fs::exists(file)) {
    std::fprintf(stderr, "no file %s\n", file.c_str());
    return 1;
  }
  const std::string key = "CANADA";
  long long sqliteCount = 0;
  const double sqliteBest = SqliteCountryScan(file, sqliteCount);

  tav::TableStore store;
  const int h = store.FreeHandle();
  if (!tav::OpenLogbookTable(store, file.parent_path(), h)) {
    std::fprintf(stderr, "cannot open %s\n", file.c_str());
    return 1;
  }
  const long long records = store.RecordCount(h);
  FindResult best;
  best.seconds = 1e9;
  for (int i = 0; i < 3; ++i) {
    FindResult r = CountryFind(store, h, key, true);
    if (r.seconds < best.seconds) best = r;
  }
  const long peakAfterFind = PeakKb(RUSAGE_SELF);
  const FindResult full = CountryFind(store, h, key, false);

  std::printf("logbook %s: %lld receptions\n", file.c_str(), records);
  std::printf("sqlite3 covering scan, count(*):        %8.3f s  (%lld matches)\n", sqliteBest, sqliteCount);
  std::printf("store, counting + filling pass:        %8.3f s  (%lld matches, %zu collected)\n", best.seconds,
              best.matches, best.filled);
  std::printf("ratio store / sqlite3:                 %8.2f   (goal <= 2.5)\n", best.seconds / sqliteBest);
  std::printf("store, both passes with full Retrieve: %8.3f s  (%lld matches)\n", full.seconds, full.matches);
  if (best.matches != sqliteCount || full.matches != sqliteCount || best.filled != static_cast<size_t>(sqliteCount))
    std::printf("MISMATCH: the store and sqlite3 disagree\n");

  // Durable single inserts, then bulk inserts, into the full logbook; the
  // records are removed again afterwards.
  tav::bench::ReceptionMaker maker(7, 1000);
  auto benchRecord = [&](long long i) {
    tav::Reception r = maker.Make(i % 1000);
    r.country = "zzz-bench";  // sorts after every real country
    return r.ToRecord();
  };
  const int singles = 300, bulk = 20000;
  auto t0 = Clock::now();
  for (int i = 0; i < singles; ++i) store.Insert(h, benchRecord(i));
  const double singleSecs = Seconds(t0);
  t0 = Clock::now();
  store.BeginBulk(h);
  for (int i = 0; i < bulk; ++i) store.Insert(h, benchRecord(i));
  store.EndBulk(h);
  const double bulkSecs = Seconds(t0);
  t0 = Clock::now();
  int removed = 0;
  store.SetIndex(h, "FindCountry");
  store.BeginBulk(h);
  for (store.MoveLast(h); !store.AtStart(h) && Matches(store.RetrieveColumn(h, Col(LogCol::Country)), "ZZZ-BENCH");
       store.MovePrevious(h)) {
    store.Delete(h);
    ++removed;
  }
  store.EndBulk(h);
  const double deleteSecs = Seconds(t0);
  std::printf("durable single inserts:                %8.0f /s  (%d in %.2f s)\n", singles / singleSecs, singles,
              singleSecs);
  std::printf("bulk inserts (one transaction):        %8.0f /s  (%d in %.2f s)\n", bulk / bulkSecs, bulk, bulkSecs);
  std::printf("bulk deletes of those:                 %8.0f /s  (%d in %.2f s)\n", removed / deleteSecs, removed,
              deleteSecs);
  store.CloseAll();
  std::printf("peak memory: store after the finds %ld MB, whole run %ld MB; sqlite3 shell %ld MB\n",
              peakAfterFind / 1024, PeakKb(RUSAGE_SELF) / 1024, PeakKb(RUSAGE_CHILDREN) / 1024);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "generate") {
    const bool padded = std::string(argv[argc - 1]) == "--padded";
    const int numbers = argc - (padded ? 1 : 0);
    return Generate(fs::absolute(argv[2]), numbers >= 4 ? std::atoll(argv[3]) : 1000000, padded);
  }
  if (argc >= 3 && std::string(argv[1]) == "run") return Run(fs::absolute(argv[2]));
  if (argc >= 3 && std::string(argv[1]) == "convert") return Convert(fs::absolute(argv[2]));
  std::fprintf(stderr, "usage: store_bench generate FILE [N] [--padded] | run FILE | convert FILE\n");
  return 2;
}
