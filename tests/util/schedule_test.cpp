// Reading broadcast schedules and the rule of when a line is on the air.
#include "util/schedule.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tav {
namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(TAVORIN_TEST_SOURCE_DIR) + "/tests/store/sked/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const ScheduleLine& ByStation(const ParsedSchedule& p, const std::string& prefix) {
  for (const auto& l : p.lines)
    if (l.station.rfind(prefix, 0) == 0) return l;
  throw std::runtime_error("no " + prefix);
}

TEST(ScheduleDays, EveryFormOfDays) {
  constexpr std::uint8_t Mo = 1, Tu = 2, We = 4, Th = 8, Fr = 16, Sa = 32, Su = 64;
  const struct {
    const char* text;
    bool ok;
    std::uint8_t mask;
  } cases[] = {
      {"", true, 0x7F},
      {"Mo-Fr", true, Mo | Tu | We | Th | Fr},
      {"Sa,Su", true, Sa | Su},
      {"We-Mo", true, We | Th | Fr | Sa | Su | Mo},  // round the week
      {"Su-Tu", true, Su | Mo | Tu},
      {"1245", true, Mo | Tu | Th | Fr},
      {"7", true, Su},
      {"Mo,We-Fr", true, Mo | We | Th | Fr},
      {"irr", false, 0},
      {"alt", false, 0},
      {"Ram", false, 0},
      {"15Sep", false, 0},
      {"1238", false, 0},
      {"Mo-Xx", false, 0},
  };
  for (const auto& c : cases) {
    std::uint8_t mask = 0;
    EXPECT_EQ(ParseScheduleDays(c.text, mask), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(mask, c.mask) << c.text;
    }
  }
}

TEST(ScheduleParse, ASeasonFileWithEveryKindOfLine) {
  const ParsedSchedule p = ParseSchedule(Fixture("sked-A26.csv"));
  EXPECT_EQ(p.read, 17);  // the header is not counted
  ASSERT_EQ(p.skipped.size(), 2u);
  EXPECT_EQ(p.skipped[0].line, 11);
  EXPECT_EQ(p.skipped[1].line, 12);
  EXPECT_NE(p.skipped[1].why.find("25xx-0100"), std::string::npos);
  EXPECT_EQ(p.lines.size(), 15u);

  const ScheduleLine& brazil = ByStation(p, "R");
  EXPECT_EQ(brazil.station, "R\xA0" "dio Nacional da Amaz\x93nia");  // Windows-1252 letters in code page 437
  EXPECT_DOUBLE_EQ(brazil.khz, 11780.5);
  EXPECT_EQ(brazil.start, 23 * 60 + 30);
  EXPECT_EQ(brazil.stop, 4 * 60 + 50);
  EXPECT_EQ(brazil.line, 4);

  const ScheduleLine& relay = ByStation(p, "Voice of Hope");
  EXPECT_EQ(relay.remarks, "/RUS-s");
  EXPECT_TRUE(relay.unsure);
  EXPECT_EQ(relay.daysText, "irr");
  EXPECT_EQ(relay.persistence, 5);

  const ScheduleLine& special = ByStation(p, "Special");
  EXPECT_TRUE(special.unsure);
  EXPECT_EQ(special.daysText, "15Sep");
  EXPECT_EQ(special.validFrom, 915);

  const ScheduleLine& note = ByStation(p, "CFRX");
  EXPECT_EQ(note.validFrom, 329);
  EXPECT_EQ(note.validTo, 1025);
  EXPECT_EQ(note.note, "[1026]");

  EXPECT_EQ(ByStation(p, "Deutsche").stop, 1440);
  EXPECT_EQ(ByStation(p, "Midnight").stop, 1440);  // "2200-0000"
  EXPECT_EQ(ByStation(p, "China").languages, "E,F");
  EXPECT_EQ(ByStation(p, "Unknown").itu, "XYZ");
}

TEST(ScheduleParse, BrokenFieldsAreReportedWithTheirLine) {
  const std::string text =
      "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;Stop:60;\n"
      "abc;0000-0100;;D;X;G;Eu;;1;;;\n"
      "6000;0000-0000;;D;X;G;Eu;;1;;;\n"
      "6000;2400-0100;;D;X;G;Eu;;1;;;\n"
      "6000;0060-0100;;D;X;G;Eu;;1;;;\n"
      "6000;0000-0100;;D;;G;Eu;;1;;;\n"
      "6000;0000-0100;;D;X;G;Eu;;9;;;\n"
      "6000;0000-0100;;D;X;G;Eu;;1;3102;;\n"
      "6000;0000-0100;;D;X;G;Eu;;1;;1;\n"
      "6000;0000-0100;;D;X\n"
      "\n"
      "6000;0000-0100;;D;X;G;Eu;;1;;;\n";
  const ParsedSchedule p = ParseSchedule(text);
  std::vector<int> lines;
  for (const auto& s : p.skipped) lines.push_back(s.line);
  EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
  ASSERT_EQ(p.lines.size(), 2u);  // five fields are enough; the blank line is not read
  EXPECT_EQ(p.lines[1].line, 12);
  EXPECT_EQ(p.read, 10);
}

