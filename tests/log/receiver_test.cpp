// The log form and the receiver: frequency and mode from it when a new
// reception opens and on F4, and a receiver that is off or talks nonsense
// taking nothing from what is typed.
#include <gtest/gtest.h>

#include <string>

#include "log/logform.h"
#include "platform/keys.h"
#include "state/statusline.h"
#include "tests/log/log_fixture.h"
#include "tests/support/rigctld.h"
#include "util/basic.h"

namespace tav {
namespace {

using test::FakeDaemon;
using test::Rigctld;
using test::SampleRecord;
using test::StartedProgram;

std::string StatusLead(const StartedProgram& p) { return p.plat.Text(25, 1, 16); }

TEST(LogFormReceiver, ANewReceptionOpensOnWhatTheReceiverIsTunedTo) {
  Rigctld rig;
  ASSERT_EQ(rig.Rigctl({"F", "9500000"}), "");
  rig.Rigctl({"M", "AMS", "0"});
  StartedProgram p;
  p.s.receiver.Use(rig.Address());
  p.RunNewEntry();
  EXPECT_EQ(p.Field(1), "9500");
  EXPECT_EQ(p.Field(5), "SAM");
  EXPECT_EQ(p.Field(19), "31   ");
  EXPECT_EQ(p.Cursor(), 1);
  EXPECT_EQ(StatusLead(p), "Rx 9500 kHz     ");
  // The keys and the times stay readable beside it.
  EXPECT_NE(p.plat.Row(25).find("<Ctrl-X>Exit <Esc>Abort Local-18:05:09 UTC-23:05"), std::string::npos)
      << p.plat.Row(25);
}

// F4 takes frequency and mode again, on an edited reception too, and
// leaves the other fields as they are.
TEST(LogFormReceiver, F4ReadsTheReceiverAgain) {
  Rigctld rig;
  rig.Rigctl({"F", "6070000"});
  rig.Rigctl({"M", "AM", "0"});
  StartedProgram p;
  p.s.receiver.Use(rig.Address());
  p.InsertAndSelect(SampleRecord());
  p.plat.Keys("\t\t\t\t\t\tRCI");  // to Call, typed over
  // Retuned while the form waits, then F4.
  bool retuned = false;
  p.plat.onScriptEnd = [&, atEnd = p.plat.onScriptEnd] {
    if (retuned) return atEnd();
    retuned = true;
    rig.Rigctl({"F", "11780500"});
    rig.Rigctl({"M", "USB", "0"});
    p.plat.Key(key::F(4));
  };
  ASSERT_FALSE(p.RunEditing());
  EXPECT_EQ(p.Field(1), "11780.5");
  EXPECT_EQ(p.Field(5), "USB");
  EXPECT_EQ(p.Field(19), "25   ");
  EXPECT_EQ(p.Field(7), "CFRXRCI");
  EXPECT_EQ(p.Field(8), "CFRX Toronto");
  EXPECT_EQ(p.Cursor(), 7);
}

TEST(LogFormReceiver, AnEditedReceptionKeepsItsFrequencyWhenTheFormOpens) {
  Rigctld rig;
  rig.Rigctl({"F", "9500000"});
  StartedProgram p;
  p.s.receiver.Use(rig.Address());
  p.InsertAndSelect(SampleRecord());
  ASSERT_FALSE(p.RunEditing());
  EXPECT_EQ(p.Field(1), "6070");
  EXPECT_EQ(p.Field(5), "AM");
}

// A receiver that goes, or a port that answers nonsense: the line says
// so, F4 only beeps, and what was typed stays.
TEST(LogFormReceiver, AReceiverOffOrTalkingNonsenseTakesNothingTyped) {
  FakeDaemon nonsense([](const std::string&) { return std::string("200 OK\n"); });
  auto rig = std::make_unique<Rigctld>();
  rig->Rigctl({"F", "9500000"});
  const struct {
    const char* name;
    std::string address;
    const char* status;
  } cases[] = {{"gone", rig->Address(), "Receiver: off   "}, {"nonsense", nonsense.Address(), "Rx: bad answer  "}};
  for (const auto& c : cases) {
    StartedProgram p;
    p.s.receiver.Use(c.address);
    if (c.address == rig->Address()) {
      // Seen once, then gone in mid-session.
      ASSERT_TRUE(p.s.receiver.Read());
      rig->Stop();
    }
    p.plat.Keys("15400\t\t\t\tAM");
    p.plat.Key(key::F(4));
    p.RunNewEntry();
    EXPECT_EQ(p.Field(1), "15400") << c.name;
    EXPECT_EQ(p.Field(5), "AM") << c.name;
    EXPECT_EQ(p.plat.beeps, 1) << c.name;
    EXPECT_EQ(StatusLead(p), c.status) << c.name;
    EXPECT_TRUE(p.FormOnTop()) << c.name;
  }
}

TEST(LogFormReceiver, WithoutAReceiverTheStatusLineIsAsEver) {
  StartedProgram p;
  p.plat.Key(key::F(4));
  p.RunNewEntry();
  EXPECT_EQ(p.Field(1), "");
  EXPECT_EQ(p.plat.Text(25, 1, 32), "         <Ctrl-X>Exit <Esc>Abort");
}

}  // namespace
}  // namespace tav
