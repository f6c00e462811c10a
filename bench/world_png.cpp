// Writes the ocean-filled world image as the program builds it, as PNG:
//   world_png OUT.png [VGA|EGA] [centre longitude, east positive]
// (docs/world.png is made this way).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "display/display.h"
#include "graphics/pngfile.h"
#include "platform/files.h"
#include "platform/headless.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: world_png OUT.png [VGA|EGA] [centre]\n");
    return 2;
  }
  const std::string choice = argc > 2 ? argv[2] : "VGA";
  const double centre = argc > 3 ? std::atof(argv[3]) : 0;
  std::string bytes;
  const std::filesystem::path worlds = tav::ShippedDataDir() / "WORLDS.DAT";
  if (!tav::ReadWholeFile(worlds, bytes)) {
    std::fprintf(stderr, "world_png: cannot read %s\n", worlds.c_str());
    return 1;
  }
  tav::HeadlessPlatform plat;
  tav::State s(plat, std::filesystem::current_path());
  s.profile.longitude = std::to_string(centre < 0 ? -centre : centre);
  s.profile.longitudeDir = centre < 0 ? "W" : "E";
  tav::BuildWorldImage(tav::PicturesOf(s), choice, tav::ParseOutline(bytes), true);
  if (!tav::WritePng(s.graphics.frame, argv[1])) {
    std::fprintf(stderr, "world_png: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
