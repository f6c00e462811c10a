#include "store/tablestore.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/files.h"
#include "store/columntext.h"
#include "store/sqlitedb.h"
#include "util/runerror.h"

namespace tav {

namespace fs = std::filesystem;
using store::Quote;
using store::Statement;

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool SameName(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

struct IndexInfo {
  std::string name;
  std::vector<int> columns;  // layout column numbers
};

}  // namespace

// One open database file, shared by the tables opened in it.
struct TableStore::Db {
  fs::path path;
  sqlite3* conn = nullptr;
  bool bulk = false;
  bool wal = false;  // the file is in write-ahead-log mode
  long long generation = 0;  // changes with every write
  std::vector<Table*> tables;
  ~Db() { sqlite3_close_v2(conn); }
};

struct TableStore::Table {
  std::shared_ptr<Db> db;  // first: statements below are finalized before it closes
  int handle = 0;
  std::string name;
  std::string lowerName;
  ColumnLayout layout;
  std::vector<IndexInfo> indexes;
  int current = -1;  // index number; -1 is the physical order

  // Cursor statements of the current index. Their columns are the rowid,
  // then the index's columns (all columns in physical order).
  Statement first, last, next, prev;
  int seekCount = 0;             // key columns compared when re-positioning
  std::vector<int> cursorColumn;  // layout column -> cursor column, or -1
  Statement fetch, insert, update, remove, count, any;

  enum class Pos { Start, Record, Gone, End };
  Pos pos = Pos::Start;
  bool atStart = true;
  bool atEnd = false;
  // The statement whose current row is the current record; null when the
  // position is held in key/rowid below (after a write, a direction change).
  Statement* live = nullptr;
  std::vector<std::string> key;
  sqlite3_int64 rowid = 0;

