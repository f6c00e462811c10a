/*
 * Tests for the logbook layer. They check the fixed column layout and its twelve indexes, and how
 * log form fields map to columns and Reception members. They check that Logbook reads and writes
 * by RowId without moving any cursor, and that a TableCursor holds its own handle for as long as
 * it is in scope. They also cover first creation of the file with its indexes in order, reopening
 * a file whose name differs only in letter case, and how a file that is not a database is reported
 * and kept unchanged.
 */
#include "store/logbook.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "tests/store/store_fixture.h"
#include "tests/support/reception.h"
#include "util/basic.h"

namespace tav::test {
namespace {

// Sets only the four given columns and the country to Canada; every other column keeps what a
// default-constructed Reception holds.
Reception ReceptionOf(const std::string& freq, const std::string& date, const std::string& time,
                    const std::string& tag = " ") {
  Reception r;
  r.frequency = freq;
  r.date = date;
  r.startTime = time;
  r.tag = tag;
  r.country = "Canada";
  return r;
}

TEST(LogbookLayoutTest, ColumnsWidthsAndIndexes) {
  const auto& layout = LogRecordLayout();
  ASSERT_EQ(layout.size(), static_cast<size_t>(kLogColumns));
  int total = 0;
  for (const auto& c : layout) total += c.width;
  // 428 is the sum of every column width, so a change to any one width shows up here.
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
  // Checked by position: FindCountry is first, FindStatComment last, and the tenth index orders on
  // Tag, Date, StartTime.
  ASSERT_EQ(LogIndexes().size(), 12u);
  EXPECT_EQ(LogIndexes().front().name, "FindCountry");
  EXPECT_EQ(LogIndexes().back().name, "FindStatComment");
  EXPECT_EQ(LogIndexes()[9].columns, (std::vector<std::string>{"Tag", "Date", "StartTime"}));
}

// The log form numbers its fields in its own order: BAND is field 19, TAG
// has none; every other column keeps its place.
TEST(LogbookLayoutTest, FormFieldsAndNamedColumnsFollowTheOneLayout) {
  const struct {
    int field;
    LogCol column;
    // Member pointer that FormFieldColumn must return for the field, the Reception member the
    // field reads and writes.
    std::string Reception::*member;
  } cases[] = {
      {1, LogCol::Frequency, &Reception::frequency}, {4, LogCol::Date, &Reception::date},
      {5, LogCol::Mode, &Reception::mode},           {10, LogCol::Sinpo, &Reception::sinpo},
      {16, LogCol::Comment6, &Reception::comment6},  {18, LogCol::ReportRecv, &Reception::reportRecv},
      {19, LogCol::Band, &Reception::band},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormFieldColumn(c.field).column, c.column) << "field " << c.field;
    EXPECT_EQ(FormFieldColumn(c.field).member, c.member) << "field " << c.field;
  }
  EXPECT_EQ(ColumnOf(LogCol::Tag).formField, 0);

  // Each column by number, by name and in the store's record is the same text.
  Reception r;
  // Fills column c with "v" plus c, so named members can be checked by number: band is column 4,
  // Tag 19 and comment 2 column 12.
  for (size_t c = 0; c < kLogColumns; ++c) r[c] = "v" + std::to_string(c);
  EXPECT_EQ(r.band, "v4");
  EXPECT_EQ(r[LogCol::Tag], "v19");
  EXPECT_EQ(r.Comment(2), "v12");
  const Record stored = r.ToRecord();
  ASSERT_EQ(stored.size(), static_cast<size_t>(kLogColumns));
  EXPECT_EQ(stored[Col(LogCol::StationId)], r.stationId);
  EXPECT_EQ(Reception::FromRecord(stored), r);

