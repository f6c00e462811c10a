#pragma once
// The program's pictures read back with libpng: one palette index a pixel.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace tav::test {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> index;  // palette index per pixel
  std::vector<png_color> palette;
  int At(int x, int y) const { return index[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

// Empty (width 0) when the file cannot be opened.
inline Picture ReadPicture(const std::filesystem::path& path) {
  Picture img;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return img;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_read_info(png, info);
    img.width = static_cast<int>(png_get_image_width(png, info));
    img.height = static_cast<int>(png_get_image_height(png, info));
    EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_PALETTE) << path;
    png_colorp pal = nullptr;
    int n = 0;
    png_get_PLTE(png, info, &pal, &n);
    if (pal) img.palette.assign(pal, pal + n);
    png_set_packing(png);
    png_read_update_info(png, info);
    img.index.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
    for (int y = 0; y < img.height; ++y)
      png_read_row(png, &img.index[static_cast<size_t>(y) * static_cast<size_t>(img.width)], nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return img;
}

}  // namespace tav::test
