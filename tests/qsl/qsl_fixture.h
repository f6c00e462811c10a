#pragma once
// A program state with an address base and a logbook for the QSL forms,
// and where the address list shows its parts on the screen.
#include <string>
#include <vector>

#include "platform/keys.h"
#include "store/addressbase.h"
#include "qsl/addresslist.h"
#include "tests/search/search_fixture.h"
#include "util/basic.h"

namespace tav::test {

inline AddressRecord MakeAddress(const std::vector<std::string>& lines) {
  AddressRecord a = AddressRecord::Blank();
  for (size_t i = 0; i < lines.size() && i < 10; ++i) a.columns[i] = PadTo(lines[i], kAddressWidth);
  return a;
}

struct Qsl : SearchBook {
  // Puts addresses into ADDRESS.DAT (its own connection, closed again).
  void AddAddresses(const std::vector<AddressRecord>& list) {
    TableStore store;
    OpenAddressBase(store, h.dir.path(), 1);
    for (const AddressRecord& a : list) store.Insert(1, a.ToRecord());
  }
  // The first lines of the addresses in index order, as stored now.
  std::vector<std::string> StoredFirstLines() {
    TableStore store;
    OpenAddressBase(store, h.dir.path(), 1);
    std::vector<std::string> out;
    Record r;
    for (; !store.AtEnd(1); store.MoveNext(1)) {
      store.Retrieve(1, r);
      out.push_back(TrimRight(r[0]));
    }
    return out;
  }

  // The list window: interior rows 7-21, columns 10-65 on the screen.
  std::string ShownLine(int k) const { return h.plat.Text(7 + k, 13, 43); }  // L1..L8, C1, C2 as 1..10
  std::string Counter() const { return TrimRight(h.plat.Text(21, 49, 12)); }
  // A click on the scroll bar's place k (1-8); 0 the up arrow, 9 the down arrow.
  void ClickScroll(int k) { h.plat.Click(8 + k, 56); }
  void RunList() {
    h.RunUntilScriptEnds([&] { StationAddressList(s.ui, s.logbook.store, s.workDir); });
  }
};

}  // namespace tav::test
