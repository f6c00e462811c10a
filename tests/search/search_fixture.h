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

inline LogRecord Reception(const std::string& country, const std::string& date = "12-20-94",
                           const std::string& tag = " ") {
  LogRecord r;
  r[LogCol::Frequency] = "     9500";
  r[LogCol::StartTime] = "12:00";
  r[LogCol::EndTime] = "12:30";
  r[LogCol::Date] = date;
  r[LogCol::Band] = "31";
  r[LogCol::Mode] = "AM";
  r[LogCol::Country] = country;
  r[LogCol::Call] = "CKZN";
  r[LogCol::StationId] = "Radio Canada International";
  r[LogCol::Language] = "English";
  r[LogCol::Sinpo] = "45444";
  r[LogCol::ReportSent] = "N";
  r[LogCol::ReportRecv] = "N";
  r[LogCol::Tag] = tag;
  return r;
}

// Receptions dated 01-01-95, 01-02-95, ... (two-digit day n).
inline std::string Day(int n) { return "01-" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "-95"; }

// A fresh program state with an open, empty logbook.
struct Logbook {
  Logbook() {
    OpenLogbook(s);
  }

  void Add(const LogRecord& r) { s.logbook.store.Insert(s.logbook.handle, r.ToRecord()); }

  // Every record in the order of index, as stored.
  std::vector<LogRecord> All(const std::string& index = "FindDate") {
    std::vector<LogRecord> out;
    s.logbook.store.SetIndex(s.logbook.handle, index);
    Record r;
    for (; !s.logbook.store.AtEnd(s.logbook.handle); s.logbook.store.MoveNext(s.logbook.handle)) {
      s.logbook.store.Retrieve(s.logbook.handle, r);
      out.push_back(LogRecord::FromRecord(r));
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

class SearchTest : public ::testing::Test, public Logbook {};

}  // namespace tav::test
