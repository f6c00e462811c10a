// The propagation pictures, timed as the user waits for them:
//   BM_MufMapSweep    the plotted MUF map's 91 x 370 model calls alone;
//   BM_MufMapPicture  a whole MUF map at resolution 1, from the world
//                     background to the finished picture (what OK starts);
//   BM_GreyLineRedraw one redraw of the grey-line map.
// Goals: the map in under 100 ms, a redraw in under 50 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "display/display.h"
#include "platform/headless.h"
#include "propagation/greyline.h"
#include "propagation/mufmap.h"
#include "propagation/mufmap_sweep.h"
#include "state/state.h"

namespace {

struct NullScreen {
  float centre = -79.4f;
  bool Cancelled() { return false; }
  float MapLon(float lon) {
    float x = lon - centre;
    if (x > 180) x -= 360;
    if (x < -180) x += 360;
    return x;
  }
  void MoveTo(float, float) {}
  void LineTo(float, float, int) {}
};

void BM_MufMapSweep(benchmark::State& state) {
  const tav::MufMapInputs in{43.7f, -79.4f, 12, 21, 18, 120, 1};
  const auto rows = tav::MufMapRows(false);
  const auto cols = tav::MufMapColumns(1);
  for (auto _ : state) {
    tav::MufExtremes ex;
    NullScreen screen;
    for (int lat : rows) tav::SweepMufRow(lat, in, cols, ex, screen);
    benchmark::DoNotOptimize(ex);
  }
  state.SetItemsProcessed(state.iterations() * 91 * 370);
}
BENCHMARK(BM_MufMapSweep)->Unit(benchmark::kMillisecond);

// A program state in a scratch directory with a Toronto profile and the
// world images already built.
struct Program {
  std::filesystem::path dir;
  tav::HeadlessPlatform plat;
  tav::State s;
  static std::filesystem::path MakeDir() {
    std::string t = (std::filesystem::temp_directory_path() / "tavbench-XXXXXX").string();
    return mkdtemp(t.data());
  }
  Program() : dir(MakeDir()), s(plat, dir) {
    s.profile.city = "Toronto";
    s.profile.longitude = "79.40";
    s.profile.longitudeDir = "W";
    s.profile.latitude = "43.70";
    s.profile.latitudeDir = "N";
    s.profile.utcOffset = -5;
    s.profile.video = "VGA";
    tav::EnsureWorldImages(tav::PicturesOf(s), "VGA");
  }
  ~Program() { std::filesystem::remove_all(dir); }
};

void BM_MufMapPicture(benchmark::State& state) {
  Program p;
  for (auto _ : state) {
    p.plat.Advance(1).Keys("x");  // the key that closes the finished map
    tav::ShowMapBackground(tav::PicturesOf(p.s), "VGA");
    tav::PlotMufMap(tav::PicturesOf(p.s), 1, 18, 120, 1, "12-21-1994");
  }
}
BENCHMARK(BM_MufMapPicture)->Unit(benchmark::kMillisecond);

void BM_GreyLineRedraw(benchmark::State& state) {
  Program p;
  const tav::GreyLineSettings settings{"6", "1", "VGA", true};
  for (auto _ : state) benchmark::DoNotOptimize(tav::RedrawGreyLine(tav::PicturesOf(p.s), settings));
}
BENCHMARK(BM_GreyLineRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
