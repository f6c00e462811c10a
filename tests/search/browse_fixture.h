#pragma once
// A country search over a small logbook, browsed with a script of keys and
// clicks.
#include <cstdio>
#include <string>
#include <vector>

#include "search/finddialogs.h"
#include "search/searchkind.h"
#include "tests/search/search_fixture.h"

namespace tav::test {

inline std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Receptions from Canada with calls C01..Cn on days 1..n, three from Cuba
// that sit between them and Japan in the country order, and one from
// Japan (call J01): a country search for "an" finds n + 1.
inline void AddCanada(SearchBook& b, int n) {
  for (int d = 1; d <= n; ++d) {
    Reception r = ReceptionOf("Canada", Day(d));
    r.call = "C" + Two(d);
    b.Add(r);
  }
  for (int d = 1; d <= 3; ++d) b.Add(ReceptionOf("Cuba", Day(d)));
  Reception j = ReceptionOf("Japan", Day(1));
  j.call = "J01";
  b.Add(j);
}

using Keys = std::vector<std::string>;
inline const std::string kDown = key::kDownKey, kUp = key::kUpKey, kPgDn = key::kPgDnKey, kPgUp = key::kPgUpKey;

inline Keys Repeat(const std::string& k, int n) { return Keys(static_cast<size_t>(n), k); }
inline Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A logbook with the receptions of AddCanada, searched by country for "an"
// and browsed with the keys (mouse clicks as "click:row,col") until they
// are used up.
struct Browse : SearchBook {
  Browse(int canada, const Keys& keys) {
    AddCanada(*this, canada);
    h.plat.Keys("an\r");
    for (const std::string& k : keys) {
      int row = 0, col = 0;
      if (std::sscanf(k.c_str(), "click:%d,%d", &row, &col) == 2) h.plat.Click(row, col);
      else h.plat.Key(k);
    }
    FreeEntryMemory memory;
    h.RunUntilScriptEnds([&] { FindDialog(DeskOf(s), s.findPace, kind::kCountry, memory); });
  }
  // The call on row r while the view starts at the Country column.
  std::string CallOn(int r) const { return BrowserRow(r, 16, 3); }
  std::string Calls() const {
    std::string out;
    for (int r = 1; r <= 8; ++r) out += (r > 1 ? " " : "") + CallOn(r);
    return out.erase(out.find_last_not_of(' ') + 1);
  }
  Reception ByCall(const std::string& call) {
    for (const Reception& r : All())
      if (r.call.substr(0, call.size()) == call) return r;
    ADD_FAILURE() << "no record " << call;
    return {};
  }
  // The calls of the tagged records.
  std::string TaggedCalls() {
    std::string out;
    for (const Reception& r : All("FindStatCall"))
      if (r.tag == "*") out += (out.empty() ? "" : " ") + r.call.substr(0, 3);
    return out;
  }
};

inline std::string Click(int row, int col) { return "click:" + std::to_string(row) + "," + std::to_string(col); }

}  // namespace tav::test