TEST(ScheduleParse, EmptyUtf8AndLfFiles) {
  EXPECT_EQ(ParseSchedule("").read, 0);
  EXPECT_TRUE(ParseSchedule("").lines.empty());
  // A file someone saved as UTF-8 with LF line ends reads the same.
  const ParsedSchedule p = ParseSchedule("\xEF\xBB\xBFkHz;Time\n9515;1000-1100;;B;R\xC3\xA1" "dio;P;SAm;;1;;;\n");
  ASSERT_EQ(p.lines.size(), 1u);
  EXPECT_EQ(p.lines[0].station, "R\xA0" "dio");
  EXPECT_EQ(Windows1252ToCp437("\x80\x81\xE9\x96"), "??\x82-");  // no euro nor 0x81 in the code page
}

// Mondays to Sundays of 2026: 2026-06-01 is a Monday.
ScheduleMoment At(int month, int day, int hh, int mm) { return {2026, month, day, hh * 60 + mm}; }

TEST(ScheduleOnAir, WindowsDaysAndDates) {
  const ParsedSchedule a = ParseSchedule(Fixture("sked-A26.csv"));
  const ParsedSchedule b = ParseSchedule(Fixture("sked-B26.csv"));
  const struct {
    const ScheduleLine& line;
    ScheduleMoment at;
    bool on;
    const char* why;
  } cases[] = {
      {ByStation(a, "Deutsche"), At(6, 3, 0, 0), true, "all day starts at 00:00"},
      {ByStation(a, "Deutsche"), At(6, 3, 23, 59), true, "all day ends at 24:00"},
      {ByStation(a, "Voice of Greece"), At(6, 5, 11, 0), true, "Friday, first minute"},
      {ByStation(a, "Voice of Greece"), At(6, 5, 12, 0), false, "the stop minute is off"},
      {ByStation(a, "Voice of Greece"), At(6, 6, 11, 30), false, "Saturday"},
      {ByStation(a, "R"), At(6, 6, 23, 40), true, "Saturday before midnight"},
      {ByStation(a, "R"), At(6, 7, 0, 10), true, "Sunday after the Saturday start"},
      {ByStation(a, "R"), At(6, 8, 4, 49), true, "Monday morning, begun on Sunday"},
      {ByStation(a, "R"), At(6, 6, 0, 10), false, "Saturday morning, begun on Friday"},
      {ByStation(a, "R"), At(6, 8, 23, 40), false, "Monday evening"},
      {ByStation(a, "WBCQ"), At(6, 8, 2, 0), true, "We-Mo includes Monday"},
      {ByStation(a, "WBCQ"), At(6, 9, 2, 0), false, "but not Tuesday"},
      {ByStation(a, "China"), At(6, 4, 8, 0), true, "digit 4 is Thursday"},
      {ByStation(a, "China"), At(6, 3, 8, 0), false, "no 3: Wednesday"},
      {ByStation(a, "Bangladesh"), At(6, 3, 12, 30), false, "persistence 8 is inactive"},
      {ByStation(a, "CKZN"), At(6, 1, 10, 0), true, "first valid day"},
      {ByStation(a, "CKZN"), At(8, 31, 10, 0), false, "after the stop date"},
      {ByStation(a, "Midnight"), At(6, 1, 23, 59), true, "Monday 23:59"},
      {ByStation(a, "Midnight"), At(6, 2, 0, 0), false, "ends at midnight"},
      {ByStation(b, "China Radio Winter"), At(1, 1, 0, 30), true, "across the new year, begun on 31 December"},
      {ByStation(b, "China Radio Winter"), At(10, 24, 23, 30), false, "before the season"},
      {ByStation(b, "China Radio Winter"), At(3, 30, 0, 30), true, "begun 29 March, the last valid day"},
      {ByStation(b, "China Radio Winter"), At(3, 31, 0, 30), false, "begun 30 March, after the stop date"},
      {ByStation(b, "Radio Rebelde"), At(12, 1, 12, 0), true, "December"},
      {ByStation(b, "Radio Rebelde"), At(2, 1, 12, 0), false, "February"},
  };
  for (const auto& c : cases) EXPECT_EQ(OnAirAt(c.line, c.at), c.on) << c.line.station << ": " << c.why;
}

TEST(ScheduleMoment, WeekdaysAndTheDayBefore) {
  EXPECT_EQ(At(6, 1, 0, 0).Weekday(), 0);
  EXPECT_EQ(At(6, 7, 0, 0).Weekday(), 6);
  const ScheduleMoment m = ScheduleMoment{2024, 3, 1, 0}.DayBefore();
  EXPECT_EQ(m.month * 100 + m.day, 229);
  const ScheduleMoment y = ScheduleMoment{2027, 1, 1, 0}.DayBefore();
  EXPECT_EQ(y.year * 10000 + y.month * 100 + y.day, 20261231);
}

TEST(ScheduleSeason, NamedByTheFile) {
  EXPECT_EQ(SeasonOfFileName("/home/me/sked-B26.csv"), "B26");
  EXPECT_EQ(SeasonOfFileName("SKED-a26.CSV"), "A26");
  EXPECT_EQ(SeasonOfFileName("myfile.csv"), "myfile");
}

}  // namespace
}  // namespace tav
