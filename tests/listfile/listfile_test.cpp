/*
 * Tests the field reader and the list file loader on hand-made inputs. FieldReader splits a string
 * into fields separated by commas or line ends and returns each as text or as a number.
 * ReadListFile reads a leading count and then that many entries. Reading past the last field must
 * raise RunError with err::kInputPastEnd. The ListFileTest fixture writes each input into a
 * temporary directory, so the file path is tested as well as the string. A final round of random
 * bytes checks that the reader only returns fields or throws that one error.
 */
#include "util/listfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "tests/support/tempdir.h"
#include "util/runerror.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

// Reads fields as text until AtEnd turns true; the last two cases show that AtEnd is already true
// when only blanks and line ends remain.
std::vector<std::string> AllTexts(const std::string& content) {
  FieldReader in(content);
  std::vector<std::string> out;
  while (!in.AtEnd()) out.push_back(in.NextText());
  return out;
}

TEST(FieldReader, SplitsFields) {
  using V = std::vector<std::string>;
  struct {
    const char* name;
    std::string content;
    V fields;
  } const cases[] = {
      {"commas and line ends", "a,b\nc", V{"a", "b", "c"}},
      {"CR LF line ends", "3\r\nAM\r\nUSB\r\n", V{"3", "AM", "USB"}},
      {"lone CR line ends", "a\rb\r", V{"a", "b"}},
      {"blanks around fields", "  Canada  ,   Peru \n   Chad", V{"Canada", "Peru", "Chad"}},
      {"quoted with commas", "\"Korea, Republic of\",\"Congo, The\"", V{"Korea, Republic of", "Congo, The"}},
      {"quoted keeps inner blanks", "\"  two  \"", V{"  two  "}},
      {"text after closing quote dropped", "\"New York\" junk,next", V{"New York", "next"}},
      {"quote left open ends at line end", "\"open,field\nnext", V{"open,field", "next"}},
      {"empty fields between commas", "a,,b, ,c", V{"a", "", "b", "", "c"}},
      {"empty quoted field", "\"\",x", V{"", "x"}},
      {"blank lines skipped", "a\r\n\r\n\r\nb", V{"a", "b"}},
      {"trailing comma at line end", "a,\nb", V{"a", "b"}},
      {"DOS end-of-file mark", "a,b\x1a garbage,more", V{"a", "b"}},
      {"nothing", "", V{}},
      {"only blanks and line ends", "  \r\n \n", V{}},
  };
  for (const auto& c : cases) EXPECT_EQ(AllTexts(c.content), c.fields) << c.name;
}

TEST(FieldReader, Numbers) {
  // Text that is not a number, such as abc or an empty field, reads as 0. A number followed by
  // junk (+2.25x) keeps its numeric start, and a quoted 7 still reads as 7.
  FieldReader in("12, -3.5 ,5.75,\"7\",,abc,+2.25x,0.1\n");
  const double expected[] = {12, -3.5, 5.75, 7, 0, 0, 2.25, 0.1};
  for (double e : expected) EXPECT_DOUBLE_EQ(in.NextNumber(), e);
  EXPECT_TRUE(in.AtEnd());
}

TEST(FieldReader, PastTheEndIsError62) {
  FieldReader in("only\r\n");
  EXPECT_EQ(in.NextText(), "only");
  // The error comes on every attempt, not only the first, so a caller that catches it and reads
  // again gets the same code.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      in.NextNumber();
      FAIL() << "no error";
    } catch (const RunError& e) {
      EXPECT_EQ(e.code(), err::kInputPastEnd);
    }
  }
}

class ListFileTest : public testing::Test {
 protected:
  // Each call overwrites the same LIST.ARR, so the Errors loop uses one path for all its cases.
  fs::path Write(const std::string& bytes) {
    const fs::path p = dir_ / "LIST.ARR";
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }

