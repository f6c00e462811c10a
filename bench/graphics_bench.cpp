// Building the world-map images from WORLDS.DAT: the outline alone, the
// outline with the ocean fill, and the whole EnsureWorldImages with both
// files written and the profile saved; and writing a picture as PNG.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "display/display.h"
#include "graphics/pngfile.h"
#include "platform/files.h"
#include "platform/headless.h"

namespace {

namespace fs = std::filesystem;

const std::vector<tav::OutlineRecord>* Outline() {
  static std::vector<tav::OutlineRecord> records;
  static bool loaded = false;
  if (!loaded) {
    std::string bytes;
    if (tav::ReadWholeFile(tav::ShippedDataDir() / "WORLDS.DAT", bytes)) records = tav::ParseOutline(bytes);
    loaded = true;
  }
  return records.empty() ? nullptr : &records;
}

fs::path MakeTempDir() {
  std::string tmpl = (fs::temp_directory_path() / "tavbench-XXXXXX").string();
  return mkdtemp(tmpl.data());
}

// A state working in a fresh temporary directory (made before the state).
struct Scratch {
  Scratch() {
    state.profile.longitude = "79.40";
    state.profile.longitudeDir = "W";
  }
  ~Scratch() { fs::remove_all(dir); }
  fs::path dir = MakeTempDir();
  tav::HeadlessPlatform plat;
  tav::State state{plat, dir};
};

void BM_BuildWorldImage(benchmark::State& st) {
  const auto* outline = Outline();
  if (!outline) {
    st.SkipWithError("no WORLDS.DAT in the data directory");
    return;
  }
  Scratch s;
  const char* choice = st.range(0) ? "VGA" : "EGA";
  const bool oceans = st.range(1) != 0;
  for (auto _ : st) tav::BuildWorldImage(tav::PicturesOf(s.state), choice, *outline, oceans);
  st.SetLabel(std::string(choice) + (oceans ? " outline + oceans" : " outline") + ", " +
              std::to_string(outline->size()) + " records");
}
BENCHMARK(BM_BuildWorldImage)->Args({1, 0})->Args({1, 1})->Args({0, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);

void BM_EnsureWorldImages(benchmark::State& st) {
  if (!Outline()) {
    st.SkipWithError("no WORLDS.DAT in the data directory");
    return;
  }
  Scratch s;
  for (auto _ : st) {
    s.state.profile.video = "EGA";  // a different type: build both VGA images again
    tav::EnsureWorldImages(tav::PicturesOf(s.state), "VGA");
  }
  st.SetLabel("both VGA files and the profile written");
}
BENCHMARK(BM_EnsureWorldImages)->Unit(benchmark::kMillisecond);

void BM_WritePng(benchmark::State& st) {
  Scratch s;
  if (const auto* outline = Outline()) tav::BuildWorldImage(tav::PicturesOf(s.state), "VGA", *outline, true);
  const fs::path out = s.dir / "pic.png";
  for (auto _ : st) tav::WritePng(s.state.graphics.frame, out);
  st.SetLabel("640 x 480, " + std::to_string(fs::file_size(out)) + " bytes");
}
BENCHMARK(BM_WritePng)->Unit(benchmark::kMillisecond);

}  // namespace
