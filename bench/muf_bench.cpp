// Cost of one MUF/LUF prediction and of a whole 1-degree world map (360 x 180
// paths to the user's location at one hour), as the MUF world maps draw it.
#include <benchmark/benchmark.h>

#include "propagation/model.h"

namespace {

constexpr float kUserLat = 43.7f, kUserLon = -79.4f;

void BM_PredictMufLuf(benchmark::State& state) {
  // Cycle through a few targets so the hop count varies as on a map.
  const float targets[][2] = {{51.5f, -0.1f}, {-33.9f, 151.2f}, {35.7f, 139.7f}, {40.0f, -100.0f}};
  size_t i = 0;
  for (auto _ : state) {
    const auto& t = targets[i++ % 4];
    benchmark::DoNotOptimize(tav::PredictMufLuf(t[0], t[1], kUserLat, kUserLon, 6, 15, 12, 100));
  }
}
BENCHMARK(BM_PredictMufLuf);

void BM_WorldGrid1Degree(benchmark::State& state) {
  for (auto _ : state) {
    float sum = 0;
    for (int y = 0; y < 180; ++y) {
      const float lat = 89.5f - static_cast<float>(y);
      for (int x = 0; x < 360; ++x) {
        const float lon = -179.5f + static_cast<float>(x);
        sum += tav::PredictMufLuf(lat, lon, kUserLat, kUserLon, 6, 15, 12, 100).muf;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 360 * 180);
}
BENCHMARK(BM_WorldGrid1Degree)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
