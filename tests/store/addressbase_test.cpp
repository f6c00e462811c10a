/*
 * Tests for the address base: opening it in an empty folder creates ADDRESS.DAT, and reopening it
 * on handle 3 lists records by their first line with duplicate first lines all kept. Each stored
 * record has ten columns padded to full width. The match function finds a text in any column
 * whatever its letter case, including the high code-page letters.
 */
#include "store/addressbase.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"
#include "util/basic.h"

namespace tav {
namespace {

AddressRecord Address(const std::string& l1, const std::string& l3 = "") {
  AddressRecord a = AddressRecord::Blank();
  a.line(1) = PadTo(l1, kAddressWidth);
  a.line(3) = PadTo(l3, kAddressWidth);
  return a;
}

TEST(AddressBase, CreatedWhenMissingAndListedByFirstLineWithTwinsAllowed) {
  test::TempDir dir;
  {
    TableStore store;
    OpenAddressBase(store, dir.path(), 1);
    // A newly created base holds no records.
    EXPECT_EQ(store.RecordCount(1), 0);
    for (const char* l1 : {"Radio Prague", "BBC World Service", "Radio Prague"}) store.Insert(1, Address(l1).ToRecord());
  }
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "ADDRESS.DAT"));
  TableStore store;
  OpenAddressBase(store, dir.path(), 3);  // the index exists now: opening again is fine
  std::vector<std::string> order;
  // Walks handle 3 from first to end; the two "Radio Prague" rows must both come after "BBC World
  // Service".
  for (store.MoveFirst(3); !store.AtEnd(3); store.MoveNext(3)) {
    Record r;
    store.Retrieve(3, r);
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(r[0].size(), 43u);
    order.push_back(TrimRight(r[0]));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"BBC World Service", "Radio Prague", "Radio Prague"}));
}

TEST(AddressBase, MatchIgnoresLetterCaseInEveryColumn) {
  AddressRecord a = Address("Radio Exterior de Espa\xA4" "a", "APARTADO 156.202");
  a.line(10) = PadTo("reports by e-mail", kAddressWidth);
  EXPECT_TRUE(AddressMatches(a, "apartado"));
  EXPECT_TRUE(AddressMatches(a, "ESPA\xA5" "A"));  // Ñ finds ñ
  EXPECT_TRUE(AddressMatches(a, "E-MAIL"));
  EXPECT_FALSE(AddressMatches(a, "madrid"));
}

}  // namespace
}  // namespace tav