  Record row;  // the current record as last fetched
  sqlite3_int64 rowRowid = 0;
  long long rowGeneration = -1;
  long long countCache = -1;
};

namespace {

using Table = TableStore::Table;
using Db = TableStore::Db;

// Saves the current position of a live cursor and releases the statement,
// so that writes commit at once and a re-positioning can start from here.
void Park(Table& t) {
  if (!t.live) return;
  if (t.pos == Table::Pos::Record) {
    t.rowid = t.live->Int64(0);
    for (int i = 0; i < t.seekCount; ++i) t.key[i] = t.live->Text(i + 1);
  }
  t.live->Reset();
  t.live = nullptr;
}

void ParkAll(Db& db) {
  for (Table* t : db.tables) Park(*t);
}

void Wrote(Db& db) { ++db.generation; }

bool HasAnyRecord(Table& t) {
  if (t.countCache >= 0) return t.countCache > 0;
  const bool found = t.any.Step("read");
  t.any.Reset();
  return found;
}

// Steps a cursor statement and sets the position from its outcome.
void Land(Table& t, Statement& s, bool forward) {
  t.live = nullptr;
  if (s.Step("move")) {
    t.live = &s;
    t.pos = Table::Pos::Record;
    t.atStart = t.atEnd = false;
    return;
  }
  s.Reset();
  const bool empty = !HasAnyRecord(t);
  t.pos = forward ? Table::Pos::End : Table::Pos::Start;
  t.atEnd = forward || empty;
  t.atStart = !forward || empty;
}

void BindSeek(Table& t, Statement& s) {
  for (int i = 0; i < t.seekCount; ++i) s.BindText(i + 1, t.key[i]);
  s.BindInt64(t.seekCount + 1, t.rowid);
}

std::string ColumnList(const Table& t, const std::vector<int>& cols, const char* suffix = "") {
  std::string out;
  for (size_t i = 0; i < cols.size(); ++i) {
    if (i) out += ',';
    out += Quote(t.layout[cols[i]].name);
    out += suffix;
  }
  return out;
}

void PrepareCursor(Table& t) {
  std::vector<int> selected, seek;
  std::string from = " FROM " + Quote(t.name);
  if (t.current >= 0) {
    seek = t.indexes[t.current].columns;
    selected = seek;
    from += " INDEXED BY " + Quote(t.indexes[t.current].name);
  } else {
    for (size_t i = 0; i < t.layout.size(); ++i) selected.push_back(static_cast<int>(i));
  }
  const std::string select = "SELECT rowid," + ColumnList(t, selected) + from;
  std::string keyList = seek.empty() ? "rowid" : "(" + ColumnList(t, seek) + ",rowid)";
  std::string params = "(";
  for (size_t i = 0; i <= seek.size(); ++i) params += i ? ",?" : "?";
  params += ")";
  const std::string asc = " ORDER BY " + (seek.empty() ? std::string() : ColumnList(t, seek) + ",") + "rowid";
  const std::string desc =
      " ORDER BY " + (seek.empty() ? std::string() : ColumnList(t, seek, " DESC") + ",") + "rowid DESC";
  if (seek.empty()) params = "?";

  t.first = Statement(t.db->conn, select + asc);
  t.last = Statement(t.db->conn, select + desc);
  t.next = Statement(t.db->conn, select + " WHERE " + keyList + ">" + params + asc);
  t.prev = Statement(t.db->conn, select + " WHERE " + keyList + "<" + params + desc);
  t.seekCount = static_cast<int>(seek.size());
  t.key.assign(seek.size(), std::string());
  t.cursorColumn.assign(t.layout.size(), -1);
  for (size_t i = 0; i < selected.size(); ++i) t.cursorColumn[selected[i]] = static_cast<int>(i) + 1;
}

void PrepareRowStatements(Table& t) {
  std::vector<int> all;
  for (size_t i = 0; i < t.layout.size(); ++i) all.push_back(static_cast<int>(i));
  const std::string cols = ColumnList(t, all);
  const std::string name = Quote(t.name);
  std::string values, sets;
  for (size_t i = 0; i < all.size(); ++i) {
    values += i ? ",?" : "?";
    if (i) sets += ',';
    sets += Quote(t.layout[i].name) + "=?";
  }
  t.fetch = Statement(t.db->conn, "SELECT " + cols + " FROM " + name + " WHERE rowid=?");
  t.insert = Statement(t.db->conn, "INSERT INTO " + name + "(" + cols + ") VALUES(" + values + ")");
  t.update = Statement(t.db->conn, "UPDATE " + name + " SET " + sets + " WHERE rowid=?");
  t.remove = Statement(t.db->conn, "DELETE FROM " + name + " WHERE rowid=?");
  t.count = Statement(t.db->conn, "SELECT count(*) FROM " + name);
  t.any = Statement(t.db->conn, "SELECT 1 FROM " + name + " LIMIT 1");
}

sqlite3_int64 CurrentRowid(const Table& t) { return t.live ? t.live->Int64(0) : t.rowid; }

void RequireRecord(const Table& t) {
  if (t.pos != Table::Pos::Record) throw RunError(err::kNoCurrentRecord, "no current record in " + t.name);
}

// Fills t.row with the current record unless it holds it already.
void LoadRow(Table& t) {
  const sqlite3_int64 id = CurrentRowid(t);
  if (t.rowGeneration == t.db->generation && t.rowRowid == id) return;
  t.fetch.BindInt64(1, id);
  if (!t.fetch.Step("read")) {
    t.fetch.Reset();
    throw RunError(err::kNoCurrentRecord, "the current record of " + t.name + " no longer exists");
  }
  t.row.resize(t.layout.size());
  for (size_t i = 0; i < t.layout.size(); ++i)
    t.row[i] = store::ColumnFromStored(t.fetch.Text(static_cast<int>(i)), t.layout[i].width);
  t.fetch.Reset();
  t.rowRowid = id;
  t.rowGeneration = t.db->generation;
}

void BindRecord(Table& t, Statement& s, const Record& record) {
  if (record.size() != t.layout.size())
    throw RunError(err::kIllegalFunctionCall, "record of " + std::to_string(record.size()) + " columns for " + t.name);
  for (size_t i = 0; i < record.size(); ++i)
    s.BindText(static_cast<int>(i) + 1, store::ColumnToStored(record[i], t.layout[i].width));
}

// Runs a write statement to its end.
void RunWrite(Statement& s, const char* what) {
  try {
    s.Step(what);
  } catch (...) {
    s.Reset();
    throw;
  }
  s.Reset();
}

// Turns the file into write-ahead-log mode once: a commit then costs one
// synced append. A file that cannot be switched (read-only) stays as it is.
// The switch needs every statement of the connection at rest.
void UseWriteAheadLog(Db& db) {
  if (db.wal) return;
  ParkAll(db);
  Statement s(db.conn, "PRAGMA journal_mode=WAL");
  try {
    db.wal = s.Step("journal mode") && Lower(s.Text(0)) == "wal";
  } catch (const RunError&) {
    db.wal = false;
  }
}

std::vector<std::string> TableColumns(sqlite3* conn, const std::string& table) {
  Statement s(conn, "SELECT name FROM pragma_table_info(?)");
  s.BindText(1, table);
  std::vector<std::string> names;
  while (s.Step("read schema")) names.emplace_back(s.Text(0));
  return names;
}

std::vector<IndexInfo> LoadIndexes(sqlite3* conn, const std::string& table) {
  Statement list(conn,
                 "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=? COLLATE NOCASE "
                 "AND sql IS NOT NULL ORDER BY rowid");
  list.BindText(1, table);
  std::vector<IndexInfo> out;
  while (list.Step("read schema")) {
    IndexInfo info{std::string(list.Text(0)), {}};
    Statement cols(conn, "SELECT cid FROM pragma_index_info(?) ORDER BY seqno");
    cols.BindText(1, info.name);
    bool usable = true;
    while (cols.Step("read schema")) {
      const auto cid = cols.Int64(0);
      if (cid < 0) usable = false;  // an expression, not a column
      info.columns.push_back(static_cast<int>(cid));
    }
    if (usable && !info.columns.empty()) out.push_back(std::move(info));
  }
  return out;
}

bool IndexNameTaken(sqlite3* conn, const std::string& name) {
  Statement s(conn, "SELECT 1 FROM sqlite_master WHERE type='index' AND name=? COLLATE NOCASE");
  s.BindText(1, name);
  return s.Step("read schema");
}

}  // namespace

TableStore::TableStore() : tables_(kMaxHandle + 1) {}

TableStore::~TableStore() { CloseAll(); }

TableStore::Table& TableStore::Get(int handle) const {
  if (handle < 1 || handle > kMaxHandle || !tables_[handle])
    throw RunError(err::kBadFileNumber, "table handle " + std::to_string(handle) + " is not open");
  return *tables_[handle];
}

bool TableStore::IsOpen(int handle) const { return handle >= 1 && handle <= kMaxHandle && tables_[handle]; }

int TableStore::FreeHandle() const {
  for (int h = 1; h <= kMaxHandle; ++h)
    if (!tables_[h]) return h;
  throw RunError(err::kBadFileNumber, "no free table handle");
}

const ColumnLayout& TableStore::Layout(int handle) const { return Get(handle).layout; }

void TableStore::OpenTable(const fs::path& file, const std::string& table, int handle, const ColumnLayout& layout) {
  if (handle < 1 || handle > kMaxHandle) throw RunError(err::kBadFileNumber, "bad table handle");
  if (tables_[handle]) throw RunError(err::kBadFileNumber, "table handle " + std::to_string(handle) + " is in use");
  if (layout.empty() || table.empty()) throw RunError(err::kIllegalFunctionCall, "empty table layout");
  for (const auto& c : layout)
    if (c.name.empty() || c.width <= 0) throw RunError(err::kIllegalFunctionCall, "bad column in layout");

  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw RunError(err::kPathNotFound, dir.string());
  const fs::path path = ResolveFile(dir, file.filename().string());
  const fs::path key = fs::weakly_canonical(path, ec);

  std::shared_ptr<Db> db;
  for (auto& d : dbs_)
    if (d->path == key) db = d;
  bool newDb = false;  // registered in dbs_ only once the table opened
  if (!db) {
    const auto state = store::InspectDatabaseFile(path);
    if (state != store::FileState::Missing && state != store::FileState::Empty &&
        state != store::FileState::Database)
      store::ThrowFileState(state, path);
    db = std::make_shared<Db>();
    db->path = key;
    db->conn = store::OpenConnection(path, state != store::FileState::Database);
    if (state != store::FileState::Database) UseWriteAheadLog(*db);
    newDb = true;
  }

  auto t = std::make_unique<Table>();
  t->db = db;
  t->handle = handle;
  t->layout = layout;
  {
    Statement s(db->conn, "SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE");
    s.BindText(1, table);
    t->name = s.Step("read schema") ? std::string(s.Text(0)) : std::string();
  }
  if (t->name.empty()) {
    ParkAll(*db);
    std::string sql = "CREATE TABLE " + Quote(table) + "(";
    for (size_t i = 0; i < layout.size(); ++i) sql += (i ? "," : "") + Quote(layout[i].name) + " TEXT";
    UseWriteAheadLog(*db);
    store::Exec(db->conn, sql + ")", "create table " + table);
    Wrote(*db);
    t->name = table;
  } else {
    const auto names = TableColumns(db->conn, t->name);
    bool same = names.size() == layout.size();
    for (size_t i = 0; same && i < names.size(); ++i) same = SameName(names[i], layout[i].name);
    if (!same) throw RunError(err::kDatabaseNeedsRepair, "table " + table + " in " + path.string() + " has other columns");
  }
  t->lowerName = Lower(t->name);
  t->indexes = LoadIndexes(db->conn, t->name);
  PrepareRowStatements(*t);
  PrepareCursor(*t);
  // Reading the first record finds a damaged table before the file is
  // switched to its journal mode below.
  Land(*t, t->first, true);
  if (!db->wal) {
    Park(*t);
    UseWriteAheadLog(*db);
  }

  db->tables.push_back(t.get());
  if (newDb) dbs_.push_back(db);
  tables_[handle] = std::move(t);
}

void TableStore::CreateIndex(int handle, const std::string& name, bool unique, const std::vector<std::string>& columns) {
  Table& t = Get(handle);
  if (columns.empty() || columns.size() > 3 || name.empty())
    throw RunError(err::kIllegalFunctionCall, "an index has 1 to 3 columns");
  IndexInfo info{name, {}};
  for (const auto& c : columns) {
    auto it = std::find_if(t.layout.begin(), t.layout.end(), [&](const ColumnDef& d) { return SameName(d.name, c); });
    if (it == t.layout.end()) throw RunError(err::kInvalidColumn, "no column " + c + " in " + t.name);
    info.columns.push_back(static_cast<int>(it - t.layout.begin()));
  }
  if (IndexNameTaken(t.db->conn, name)) throw RunError(err::kIndexExists, "index " + name + " exists");
  ParkAll(*t.db);
  store::Exec(t.db->conn,
              std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + Quote(name) + " ON " + Quote(t.name) + "(" +
                  ColumnList(t, info.columns) + ")",
              "create index " + name);
  Wrote(*t.db);
  for (Table* other : t.db->tables)
    if (other->lowerName == t.lowerName) other->indexes.push_back(info);
}

void TableStore::SetIndex(int handle, const std::string& name) {
  Table& t = Get(handle);
  int found = -1;
  if (!name.empty()) {
    for (size_t i = 0; i < t.indexes.size(); ++i)
      if (SameName(t.indexes[i].name, name)) found = static_cast<int>(i);
    if (found < 0) throw RunError(err::kIndexNotFound, "no index " + name + " on " + t.name);
  }
  Park(t);
  t.current = found;
  PrepareCursor(t);
  Land(t, t.first, true);
}

void TableStore::MoveFirst(int handle) {
  Table& t = Get(handle);
  Park(t);
  Land(t, t.first, true);
}

void TableStore::MoveLast(int handle) {
  Table& t = Get(handle);
  Park(t);
  Land(t, t.last, false);
}

void TableStore::MoveNext(int handle) {
  Table& t = Get(handle);
  if (t.live == &t.first || t.live == &t.next) {
    // The common case of a forward pass: one step of the open statement.
    Land(t, *t.live, true);
    return;
  }
  switch (t.pos) {
    case Table::Pos::Start: Park(t); Land(t, t.first, true); return;
    case Table::Pos::End: return;
    default:
      Park(t);
      BindSeek(t, t.next);
      Land(t, t.next, true);
  }
}

void TableStore::MovePrevious(int handle) {
  Table& t = Get(handle);
  if (t.live == &t.last || t.live == &t.prev) {
    Land(t, *t.live, false);
    return;
  }
  switch (t.pos) {
    case Table::Pos::End: Park(t); Land(t, t.last, false); return;
    case Table::Pos::Start: return;
    default:
      Park(t);
      BindSeek(t, t.prev);
      Land(t, t.prev, false);
  }
}

bool TableStore::AtEnd(int handle) const { return Get(handle).atEnd; }

bool TableStore::AtStart(int handle) const { return Get(handle).atStart; }

void TableStore::Retrieve(int handle, Record& out) {
  Table& t = Get(handle);
  RequireRecord(t);
  if (t.live && t.current < 0) {
    out.resize(t.layout.size());
    for (size_t i = 0; i < t.layout.size(); ++i)
      out[i] = store::ColumnFromStored(t.live->Text(t.cursorColumn[i]), t.layout[i].width);
    return;
  }
  LoadRow(t);
  out = t.row;
}

std::string TableStore::RetrieveColumn(int handle, int column) {
  Table& t = Get(handle);
  if (column < 0 || column >= static_cast<int>(t.layout.size()))
    throw RunError(err::kInvalidColumn, "no column " + std::to_string(column) + " in " + t.name);
  RequireRecord(t);
  if (t.live && t.cursorColumn[column] > 0)
    return store::ColumnFromStored(t.live->Text(t.cursorColumn[column]), t.layout[column].width);
  LoadRow(t);
  return t.row[column];
}

void TableStore::Insert(int handle, const Record& record) {
  Table& t = Get(handle);
  ParkAll(*t.db);
  BindRecord(t, t.insert, record);
  RunWrite(t.insert, "insert");
  Wrote(*t.db);
  for (Table* other : t.db->tables)
    if (other->lowerName == t.lowerName && other->countCache >= 0) ++other->countCache;
}

void TableStore::Update(int handle, const Record& record) {
  Table& t = Get(handle);
  RequireRecord(t);
  ParkAll(*t.db);
  BindRecord(t, t.update, record);
  t.update.BindInt64(static_cast<int>(t.layout.size()) + 1, t.rowid);
  RunWrite(t.update, "update");
  Wrote(*t.db);
  if (sqlite3_changes(t.db->conn) == 0)
    throw RunError(err::kNoCurrentRecord, "the current record of " + t.name + " no longer exists");
}

void TableStore::Delete(int handle) {
  Table& t = Get(handle);
  RequireRecord(t);
  ParkAll(*t.db);
  t.remove.BindInt64(1, t.rowid);
  RunWrite(t.remove, "delete");
  Wrote(*t.db);
  if (sqlite3_changes(t.db->conn) == 0)
    throw RunError(err::kNoCurrentRecord, "the current record of " + t.name + " no longer exists");
  // The position stays where the record stood, so that moving on from
  // here reaches its neighbours.
  t.pos = Table::Pos::Gone;
  for (Table* other : t.db->tables)
    if (other->lowerName == t.lowerName && other->countCache > 0) --other->countCache;
}

long long TableStore::RecordCount(int handle) {
  Table& t = Get(handle);
  if (t.countCache < 0) {
    t.count.Step("count");
    t.countCache = t.count.Int64(0);
    t.count.Reset();
  }
  return t.countCache;
}

void TableStore::Flush() {
  for (auto& db : dbs_) {
    ParkAll(*db);
    if (db->bulk) {
      store::Exec(db->conn, "COMMIT", "flush");
      store::Exec(db->conn, "BEGIN IMMEDIATE", "flush");
    }
    sqlite3_wal_checkpoint_v2(db->conn, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  }
}

void TableStore::BeginBulk(int handle) {
  Table& t = Get(handle);
  if (t.db->bulk) return;
  ParkAll(*t.db);
  store::Exec(t.db->conn, "BEGIN IMMEDIATE", "begin");
  t.db->bulk = true;
}

void TableStore::EndBulk(int handle) {
  Table& t = Get(handle);
  if (!t.db->bulk) return;
  ParkAll(*t.db);
  t.db->bulk = false;
  try {
    store::Exec(t.db->conn, "COMMIT", "commit");
  } catch (...) {
    sqlite3_exec(t.db->conn, "ROLLBACK", nullptr, nullptr, nullptr);
    for (Table* other : t.db->tables) other->countCache = -1;
    throw;
  }
}

void TableStore::CloseTable(int handle) {
  Table& t = Get(handle);
  std::shared_ptr<Db> db = t.db;
  Park(t);
  std::exception_ptr failure;
  if (db->bulk && db->tables.size() == 1) {
    db->bulk = false;
    try {
      store::Exec(db->conn, "COMMIT", "commit");
    } catch (...) {
      failure = std::current_exception();
    }
  }
  db->tables.erase(std::find(db->tables.begin(), db->tables.end(), &t));
  tables_[handle].reset();
  if (db->tables.empty()) dbs_.erase(std::find(dbs_.begin(), dbs_.end(), db));
  if (failure) std::rethrow_exception(failure);
}

void TableStore::CloseAll() {
  for (int h = 1; h <= kMaxHandle; ++h) {
    if (!tables_[h]) continue;
    try {
      CloseTable(h);
    } catch (const RunError&) {
      // Closing goes on for the others; the table is closed all the same.
    }
  }
}

}  // namespace tav
