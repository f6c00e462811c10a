// "On The Air" at faked clocks: the broadcasts of the minute by frequency,
// their paths, the words typed, the turn of the minute, and logging one.
#include "propagation/onair.h"

#include <gtest/gtest.h>

#include <fstream>

#include "files/scheduleload.h"
#include "platform/keys.h"
#include "shell/shell.h"
#include "tests/log/log_fixture.h"
#include "tests/support/rigctld.h"
#include "ui/menubar.h"
#include "util/basic.h"

namespace tav::test {
namespace {

namespace fs = std::filesystem;

// The listener in Toronto; the clock at a local time there (EDT, UTC-4).
struct OnAirProgram {
  explicit OnAirProgram(LocalTime local) : h(local) {
    h.WriteProfile();
    LoadScheduleFile(h.dir.path(), fs::path(TAVORIN_TEST_SOURCE_DIR) / "tests/store/sked/sked-A26.csv");
    Startup(h.s);
    MenuOff(h.s.ui);
  }
  void Run() { h.RunUntilScriptEnds([&] { RunCommand(h.s, "OnTheAir"); }); }
  std::string Screen() const { return h.plat.Dump(); }
  // The rows of the list, as shown.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (int r = 7; r <= 18; ++r) {
      const std::string row = h.plat.Text(r, 4, 72);
      if (row.find_first_not_of(' ') != std::string::npos) out.push_back(TrimRight(row));
    }
    return out;
  }
  Harness h;
};

TEST(OnTheAir, TheBroadcastsOfTheMinuteByFrequencyWithTheirPaths) {
  OnAirProgram p({2026, 6, 5, 7, 30, 0, 0});  // Friday 11:30 UTC
  p.Run();
  const std::vector<std::string> rows = p.Rows();
  ASSERT_EQ(rows.size(), 3u) << p.Screen();
  EXPECT_EQ(rows[0].substr(0, 36), "   6000 0000-2400  Deutsche Welle   ");
  EXPECT_EQ(rows[1].substr(0, 36), "   9420 1100-1200  Voice of Greece  ");
  EXPECT_EQ(rows[2].substr(0, 36), "   9421 1100-1200  Near Greece      ");
  EXPECT_NE(rows[0].find("German"), std::string::npos);
  EXPECT_NE(rows[0].find("Europe"), std::string::npos);
  // Each path from the country's capital (no site is known for these) to
  // Toronto, at 11:30 UTC on 5 June with June 2026's predicted 149 sunspots.
  const struct {
    float lat, lon;
    double khz;
  } paths[] = {{52.52f, 13.41f, 6000}, {37.98f, 23.73f, 9420}, {37.98f, 23.73f, 9421}};
  for (size_t i = 0; i < 3; ++i) {
    const MufLuf m = PredictMufLuf(paths[i].lat, paths[i].lon, 43.70f, -79.40f, 6, 5, 11.5f, 149);
    const PathState state = PathStateOf(paths[i].khz, m);
    const std::string text = state == PathState::Open ? "open" : state == PathState::AboveMuf ? "> MUF" : "< LUF";
    EXPECT_EQ(rows[i].substr(rows[i].size() - text.size()), text) << rows[i] << " MUF " << m.muf << " LUF " << m.luf;
  }
  EXPECT_NE(p.Screen().find("Germany, site not known: the path from the capital"), std::string::npos);
  EXPECT_NE(p.Screen().find("3 on the air, 3 shown"), std::string::npos);
  EXPECT_NE(p.Screen().find("UTC 11:30  A26  SSN"), std::string::npos);
}

TEST(OnTheAir, WordsTypedNarrowTheList) {
  const struct {
    const char* typed;
    std::vector<std::string> stations;
  } cases[] = {
      {"greek", {"Voice of Greece", "Near Greece"}},
      {"49m", {"Deutsche Welle"}},
      {"32 near", {"Near Greece"}},  // 9421 kHz is outside the 31 m band
      {"EUROPE germany", {"Deutsche Welle"}},
      {"tokyo", {}},
  };
  for (const auto& c : cases) {
    OnAirProgram p({2026, 6, 5, 7, 30, 0, 0});
    p.h.plat.Keys(c.typed).Advance(1500);  // the list follows within the second
    p.Run();
    std::vector<std::string> stations;
    for (const std::string& r : p.Rows()) stations.push_back(TrimRight(r.substr(19, 20)));
    EXPECT_EQ(stations, c.stations) << c.typed << "\n" << p.Screen();
  }
}

TEST(OnTheAir, TheListFollowsTheMinute) {
  OnAirProgram p({2026, 6, 5, 7, 59, 30, 0});  // 11:59:30 UTC
  p.h.plat.Advance(45000);                      // 12:00:15
  p.Run();
  const std::vector<std::string> rows = p.Rows();
  ASSERT_EQ(rows.size(), 1u) << p.Screen();
  EXPECT_NE(rows[0].find("Deutsche Welle"), std::string::npos);
  EXPECT_NE(p.Screen().find("UTC 12:00"), std::string::npos);
}

