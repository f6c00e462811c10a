// Broadcast schedule benchmark: a made-up season file in the real layout
// (Windows-1252, CR LF, N lines, default 10,000: about the size of a real
// EiBi season), loaded as `tavorin schedule FILE` loads it, then the "now"
// list and the lines near a frequency asked at many minutes of a week.
//   schedule_bench DIR [N]     DIR is emptied first
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "files/cli.h"
#include "store/schedulebase.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Frequencies spread over the broadcast bands, windows of one to four hours
// at every hour, a quarter with days, some with validity dates and relays.
void WriteSeason(const fs::path& file, long n) {
  std::ofstream f(file, std::ios::binary);
  f << "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;Stop:60;\r\n";
  static const char* bands[] = {"5", "6", "7", "9", "11", "13", "15", "17", "21"};
  static const char* days[] = {"", "", "", "Mo-Fr", "Sa,Su", "1245", "We-Mo", "irr"};
  static const char* itu[] = {"CHN", "USA", "D", "B", "RUS", "IND", "TWN", "G", "ARS", "KRE"};
  static const char* lang[] = {"E", "M", "A,F", "S", "R", "P", "G", "HI"};
  static const char* target[] = {"Eu", "NAm", "SEA", "WAf", "ME", "SAm", "CHN"};
  std::uint32_t x = 12345;
  auto next = [&x] { return x = x * 1103515245u + 12345u, x >> 8; };
  char line[256];
  for (long i = 0; i < n; ++i) {
    const unsigned band = next() % 9, start = next() % 24, len = 1 + next() % 4, min = next() % 2 ? 0 : 30;
    std::snprintf(line, sizeof line, "%s%03u%s;%02u%02u-%02u%02u;%s;%s;R\xE1" "dio n\xBA%ld;%s;%s;%s;%u;%s;%s;\r\n",
                  bands[band], next() % 900, next() % 10 == 0 ? ".5" : "", start, min, (start + len) % 24, min,
                  days[next() % 8], itu[next() % 10], i, lang[next() % 8], target[next() % 7],
                  next() % 5 == 0 ? "/RUS-s" : "k", 1 + next() % 5, next() % 8 == 0 ? "2903" : "",
                  next() % 8 == 0 ? "2510" : "");
    f << line;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: schedule_bench DIR [N]\n");
    return 2;
  }
  const fs::path dir = fs::absolute(argv[1]);
  const long n = argc > 2 ? std::atol(argv[2]) : 10000;
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "sked-B26.csv";
  WriteSeason(file, n);

  std::ostringstream out, err;
  auto t = Clock::now();
  const int status = tav::RunCommandLine(tav::CommandLine{{"schedule", file.string()}, dir, "bench", 0}, out, err);
  const double load = Since(t);
  if (status != 0) {
    std::fprintf(stderr, "%s", err.str().c_str());
    return 1;
  }
  std::printf("load %ld lines (%.1f MB)         %8.3f s  %s\n", n, static_cast<double>(fs::file_size(file)) / 1e6,
              load, load < 1 ? "under 1 s" : "OVER 1 s");

  const auto base = tav::ScheduleBase::Open(dir);
  // A week of minutes, every 7th: the "now" list as the list refreshes it.
  t = Clock::now();
  long queries = 0, rows = 0;
  for (int m = 0; m < 7 * 1440; m += 97, ++queries)
    rows += static_cast<long>(base->OnAir({2026, 12, 7 + m / 1440, m % 1440}).size());
  const double now = Since(t) / static_cast<double>(queries);
  std::printf("\"now\" list                        %8.2f ms  (%ld rows on average)\n", now * 1000, rows / queries);

  t = Clock::now();
  queries = rows = 0;
  for (int k = 0; k < 200; ++k, ++queries)
    rows += static_cast<long>(base->Near(9400 + k * 2, {2026, 12, 9, (k * 37) % 1440}).size());
  const double near = Since(t) / static_cast<double>(queries);
  std::printf("lines near a frequency            %8.2f ms  (%.1f rows on average)\n", near * 1000,
              static_cast<double>(rows) / static_cast<double>(queries));

  t = Clock::now();
  const tav::ScheduleCodes codes = base->Codes(dir);
  std::printf("code tables                       %8.2f ms\n", Since(t) * 1000);
  return 0;
}
