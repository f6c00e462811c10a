/*
 * Tests the receiver link: Hamlib mode names against the program's mode list, a receiver's host
 * and port text, the setting's precedence and its file, and the kHz text. It also tests Receiver
 * itself against a dummy rigctld and fake peers. A Receiver is built on SystemNetwork and given an
 * address by Use. Read, Tune and TuneTo ask and wait for the answer, while Poll asks on one call
 * and takes the answer on a later one. StatusText reflects the latest outcome: empty with no
 * address, off, a bad answer, or the frequency in kHz.
 */
#include "rig/receiver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "rig/rigaddress.h"
#include "rig/rigmodes.h"
#include "tests/support/rigctld.h"
#include "tests/support/tempdir.h"

namespace tav {
namespace {

using test::FakeDaemon;
using test::Rigctld;

TEST(RigModes, HamlibNamesMapToTheModeListAndBack) {
  const struct {
    const char* hamlib;
    const char* list;
  } fromRig[] = {{"AM", "AM"},     {"AMS", "SAM"},    {"SAM", "SAM"},     {"SAH", "SAM"}, {"USB", "USB"},
                 {"LSB", "LSB"},   {"CWR", "CW"},     {"ECSSUSB", "ECSS"}, {"ECSS", "ECSS"}, {"FM", "NFM"},
                 {"WFM", "FM"},    {"RTTYR", "RTTY"}, {"PKTUSB", "USB"},  {"DRM", "DRM"}, {"XYZ", "XYZ"}};
  // Several Hamlib names fold into one list mode (AMS and SAH to SAM, PKTUSB to USB), and a name
  // the list lacks passes through unchanged.
  for (const auto& c : fromRig) EXPECT_EQ(ListModeOf(c.hamlib), c.list) << c.hamlib;

  const struct {
    const char* list;
    const char* hamlib;
  } toRig[] = {{"AM", "AM"}, {"SAM", "SAM"}, {"ECSS", "ECSSUSB"}, {"FM", "WFM"}, {"NFM", "FM"},
               {"DRM", "USB"}, {"sstv", "USB"}, {" lsb ", "LSB"}, {"CWR", "CWR"}, {"", "AM"}, {"Unknown", "AM"}};
  // Going back to Hamlib, names are trimmed and read in any case. DRM and sstv go out as USB, and
  // empty or unknown text goes out as AM. FM and NFM swap names between the two sides.
  for (const auto& c : toRig) EXPECT_EQ(HamlibModeOf(c.list), c.hamlib) << c.list;
}

TEST(RigAddress, HostAndPortAsTyped) {
  const struct {
    const char* text;
    std::optional<RigAddress> address;
  } cases[] = {
      {"localhost:4532", RigAddress{"localhost", 4532}},
      {"192.168.1.20:7356", RigAddress{"192.168.1.20", 7356}},
      {"radio.local", RigAddress{"radio.local", 4532}},
      {"[::1]:4533", RigAddress{"::1", 4533}},
      {"[::1]", RigAddress{"::1", 4532}},
      {"", std::nullopt},
      {":4532", std::nullopt},
      {"host:", std::nullopt},
      {"host:0", std::nullopt},
      {"host:65536", std::nullopt},
      {"host:45x", std::nullopt},
      {"host name:4532", std::nullopt},
      {"::1:4532", std::nullopt},
      {"[::1", std::nullopt},
      {"[::1]4532", std::nullopt},
  };
  // Without a port, 4532 is used, and an IPv6 host needs brackets. No address results from an
  // empty host or port, port 0 or above 65535, non-digits, a blank in the host, an unclosed
  // bracket, or a port not placed after a colon.
  for (const auto& c : cases) EXPECT_EQ(ParseRigAddress(c.text), c.address) << c.text;
}

TEST(RigAddress, TheEnvironmentWinsOverTheSetting) {
  // The second argument wins when it is not empty; with both empty there is no receiver.
  EXPECT_EQ(ReceiverInForce("localhost:4532", "sdr:7356"), "sdr:7356");
  EXPECT_EQ(ReceiverInForce("localhost:4532", ""), "localhost:4532");
  EXPECT_EQ(ReceiverInForce("", ""), "");
}

TEST(RigAddress, TheSettingIsKeptInTheWorkingFolder) {
  test::TempDir dir;
  EXPECT_EQ(LoadReceiverSetting(dir.path()), "");
  SaveReceiverSetting(dir.path(), "localhost:4532", SystemFileIo());
  EXPECT_EQ(LoadReceiverSetting(dir.path()), "localhost:4532");
  // Saving an empty setting removes the file instead of writing it empty.
  SaveReceiverSetting(dir.path(), "", SystemFileIo());
  EXPECT_FALSE(std::filesystem::exists(dir / kReceiverFile));
}

TEST(KhzText, WholeAndFractionalKilohertz) {
  const struct {
    long long hz;
    const char* khz;
  } cases[] = {{9500000, "9500"}, {11780500, "11780.5"}, {7055123, "7055.123"}, {153010, "153.01"}, {999, "0.999"}};
  // Hertz are divided by 1000 and the fraction's trailing zeros dropped: 153010 gives 153.01 and
  // 999 gives 0.999.
  for (const auto& c : cases) EXPECT_EQ(KhzText(c.hz), c.khz) << c.hz;
}

TEST(Receiver, ReadsAndTunesTheDummyRig) {
  Rigctld rig;
  Receiver rx(SystemNetwork());
  rx.Use(rig.Address());
  ASSERT_TRUE(rx.Tune(9500000, "AM"));
  // The dummy rig is read back through rigctl to see what Tune set.
  EXPECT_EQ(rig.Rigctl({"f"}), "9500000");
  EXPECT_EQ(rig.Rigctl({"m"}), "AM");

  // The rig is retuned without the receiver knowing, and F answers with an empty line on success.
  ASSERT_EQ(rig.Rigctl({"F", "11780500"}), "");
  rig.Rigctl({"M", "ECSSUSB", "0"});
  const std::optional<RigReading> r = rx.Read();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->hz, 11780500);
  EXPECT_EQ(ListModeOf(r->mode), "ECSS");
  // The status uses the same kHz text as KhzText.
  EXPECT_EQ(rx.StatusText(), "Rx 11780.5 kHz");
}

// The clock tick's look: the question on one tick, the answer on a later
// one, and a command in between still gets its own answers.
TEST(Receiver, PollFollowsTheFrequencyWithoutWaiting) {
  Rigctld rig;
  rig.Rigctl({"F", "6070000"});
  Receiver rx(SystemNetwork());
  rx.Use(rig.Address());
  // Right after Use no answer has come yet, so the status reads off.
  EXPECT_EQ(rx.StatusText(), "Receiver: off");
  // Up to 200 polls ten milliseconds apart, about two seconds in all.
  for (int i = 0; i < 200 && rx.StatusText() != "Rx 6070 kHz"; ++i) {
    rx.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(rx.StatusText(), "Rx 6070 kHz");
  // This question's answer is still unread when Read asks, so Read must return the newer frequency
  // and not that stale reply.
  rx.Poll();  // a question left open
  rig.Rigctl({"F", "5025000"});
  const std::optional<RigReading> r = rx.Read();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->hz, 5025000);
}

// What a list's entry gives: kHz as the log writes them and a mode of the
// mode list; Hamlib's own client reads the receiver back.
TEST(Receiver, TunesToAnEntrysFrequencyAndMode) {
  Rigctld rig;
  Receiver rx(SystemNetwork());
  rx.Use(rig.Address());
  const struct {
    double khz;
    const char* mode;
    const char* hz;
    const char* hamlib;
  } cases[] = {{9500, "AM", "9500000", "AM"},
               {11780.5, "ECSS", "11780500", "ECSSUSB"},
               {5000.001, "USB", "5000001", "USB"},
               {6070, "", "6070000", "AM"},
               {15400, "NFM", "15400000", "FM"}};
  for (const auto& c : cases) {
    // kHz become whole hertz, so 5000.001 kHz gives 5000001.
    ASSERT_TRUE(rx.TuneTo(c.khz, c.mode)) << c.khz;
    EXPECT_EQ(rig.Rigctl({"f"}), c.hz) << c.khz;
    EXPECT_EQ(rig.Rigctl({"m"}), c.hamlib) << c.khz;
  }
  // Zero, negative and far too high frequencies are refused, and the rig keeps the last good
  // frequency.
  for (const double nonsense : {0.0, -9500.0, 1e12}) EXPECT_FALSE(rx.TuneTo(nonsense, "AM")) << nonsense;
  EXPECT_EQ(rig.Rigctl({"f"}), "15400000");
}

// Off on the status line, and found again by the clock tick once the
// receiver is back.
TEST(Receiver, PollLooksAgainForAReceiverThatIsOff) {
  Rigctld rig;
  Receiver rx(SystemNetwork());
  // A zero wait makes each Poll after a failure try to connect again.
  rx.lookAgain = std::chrono::milliseconds(0);
  rx.Use(rig.Address());
  ASSERT_TRUE(rx.Read());
  rig.Stop();
  for (int i = 0; i < 200 && rx.StatusText() != "Receiver: off"; ++i) {
    rx.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(rx.StatusText(), "Receiver: off");
  rig.Start();
  rig.Rigctl({"F", "7325000"});
  // Up to 300 polls, about three seconds, for the receiver to be found again.
  for (int i = 0; i < 300 && rx.StatusText() != "Rx 7325 kHz"; ++i) {
    rx.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(rx.StatusText(), "Rx 7325 kHz");
}

TEST(Receiver, NoneSetIsNoStatusAndNoReading) {
  Receiver rx(SystemNetwork());
  // With no address set the status stays empty, even after Poll.
  EXPECT_EQ(rx.StatusText(), "");
  EXPECT_FALSE(rx.Read());
  rx.Poll();
  EXPECT_EQ(rx.StatusText(), "");
}

TEST(Receiver, AReceiverThatGoesIsOffAndIsFoundAgainWhenNeeded) {
  Rigctld rig;
  Receiver rx(SystemNetwork());
  rx.Use(rig.Address());
  ASSERT_TRUE(rx.Read());
  rig.Stop();
  EXPECT_FALSE(rx.Read());
  EXPECT_EQ(rx.StatusText(), "Receiver: off");
  EXPECT_FALSE(rx.Tune(9500000, "AM"));
  rig.Start();
  // Tune after Start reaches the same address again with no new Use.
  ASSERT_TRUE(rx.Tune(9500000, "AM"));
  EXPECT_EQ(rig.Rigctl({"f"}), "9500000");
}

TEST(Receiver, NoDaemonAtTheAddressIsOff) {
  // A port no one listens on, and text that is no address at all.
  for (const std::string& address : {"127.0.0.1:" + std::to_string(test::FreePort()),
                                    std::string("not an address")}) {
    Receiver rx(SystemNetwork());
    rx.Use(address);
    EXPECT_FALSE(rx.Read()) << address;
    EXPECT_EQ(rx.StatusText(), "Receiver: off") << address;
  }
}

// A peer that is not a receiver's daemon: every command gives up within
// its answer time, says so, and the next try starts afresh.
TEST(Receiver, APeerThatAnswersGarbageIsReportedNotWaitedFor) {
  // Each peer answers every line it gets with its reply. Silence and the error reply count as the
  // receiver being off. Text that is no answer, a line without an end, a mode that is not one, or
  // a negative frequency count as a bad answer.
  const struct {
    const char* name;
    std::function<std::string(const std::string&)> reply;
    const char* status;
  } cases[] = {
      {"text", [](const std::string&) { return std::string("hello there\n"); }, "Rx: bad answer"},
      {"silence", [](const std::string&) { return std::string(); }, "Receiver: off"},
      {"no line ends", [](const std::string&) { return std::string(4000, 'x'); }, "Rx: bad answer"},
      {"a daemon without its receiver", [](const std::string&) { return std::string("RPRT -11\n"); }, "Receiver: off"},
      {"a mode that is not one",
       [](const std::string& l) { return std::string(l == "f" ? "9500000\n" : "<html>\n0\n"); }, "Rx: bad answer"},
      {"a frequency that is not one", [](const std::string&) { return std::string("-5\n"); }, "Rx: bad answer"},
  };
  for (const auto& c : cases) {
    // A fresh peer and a fresh Receiver for each case keep one case's state from reaching the
    // next.
    FakeDaemon peer(c.reply);
    Receiver rx(SystemNetwork());
    rx.Use(peer.Address());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(rx.Read()) << c.name;
    EXPECT_FALSE(rx.Tune(9500000, "AM")) << c.name;
    // No hang: two commands, each bounded by its answer time.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << c.name;
    EXPECT_EQ(rx.StatusText(), c.status) << c.name;
  }
}

}  // namespace
}  // namespace tav
