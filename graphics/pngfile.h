#pragma once
// Pictures as PNG files: the frame at its own size, 4 bits a pixel with the
// 16 standard colours as the palette, so a pixel's index is its colour.
#include <filesystem>

#include "platform/platform.h"

namespace tav {

// False when the file cannot be written.
bool WritePng(const PixelFrame& frame, const std::filesystem::path& path);

}  // namespace tav
