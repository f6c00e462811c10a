#include <gtest/gtest.h>

#include "tests/qsl/qsl_fixture.h"
#include "ui/toolkit.h"

namespace tav {
namespace {

using test::MakeAddress;
using test::Qsl;
const std::string kTab = key::kTab, kEsc = key::kEsc, kEnter = key::kEnter, kYes = "\t\r";

struct ThreeStations : Qsl {
  ThreeStations() {
    AddAddresses({MakeAddress({"Radio Prague", "Vinohradska 12"}), MakeAddress({"BBC World Service", "Bush House"}),
                  MakeAddress({"Voice of Turkey", "PK 333"})});
  }
};

TEST(AddressScroll, PlacesAndPositionsRoundHalvesToEven) {
  struct Case {
    long long p, n;
    int place;
  } places[] = {{1, 3, 1}, {2, 3, 5}, {3, 3, 8}, {1, 1, 1}, {2, 16, 1}, {3, 16, 2}, {5, 16, 2}, {7, 16, 4}, {40, 40, 8}};
  for (const Case& c : places) EXPECT_EQ(AddressScrollPlace(c.p, c.n), c.place) << c.p << " of " << c.n;
  struct Back {
    int k;
    long long n, p;
  } positions[] = {{1, 3, 1}, {4, 3, 2}, {7, 3, 3}, {8, 3, 3}, {2, 3, 1}, {3, 3, 1}, {2, 100, 25}, {5, 12, 8}, {4, 1, 1}};
  for (const Back& b : positions) EXPECT_EQ(AddressForPlace(b.k, b.n), b.p) << "place " << b.k << " of " << b.n;
}

TEST(AddressList, OpensOnTheFirstInOrderOfTheFirstLine) {
  ThreeStations t;
  t.RunList();
  EXPECT_NE(t.h.plat.Row(6).find(" QSL Address's "), std::string::npos);
  EXPECT_EQ(TrimRight(t.ShownLine(1)), "BBC World Service");
  EXPECT_EQ(TrimRight(t.ShownLine(2)), "Bush House");
  EXPECT_EQ(t.Counter(), "[1/3]");
  EXPECT_EQ(t.h.plat.Fore(8, 13), 15);
  EXPECT_EQ(t.h.plat.Fore(21, 49), 1);
}

TEST(AddressList, ScrollBarPlacesKeysAndTheCounter) {
  struct Case {
    const char* what;
    std::function<void(Qsl&)> script;
    std::string first, counter;
  } cases[] = {
      {"place 4 of three", [](Qsl& q) { q.ClickScroll(4); }, "Radio Prague", "[2/3]"},
      {"place 7 of three", [](Qsl& q) { q.ClickScroll(7); }, "Voice of Turkey", "[3/3]"},
      {"End", [](Qsl& q) { q.h.plat.Key(key::kEndKey); }, "Voice of Turkey", "[3/3]"},
      {"End, Up", [](Qsl& q) { q.h.plat.Key(key::kEndKey).Key(key::kUpKey); }, "Radio Prague", "[2/3]"},
      {"Down past the last", [](Qsl& q) { for (int i = 0; i < 5; ++i) q.h.plat.Key(key::kDownKey); },
       "Voice of Turkey", "[3/3]"},
      {"up arrow at the first", [](Qsl& q) { q.ClickScroll(0); }, "BBC World Service", "[1/3]"},
      {"down arrow, PgDn, Home", [](Qsl& q) { q.ClickScroll(9); q.h.plat.Key(key::kPgDnKey).Key(key::kHomeKey); },
       "BBC World Service", "[1/3]"},
  };
  for (const Case& c : cases) {
    ThreeStations t;
    c.script(t);
    t.RunList();
    EXPECT_EQ(TrimRight(t.ShownLine(1)), c.first) << c.what;
    EXPECT_EQ(t.Counter(), c.counter) << c.what;
  }
}

TEST(AddressList, TabFromSearchGoesToOkAndOkHandsOverTheAddress) {
  ThreeStations t;
  t.h.plat.Key(key::kDownKey);
  for (int i = 0; i < 7; ++i) t.h.plat.Keys(kTab);  // OK, Exit ... Search, OK
  t.h.plat.Keys(kEnter);
  const std::optional<AddressRecord> chosen = StationAddressList(t.s.ui, t.s.logbook.store, t.s.workDir);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(TrimRight(chosen->line(1)), "Radio Prague");
  EXPECT_EQ(TrimRight(chosen->line(2)), "Vinohradska 12");
}

TEST(AddressList, EscLeavesWithoutAnAddressAndExitAsksFirst) {
  ThreeStations t;
  t.h.plat.Keys(kEsc);
  EXPECT_FALSE(StationAddressList(t.s.ui, t.s.logbook.store, t.s.workDir).has_value());

  ThreeStations e;
  e.h.plat.Keys(kTab + kEnter + kYes);  // Exit, YES
  EXPECT_FALSE(StationAddressList(e.s.ui, e.s.logbook.store, e.s.workDir).has_value());
}

// The address form as " Edit Address ": focus on Save; Tab three times
// reaches field 1.
TEST(AddressList, AnEditedFirstLineKeepsTheAddressOnScreenAtItsNewPlace) {
  ThreeStations t;
  t.h.plat.Keys(kTab + kTab + kTab + kEnter);        // Edit the first, BBC World Service
  t.h.plat.Keys(kTab + kTab + kTab);                 // Cancel, Help, field 1
  for (int i = 0; i < 17; ++i) t.h.plat.Key(key::kBackspace);
  t.h.plat.Keys("ZBC World Service");
  t.h.plat.Click(21, 28);  // Save
  t.h.plat.Keys(kYes);
  t.RunList();
  EXPECT_EQ(TrimRight(t.ShownLine(1)), "ZBC World Service");
  EXPECT_EQ(TrimRight(t.ShownLine(2)), "Bush House");
  EXPECT_EQ(t.Counter(), "[3/3]");
  EXPECT_EQ(t.StoredFirstLines(), (std::vector<std::string>{"Radio Prague", "Voice of Turkey", "ZBC World Service"}));
}

TEST(AddressList, NoToSaveThenEscYesLeavesTheTableAsItWas) {
  ThreeStations t;
  t.h.plat.Keys(kTab + kTab + kTab + kEnter + kTab + kTab + kTab);
  t.h.plat.Keys("XYZ");
  t.h.plat.Click(21, 28);
  t.h.plat.Keys(kEnter);        // NO
  t.h.plat.Keys(kEsc + kYes);   // Esc, YES
  t.RunList();
  EXPECT_EQ(TrimRight(t.ShownLine(1)), "BBC World Service");
  EXPECT_EQ(t.Counter(), "[1/3]");
  EXPECT_EQ(t.StoredFirstLines(), (std::vector<std::string>{"BBC World Service", "Radio Prague", "Voice of Turkey"}));
}

TEST(AddressList, AddShowsTheFirstAddressAndDeleteAsksFirst) {
  ThreeStations t;
  t.h.plat.Keys(kTab + kTab + kTab + kTab + kEnter);  // Add
  t.h.plat.Keys("Adventist World Radio\r\rPO Box 29235");
  t.h.plat.Click(21, 28);
  t.h.plat.Keys(kYes);
  t.RunList();
  EXPECT_EQ(TrimRight(t.ShownLine(1)), "Adventist World Radio");
  EXPECT_EQ(t.Counter(), "[1/4]");
  EXPECT_EQ(TrimRight(t.StoredFirstLines()[0]), "Adventist World Radio");

  ThreeStations d;
  d.h.plat.Key(key::kDownKey).Keys(std::string(5, '\t') + kEnter + kEnter);  // Delete, NO
  d.h.plat.Keys(kEnter + kYes);                                               // Delete, YES
  d.RunList();
  EXPECT_EQ(d.h.plat.beeps, 2);
  EXPECT_EQ(d.StoredFirstLines(), (std::vector<std::string>{"BBC World Service", "Voice of Turkey"}));
  EXPECT_EQ(d.Counter(), "[1/2]");
}

// From the second of five, the search looks at the third, fourth, fifth,
// first and second address, in that order.
TEST(AddressList, SearchGoesOnFromTheNextAddressAndWraps) {
  struct Case {
    std::vector<int> holding;
    std::string counter;
    bool nothingFound;
  } cases[] = {
      {{1, 3}, "[3/5]", false}, {{1, 5}, "[5/5]", false}, {{1}, "[1/5]", false},
      {{2}, "[2/5]", false},    {{4, 2}, "[4/5]", false}, {{}, "[2/5]", true},
  };
  for (const Case& c : cases) {
    Qsl q;
    std::vector<AddressRecord> list;
    for (int i = 1; i <= 5; ++i) {
      const bool holds = std::find(c.holding.begin(), c.holding.end(), i) != c.holding.end();
      list.push_back(MakeAddress({"Station " + std::to_string(i), "", holds ? "PO BOX 7 SHORTWAVE" : "PO Box 7"}));
    }
    q.AddAddresses(list);
    q.h.plat.Key(key::kDownKey).Keys(std::string(6, '\t') + kEnter + "shortwave\r");
    q.RunList();
    EXPECT_EQ(q.Counter(), c.counter) << c.holding.size();
    EXPECT_EQ(q.h.plat.Dump().find("Nothing") != std::string::npos, c.nothingFound) << q.h.plat.Dump();
  }
}

TEST(AddressList, AnEmptyBaseLetsTheUserAddAndSaysThereIsNothingElseToActOn) {
  Qsl q;
  q.h.plat.Keys(kTab + kTab + kTab + kEnter);  // Edit
  q.RunList();
  EXPECT_NE(q.h.plat.Dump().find("no address to edit"), std::string::npos) << q.h.plat.Dump();
  EXPECT_EQ(q.Counter(), "[0/0]");

  Qsl a;
  a.h.plat.Keys(std::string(6, '\t') + kEnter + kEnter);  // Search: nothing to search, OK
  a.h.plat.Keys(std::string(5, '\t') + kEnter);  // from Search round to Add
  a.h.plat.Keys("HCJB\r");
  a.h.plat.Click(21, 28);
  a.h.plat.Keys(kYes);
  a.RunList();
  EXPECT_EQ(TrimRight(a.ShownLine(1)), "HCJB");
  EXPECT_EQ(a.Counter(), "[1/1]");
}

}  // namespace
}  // namespace tav
