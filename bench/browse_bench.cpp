// Browse benchmark: paging through both tag lists of a large logbook in the
// results browser (headless), once as found and once across rows whose tag
// was changed in the list, which the browser keeps at their places.
//   browse_bench FILE [PAGES]   FILE is a Tavorin.Dat (see store_bench
//                               generate); it is copied first, since the
//                               run changes tags
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/sqliterun.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "search/finddialogs.h"
#include "search/searchkind.h"
#include "shell/logbook_open.h"
#include "state/state.h"

namespace {

namespace fs = std::filesystem;
using tav::bench::Clock;
using tav::bench::Seconds;

// Best of three runs of the list of kind: pages down and as many up, then
// Esc; with tagFirstPage the tags of the first page are changed before and
// changed back after.
double TimeList(const fs::path& dir, int kind, bool tagFirstPage, int pages) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    tav::HeadlessPlatform plat;
    tav::State s(plat, dir);
    tav::OpenLogbook(s);
    const auto tagPage = [&] {  // the cursor on row 1 of the first page
      for (int r = 1; r <= 8; ++r) plat.Keys(" ").Key(r < 8 ? tav::key::kDownKey : tav::key::kUpKey);
      for (int r = 0; r < 8; ++r) plat.Key(tav::key::kUpKey);
    };
    if (tagFirstPage) tagPage();
    for (int p = 0; p < pages; ++p) plat.Key(tav::key::kPgDnKey);
    for (int p = 0; p < pages + 2; ++p) plat.Key(tav::key::kPgUpKey);
    if (tagFirstPage) {  // the tags as they were
      for (int r = 0; r < 8; ++r) plat.Key(tav::key::kUpKey);
      tagPage();
    }
    plat.Key(tav::key::kEsc);
    const auto t0 = Clock::now();
    tav::RunDirectSearch(tav::DeskOf(s), s.findPace, kind);
    best = std::min(best, Seconds(t0));
    if (plat.Pending() != 0) std::printf("the browser left with keys unread\n");
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc < 2) {
    std::fprintf(stderr, "usage: browse_bench FILE [PAGES]\n");
    return 2;
  }
  const fs::path file = fs::absolute(argv[1]);
  const int pages = argc >= 3 ? std::atoi(argv[2]) : 1000;
  if (!fs::exists(file) || pages < 1) {
    std::fprintf(stderr, "no file %s\n", file.c_str());
    return 1;
  }
  const fs::path dir = file.parent_path() / "browse";
  fs::create_directories(dir);
  fs::copy_file(file, dir / "Tavorin.Dat", fs::copy_options::overwrite_existing);

  std::printf("logbook %s, %d pages down and up again (%d cursor moves)\n", file.c_str(), pages, 16 * pages);
  for (const int kind : {tav::kind::kUntagged, tav::kind::kTagged}) {
    const char* name = kind == tav::kind::kTagged ? "View Taged Records  " : "View UnTaged Records";
    const double search = TimeList(dir, kind, false, 0);
    const double plain = TimeList(dir, kind, false, pages) - search;
    // Eight tag changes on the first page, then the same paging: every
    // step back onto the first page meets the kept rows.
    const double changed = TimeList(dir, kind, true, pages) - search;
    std::printf("%s: search %.3f s; paging as found %.1f us a move, across 8 changed rows %.1f us a move\n", name,
                search, plain * 1e6 / (16.0 * pages), changed * 1e6 / (16.0 * pages));
  }
  fs::remove_all(dir);
  return 0;
}
