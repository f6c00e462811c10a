#pragma once
// Helpers for the store tests: a small table and its records.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "store/tablestore.h"
#include "tests/support/tempdir.h"
#include "util/runerror.h"

namespace tav::test {

namespace fs = std::filesystem;

// NAME 6, DATE 8, TAG 1 with indexes ByName(Name), ByDate(Date, Name),
// ByTag(Tag, Date).
inline const ColumnLayout& SmallLayout() {
  static const ColumnLayout layout = {{"NAME", 6}, {"DATE", 8}, {"TAG", 1}};
  return layout;
}

inline void CreateSmallIndexes(TableStore& store, int h) {
  store.CreateIndex(h, "ByName", false, {"Name"});
  store.CreateIndex(h, "ByDate", false, {"Date", "Name"});
  store.CreateIndex(h, "ByTag", false, {"Tag", "Date"});
}

inline Record Rec(const std::string& name, const std::string& date = "01-01-90", const std::string& tag = " ") {
  return {name, date, tag};
}

inline std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// NAME of every record from the current position on, moving forward.
inline std::vector<std::string> NamesForward(TableStore& store, int h) {
  std::vector<std::string> out;
  Record r;
  for (; !store.AtEnd(h); store.MoveNext(h)) {
    store.Retrieve(h, r);
    out.push_back(Trim(r[0]));
  }
  return out;
}

inline std::vector<std::string> NamesBackward(TableStore& store, int h) {
  std::vector<std::string> out;
  Record r;
  store.MoveLast(h);
  for (; !store.AtStart(h); store.MovePrevious(h)) {
    store.Retrieve(h, r);
    out.push_back(Trim(r[0]));
  }
  return out;
}

inline int ErrorCode(const std::function<void()>& f) {
  try {
    f();
  } catch (const RunError& e) {
    return e.code();
  }
  return 0;
}

inline std::string FileBytes(const fs::path& p) {
  std::string s;
  ReadWholeFile(p, s);
  return s;
}

// Output of Debian's sqlite3 shell on a query, for looking at a file from
// outside the store.
inline std::string SqliteShell(const fs::path& db, const std::string& sql) {
  const std::string cmd = "sqlite3 '" + db.string() + "' \"" + sql + "\" 2>&1";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

}  // namespace tav::test
