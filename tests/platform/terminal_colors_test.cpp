#include "platform/terminal_colors.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tav {
namespace {

TEST(TerminalColors, ModeFollowsWhatTheTerminalOffers) {
  struct Case { bool has; int colors, pairs; ColorMode want; };
  for (const Case& c : {Case{true, 256, 65536, ColorMode::Sixteen}, Case{true, 16, 257, ColorMode::Sixteen},
                        Case{true, 16, 256, ColorMode::Eight}, Case{true, 8, 64, ColorMode::Eight},
                        Case{true, 8, 63, ColorMode::None}, Case{true, 2, 0, ColorMode::None},
                        Case{false, 256, 65536, ColorMode::None}})
    EXPECT_EQ(ChooseColorMode(c.has, c.colors, c.pairs), c.want) << c.colors << " colours, " << c.pairs << " pairs";
}

TEST(TerminalColors, PcColoursMapToTerminalNumbers) {
  // PC: 0 black 1 blue 2 green 3 cyan 4 red 5 magenta 6 brown 7 grey, +8 bright.
  const int want[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(TerminalColor(pc), want[pc]) << "PC colour " << pc;
}

// Every attribute gets a defined pair with exactly its two colours.
TEST(TerminalColors, SixteenColoursGiveEveryCombinationItsOwnPair) {
  std::map<int, PairDef> defs;
  for (const PairDef& p : PairsFor(ColorMode::Sixteen)) EXPECT_TRUE(defs.emplace(p.pair, p).second) << p.pair;
  for (int back = 0; back < 16; ++back) {
    for (int fore = 0; fore < 16; ++fore) {
      const CellStyle s = StyleFor(MakeAttr(fore, back), ColorMode::Sixteen);
      ASSERT_TRUE(defs.count(s.pair)) << fore << " on " << back;
      EXPECT_EQ(defs[s.pair].fore, TerminalColor(fore));
      EXPECT_EQ(defs[s.pair].back, TerminalColor(back));
      EXPECT_FALSE(s.bold || s.blink || s.reverse);
    }
  }
  EXPECT_TRUE(StyleFor(MakeAttr(14 + 16, 1), ColorMode::Sixteen).blink);
}

TEST(TerminalColors, EightColoursShowBrightForegroundsAsBold) {
  std::map<int, PairDef> defs;
  for (const PairDef& p : PairsFor(ColorMode::Eight)) {
    EXPECT_GT(p.pair, 0);
    EXPECT_LT(p.pair, 64);
    EXPECT_TRUE(defs.emplace(p.pair, p).second) << p.pair;
  }
  EXPECT_EQ(defs.size(), 63u);
  const CellStyle yellowOnBlue = StyleFor(MakeAttr(14, 1), ColorMode::Eight);
  EXPECT_TRUE(yellowOnBlue.bold);
  EXPECT_EQ(yellowOnBlue.pair, StyleFor(MakeAttr(6, 1), ColorMode::Eight).pair);
  EXPECT_EQ(defs[yellowOnBlue.pair].fore, TerminalColor(6));
  EXPECT_EQ(defs[yellowOnBlue.pair].back, TerminalColor(1));
  EXPECT_EQ(StyleFor(MakeAttr(7, 0), ColorMode::Eight).pair, 0);  // the terminal's own pair
  const CellStyle blackOnBlack = StyleFor(MakeAttr(0, 0), ColorMode::Eight);
  ASSERT_TRUE(defs.count(blackOnBlack.pair));
  EXPECT_EQ(defs[blackOnBlack.pair].fore, 0);
  EXPECT_EQ(defs[blackOnBlack.pair].back, 0);
}

TEST(TerminalColors, WithoutColourGreyBackgroundsAreReverseVideo) {
  EXPECT_TRUE(PairsFor(ColorMode::None).empty());
  const CellStyle bar = StyleFor(MakeAttr(0, 7), ColorMode::None);  // menu bar, status line
  EXPECT_TRUE(bar.reverse);
  EXPECT_EQ(bar.pair, 0);
  const CellStyle frame = StyleFor(MakeAttr(15, 1), ColorMode::None);
  EXPECT_FALSE(frame.reverse);
  EXPECT_TRUE(frame.bold);
}

}  // namespace
}  // namespace tav
