// The plotted MUF map at resolution 1: 91 rows of 370 cells, each one model
// call, swept in the map's own order. BM_MufMapSweep counts the computation
// alone (a screen that draws nothing).
#include <benchmark/benchmark.h>

#include "propagation/mufmap_sweep.h"

namespace {

struct NullScreen {
  float centre = -79.4f;
  int lines = 0;
  bool Cancelled() { return false; }
  float MapLon(float lon) {
    float x = lon - centre;
    if (x > 180) x -= 360;
    if (x < -180) x += 360;
    return x;
  }
  void MoveTo(float, float) {}
  void LineTo(float, float, int) { ++lines; }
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

}  // namespace

BENCHMARK_MAIN();
