/*
 * Prints to a file whose path comes from TAVORIN_PRINTER unless it is unset or empty; each call
 * opens the file, converts code page 437 to UTF-8, appends and closes.
 */
#include "platform/terminal_printer.h"

#include <cstdio>
#include <cstdlib>

#include "platform/cp437.h"

namespace tav {

std::string PrinterFilePath() {
  const char* env = std::getenv("TAVORIN_PRINTER");
  return env && *env ? env : "LPT1.PRN";
}

bool AppendToPrinterFile(const std::string& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return false;
  const std::string text = Cp437ToUtf8(bytes);
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  const bool closed = std::fclose(f) == 0;
  return written && closed;
}

}  // namespace tav