  const Reception blank = Reception::Blank();
  // A blank reception is empty in every column except Band, which holds " 0".
  for (size_t c = 0; c < kLogColumns; ++c) EXPECT_EQ(blank[c], c == Col(LogCol::Band) ? " 0" : "") << c;
}

// Writes by row reach their reception wherever any cursor stands, and
// leave every cursor's walk where it was.
TEST(LogbookTest, WritesByRowLeaveTheCursorsAlone) {
  TempDir dir;
  TableStore store;
  ASSERT_TRUE(OpenLogbookTable(store, dir.path(), 1));
  Logbook book(store, 1);
  const RowId a = book.Insert(ReceptionOf("     6070", "01-01-95", "01:00"));
  const RowId b = book.Insert(ReceptionOf("     9500", "01-02-95", "02:00"));
  const RowId c = book.Insert(ReceptionOf("    11950", "01-03-95", "03:00"));
  EXPECT_NE(a, b);

  // TableCursor opens its own handle on the same table, so its position is separate from handle
  // 1's.
  TableCursor walk(store, 1);
  const int h = walk.Handle();
  EXPECT_NE(h, 1);
  store.SetIndex(h, "FindDate");
  // FindDate orders a, b, c by their dates 01-01-95, 01-02-95, 01-03-95; after SetIndex the walk
  // stands on a, and one step puts it on b.
  store.MoveNext(h);  // on b
  Reception changed = book.Read(c);
  changed.country = "Peru";
  book.Update(c, changed);
  // The main handle's position is not what the write used.
  store.SetIndex(1, "FindDate");
  // Handle 1 has just moved, yet the update must still reach a by its RowId, and the walk on
  // handle h must still read b's 9500.
  book.Update(a, book.Read(a));
  EXPECT_EQ(store.RetrieveColumn(h, Col(LogCol::Frequency)), "     9500");
  EXPECT_EQ(TrimRight(book.Read(c).country), "Peru");
  EXPECT_EQ(TrimRight(book.Read(b).country), "Canada");

  book.Delete(b);
  // With b gone, the next row after where b stood in FindDate order is c, 11950.
  store.MoveNext(h);  // on from where b stood
  EXPECT_EQ(store.RetrieveColumn(h, Col(LogCol::Frequency)), "    11950");
  EXPECT_EQ(store.RecordCount(1), 2);
  // Update, delete and read of the deleted RowId b must each throw RunError with kNoCurrentRecord;
  // a call that returns normally is reported as a failure.
  for (auto write : {std::function<void()>([&] { book.Update(b, changed); }), std::function<void()>([&] { book.Delete(b); }),
                     std::function<void()>([&] { (void)book.Read(b); })}) {
    try {
      write();
      ADD_FAILURE() << "a deleted row was written or read";
    } catch (const RunError& e) {
      EXPECT_EQ(e.code(), err::kNoCurrentRecord);
    }
  }
}

TEST(LogbookTest, ACursorClosesWithItsScope) {
  TempDir dir;
  TableStore store;
  ASSERT_TRUE(OpenLogbookTable(store, dir.path(), 1));
  int h = 0;
  {
    // The cursor's destructor closes its handle and leaves handle 1 open.
    const TableCursor walk(store, 1);
    h = walk.Handle();
    EXPECT_TRUE(store.IsOpen(h));
  }
  EXPECT_FALSE(store.IsOpen(h));
  EXPECT_TRUE(store.IsOpen(1));
  // Closed with all the others first (the error trap's way): nothing left to close.
  {
    const TableCursor walk(store, 1);
    // CloseAll closes the cursor's handle before its destructor runs, and the destructor must then
    // leave without error; handle 1 is closed too.
    store.CloseAll();
  }
  EXPECT_FALSE(store.IsOpen(1));
}

TEST(LogbookTest, FirstOpenCreatesFileTableAndIndexesInOrder) {
  TempDir dir;
  TableStore store;
  EXPECT_FALSE(LogbookFileExists(dir.path()));
  // Any handle number can hold the logbook; 3 is used here.
  ASSERT_TRUE(OpenLogbookTable(store, dir.path(), 3));
  EXPECT_TRUE(fs::exists(dir / "Tavorin.Dat"));
  EXPECT_TRUE(LogbookFileExists(dir.path()));
  EXPECT_EQ(store.RecordCount(3), 0);
  store.CloseAll();
  std::string expected;
  for (const auto& index : LogIndexes()) expected += index.name + "\n";
  // BaseLaterLines is created after every index of LogIndexes; sqlite_master's rowid order is the
  // order they were made in.
  expected += "BaseLaterLines\n";
  EXPECT_EQ(SqliteShell(dir / "Tavorin.Dat", "SELECT name FROM sqlite_master WHERE type='index' ORDER BY rowid"),
            expected);
}

TEST(LogbookTest, ReopenFindsRecordsInIndexOrder) {
  TempDir dir;
  {
    TableStore store;
    ASSERT_TRUE(OpenLogbookTable(store, dir.path(), 1));
    store.Insert(1, ReceptionOf("     9500", "12-20-94", "20:00", "*").ToRecord());
    store.Insert(1, ReceptionOf("    11950", "01-05-95", "21:30", " ").ToRecord());
    store.Insert(1, ReceptionOf("     6070", "01-05-95", "03:15", "*").ToRecord());
  }
  // A file written by another tool in upper case is the same logbook.
  fs::rename(dir / "Tavorin.Dat", dir / "TAVORIN.DAT");
  TableStore store;
  ASSERT_TRUE(OpenLogbookTable(store, dir.path(), 1));
  // The renamed upper-case file is opened as it is, and no second file with the mixed-case name is
  // created beside it.
  EXPECT_FALSE(fs::exists(dir / "Tavorin.Dat"));
  EXPECT_EQ(store.RecordCount(1), 3);
  // Reads the frequency column of every record in the given index's order.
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
  // Retrieve right after SetIndex reads the first record in FindCountry order without MoveFirst;
  // all three records are from Canada.
  store.SetIndex(1, "FindCountry");
  store.Retrieve(1, r);
  const Reception first = Reception::FromRecord(r);
  // Columns come back padded to their width: 14 characters for the country and 50 spaces for an
  // unset comment.
  EXPECT_EQ(first.country, "Canada        ");
  EXPECT_EQ(first.comment1, std::string(50, ' '));
}

TEST(LogbookTest, AFileThatIsNoDatabaseIsReportedAndKept) {
  TempDir dir;
  const std::string junk = "not a logbook\n";
  std::ofstream(dir / "Tavorin.Dat", std::ios::binary) << junk;
  TableStore store;
  // The open reports failure by returning false rather than by throwing.
  EXPECT_FALSE(OpenLogbookTable(store, dir.path(), 1));
  // Using the handle says why it is not open: the file, not the handle.
  try {
    store.MoveFirst(1);
    ADD_FAILURE() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.code(), err::kDatabaseNeedsRepair);
    EXPECT_NE(e.detail().find("Tavorin.Dat"), std::string::npos) << e.detail();
  }
  // The failed open left the junk file byte for byte as it was.
  EXPECT_EQ(FileBytes(dir / "Tavorin.Dat"), junk);
  // Once the handle opens on another file, it works as any other.
  store.OpenTable(dir / "Other.Dat", "Base", 1, LogRecordLayout());
  EXPECT_NO_THROW(store.MoveFirst(1));
}

}  // namespace
}  // namespace tav::test
