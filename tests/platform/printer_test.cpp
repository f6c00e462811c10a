#include "platform/terminal_printer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "tests/support/harness.h"

namespace tav {
namespace {

TEST(PrinterFile, AppendsCodePageTextAsUtf8) {
  test::TempDir dir;
  const std::string path = (dir.path() / "LPT1.PRN").string();
  ASSERT_TRUE(AppendToPrinterFile(path, "Caf\x82 \xC9\xCD\xBB\r\n"));
  ASSERT_TRUE(AppendToPrinterFile(path, "\x0C"));  // form feed passes through
  std::string text;
  ASSERT_TRUE(ReadWholeFile(path, text));
  EXPECT_EQ(text, "Café ╔═╗\r\n\x0C");
}

TEST(PrinterFile, NotReadyWhenTheFileCannotBeOpened) {
  test::TempDir dir;
  EXPECT_FALSE(AppendToPrinterFile((dir.path() / "missing" / "LPT1.PRN").string(), "x"));
  EXPECT_FALSE(AppendToPrinterFile(dir.path().string(), "x"));  // a directory
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

TEST(PrinterFile, NamedByTheEnvironmentElseLpt1InTheWorkingDirectory) {
  const char* old = std::getenv("TAVORIN_PRINTER");
  const std::string saved = old ? old : "";
  unsetenv("TAVORIN_PRINTER");
  EXPECT_EQ(PrinterFilePath(), "LPT1.PRN");
  setenv("TAVORIN_PRINTER", "/tmp/printer.txt", 1);
  EXPECT_EQ(PrinterFilePath(), "/tmp/printer.txt");
  if (old) setenv("TAVORIN_PRINTER", saved.c_str(), 1);
  else unsetenv("TAVORIN_PRINTER");
}

}  // namespace
}  // namespace tav
