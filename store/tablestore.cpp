#include "store/tablestore.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "platform/files.h"
#include "store/columntext.h"
#include "store/logschema.h"
#include "store/tableparts.h"
#include "util/runerror.h"

namespace tav {

namespace fs = std::filesystem;
using namespace store;

namespace {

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

void BindRecord(Table& t, Statement& s, const Record& record) {
  if (record.size() != t.layout.size())
    throw RunError(err::kIllegalFunctionCall, "record of " + std::to_string(record.size()) + " columns for " + t.name);
  t.bound.resize(record.size());
  for (size_t i = 0; i < record.size(); ++i) {
    store::ColumnToStored(record[i], t.layout[i].width, t.db->padded, t.bound[i]);
    s.BindKept(static_cast<int>(i) + 1, t.bound[i]);
  }
}

// Runs a write statement to its end. Every run binds all its values, so
// they are not cleared between runs.
void RunWrite(Statement& s, const char* what) {
  try {
    s.Step(what);
  } catch (...) {
    s.Rewind();
    throw;
  }
  s.Rewind();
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

// Whether the file holds tables of its own (a file we create has none).
bool ForeignTables(sqlite3* conn) {
  Statement s(conn, "SELECT 1 FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!' LIMIT 1");
  return s.Step("read schema");
}

bool IndexNameTaken(sqlite3* conn, const std::string& name) {
  Statement s(conn, "SELECT 1 FROM sqlite_master WHERE type='index' AND name=? COLLATE NOCASE");
  s.BindText(1, name);
  return s.Step("read schema");
}

int FileFormat(sqlite3* conn) {
  Statement s(conn, "PRAGMA user_version");
  return s.Step("read schema") ? static_cast<int>(s.Int64(0)) : 0;
}

void SetFileFormat(sqlite3* conn, int version) {
  store::Exec(conn, "PRAGMA user_version=" + std::to_string(version), "set file format");
}

bool AnyTable(sqlite3* conn) {
  Statement s(conn, "SELECT 1 FROM sqlite_master WHERE type='table' LIMIT 1");
  return s.Step("read schema");
}

// The indexes and triggers of the table are dropped inside the open bulk
// transaction; a kill or a rollback brings them back as they were.
void DeferUpkeep(Table& t) {
  Db& db = *t.db;
  ParkAll(db);
  Db::Deferred d;
  d.table = t.name;
  {
    Statement s(db.conn,
                "SELECT type,name,sql FROM sqlite_master WHERE tbl_name=? COLLATE NOCASE AND sql IS NOT NULL "
                "AND type IN ('index','trigger') ORDER BY rowid");
    s.BindText(1, t.name);
    std::vector<std::string> drops;
    while (s.Step("read schema")) {
      const bool index = s.Text(0) == "index";
      (index ? d.indexes : d.triggers).emplace_back(s.Text(2));
      drops.push_back(std::string(index ? "DROP INDEX " : "DROP TRIGGER ") + Quote(s.Text(1)));
    }
    s.Reset();
    for (const auto& sql : drops) store::Exec(db.conn, sql, "bulk");
  }
  {
    Statement s(db.conn, "SELECT ifnull(max(rowid),0) FROM " + Quote(t.name));
    s.Step("bulk");
    d.lastRow = s.Int64(0);
  }
  db.deferred = std::move(d);
  Wrote(db);
}

// Makes the waiting indexes, brings the text index up to date and puts the
// triggers back, still inside the bulk transaction.
void RestoreUpkeep(Db& db, const std::function<void(double)>& progress) {
  if (!db.deferred) return;
  ParkAll(db);
  Db::Deferred d = std::move(*db.deferred);
  db.deferred.reset();
  const double steps = static_cast<double>(d.indexes.size()) + 1;
  double done = 0;
  struct Handler {
    const std::function<void(double)>* progress;
    const double* at;
  } handler{&progress, &done};
  if (progress) {
    sqlite3_progress_handler(
        db.conn, 200000,
        [](void* p) {
          auto* h = static_cast<Handler*>(p);
          (*h->progress)(*h->at);
          return 0;
        },
        &handler);
  }
  sqlite3_exec(db.conn, "PRAGMA threads=2", nullptr, nullptr, nullptr);  // index sorts on both cores
  try {
    for (const auto& sql : d.indexes) {
      store::Exec(db.conn, sql, "make index");
      done += 1 / steps;
      if (progress) progress(done);
    }
    store::CatchUpTextIndex(db.conn, d.table, d.lastRow);
    for (const auto& sql : d.triggers) store::Exec(db.conn, sql, "make trigger");
  } catch (...) {
    sqlite3_progress_handler(db.conn, 0, nullptr, nullptr);
    throw;
  }
  sqlite3_progress_handler(db.conn, 0, nullptr, nullptr);
  Wrote(db);
  if (progress) progress(1);
}

// Before a write to an existing row: the indexes whole, every cursor parked
// (which settles the row a cursor stands on).
void ReadyRowWrite(Table& t) {
  RestoreUpkeep(*t.db, {});  // a change to an existing row needs them whole
  ParkAll(*t.db);
}

// The writes to an existing row, by cursor or by row, once ready: false
// when no record has that row.
bool UpdateRow(Table& t, sqlite3_int64 rowid, const Record& record) {
  BindRecord(t, t.update, record);
  t.update.BindInt64(static_cast<int>(t.layout.size()) + 1, rowid);
  RunWrite(t.update, "update");
  Wrote(*t.db);
  return sqlite3_changes(t.db->conn) != 0;
}

bool DeleteRow(Table& t, sqlite3_int64 rowid) {
  t.remove.BindInt64(1, rowid);
  RunWrite(t.remove, "delete");
  Wrote(*t.db);
  if (sqlite3_changes(t.db->conn) == 0) return false;
  for (Table* other : t.db->tables)
    if (other->lowerName == t.lowerName && other->countCache > 0) --other->countCache;
  return true;
}

RunError RowGone(const Table& t, RowId row) {
  return RunError(err::kNoCurrentRecord,
                  "row " + std::to_string(static_cast<long long>(row)) + " of " + t.name + " no longer exists");
}

}  // namespace

TableStore::TableStore() : tables_(kMaxHandle + 1), openFailures_(kMaxHandle + 1) {}

TableStore::~TableStore() { CloseAll(); }

TableStore::Table& TableStore::Get(int handle) const {
  if (handle >= 1 && handle <= kMaxHandle && !tables_[handle] && openFailures_[handle]) throw *openFailures_[handle];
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

TextForm TableStore::StoredForm(int handle) const { return Get(handle).db->padded ? TextForm::Padded : TextForm::Trimmed; }

void TableStore::OpenTable(const fs::path& file, const std::string& table, int handle, const ColumnLayout& layout,
                           TextForm form) {
  if (handle < 1 || handle > kMaxHandle) throw RunError(err::kBadFileNumber, "bad table handle");
  if (tables_[handle]) throw RunError(err::kBadFileNumber, "table handle " + std::to_string(handle) + " is in use");
  openFailures_[handle].reset();
  try {
    OpenTableOn(file, table, handle, layout, form, false);
  } catch (const RunError& e) {
    openFailures_[handle] = e;
    throw;
  }
}

void TableStore::OpenTableForReading(const fs::path& file, const std::string& table, int handle,
                                     const ColumnLayout& layout) {
  if (handle < 1 || handle > kMaxHandle) throw RunError(err::kBadFileNumber, "bad table handle");
  if (tables_[handle]) throw RunError(err::kBadFileNumber, "table handle " + std::to_string(handle) + " is in use");
  openFailures_[handle].reset();
  OpenTableOn(file, table, handle, layout, TextForm::Trimmed, true);
}

void MakeSelfContained(const fs::path& file) {
  sqlite3* conn = store::OpenConnection(file, false);
  try {
    store::Exec(conn, "PRAGMA journal_mode=DELETE", file.string());
  } catch (...) {
    sqlite3_close(conn);
    throw;
  }
  sqlite3_close(conn);
}

void TableStore::OpenTableOn(const fs::path& file, const std::string& table, int handle, const ColumnLayout& layout,
                             TextForm form, bool reading) {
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
    if (reading && state == store::FileState::Empty)
      throw RunError(err::kDatabaseNeedsRepair, path.string() + ": it is empty");
    if (state != store::FileState::Missing && state != store::FileState::Empty &&
        state != store::FileState::Database)
      store::ThrowFileState(state, path);
    if (reading && state == store::FileState::Missing) store::ThrowFileState(state, path);
    db = std::make_shared<Db>();
    db->path = key;
    if (reading) {
      db->conn = store::OpenReadOnlyConnection(path);
      db->readOnly = true;
    } else {
      db->conn = store::OpenConnection(path, state != store::FileState::Database, &db->readOnly);
    }
    sqlite3_busy_timeout(db->conn, busyTimeoutMs_);
    if (state != store::FileState::Database) UseWriteAheadLog(*db);
    db->padded = FileFormat(db->conn) < store::kTrimmedTextsVersion;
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
  if (t->name.empty() && newDb && ForeignTables(db->conn)) {
    // Another program's database under our name: adding our table to it
    // would change a file that is not ours.
    throw RunError(err::kDatabaseNeedsRepair,
                   path.string() + ": it is another program's database");
  }
  if (t->name.empty() && reading) throw RunError(err::kDatabaseNeedsRepair, path.string() + ": it holds no table " + table);
  if (t->name.empty()) {
    // A view or an index under the table's name: making the table would
    // fail after the file was already changed.
    Statement other(db->conn, "SELECT type FROM sqlite_master WHERE name=? COLLATE NOCASE");
    other.BindText(1, table);
    if (other.Step("read schema"))
      throw RunError(err::kDatabaseNeedsRepair,
                     path.string() + ": it holds a " + std::string(other.Text(0)) + " named " + table + ", not a table");
    ParkAll(*db);
    std::string sql = "CREATE TABLE " + Quote(table) + "(";
    for (size_t i = 0; i < layout.size(); ++i) sql += (i ? "," : "") + Quote(layout[i].name) + " TEXT";
    UseWriteAheadLog(*db);
    // A file that holds nothing yet takes the form asked for.
    const bool fresh = !AnyTable(db->conn);
    store::Exec(db->conn, sql + ")", "create table " + table);
    if (fresh) {
      SetFileFormat(db->conn, form == TextForm::Padded ? 0 : store::kTrimmedTextsVersion);
      db->padded = form == TextForm::Padded;
    }
    Wrote(*db);
    t->name = table;
  } else {
    const auto names = TableColumns(db->conn, t->name);
    bool same = names.size() == layout.size();
    for (size_t i = 0; same && i < names.size(); ++i) same = SameName(names[i], layout[i].name);
    if (!same) throw RunError(err::kDatabaseNeedsRepair, path.string() + ": its table " + table + " has other columns");
  }
  t->lowerName = Lower(t->name);
  t->indexes = LoadIndexes(db->conn, t->name);
  PrepareRowStatements(*t);
  PrepareCursor(*t);
  // Reading the first record finds a damaged table before the file is
  // switched to its journal mode below.
  Land(*t, t->first, true);
  if (!db->wal && !db->readOnly) {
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
  if (t.db->readOnly || sqlite3_db_readonly(t.db->conn, "main") == 1) {
    // A file that cannot be written is still read in that order: the index
    // lives with this opening only, and SQLite sorts instead.
    info.inMemory = true;
    for (Table* other : t.db->tables)
      if (other->lowerName == t.lowerName) other->indexes.push_back(info);
    return;
  }
  ParkAll(*t.db);
  store::Exec(t.db->conn,
              std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + Quote(name) + " ON " + Quote(t.name) + "(" +
                  ColumnList(t, info.columns) + ")",
              "create index " + name);
  Wrote(*t.db);
  for (Table* other : t.db->tables)
    if (other->lowerName == t.lowerName) other->indexes.push_back(info);
}

RowId TableStore::Insert(int handle, const Record& record) {
  Table& t = Get(handle);
  Db& db = *t.db;
  // A pass that adds a good share of what the table held makes its indexes
  // anew at the end: building an index over all rows at once costs about
  // a quarter of keeping it row by row.
  if (db.bulk && !db.deferred && ++db.bulkRows > deferAfterRows_ && db.bulkRows * 4 > db.bulkBefore) DeferUpkeep(t);
  ParkAll(*t.db);
  BindRecord(t, t.insert, record);
  RunWrite(t.insert, "insert");
  Wrote(*t.db);
  for (Table* other : t.db->tables)
    if (other->lowerName == t.lowerName && other->countCache >= 0) ++other->countCache;
  return RowId{sqlite3_last_insert_rowid(t.db->conn)};
}

void TableStore::Update(int handle, const Record& record) {
  Table& t = Get(handle);
  RequireRecord(t);
  ReadyRowWrite(t);
  if (!UpdateRow(t, t.rowid, record))
    throw RunError(err::kNoCurrentRecord, "the current record of " + t.name + " no longer exists");
}

void TableStore::Update(int handle, RowId row, const Record& record) {
  Table& t = Get(handle);
  ReadyRowWrite(t);
  if (!UpdateRow(t, static_cast<sqlite3_int64>(row), record)) throw RowGone(t, row);
}

void TableStore::Delete(int handle, RowId row) {
  Table& t = Get(handle);
  ReadyRowWrite(t);
  if (!DeleteRow(t, static_cast<sqlite3_int64>(row))) throw RowGone(t, row);
  // A cursor that stood on it stands where it was, as after Delete.
  for (Table* other : t.db->tables)
    if (other->lowerName == t.lowerName && other->pos == Table::Pos::OnRecord && !other->live &&
        other->rowid == static_cast<sqlite3_int64>(row))
      other->pos = Table::Pos::Gone;
}

void TableStore::Delete(int handle) {
  Table& t = Get(handle);
  RequireRecord(t);
  ReadyRowWrite(t);
  if (!DeleteRow(t, t.rowid))
    throw RunError(err::kNoCurrentRecord, "the current record of " + t.name + " no longer exists");
  // The position stays where the record stood, so that moving on from
  // here reaches its neighbours.
  t.pos = Table::Pos::Gone;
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
      RestoreUpkeep(*db, {});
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
  // A large pass keeps more of the pages it touches in memory; its index
  // sorts (on two threads, each holding up to this much) stay well under
  // 64 MB together.
  store::Exec(t.db->conn, "PRAGMA cache_size=-8192", "begin");
  store::Exec(t.db->conn, "BEGIN IMMEDIATE", "begin");
  t.db->bulk = true;
  t.db->bulkRows = 0;
  t.db->bulkBefore = RecordCount(handle);
}

bool TableStore::BulkDeferred(int handle) const { return Get(handle).db->deferred.has_value(); }

void TableStore::EndBulk(int handle, const std::function<void(double)>& progress) {
  Table& t = Get(handle);
  if (!t.db->bulk) return;
  ParkAll(*t.db);
  try {
    RestoreUpkeep(*t.db, progress);
    t.db->bulk = false;
    store::Exec(t.db->conn, "COMMIT", "commit");
    sqlite3_exec(t.db->conn, "PRAGMA cache_size=-2000", nullptr, nullptr, nullptr);
  } catch (...) {
    t.db->bulk = false;
    t.db->deferred.reset();
    sqlite3_exec(t.db->conn, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_exec(t.db->conn, "PRAGMA cache_size=-2000", nullptr, nullptr, nullptr);
    Wrote(*t.db);
    for (Table* other : t.db->tables) other->countCache = -1;
    throw;
  }
}

void TableStore::SetBusyTimeout(int ms) {
  busyTimeoutMs_ = ms;
  for (auto& db : dbs_) sqlite3_busy_timeout(db->conn, ms);
}

void TableStore::AbortBulk(int handle) {
  Table& t = Get(handle);
  if (!t.db->bulk) return;
  ParkAll(*t.db);
  t.db->bulk = false;
  t.db->deferred.reset();  // the rollback brings the indexes back
  // SQLite may have rolled back already (a full disk does); that is the
  // outcome wanted here, so the answer is not looked at.
  sqlite3_exec(t.db->conn, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_exec(t.db->conn, "PRAGMA cache_size=-2000", nullptr, nullptr, nullptr);
  Wrote(*t.db);
  for (Table* other : t.db->tables) other->countCache = -1;
}

std::string TableStore::WriteProblem(int handle) const {
  const Table& t = Get(handle);
  const bool readOnly = t.db->readOnly || sqlite3_db_readonly(t.db->conn, "main") == 1;
  const fs::path file = t.db->path;
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (access(file.c_str(), W_OK) != 0) return "the file is read-only";
  if (access(dir.c_str(), W_OK) != 0) return "its folder cannot be written";
  return readOnly ? "it was opened for reading only" : "";
}

const RunError* TableStore::OpenFailure(int handle) const {
  if (handle < 1 || handle > kMaxHandle || tables_[handle] || !openFailures_[handle]) return nullptr;
  return &*openFailures_[handle];
}

int TableStore::OpenAnother(int handle) {
  const Table& source = Get(handle);
  const int h = FreeHandle();
  OpenTableOn(source.db->path, source.name, h, source.layout, TextForm::Trimmed, source.db->readOnly);
  // Indexes made for this opening only (a file that cannot be written).
  Table& t = *tables_[h];
  if (t.indexes.size() != source.indexes.size()) {
    t.indexes = source.indexes;
    PrepareCursor(t);
    Land(t, t.first, true);
  }
  return h;
}

TableCursor::~TableCursor() {
  if (!store_.IsOpen(handle_)) return;  // closed with all the others already
  try {
    store_.CloseTable(handle_);
  } catch (const RunError&) {
    // Closing a cursor writes nothing that could be lost.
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
      RestoreUpkeep(*db, {});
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
