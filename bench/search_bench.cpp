// Search benchmark: every find kind on a large logbook, side by side with
// Debian's sqlite3 answering the same question on the same file.
//   search_bench FILE [NAME]   FILE is a Tavorin.Dat (see store_bench generate);
//                              NAME: only the finds whose name holds it
// For each kind: the first page (the find dialog's search pass, StartSearch
// over the headless backend, up to the list showing), the full find (that
// and the count going on to its end, as it does between keys), and the
// best of three sqlite3 runs of the query that gives the same count; and the
// slowest of the next fifty pages (eight matches on from the page before).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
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
using tav::bench::RunSqlite;
using tav::bench::Seconds;
namespace kind = tav::kind;

struct Find {
  const char* name;
  int kind;
  std::string key, key2;
  std::string where;  // the same question for sqlite3, over Base
  std::string sql{};  // or the whole query
};

// Minutes since midnight of a column "HH:MM".
std::string Minutes(const char* col) {
  return std::string("(substr(") + col + ",1,2)*60+substr(" + col + ",4,2))";
}

// The round-the-clock window from..to (minutes) as sqlite3 asks it.
std::string Window(int from, int to) {
  const std::string a = std::to_string(from), b = std::to_string(to);
  const auto since = [&](const std::string& m) { return "((" + m + "-" + a + "+1440)%1440)"; };
  return since(Minutes("STARTTIME")) + "<=" + since(Minutes("ENDTIME")) + " AND " + since(Minutes("ENDTIME")) +
         "<=" + since(b);
}

struct Run {
  double firstPage = 1e9, full = 1e9;
  double page = 0;  // the slowest of the next pages, each eight matches on
  long long matches = -1;
};

constexpr int kPages = 50;

Run Time(tav::State& s, const Find& f) {
  Run best;
  for (int i = 0; i < 3; ++i) {
    tav::ResultRows rows;
    int k = f.kind;
    const auto t0 = Clock::now();
    tav::FoundList found = tav::StartSearch(s.ui, s.logbook, s.findPace, s.logbook.handle, k, f.key, f.key2, rows);
    const double first = Seconds(t0);
    while (found.finder && !found.finder->Counted()) found.finder->CountOn(s.findPace.slice);
    const double full = Seconds(t0);
    best.firstPage = std::min(best.firstPage, first);
    best.full = std::min(best.full, full);
    best.matches = found.Count();
    // Paging down from the first page's last row, as the browser does.
    std::optional<tav::Bookmark> at;
    if (found.rows > 0) at = rows.Place(found.rows);
    double slowest = 0;
    for (int p = 0; p < kPages && at; ++p) {
      const auto p0 = Clock::now();
      for (int r = 0; r < tav::kPageRows && at; ++r) at = found.finder->After(*at);
      slowest = std::max(slowest, Seconds(p0));
    }
    best.page = i == 0 ? slowest : std::min(best.page, slowest);
  }
  return best;
}

double Sqlite(const fs::path& file, const std::string& sql, long long& count) {
  std::string out;
  RunSqlite(file, sql, out);  // warms the page cache
  double best = 1e9;
  for (int i = 0; i < 3; ++i) best = std::min(best, RunSqlite(file, sql, out));
  count = std::atoll(out.c_str());
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc < 2) {
    std::fprintf(stderr, "usage: search_bench FILE [NAME]\n");
    return 2;
  }
  const fs::path file = fs::absolute(argv[1]);
  if (!fs::exists(file)) {
    std::fprintf(stderr, "no file %s\n", file.c_str());
    return 1;
  }

  const Find finds[] = {
      {"Frequency 9500", kind::kFrequency, "9500", "", "FREQUENCY LIKE '%9500%'"},
      {"Date 12-25", kind::kDate, "12-25", "", "DATE LIKE '%12-25%'"},
      {"Time 23:30-00:30", kind::kTime, "23:30", "00:30", "STARTTIME='23:30' OR (" + Window(23 * 60 + 30, 30) + ")"},
      {"Mode USB", kind::kMode, "USB", "", "MODE LIKE '%USB%'"},
      {"Country CANADA", kind::kCountry, "CANADA", "", "COUNTRY LIKE '%CANADA%'"},
      {"Language GERMAN", kind::kLanguage, "GERMAN", "", "LANGUAGE LIKE '%GERMAN%'"},
      {"Station ID VOICE OF", kind::kStationId, "VOICE OF", "", "STATIONID LIKE '%VOICE OF%'"},
      {"Station Call A10", kind::kStationCall, "A10", "", "CALL LIKE '%A10%'"},
      {"Comments FADING", kind::kComments, "FADING", "", "",
       "SELECT count(*) FROM (SELECT rowid FROM Base WHERE rowid IN (SELECT rowid FROM BaseText WHERE BaseText "
       "MATCH '\"FADING\"') ORDER BY COMMENT1,DATE,rowid LIMIT -1)"},
      {"Comments QR (short key)", kind::kComments, "QR", "",
       "COMMENT1 LIKE '%QR%' OR COMMENT2 LIKE '%QR%' OR COMMENT3 LIKE '%QR%' OR COMMENT4 LIKE '%QR%' OR "
       "COMMENT5 LIKE '%QR%' OR COMMENT6 LIKE '%QR%'"},
      {"Report Sent", kind::kReportSent, "Y", "", "REPORTSENT LIKE '%Y%'"},
      {"Report Recv", kind::kReportRecv, "Y", "", "REPORTRECV LIKE '%Y%'"},
      {"Tagged", kind::kTagged, "*", "", "TAG LIKE '%*%'"},
      {"Untagged", kind::kUntagged, " ", "", "coalesce(TAG,'')<>'*'"},
  };

  tav::HeadlessPlatform plat;
  tav::State s(plat, file.parent_path());
  tav::OpenLogbook(s);
  std::printf("logbook %s: %lld receptions\n", file.c_str(), s.logbook.store.RecordCount(s.logbook.handle));
  std::printf("%-26s %10s %10s %10s %10s %7s %10s\n", "find", "first page", "next page", "full find", "sqlite3", "ratio",
              "matches");
  int mismatches = 0;
  double worstFirst = 0, worstRatio = 0;
  const std::string only = argc > 2 ? argv[2] : "";
  for (const Find& f : finds) {
    if (std::string(f.name).find(only) == std::string::npos) continue;
    const Run r = Time(s, f);
    long long want = 0;
    const std::string sql = f.sql.empty() ? "SELECT count(*) FROM Base WHERE " + f.where : f.sql;
    const double lite = Sqlite(file, sql, want);
    const bool same = r.matches == want;
    mismatches += same ? 0 : 1;
    worstFirst = std::max(worstFirst, r.firstPage);
    worstRatio = std::max(worstRatio, r.full / lite);
    std::printf("%-26s %9.3fs %8.0fus %9.3fs %9.3fs %7.2f %10lld%s\n", f.name, r.firstPage, r.page * 1e6, r.full, lite,
                r.full / lite,
                r.matches, same ? "" : ("  MISMATCH: sqlite3 " + std::to_string(want)).c_str());
  }
  std::printf("slowest first page %.3f s (goal <= 0.3), worst full find / sqlite3 %.2f (goal <= 1.5)\n", worstFirst,
              worstRatio);
  return mismatches == 0 ? 0 : 1;
}