TEST(OnTheAir, EnterLogsTheMarkedBroadcastThroughTheLogForm) {
  OnAirProgram p({2026, 6, 5, 7, 30, 0, 0});
  p.h.plat.Key(key::kDownKey).Keys("\r");  // Voice of Greece
  p.Run();
  ASSERT_EQ(WindowArea(p.h.UiAtEnd()), kFormArea) << p.Screen();
  EXPECT_EQ(Trim(EditFieldText(p.h.UiAtEnd(), 1)), "9420");
  EXPECT_EQ(TrimRight(EditFieldText(p.h.UiAtEnd(), 8)), "Voice of Greece");
  EXPECT_EQ(TrimRight(EditFieldText(p.h.UiAtEnd(), 6)), "Greece");
  EXPECT_EQ(TrimRight(EditFieldText(p.h.UiAtEnd(), 9)), "Greek");
  EXPECT_EQ(TrimRight(EditFieldText(p.h.UiAtEnd(), 5)), "AM");
  EXPECT_EQ(EditFieldText(p.h.UiAtEnd(), 2), "11:30");
}

// F5 tunes the receiver to the marked broadcast and the list stays open.
TEST(OnTheAir, F5TunesTheReceiverToTheMarkedBroadcast) {
  Rigctld rig;
  ASSERT_EQ(rig.Rigctl({"F", "6000000"}), "");
  rig.Rigctl({"M", "USB", "0"});
  OnAirProgram p({2026, 6, 5, 7, 30, 0, 0});
  p.h.s.receiver.Use(rig.Address());
  p.h.plat.Key(key::kDownKey).Key(key::F(5));  // Voice of Greece, 9420 kHz
  p.Run();
  EXPECT_EQ(rig.Rigctl({"f"}), "9420000");
  EXPECT_EQ(rig.Rigctl({"m"}), "AM");
  EXPECT_NE(p.Screen().find("3 on the air, 3 shown"), std::string::npos) << p.Screen();
}

// The detail line names the dates a broadcast keeps to; a date the
// schedule leaves open is not shown as a date.
TEST(OnTheAir, TheDetailShowsOpenDatesAsOpen) {
  const struct {
    const char *start, *stop, *shown;
  } cases[] = {
      {"0106", "3008", "Germany, site not known: the path from the capital, 01.06.-30.08."},
      {"0106", "", "Germany, site not known: the path from the capital, from 01.06."},
      {"", "3008", "Germany, site not known: the path from the capital, until 30.08."},
      {"", "", "Germany, site not known: the path from the capital   "},
  };
  for (const auto& c : cases) {
    Harness h({2026, 6, 5, 7, 30, 0, 0});
    h.WriteProfile();
    const fs::path file = h.dir.path() / "sked-A26.csv";
    std::ofstream(file) << "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;"
                           "Stop:60;\r\n6000;1100-1200;;D;Deutsche Welle;G;Eu;;1;"
                        << c.start << ";" << c.stop << ";\r\n";
    LoadScheduleFile(h.dir.path(), file);
    Startup(h.s);
    MenuOff(h.s.ui);
    h.RunUntilScriptEnds([&] { RunCommand(h.s, "OnTheAir"); });
    EXPECT_NE(h.plat.Dump().find(c.shown), std::string::npos) << c.start << "-" << c.stop << "\n" << h.plat.Dump();
    EXPECT_EQ(h.plat.Dump().find("00.00."), std::string::npos) << h.plat.Dump();
  }
}

TEST(OnTheAir, WithoutAScheduleAHint) {
  Harness h({2026, 6, 5, 7, 30, 0, 0});
  h.WriteProfile();
  Startup(h.s);
  MenuOff(h.s.ui);
  h.RunUntilScriptEnds([&] { RunCommand(h.s, "OnTheAir"); });
  EXPECT_NE(h.plat.Dump().find("No broadcast schedule"), std::string::npos) << h.plat.Dump();
}

TEST(OnTheAir, PathStates) {
  const MufLuf path{.muf = 12.0f, .luf = 5.0f, .hops = 2};
  const struct {
    double khz;
    PathState state;
  } cases[] = {{9420, PathState::Open}, {12000, PathState::AboveMuf}, {15265, PathState::AboveMuf},
               {5000, PathState::BelowLuf}, {3955, PathState::BelowLuf}, {5001, PathState::Open}};
  for (const auto& c : cases) EXPECT_EQ(PathStateOf(c.khz, path), c.state) << c.khz;
}

}  // namespace
}  // namespace tav::test
