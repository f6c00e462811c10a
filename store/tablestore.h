#pragma once
// The indexed table store: tables of fixed-width text columns inside
// database files, named indexes over 1-3 columns, a current index and a
// current record per open table, movement in index order and reading and
// writing of the current record. Tables are addressed by small handles
// (1-255) chosen by the caller, usually from FreeHandle.
//
// Texts are code page 437, one per column, padded with blanks to the column
// width (a longer text is cut). A file keeps them without the padding,
// except a file made padded (the exchange file's layout) or by an older
// installation. Errors throw tav::RunError.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "util/runerror.h"

namespace tav {

// How a new file keeps its texts: without trailing blanks, or padded to the
// column width as older installations kept them.
enum class TextForm { Trimmed, Padded };

struct ColumnDef {
  std::string name;
  int width;
};
using ColumnLayout = std::vector<ColumnDef>;
using Record = std::vector<std::string>;

// A record's own row number in its table, which no write changes: a write
// by row reaches that record wherever any cursor stands.
enum class RowId : long long {};

// Where a record stands in an index: its key there as stored and its own
// row number, which no write changes. Bookmarks order as their records do
// in the index.
struct Bookmark {
  int index = -1;  // the index it was taken in; -1 the physical order
  std::vector<std::string> key;
  long long id = 0;
  RowId Row() const { return RowId{id}; }
  auto operator<=>(const Bookmark&) const = default;
  bool operator==(const Bookmark&) const = default;
};

class TableStore {
 public:
  static constexpr int kMaxHandle = 255;

  TableStore();
  ~TableStore();
  TableStore(const TableStore&) = delete;
  TableStore& operator=(const TableStore&) = delete;

  // Opens the file (created when missing; an existing file is found
  // whatever the letter case of its name) and the table (created with the
  // layout when missing). A file that is not a database, is damaged or holds
  // the table with other columns is left as it is: RunError 88. Until the
  // handle opens again, using it repeats the error the opening gave, so the
  // user learns that the file is damaged rather than that the handle is
  // not open.
  // A file made here keeps its texts in the given form; an existing file
  // keeps the form it has.
  void OpenTable(const std::filesystem::path& file, const std::string& table, int handle, const ColumnLayout& layout,
                 TextForm form = TextForm::Trimmed);
  // The form the table's file keeps its texts in.
  TextForm StoredForm(int handle) const;
  // Opens an existing file that is not the program's own (a file being
  // imported) for reading only: nothing is written to it, not even its
  // journal mode. RunError 53 when it is missing, 88 when it is damaged or
  // holds no such table with these columns.
  void OpenTableForReading(const std::filesystem::path& file, const std::string& table, int handle,
                           const ColumnLayout& layout);
  // RunError 86 when an index of that name exists in the file. On a file
  // that cannot be written the index serves this opening only.
  void CreateIndex(int handle, const std::string& name, bool unique, const std::vector<std::string>& columns);
  // Makes the index current ("" for the physical order) and moves to the
  // first record. RunError 83 for an unknown index.
  void SetIndex(int handle, const std::string& name);

  void MoveFirst(int handle);
  void MoveLast(int handle);
  void MoveNext(int handle);
  void MovePrevious(int handle);
  bool AtEnd(int handle) const;
  bool AtStart(int handle) const;

  // The current record's bookmark in the current index (RunError 85 when
  // there is no current record).
  Bookmark GetBookmark(int handle) const;
  // Makes the bookmarked record current: reading and writing reach that
  // record whatever was written to it since, and moving on goes on from
  // where it stood when the bookmark was taken, as after an Update.
  // RunError 5 for a bookmark of another index; RunError 85 at the first
  // read or write when the record was deleted.
  void MoveToBookmark(int handle, const Bookmark& mark);

  // The current record (RunError 85 when there is none).
  void Retrieve(int handle, Record& out);
  // One column of the current record. A column of the current index is read
  // from the index itself without fetching the row, which keeps a scan that
  // compares a key column before retrieving cheap.
  std::string RetrieveColumn(int handle, int column);

  // Each write is on disk when it returns (unless bulk mode is on). The
  // position survives writes: after an Update or Delete a MoveNext goes on
  // from where the record stood in the index order.
  // Insert gives the new record's row.
  RowId Insert(int handle, const Record& record);
  void Update(int handle, const Record& record);
  void Delete(int handle);
  // The same by row, whatever record the handle's cursor is on; the cursor
  // stays where it was. RunError 85 when no record has that row.
  void Update(int handle, RowId row, const Record& record);
  void Delete(int handle, RowId row);
  void Fetch(int handle, RowId row, Record& out);
  long long RecordCount(int handle);
  void Flush();

  void CloseTable(int handle);
  void CloseAll();
  bool IsOpen(int handle) const;
  // The lowest handle not in use (RunError 52 when all are taken).
  int FreeHandle() const;
  // Another handle on the table open on handle, with a position of its own
  // (first record, physical order): see TableCursor.
  int OpenAnother(int handle);
  const ColumnLayout& Layout(int handle) const;

  // Groups the writes to the table's file into one transaction, for
  // importers and generators; EndBulk commits it. A pass that adds many
  // rows (a quarter of what the table held, and more than a thousand)
  // leaves the table's indexes to be made again over all rows before the
  // commit, which is faster than keeping them row by row: progress follows
  // that part (share done, 0 to 1).
  void BeginBulk(int handle);
  void EndBulk(int handle, const std::function<void(double done)>& progress = {});
  // Whether the open bulk pass left the indexes to be made at its end.
  bool BulkDeferred(int handle) const;
  // How many rows a bulk pass adds at least before its indexes wait (1000
  // unless set; tests set fewer).
  void SetDeferAfterRows(long long rows) { deferAfterRows_ = rows; }
  // Drops every write since BeginBulk, so that a pass that fails half way
  // leaves the file as it was.
  void AbortBulk(int handle);

  // How long an operation waits for a file that another program holds
  // locked before it fails with RunError 79 (2 seconds unless set).
  void SetBusyTimeout(int ms);

  // Why the table's file cannot be written ("the file is read-only", "its
  // folder cannot be written"); empty when it can.
  std::string WriteProblem(int handle) const;
  // The error the last opening of a handle gave, while it stays unopened.
  const RunError* OpenFailure(int handle) const;

  struct Table;
  struct Db;
  friend class Finder;

 private:
  Table& Get(int handle) const;
  void OpenTableOn(const std::filesystem::path& file, const std::string& table, int handle, const ColumnLayout& layout,
                   TextForm form, bool reading);
  std::vector<std::unique_ptr<Table>> tables_;
  std::vector<std::optional<RunError>> openFailures_;
  int busyTimeoutMs_ = 2000;
  long long deferAfterRows_ = 1000;
  std::vector<std::shared_ptr<Db>> dbs_;
};

// A walk along a table that no other command moves: a handle of its own
// on the table open on another handle, closed when the object goes. Its
// writes by row and the other handle's are the same table's.
class TableCursor {
 public:
  TableCursor(TableStore& store, int table) : store_(store), handle_(store.OpenAnother(table)) {}
  ~TableCursor();
  TableCursor(const TableCursor&) = delete;
  TableCursor& operator=(const TableCursor&) = delete;
  int Handle() const { return handle_; }

 private:
  TableStore& store_;
  int handle_;
};

// Leaves a closed database file that needs no companion files (its journal
// back from the write-ahead log), so the file alone carries everything and
// can be read where no log file can be made beside it: for a file that is
// handed to another installation.
void MakeSelfContained(const std::filesystem::path& file);

}  // namespace tav
