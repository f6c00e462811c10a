#include "store/maintenance.h"

#include <fcntl.h>
#include <unistd.h>

#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "store/sqlitedb.h"

namespace tav {

namespace fs = std::filesystem;

namespace {

fs::path Resolve(const fs::path& path) {
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  return ResolveFile(dir, path.filename().string());
}

// An open connection to an existing, sound-looking database file, or null.
struct Connection {
  sqlite3* db = nullptr;
  Connection(const fs::path& path, bool) {
    if (store::InspectDatabaseFile(path) != store::FileState::Database) return;
    try {
      db = store::OpenConnection(path, false);
    } catch (const std::exception&) {
      db = nullptr;
    }
  }
  explicit Connection(sqlite3* d) : db(d) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { sqlite3_close_v2(db); }
};

struct SchemaEntry {
  std::string type, name, table, sql;
  bool Virtual() const { return type == "table" && sql.rfind("CREATE VIRTUAL TABLE", 0) == 0; }
};

std::vector<SchemaEntry> ReadSchema(sqlite3* db) {
  store::Statement s(db, "SELECT type,name,tbl_name,sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid");
  std::vector<SchemaEntry> out;
  while (s.Step("read schema"))
    out.push_back({std::string(s.Text(0)), std::string(s.Text(1)), std::string(s.Text(2)), std::string(s.Text(3))});
  return out;
}

// The text indexes of the file (virtual tables), which keep tables of their
// own named after them.
std::vector<std::string> VirtualTables(const std::vector<SchemaEntry>& schema) {
  std::vector<std::string> out;
  for (const auto& e : schema)
    if (e.Virtual()) out.push_back(e.name);
  return out;
}

bool BelongsToVirtual(const std::string& table, const std::vector<std::string>& virtuals) {
  for (const auto& v : virtuals)
    if (table.size() > v.size() && table.compare(0, v.size(), v) == 0 && table[v.size()] == '_') return true;
  return false;
}

// A text index over another table's rows, made again from those rows.
bool RebuildTextIndex(sqlite3* db, const std::string& name) {
  const std::string q = store::Quote(name);
  return sqlite3_exec(db, ("INSERT INTO " + q + "(" + q + ") VALUES('rebuild')").c_str(), nullptr, nullptr, nullptr) ==
         SQLITE_OK;
}

bool TextIndexesOk(sqlite3* db) {
  // The check is asked for as a write; a file that cannot be written is
  // judged by its b-trees alone.
  if (sqlite3_db_readonly(db, "main") == 1) return true;
  for (const auto& v : VirtualTables(ReadSchema(db))) {
    const std::string q = store::Quote(v);
    if (sqlite3_exec(db, ("INSERT INTO " + q + "(" + q + ", rank) VALUES('integrity-check', 1)").c_str(), nullptr, nullptr,
                     nullptr) != SQLITE_OK)
      return false;
  }
  return true;
}

bool IntegrityOk(sqlite3* db) {
  try {
    store::Statement s(db, "PRAGMA integrity_check(1)");
    if (!s.Step("integrity check") || s.Text(0) != "ok") return false;
  } catch (const std::exception&) {
    return false;  // too damaged even to be checked
  }
  try {
    // The b-trees are whole; a text index must also say what its rows say.
    return TextIndexesOk(db);
  } catch (const std::exception&) {
    return false;
  }
}

// Whether the table can be entered at the first row after rowid `after`.
bool Readable(store::Statement& probe, sqlite3_int64 after) {
  probe.BindInt64(1, after);
  const int rc = sqlite3_step(probe.get());
  sqlite3_reset(probe.get());
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// The smallest rowid past `after` from which the table reads again, or
// nullopt when nothing beyond it can be reached. Gallops over the damaged
// range, then narrows back so that no readable row after it is skipped.
std::optional<sqlite3_int64> SkipDamage(store::Statement& probe, sqlite3_int64 after) {
  constexpr sqlite3_int64 kMax = std::numeric_limits<sqlite3_int64>::max();
  sqlite3_int64 bad = after, step = 1, good = 0;
  for (;;) {
    if (bad > kMax - step) return std::nullopt;
    const sqlite3_int64 tryAt = bad + step;
    if (Readable(probe, tryAt)) {
      good = tryAt;
      break;
    }
    bad = tryAt;
    if (step < kMax / 2) step *= 2;
  }
  while (good - bad > 1) {
    const sqlite3_int64 mid = bad + (good - bad) / 2;
    (Readable(probe, mid) ? good : bad) = mid;
  }
  return good;
}

// Copies every readable row of one table; returns the number copied.
long long CopyRows(sqlite3* from, sqlite3* to, const std::string& table) {
  const std::string name = store::Quote(table);
  int columns = 0;
  {
    store::Statement info(from, "SELECT count(*) FROM pragma_table_info(?)");
    info.BindText(1, table);
    if (info.Step("read schema")) columns = static_cast<int>(info.Int64(0));
  }
  std::string values = "?";
  for (int i = 0; i < columns; ++i) values += ",?";
  store::Statement read(from, "SELECT rowid,* FROM " + name + " WHERE rowid>? ORDER BY rowid");
  store::Statement probe(from, "SELECT rowid FROM " + name + " WHERE rowid>? ORDER BY rowid LIMIT 1");
  store::Statement one(from, "SELECT rowid,* FROM " + name + " WHERE rowid=?");
  store::Statement writeWithId(to, "INSERT INTO " + name + "(rowid," + [&] {
    std::string cols;
    store::Statement names(from, "SELECT name FROM pragma_table_info(?) ORDER BY cid");
    names.BindText(1, table);
    while (names.Step("read schema")) cols += (cols.empty() ? "" : ",") + store::Quote(names.Text(0));
    return cols;
  }() + ") VALUES(" + values + ")");

  long long copied = 0;
  const auto copy = [&](sqlite3_stmt* row) {
    for (int i = 0; i <= columns; ++i) sqlite3_bind_value(writeWithId.get(), i + 1, sqlite3_column_value(row, i));
    writeWithId.Step("copy row");
    writeWithId.Reset();
    ++copied;
  };
  sqlite3_int64 after = std::numeric_limits<sqlite3_int64>::min();
  for (;;) {
    read.BindInt64(1, after);
    int rc;
    bool any = copied > 0 || after != std::numeric_limits<sqlite3_int64>::min();
    while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
      // A page torn at the end of a cut file can repeat keys already seen.
      const sqlite3_int64 id = sqlite3_column_int64(read.get(), 0);
      if (any && id <= after) continue;
      any = true;
      after = id;
      copy(read.get());
    }
    sqlite3_reset(read.get());
    if (rc == SQLITE_DONE) break;
    const auto next = SkipDamage(probe, after);
    if (!next) break;
    after = *next;
    // The walk reads again past this row number; the row of that number
    // itself may still be read on its own, by a lookup that does not pass
    // the damaged page.
    one.BindInt64(1, after);
    if (sqlite3_step(one.get()) == SQLITE_ROW) copy(one.get());
    sqlite3_reset(one.get());
  }
  return copied;
}

fs::path KeptName(const fs::path& path, const std::string& stamp) {
  const fs::path dir = path.parent_path();
  const std::string stem = path.stem().string(), ext = path.extension().string();
  std::error_code ec;
  for (int n = 1;; ++n) {
    const fs::path p = dir / (stem + "-" + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ext);
    if (!fs::exists(p, ec) && !fs::exists(p.string() + "-wal", ec)) return p;
  }
}

void SyncDirectory(const fs::path& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Builds the new file beside the old one from what can still be read.
bool BuildFrom(sqlite3* from, const fs::path& target, long long& rows) {
  std::error_code ec;
  fs::remove(target, ec);  // a leftover of an interrupted repair
  fs::remove(target.string() + "-journal", ec);
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(raw);
    return false;
  }
  Connection to(raw);
  try {
    const auto schema = ReadSchema(from);
    long long version = 0;
    {
      store::Statement v(from, "PRAGMA user_version");
      if (v.Step("read schema")) version = v.Int64(0);
    }
    // A text index is not copied: it is made again from the rows it covers.
    const auto virtuals = VirtualTables(schema);
    auto plainTable = [&](const SchemaEntry& e) {
      return e.type == "table" && e.name.rfind("sqlite_", 0) != 0 && !e.Virtual() && !BelongsToVirtual(e.name, virtuals);
    };
    store::Exec(to.db, "PRAGMA synchronous=FULL", "repair");
    store::Exec(to.db, "BEGIN", "repair");
    for (const auto& e : schema)
      if (plainTable(e)) store::Exec(to.db, e.sql, "repair");
    for (const auto& e : schema)
      if (plainTable(e)) rows += CopyRows(from, to.db, e.name);
    for (const auto& e : schema)
      if (e.type == "index" && !BelongsToVirtual(e.table, virtuals)) store::Exec(to.db, e.sql, "repair");
    for (const auto& e : schema) {
      if (!e.Virtual()) continue;
      store::Exec(to.db, e.sql, "repair");
      RebuildTextIndex(to.db, e.name);
    }
    for (const auto& e : schema)
      if (e.type == "trigger") store::Exec(to.db, e.sql, "repair");
    store::Exec(to.db, "PRAGMA user_version=" + std::to_string(version), "repair");
    store::Exec(to.db, "COMMIT", "repair");
  } catch (const std::exception&) {
    sqlite3_close_v2(to.db);
    to.db = nullptr;
    fs::remove(target, ec);
    fs::remove(target.string() + "-journal", ec);
    return false;
  }
  return true;
}

// A connection that only reads the damaged file: no checkpoint into it on
// closing, and a list of tables that names pages past the end of a file cut
// short is taken as it stands.
sqlite3* OpenForSalvage(const fs::path& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
  return db;
}

// Keeps the old file (and its write-ahead log) under the kept name and puts
// the new one in its place. The old bytes are linked before the new file
// replaces the name, so there is no moment without either.
bool Replace(const fs::path& path, const fs::path& fresh, const fs::path& kept) {
  std::error_code ec;
  fs::create_hard_link(path, kept, ec);
  if (ec) {
    ec.clear();
    fs::copy_file(path, kept, ec);
    if (ec) return false;
  }
  // Committed changes not yet in the file go with it; the shared-memory
  // index is only a cache of that log and would mislead the new file.
  const fs::path wal = path.string() + "-wal";
  if (fs::exists(wal, ec)) {
    if (fs::file_size(wal, ec) > 0) fs::rename(wal, kept.string() + "-wal", ec);
    else fs::remove(wal, ec);
  }
  fs::remove(path.string() + "-shm", ec);
  fs::rename(fresh, path, ec);
  if (ec) return false;
  SyncDirectory(path.parent_path().empty() ? fs::path(".") : path.parent_path());
  return true;
}

}  // namespace

RepairResult RepairDatabase(const fs::path& given, const std::string& stamp) {
  RepairResult result;
  const fs::path path = Resolve(given);
  const auto state = store::InspectDatabaseFile(path);
  if (state != store::FileState::Database && state != store::FileState::Truncated) return result;
  {
    Connection c(path, false);
    if (c.db && IntegrityOk(c.db)) {
      result.ok = true;
      return result;
    }
  }
  // Damaged, or so damaged that its list of tables cannot be taken in.
  result.damaged = true;
  Connection from(OpenForSalvage(path));
  if (!from.db) return result;
  const fs::path fresh = path.string() + ".rebuild";
  long long rows = 0;
  if (!BuildFrom(from.db, fresh, rows)) return result;
  sqlite3_close_v2(from.db);
  from.db = nullptr;
  const fs::path kept = KeptName(path, stamp);
  if (!Replace(path, fresh, kept)) {
    std::error_code ec;
    fs::remove(fresh, ec);
    return result;
  }
  result.rebuilt = true;
  result.rowsSaved = rows;
  result.keptAs = kept;
  Connection check(path, false);
  result.ok = check.db && IntegrityOk(check.db);
  return result;
}

bool IsForeignDatabase(const fs::path& path, const std::string& table) {
  Connection c(Resolve(path), false);
  if (!c.db) return false;
  try {
    store::Statement s(c.db,
                       "SELECT sum(name=? COLLATE NOCASE),count(*) FROM sqlite_master "
                       "WHERE type='table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'");
    s.BindText(1, table);
    return s.Step("read schema") && s.Int64(1) > 0 && s.Int64(0) == 0;
  } catch (const std::exception&) {
    return false;
  }
}

bool CompactDatabase(const fs::path& path) {
  Connection c(Resolve(path), false);
  if (!c.db) return false;
  try {
    store::Exec(c.db, "VACUUM", "vacuum");
    // Compaction numbers the rows anew; a text index follows them by number.
    for (const auto& v : VirtualTables(ReadSchema(c.db)))
      if (!RebuildTextIndex(c.db, v)) return false;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace tav
