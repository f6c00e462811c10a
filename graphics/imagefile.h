#pragma once
// Screen images as the display memory of the 16-colour modes keeps them:
// four bit planes (0-3) one after the other, 80 bytes a row, the top bit of
// a byte the leftmost of its eight pixels; no header. A 640 x 480 image is
// 153600 bytes, a 640 x 350 one 112000.
#include <filesystem>

#include "graphics/screen.h"

namespace tav {

size_t ScreenImageSize(GraphicsMode mode);  // 0 where images are not kept

// Writes the frame (only in the 640 x 480 and 640 x 350 modes); stops
// quietly when a write comes up short.
void SaveScreenImageFile(const GraphicsScreen& g, const std::filesystem::path& path);
// Each plane replaces that bit of every pixel, as far as the file goes; a
// missing or short file leaves the rest as it was, without a message.
void LoadScreenImageFile(GraphicsScreen& g, const std::filesystem::path& path);

}  // namespace tav
