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
inline Reception Stored(Reception r) {
  for (int c = 0; c < kLogColumns; ++c)
    r[c] = PadTo(r[c], static_cast<size_t>(LogRecordLayout()[static_cast<size_t>(c)].width));
  return r;
}

// A reception with the frequency, date and tag given; the rest plausible.
inline Reception ReceptionOf(const std::string& khz, const std::string& date = "03-12-94", bool tagged = false) {
  Reception r;
  r.frequency = std::string(9 - std::min<size_t>(9, khz.size()), ' ') + khz;
  r.startTime = "18:05";
  r.endTime = "18:35";
  r.date = date;
  r.band = "31";
  r.mode = "AM";
  r.country = "Canada";
  r.call = "None";
  r.stationId = "Radio Canada Intl";
  r.language = "English";
  r.sinpo = "45444";
  r.comment1 = "Good signal";
  r.reportSent = "Y";
  r.reportRecv = "N";
  r.tag = tagged ? "*" : " ";
  return Stored(r);
}

// Random receptions over every column; with wide set, texts carry code
// page 437 letters beyond ASCII.
class ReceptionGen {
 public:
  ReceptionGen(unsigned seed, bool wide) : rng_(seed), wide_(wide) {}
  Reception Make() {
    Reception r;
    const int khz = Int(10, 29999);
    r.frequency = std::to_string(khz) + (Int(0, 3) == 0 ? "." + std::to_string(Int(1, 9)) : "");
    r.frequency = std::string(9 - r.frequency.size(), ' ') + r.frequency;
    r.startTime = Two(Int(0, 23)) + ":" + Two(Int(0, 59));
    r.endTime = Two(Int(0, 23)) + ":" + Two(Int(0, 59));
    r.date = Two(Int(1, 12)) + "-" + Two(Int(1, 28)) + "-" + Two(Int(0, 99));
    r.band = std::to_string(Int(11, 120));
    static const char* const kModes[] = {"AM", "SAM", "USB", "LSB", "ECSS", "CW", "FM", "NFM", "DRM", "RTTY", "fax"};
    r.mode = kModes[Int(0, 10)];
    r.country = Text(Int(1, 14));
    r.call = Int(0, 4) == 0 ? "None" : Word(Int(3, 15));
    r.stationId = Text(Int(1, 35));
    r.language = Text(Int(0, 15));
    r.sinpo = std::to_string(Int(11111, 55555));
    const int lines = Int(0, 6);
    for (int k = 0; k < lines; ++k)
      r[Col(LogCol::Comment1) + k] = (k == 1 && Int(0, 3) == 0) ? "" : Text(Int(1, 50));
    r.reportSent = Int(0, 1) ? "Y" : "N";
    r.reportRecv = Int(0, 1) ? "Y" : "N";
    r.tag = Int(0, 1) ? "*" : " ";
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
  void Add(const Reception& r) { store.Insert(h, r.ToRecord()); }
  // Every record in physical order.
  std::vector<Reception> All() {
    std::vector<Reception> out;
    store.SetIndex(h, "");
    Record row;
    for (store.MoveFirst(h); !store.AtEnd(h); store.MoveNext(h)) {
      store.Retrieve(h, row);
      out.push_back(Reception::FromRecord(row));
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