  // Returns the RunError code, or 0 when the file reads without throwing; the cases that do not
  // throw expect this 0.
  static int ErrorOf(const fs::path& p) {
    try {
      ReadListFile(p);
    } catch (const RunError& e) {
      return e.code();
    }
    return 0;
  }

  test::TempDir dir_;
};

TEST_F(ListFileTest, ReadsCountThenEntries) {
  const auto list = ReadListFile(Write("4\r\n\"Bolivia, Plurinational State of\"\r\nCanada\r\n"
                                       "\"---------------\"\r\n\"Other...\"\r\n"));
  EXPECT_EQ(list, (std::vector<std::string>{"Bolivia, Plurinational State of", "Canada",
                                            "---------------", "Other..."}));
  // Entries past the count are not read.
  EXPECT_EQ(ReadListFile(Write("1,a,b,c")), std::vector<std::string>{"a"});
}

TEST_F(ListFileTest, Errors) {
  struct {
    const char* name;
    std::string content;
    int code;
  } const cases[] = {
      {"count larger than the entries", "3\nAM\nFM\n", err::kInputPastEnd},
      {"empty file", "", err::kInputPastEnd},
      {"only line ends", "\r\n\r\n", err::kInputPastEnd},
      {"huge count", "99999999999999999999\nAM\n", err::kInputPastEnd},
      {"count of zero", "0\n", 0},
      {"negative count", "-5\nAM\n", 0},
      {"count that is not a number", "many\nAM\n", 0},
  };
  // Zero, negative and non-numeric counts all read without error. A count larger than the entries,
  // including one too large for any integer, runs past the end instead.
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(Write(c.content)), c.code) << c.name;
  EXPECT_EQ(ErrorOf(dir_ / "MISSING.ARR"), err::kFileNotFound);
  EXPECT_EQ(ErrorOf(dir_.path()), err::kFileNotFound);  // a folder is no list file
}

TEST_F(ListFileTest, Utf8ComesBackAsCodePage437) {
  // The first entry is quoted and the second is not, so the conversion is checked in both forms.
  const auto list = ReadListFile(Write("3\n\"C\xC3\xB4te d'Ivoire\"\n\xC3\x85land Islands\nBad\xFF\xFE\n"));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], "C\x93te d'Ivoire");  // o circumflex is 147
  EXPECT_EQ(list[1], "\x8F" "land Islands");  // A ring is 143
  // Bytes that are not UTF-8 become "?" and never break the reading.
  EXPECT_EQ(list[2].substr(0, 3), "Bad");
  EXPECT_EQ(list[2].find_first_not_of("Bad?"), std::string::npos);
}

// Arbitrary bytes: the reader either returns fields or throws error 62.
TEST(FieldReader, NeverCrashesOnAnyBytes) {
  // A fixed seed gives the same byte sequences on every run, so a failure can be repeated.
  unsigned seed = 12345;
  for (int round = 0; round < 500; ++round) {
    std::string bytes;
    // Lengths cycle from 0 to 63, and the first round tests empty input.
    const int len = round % 64;
    for (int i = 0; i < len; ++i) {
      seed = seed * 1103515245u + 12345u;
      const char pool[] = {'"', ',', '\r', '\n', ' ', 'a', '1', '.', '-', '\x1a', '\xff', '\0'};
      bytes += pool[(seed >> 16) % sizeof(pool)];
    }
    FieldReader in(bytes);
    int fields = 0;
    try {
      // Text and number reads alternate; the cap of 1000 ends the loop even if the reader never
      // throws.
      while (fields < 1000) {
        if (fields % 2) in.NextNumber();
        else in.NextText();
        ++fields;
      }
    } catch (const RunError& e) {
      EXPECT_EQ(e.code(), err::kInputPastEnd);
    }
    // At most len + 1 reads succeed before the error, so a short input cannot produce an endless
    // stream of fields.
    EXPECT_LE(fields, len + 1);
  }
}

}  // namespace
}  // namespace tav
