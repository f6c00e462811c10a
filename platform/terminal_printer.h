#pragma once
// The parallel port does not exist on this system: printed bytes go to a
// file, named by TAVORIN_PRINTER, else "LPT1.PRN" in the working directory.
#include <string>
#include <string_view>

namespace tav {

std::string PrinterFilePath();

// Appends code page 437 bytes as UTF-8; false (the printer is not ready)
// when the file cannot be opened for appending or the write fails.
bool AppendToPrinterFile(const std::string& path, std::string_view bytes);

}  // namespace tav
