// Screen images plane by plane: sizes, the bit layout, short and missing
// files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "graphics/imagefile.h"
#include "tests/support/harness.h"

namespace tav {
namespace {

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

GraphicsScreen Screen(GraphicsMode mode) {
  GraphicsScreen g;
  SetGraphicsMode(g, mode);
  return g;
}

TEST(ScreenImage, FileSizesPerMode) {
  test::TempDir dir;
  struct Case {
    GraphicsMode mode;
    bool written;
    uintmax_t size;
  } cases[] = {{GraphicsMode::Vga480, true, 153600}, {GraphicsMode::Ega350, true, 112000},
               {GraphicsMode::Graph200, false, 0}};
  for (const Case& c : cases) {
    const auto path = dir.path() / ("img" + std::to_string(static_cast<int>(c.mode)));
    SaveScreenImageFile(Screen(c.mode), path);
    EXPECT_EQ(std::filesystem::exists(path), c.written);
    if (c.written) {
      EXPECT_EQ(std::filesystem::file_size(path), c.size);
    }
  }
}

TEST(ScreenImage, PlanesFollowOneAnotherTopBitLeftmost) {
  test::TempDir dir;
  GraphicsScreen g = Screen(GraphicsMode::Vga480);
  g.frame.At(0, 0) = 1;      // plane 0, byte 0, top bit
  g.frame.At(9, 0) = 2;      // plane 1, byte 1, bit 6
  g.frame.At(639, 479) = 8;  // plane 3, its last byte, bit 0
  g.frame.At(16, 1) = 15;    // every plane, byte 82
  SaveScreenImageFile(g, dir.path() / "x");
  const std::string b = ReadAll(dir.path() / "x");
  ASSERT_EQ(b.size(), 153600u);
  const size_t plane = 38400;
  EXPECT_EQ(static_cast<unsigned char>(b[0]), 0x80);
  EXPECT_EQ(static_cast<unsigned char>(b[plane + 1]), 0x40);
  EXPECT_EQ(static_cast<unsigned char>(b[3 * plane + plane - 1]), 0x01);
  for (size_t p = 0; p < 4; ++p) EXPECT_EQ(static_cast<unsigned char>(b[p * plane + 82]), 0x80) << p;
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(b[plane], 0);
}

TEST(ScreenImage, LoadGivesBackWhatWasSaved) {
  test::TempDir dir;
  for (GraphicsMode mode : {GraphicsMode::Vga480, GraphicsMode::Ega350}) {
    GraphicsScreen g = Screen(mode);
    std::mt19937 rng(7);
    for (auto& p : g.frame.pixels) p = static_cast<uint8_t>(rng() & 15);
    SaveScreenImageFile(g, dir.path() / "r");
    GraphicsScreen h = Screen(mode);
    h.dirty = {};
    LoadScreenImageFile(h, dir.path() / "r");
    EXPECT_EQ(h.frame.pixels, g.frame.pixels);
    EXPECT_EQ(h.dirty.y2, h.frame.height - 1);
  }
}

TEST(ScreenImage, ShortOrMissingFileLeavesTheRestAsItWas) {
  test::TempDir dir;
  GraphicsScreen g = Screen(GraphicsMode::Ega350);
  ClearScreen(g, 15);
  SaveScreenImageFile(g, dir.path() / "full");
  // Plane 0 whole and the first row of plane 1.
  std::filesystem::copy_file(dir.path() / "full", dir.path() / "short");
  std::filesystem::resize_file(dir.path() / "short", 28000 + 80);
  GraphicsScreen h = Screen(GraphicsMode::Ega350);
  LoadScreenImageFile(h, dir.path() / "short");
  EXPECT_EQ(h.frame.At(0, 0), 3);
  EXPECT_EQ(h.frame.At(639, 0), 3);
  EXPECT_EQ(h.frame.At(0, 1), 1);
  EXPECT_EQ(h.frame.At(639, 349), 1);
  GraphicsScreen m = Screen(GraphicsMode::Ega350);
  ClearScreen(m, 6);
  LoadScreenImageFile(m, dir.path() / "missing");
  EXPECT_EQ(m.frame.At(100, 100), 6);
  // Loading writes each plane's bits only.
  GraphicsScreen k = Screen(GraphicsMode::Ega350);
  ClearScreen(k, 8);
  LoadScreenImageFile(k, dir.path() / "short");
  EXPECT_EQ(k.frame.At(5, 200), 9) << "plane 0 loaded, plane 3 kept";
}

}  // namespace
}  // namespace tav
