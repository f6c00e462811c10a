// Export and import benchmark: a logbook of N receptions, all tagged,
// written out in every format and read back into a new logbook with its
// twelve indexes.
//   files_bench DIR [N]     N defaults to 100000; DIR is emptied first
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/loggen.h"
#include "bench/sqliterun.h"
#include "files/exchange.h"
#include "files/logfiles.h"
#include "files/logtext.h"
#include "store/logbook.h"
#include "store/tablestore.h"

namespace {

namespace fs = std::filesystem;
using tav::bench::Clock;
using tav::bench::Seconds;

// Processor time of this process (user and system), which a busy shared
// machine inflates less than the wall clock.
double CpuSeconds() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
         static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

void Report(const char* what, double seconds, double cpu, long long n, const fs::path& file) {
  std::error_code ec;
  const auto size = fs::exists(file, ec) ? fs::file_size(file, ec) : 0;
  std::printf("%-28s %7lld records  wall %6.2f s  cpu %6.2f s  %s%s\n", what, n, seconds, cpu,
              seconds < 5 ? "under 5 s" : "OVER 5 s",
              size ? ("  (" + std::to_string(size / 1000000) + " MB)").c_str() : "");
}

// A new logbook in its own directory, opened with its indexes.
void FreshLogbook(tav::TableStore& store, const fs::path& dir, int h) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  if (!tav::OpenLogbookTable(store, dir, h)) {
    std::fprintf(stderr, "cannot open a logbook in %s\n", dir.c_str());
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: files_bench DIR [N]\n");
    return 2;
  }
  const fs::path dir = argv[1];
  const long long n = argc > 2 ? std::atoll(argv[2]) : 100000;
  fs::remove_all(dir);
  fs::create_directories(dir);

  tav::TableStore store;
  const int h = 1;
  FreshLogbook(store, dir / "source", h);
  {
    const auto t0 = Clock::now();
    tav::bench::ReceptionMaker maker(1994, n);
    store.BeginBulk(h);
    for (long long i = 0; i < n; ++i) {
      tav::Reception r = maker.Make(i);
      r[tav::LogCol::Tag] = "*";
      store.Insert(h, r.ToRecord());
    }
    store.EndBulk(h);
    std::printf("generated %lld tagged receptions in %.1f s\n", n, Seconds(t0));
  }
  store.SetIndex(h, "FindDate");

  auto timed = [&](const char* what, const fs::path& file, auto&& f) {
    const auto t0 = Clock::now();
    const double c0 = CpuSeconds();
    const long long count = f();
    Report(what, Seconds(t0), CpuSeconds() - c0, count, file);
  };
  const std::string header = tav::LogHeaderLine("1.12", {2024, 1, 2, 3, 4, 5, 0});
  timed("export text, big layout", dir / "EXPORT.ASC",
        [&] { return tav::WriteLogTextFile(store, h, tav::LogLayout::Big, dir / "EXPORT.ASC", header); });
  timed("export text, small layout", dir / "SMALL.ASC",
        [&] { return tav::WriteLogTextFile(store, h, tav::LogLayout::Small, dir / "SMALL.ASC", header); });
  timed("export exchange file", dir / "EXTAVOR.DAT",
        [&] { return tav::ExportExchangeFile(store, h, dir / "EXTAVOR.DAT"); });
  timed("export ADIF .adi", dir / "log.adi", [&] {
    return tav::ExportAdif(store, h, dir / "log.adi", tav::adif::Form::Adi, false, "1.12", "20240102 030405");
  });
  timed("export ADIF .adx", dir / "log.adx", [&] {
    return tav::ExportAdif(store, h, dir / "log.adx", tav::adif::Form::Adx, false, "1.12", "20240102 030405");
  });
  timed("export CSV", dir / "log.csv", [&] { return tav::ExportCsv(store, h, dir / "log.csv", false); });
  store.CloseAll();

  // Each import goes into a new logbook that already has its twelve indexes,
  // as the program's logbook does.
  auto import = [&](const char* what, const char* into, auto&& f) {
    tav::TableStore target;
    FreshLogbook(target, dir / into, 1);
    const auto t0 = Clock::now();
    const double c0 = CpuSeconds();
    const long long count = f(target);
    const double s = Seconds(t0), cpu = CpuSeconds() - c0;
    if (target.RecordCount(1) != n) std::printf("  %lld records in the logbook, not %lld\n", target.RecordCount(1), n);
    Report(what, s, cpu, count, {});
  };
  import("import exchange file", "from-exchange",
         [&](tav::TableStore& t) { return tav::ImportExchangeFile(t, 1, dir / "EXTAVOR.DAT").added; });
  import("import ADIF .adi", "from-adi", [&](tav::TableStore& t) { return tav::ImportAdif(t, 1, dir / "log.adi").imported; });
  import("import ADIF .adx", "from-adx", [&](tav::TableStore& t) { return tav::ImportAdif(t, 1, dir / "log.adx").imported; });
  return 0;
}
