#pragma once
// A logbook in a fresh program state, filled with made-up receptions, and
// the places where the results browser shows its parts on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "shell/logbook_open.h"
#include "shell/shell.h"
#include "tests/support/harness.h"

namespace tav::test {

inline Reception ReceptionOf(const std::string& country, const std::string& date = "12-20-94",
                           const std::string& tag = " ") {
  Reception r;
  r.frequency = "     9500";
  r.startTime = "12:00";
  r.endTime = "12:30";
  r.date = date;
  r.band = "31";
  r.mode = "AM";
  r.country = country;
  r.call = "CKZN";
  r.stationId = "Radio Canada International";
  r.language = "English";
  r.sinpo = "45444";
  r.reportSent = "N";
  r.reportRecv = "N";
  r.tag = tag;
  return r;
}

// Receptions dated 01-01-95, 01-02-95, ... (two-digit day n).
inline std::string Day(int n) { return "01-" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "-95"; }

// A fresh program state with an open, empty logbook.
struct SearchBook {
  SearchBook() {
    OpenLogbook(s);
  }

  void Add(const Reception& r) { s.logbook.store.Insert(s.logbook.handle, r.ToRecord()); }

  // Every record in the order of index, as stored.
  std::vector<Reception> All(const std::string& index = "FindDate") {
    std::vector<Reception> out;
    s.logbook.store.SetIndex(s.logbook.handle, index);
    Record r;
    for (; !s.logbook.store.AtEnd(s.logbook.handle); s.logbook.store.MoveNext(s.logbook.handle)) {
      s.logbook.store.Retrieve(s.logbook.handle, r);
      out.push_back(Reception::FromRecord(r));
    }
    return out;
  }

  // The browser window: interior rows 6-20, columns 5-75.
  // Table row r (1-8), 67 characters as shown.
  std::string BrowserRow(int r, int from = 1, int len = 67) const { return h.plat.Text(8 + r, 6 + from, len); }
  std::string Heading(int from = 1, int len = 67) const { return h.plat.Text(7, 6 + from, len); }
  bool CursorOn(int r) const { return h.plat.Back(8 + r, 8) == 7; }
  // "Total:[" with the counter.
  std::string Total() const {
    std::string t = h.plat.Text(18, 35, 41);
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
  }
  // The cursor row's number among the eight rows, 0 when none is marked.
  int CursorRow() const {
    for (int r = 1; r <= 8; ++r)
      if (CursorOn(r)) return r;
    return 0;
  }
  bool BrowserOpen() const { return h.plat.Row(5).find("Found in Search") != std::string::npos; }

  // Presses k n times.
  void Press(const std::string& k, int n = 1) {
    for (int i = 0; i < n; ++i) h.plat.Key(k);
  }

  Harness h;
  State& s = h.s;
};

class SearchTest : public ::testing::Test, public SearchBook {};

}  // namespace tav::test
