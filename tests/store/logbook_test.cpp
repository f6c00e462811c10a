#include "store/logbook.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/store/store_fixture.h"

namespace tav::test {
namespace {

LogRecord Reception(const std::string& freq, const std::string& date, const std::string& time,
                    const std::string& tag = " ") {
  LogRecord r;
  r[LogCol::Frequency] = freq;
  r[LogCol::Date] = date;
  r[LogCol::StartTime] = time;
  r[LogCol::Tag] = tag;
  r[LogCol::Country] = "Canada";
  return r;
}

TEST(LogbookLayoutTest, ColumnsWidthsAndIndexes) {
  const auto& layout = LogRecordLayout();
  ASSERT_EQ(layout.size(), static_cast<size_t>(kLogColumns));
  int total = 0;
  for (const auto& c : layout) total += c.width;
  EXPECT_EQ(total, 428);
  const std::vector<std::pair<LogCol, ColumnDef>> spots = {
      {LogCol::Frequency, {"FREQUENCY", 9}}, {LogCol::Band, {"BAND", 5}},     {LogCol::Country, {"COUNTRY", 14}},
      {LogCol::StationId, {"STATIONID", 35}}, {LogCol::Sinpo, {"SINPO", 5}},  {LogCol::Comment6, {"COMMENT6", 50}},
      {LogCol::ReportSent, {"REPORTSENT", 1}}, {LogCol::Tag, {"TAG", 1}},
  };
  for (const auto& [col, def] : spots) {
    EXPECT_EQ(layout[Col(col)].name, def.name);
    EXPECT_EQ(layout[Col(col)].width, def.width);
  }
  ASSERT_EQ(LogIndexes().size(), 12u);
  EXPECT_EQ(LogIndexes().front().name, "FindCountry");
  EXPECT_EQ(LogIndexes().back().name, "FindStatComment");
  EXPECT_EQ(LogIndexes()[9].columns, (std::vector<std::string>{"Tag", "Date", "StartTime"}));
}

TEST(LogbookLayoutTest, FieldsSkipBandAndClearTheRecord) {
  LogRecord r;
  for (int c = 0; c < kLogColumns; ++c) r.columns[c] = "v" + std::to_string(c);
  LogFields fields;
  RecordToFields(r, fields);
  EXPECT_EQ(fields[1], "v0");   // FREQUENCY
  EXPECT_EQ(fields[4], "v3");   // DATE
  EXPECT_EQ(fields[5], "v5");   // MODE: BAND has no field
  EXPECT_EQ(fields[19], "v19");  // TAG
  FieldsToRecord(LogFields{}, r);
  for (int c = 0; c < kLogColumns; ++c) EXPECT_EQ(r.columns[c], c == Col(LogCol::Band) ? " 0" : "") << c;
  fields[6] = "Peru";
  FieldsToRecord(fields, r);
  EXPECT_EQ(r[LogCol::Country], "Peru");
  EXPECT_EQ(r[LogCol::Band], " 0");
  EXPECT_EQ(LogRecord::FromRecord(r.ToRecord()).columns, r.columns);
}

TEST(LogbookTest, FirstOpenCreatesFileTableAndIndexesInOrder) {
  TempDir dir;
  TableStore store;
  EXPECT_FALSE(LogbookFileExists(dir.path()));
  ASSERT_TRUE(OpenLogbookTable(store, dir.path(), 3));
  EXPECT_TRUE(fs::exists(dir / "Tavorin.Dat"));
  EXPECT_TRUE(LogbookFileExists(dir.path()));
  EXPECT_EQ(store.RecordCount(3), 0);
  store.CloseAll();
  std::string expected;
  for (const auto& index : LogIndexes()) expected += index.name + "\n";
  EXPECT_EQ(SqliteShell(dir / "Tavorin.Dat", "SELECT name FROM sqlite_master WHERE type='index' ORDER BY rowid"),
            expected);
}

TEST(LogbookTest, ReopenFindsRecordsInIndexOrder) {
  TempDir dir;
  {
    TableStore store;
    ASSERT_TRUE(OpenLogbookTable(store, dir.path(), 1));
    store.Insert(1, Reception("     9500", "12-20-94", "20:00", "*").ToRecord());
    store.Insert(1, Reception("    11950", "01-05-95", "21:30", " ").ToRecord());
    store.Insert(1, Reception("     6070", "01-05-95", "03:15", "*").ToRecord());
  }
  // A file written by another tool in upper case is the same logbook.
  fs::rename(dir / "Tavorin.Dat", dir / "TAVORIN.DAT");
  TableStore store;
  ASSERT_TRUE(OpenLogbookTable(store, dir.path(), 1));
  EXPECT_FALSE(fs::exists(dir / "Tavorin.Dat"));
  EXPECT_EQ(store.RecordCount(1), 3);
  auto freqs = [&](const std::string& index) {
    store.SetIndex(1, index);
    std::vector<std::string> out;
    for (store.MoveFirst(1); !store.AtEnd(1); store.MoveNext(1)) out.push_back(store.RetrieveColumn(1, 0));
    return out;
  };
  // January 1995 before December 1994, then by start time.
  EXPECT_EQ(freqs("FindDate"), (std::vector<std::string>{"     6070", "    11950", "     9500"}));
  // Untagged before tagged.
  EXPECT_EQ(freqs("FindTag"), (std::vector<std::string>{"    11950", "     6070", "     9500"}));
  Record r;
  store.SetIndex(1, "FindCountry");
  store.Retrieve(1, r);
  const LogRecord first = LogRecord::FromRecord(r);
  EXPECT_EQ(first[LogCol::Country], "Canada        ");
  EXPECT_EQ(first[LogCol::Comment1], std::string(50, ' '));
}

TEST(LogbookTest, AFileThatIsNoDatabaseIsReportedAndKept) {
  TempDir dir;
  const std::string junk = "not a logbook\n";
  std::ofstream(dir / "Tavorin.Dat", std::ios::binary) << junk;
  TableStore store;
  EXPECT_FALSE(OpenLogbookTable(store, dir.path(), 1));
  // Using the handle says why it is not open: the file, not the handle.
  try {
    store.MoveFirst(1);
    ADD_FAILURE() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.code(), err::kDatabaseNeedsRepair);
    EXPECT_NE(e.detail().find("Tavorin.Dat"), std::string::npos) << e.detail();
  }
  EXPECT_EQ(FileBytes(dir / "Tavorin.Dat"), junk);
  // Once the handle opens on another file, it works as any other.
  store.OpenTable(dir / "Other.Dat", "Base", 1, LogRecordLayout());
  EXPECT_NO_THROW(store.MoveFirst(1));
}

}  // namespace
}  // namespace tav::test
