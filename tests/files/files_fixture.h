#pragma once
// A logbook in a scratch directory, receptions to fill it, and reading
// files back.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "store/logbook.h"
#include "store/tablestore.h"
#include "tests/store/store_fixture.h"
#include "util/basic.h"

namespace tav::test {

// Columns as stored: padded to their widths.
inline LogRecord Stored(LogRecord r) {
  for (int c = 0; c < kLogColumns; ++c)
    r.columns[c] = PadTo(r.columns[c], static_cast<size_t>(LogRecordLayout()[static_cast<size_t>(c)].width));
  return r;
}

// A reception with the frequency, date and tag given; the rest plausible.
inline LogRecord Reception(const std::string& khz, const std::string& date = "03-12-94", bool tagged = false) {
  LogRecord r;
  r[LogCol::Frequency] = std::string(9 - std::min<size_t>(9, khz.size()), ' ') + khz;
  r[LogCol::StartTime] = "18:05";
  r[LogCol::EndTime] = "18:35";
  r[LogCol::Date] = date;
  r[LogCol::Band] = "31";
  r[LogCol::Mode] = "AM";
  r[LogCol::Country] = "Canada";
  r[LogCol::Call] = "None";
  r[LogCol::StationId] = "Radio Canada Intl";
  r[LogCol::Language] = "English";
  r[LogCol::Sinpo] = "45444";
  r[LogCol::Comment1] = "Good signal";
  r[LogCol::ReportSent] = "Y";
  r[LogCol::ReportRecv] = "N";
  r[LogCol::Tag] = tagged ? "*" : " ";
  return Stored(r);
}

// Random receptions over every column; with wide set, texts carry code
// page 437 letters beyond ASCII.
class ReceptionGen {
 public:
  ReceptionGen(unsigned seed, bool wide) : rng_(seed), wide_(wide) {}
  LogRecord Make() {
    LogRecord r;
    const int khz = Int(10, 29999);
    r[LogCol::Frequency] = std::to_string(khz) + (Int(0, 3) == 0 ? "." + std::to_string(Int(1, 9)) : "");
    r[LogCol::Frequency] = std::string(9 - r[LogCol::Frequency].size(), ' ') + r[LogCol::Frequency];
    r[LogCol::StartTime] = Two(Int(0, 23)) + ":" + Two(Int(0, 59));
    r[LogCol::EndTime] = Two(Int(0, 23)) + ":" + Two(Int(0, 59));
    r[LogCol::Date] = Two(Int(1, 12)) + "-" + Two(Int(1, 28)) + "-" + Two(Int(0, 99));
    r[LogCol::Band] = std::to_string(Int(11, 120));
    static const char* const kModes[] = {"AM", "SAM", "USB", "LSB", "ECSS", "CW", "FM", "NFM", "DRM", "RTTY", "fax"};
    r[LogCol::Mode] = kModes[Int(0, 10)];
    r[LogCol::Country] = Text(Int(1, 14));
    r[LogCol::Call] = Int(0, 4) == 0 ? "None" : Word(Int(3, 15));
    r[LogCol::StationId] = Text(Int(1, 35));
    r[LogCol::Language] = Text(Int(0, 15));
    r[LogCol::Sinpo] = std::to_string(Int(11111, 55555));
    const int lines = Int(0, 6);
    for (int k = 0; k < lines; ++k)
      r.columns[Col(LogCol::Comment1) + k] = (k == 1 && Int(0, 3) == 0) ? "" : Text(Int(1, 50));
    r[LogCol::ReportSent] = Int(0, 1) ? "Y" : "N";
    r[LogCol::ReportRecv] = Int(0, 1) ? "Y" : "N";
    r[LogCol::Tag] = Int(0, 1) ? "*" : " ";
    return Stored(r);
  }

 private:
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
  std::string Word(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/"[Int(0, 36)]);
    return s;
  }
  // Starts with a letter, no trailing blank; punctuation ADIF and CSV must
  // carry: < > & " , and, when wide, letters such as \x81 (u umlaut).
  std::string Text(int n) {
    static const std::string kAscii = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 <>&\",;:'.-/";
    static const std::string kWide = "\x81\x82\x84\x87\x8E\x94\x99\x9A\xA0\xA4\xA5\xE1";
    std::string s;
    for (int i = 0; i < n; ++i) {
      if (wide_ && Int(0, 5) == 0)
        s += kWide[static_cast<size_t>(Int(0, static_cast<int>(kWide.size()) - 1))];
      else
        s += kAscii[static_cast<size_t>(Int(0, static_cast<int>(kAscii.size()) - 1))];
    }
    if (n > 0) s[0] = 'K';
    return TrimRight(s);
  }
  std::mt19937 rng_;
  bool wide_;
};

struct LogbookFixture {
  TempDir dir;
  TableStore store;
  int h = 1;
  LogbookFixture() { Reopen(); }
  void Reopen() {
    if (store.IsOpen(h)) store.CloseTable(h);
    ASSERT_TRUE(OpenLogbookTable(store, dir.path(), h));
  }
  void Add(const LogRecord& r) { store.Insert(h, r.ToRecord()); }
  // Every record in physical order.
  std::vector<LogRecord> All() {
    std::vector<LogRecord> out;
    store.SetIndex(h, "");
    Record row;
    for (store.MoveFirst(h); !store.AtEnd(h); store.MoveNext(h)) {
      store.Retrieve(h, row);
      out.push_back(LogRecord::FromRecord(row));
    }
    return out;
  }
};

inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

// Lines split at CR LF; a line end of any other kind fails the test.
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t e = text.find("\r\n", pos);
    if (e == std::string::npos) {
      ADD_FAILURE() << "text does not end with CR LF";
      out.push_back(text.substr(pos));
      break;
    }
    const std::string line = text.substr(pos, e - pos);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a bare CR or LF in: " << line;
    out.push_back(line);
    pos = e + 2;
  }
  return out;
}

}  // namespace tav::test
