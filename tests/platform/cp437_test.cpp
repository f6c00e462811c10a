#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace tav {
namespace {

TEST(Cp437, UpperHalfRoundTripsThroughUtf8) {
  for (int c = 32; c < 256; ++c) {
    if (c == 127) continue;
    const std::string one(1, static_cast<char>(c));
    const std::string utf8 = Cp437ToUtf8(one);
    EXPECT_EQ(utf8.size() > 1, c >= 128) << c;
    EXPECT_EQ(Utf8ToCp437(utf8), one) << "code " << c << " via " << utf8;
  }
}

TEST(Cp437, KnownCharacters) {
  EXPECT_EQ(Cp437ToUtf8("\x82\xC9\xCD\xBB\xDB\xB0\xAF\xE1"), "é╔═╗█░»ß");
  EXPECT_EQ(Utf8ToCp437("Grüße"), "Gr\x81\xE1" "e");
}

TEST(Cp437, ScreenGlyphsIncludeTheSymbolsBelow32) {
  EXPECT_EQ(Cp437Glyph(4), U'\u2666');   // ♦, the chosen option button
  EXPECT_EQ(Cp437Glyph(25), U'\u2193');  // ↓, scroll bar
  EXPECT_EQ(Cp437Glyph(24), U'\u2191');
  EXPECT_EQ(Cp437Glyph(0), U' ');
  EXPECT_EQ(Cp437Glyph(127), U'\u2302');
  EXPECT_EQ(Cp437GlyphsToUtf8("\x04\x19" "A"), "♦↓A");
  // In files and columns the control characters stay what they are.
  EXPECT_EQ(Cp437ToUtf8("\x04\x19\r\n"), "\x04\x19\r\n");
}

TEST(Cp437, CharactersWithoutAFormFallBack) {
  struct Case { const char* utf8; const char* cp437; };
  for (const Case& c : {Case{"ő", "o"}, Case{"Łódź", "L\xA2" "dz"}, Case{"Ø", "O"}, Case{"€", "?"},
                        Case{"…", "..."}, Case{"“x”", "\"x\""}, Case{"‘y’", "'y'"}, Case{"a–b", "a-b"},
                        Case{"\xEF\xBB\xBFok", "ok"}, Case{"日", "?"}})
    EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
}

TEST(Cp437, InvalidUtf8BecomesQuestionMarks) {
  struct Case { std::string utf8; std::string cp437; };
  for (const Case& c : {Case{"\xFF", "?"}, Case{"a\xC3", "a?"}, Case{"\xC3(", "?("}, Case{"\x80x", "?x"},
                        Case{"\xE2\x95", "??"}})
    EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437);
}

}  // namespace
}  // namespace tav
