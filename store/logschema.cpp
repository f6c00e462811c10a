#include "store/logschema.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <system_error>

#include "store/logbook.h"
#include "store/tableparts.h"
#include "util/runerror.h"

namespace tav::store {

namespace fs = std::filesystem;

namespace {

constexpr int kFirstComment = Col(LogCol::Comment1);
constexpr int kComments = 6;

std::string CommentList(const char* prefix) {
  std::string out;
  for (int k = 0; k < kComments; ++k) {
    if (k) out += ',';
    out += prefix;
    out += Quote(LogRecordLayout()[static_cast<size_t>(kFirstComment + k)].name);
  }
  return out;
}

std::string ColumnName(const std::string& name) {
  for (const auto& c : LogRecordLayout())
    if (SameName(c.name, name)) return c.name;
  return name;
}

// The index as the store creates it: the layout's spelling of each column.
std::string IndexSql(const IndexDef& index) {
  std::string cols;
  for (const auto& c : index.columns) cols += (cols.empty() ? "" : ",") + Quote(ColumnName(c));
  return "CREATE INDEX " + Quote(index.name) + " ON " + Quote(kLogbookTable) + "(" + cols + ")";
}

long long Number(sqlite3* conn, const std::string& sql) {
  Statement s(conn, sql);
  return s.Step("read schema") ? s.Int64(0) : 0;
}

bool Exists(sqlite3* conn, const char* type, const std::string& name) {
  Statement s(conn, "SELECT 1 FROM sqlite_master WHERE type=? AND name=? COLLATE NOCASE");
  s.BindText(1, type);
  s.BindText(2, name);
  return s.Step("read schema");
}

// The columns of an index as its file declares them, in capitals.
std::vector<std::string> IndexColumns(sqlite3* conn, const std::string& index) {
  Statement s(conn, "SELECT name FROM pragma_index_info(?) ORDER BY seqno");
  s.BindText(1, index);
  std::vector<std::string> out;
  while (s.Step("read schema")) {
    std::string n(s.Text(0));
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    out.push_back(n);
  }
  return out;
}

bool IsLogbook(sqlite3* conn) {
  Statement s(conn, "SELECT name FROM pragma_table_info(?) ORDER BY cid");
  s.BindText(1, kLogbookTable);
  size_t n = 0;
  const auto& layout = LogRecordLayout();
  while (s.Step("read schema")) {
    if (n >= layout.size() || !SameName(s.Text(0), layout[n].name)) return false;
    ++n;
  }
  return n == layout.size();
}

bool AnyTable(sqlite3* conn) { return Number(conn, "SELECT count(*) FROM sqlite_master WHERE type='table'") > 0; }

// What of the make-up is missing or old.
struct SchemaState {
  std::vector<const IndexDef*> missing, changed;
  bool textIndex = false, triggers = false, laterLines = false;
  bool Whole() const { return missing.empty() && changed.empty() && textIndex && triggers && laterLines; }
};

SchemaState LookAt(sqlite3* conn) {
  SchemaState st;
  for (const auto& index : LogIndexes()) {
    if (!Exists(conn, "index", index.name)) {
      st.missing.push_back(&index);
      continue;
    }
    std::vector<std::string> want;
    for (const auto& c : index.columns) {
      std::string n = ColumnName(c);
      std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
      want.push_back(n);
    }
    if (IndexColumns(conn, index.name) != want) st.changed.push_back(&index);
  }
  st.textIndex = Exists(conn, "table", kLogTextIndex);
  st.laterLines = Exists(conn, "index", kLogLaterLinesIndex);
  st.triggers = Number(conn, "SELECT count(*) FROM sqlite_master WHERE type='trigger' AND name LIKE 'BaseText!_%' ESCAPE '!'") ==
                static_cast<long long>(LogTextTriggerSql().size());
  return st;
}

// Calls progress from inside long statements too, so that the clock keeps
// running while an index is built.
class ProgressWatch {
 public:
  ProgressWatch(sqlite3* conn, const Progress& progress) : conn_(conn), progress_(progress) {
    if (progress_) sqlite3_progress_handler(conn_, 200000, &ProgressWatch::Tick, this);
  }
  ~ProgressWatch() {
    if (progress_) sqlite3_progress_handler(conn_, 0, nullptr, nullptr);
  }
  ProgressWatch(const ProgressWatch&) = delete;
  ProgressWatch& operator=(const ProgressWatch&) = delete;
  void At(double done) {
    done_ = std::clamp(done, 0.0, 1.0);
    if (progress_) progress_(done_);
  }

 private:
  static int Tick(void* self) {
    auto* w = static_cast<ProgressWatch*>(self);
    w->progress_(w->done_);
    return 0;
  }
  sqlite3* conn_;
  const Progress& progress_;
  double done_ = 0;
};

// Shares of the work, in units of copying the rows once.
constexpr double kIndexWeight = 0.2;
constexpr double kTextWeight = 0.6;

void BuildRest(sqlite3* conn, const SchemaState& st, ProgressWatch& watch, double from, double span) {
  const double total = kIndexWeight * static_cast<double>(st.missing.size() + st.changed.size()) +
                       (st.textIndex ? 0.0 : kTextWeight) + (st.laterLines ? 0.0 : kIndexWeight) + 0.01;
  double done = 0;
  auto step = [&](double w) {
    done += w;
    watch.At(from + span * done / total);
  };
  for (const IndexDef* index : st.changed) {
    Exec(conn, "DROP INDEX " + Quote(index->name), "make index " + index->name);
    Exec(conn, IndexSql(*index), "make index " + index->name);
    step(kIndexWeight);
  }
  for (const IndexDef* index : st.missing) {
    Exec(conn, IndexSql(*index), "make index " + index->name);
    step(kIndexWeight);
  }
  if (!st.laterLines) {
    Exec(conn, LogLaterLinesIndexSql(), "make index");
    step(kIndexWeight);
  }
  if (!st.textIndex) {
    Exec(conn, LogTextIndexSql(), "make text index");
    Exec(conn, "INSERT INTO " + Quote(kLogTextIndex) + "(" + Quote(kLogTextIndex) + ") VALUES('rebuild')",
         "fill text index");
    step(kTextWeight);
  }
  if (!st.triggers || !st.textIndex) {
    for (const char* name : {"BaseText_insert", "BaseText_delete", "BaseText_update"})
      Exec(conn, "DROP TRIGGER IF EXISTS " + Quote(name), "make text index");
    for (const auto& sql : LogTextTriggerSql()) Exec(conn, sql, "make text index");
  }
}

void SyncPath(const fs::path& p, bool directory) {
  const int fd = open(p.c_str(), (directory ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

void RemoveWithLogs(const fs::path& p) {
  std::error_code ec;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(p.string() + suffix, ec);
}

struct Conn {
  sqlite3* db = nullptr;
  Conn() = default;
  explicit Conn(sqlite3* d) : db(d) {}
  Conn(const Conn&) = delete;
  Conn& operator=(const Conn&) = delete;
  ~Conn() { sqlite3_close_v2(db); }
};

std::string Trimmed(const ColumnDef& c) { return "rtrim(" + Quote(c.name) + ",' ')"; }

// Writes the converted logbook into `fresh`, reading the old one at `path`.
void BuildConverted(const fs::path& path, const fs::path& fresh, const Progress& progress) {
  RemoveWithLogs(fresh);
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(fresh.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    const std::string why = raw ? sqlite3_errmsg(raw) : "cannot create";
    sqlite3_close(raw);
    throw RunError(err::kPathFileAccess, fresh.string() + ": " + why);
  }
  Conn to(raw);
  // The new file only counts once it is complete and renamed: until then a
  // kill leaves a leftover that the next start removes, so it needs no
  // journal of its own.
  Exec(to.db, "PRAGMA journal_mode=OFF", "convert");
  Exec(to.db, "PRAGMA synchronous=OFF", "convert");
  Exec(to.db, "PRAGMA cache_size=-16384", "convert");
  sqlite3_exec(to.db, "PRAGMA threads=2", nullptr, nullptr, nullptr);  // index sorts on both cores
  Exec(to.db, "ATTACH " + Quote(path.string()) + " AS old", "convert");
  ProgressWatch watch(to.db, progress);
  watch.At(0);
  Exec(to.db, "BEGIN", "convert");
  const auto& layout = LogRecordLayout();
  std::string cols, values;
  std::string create = "CREATE TABLE main." + Quote(kLogbookTable) + "(";
  for (size_t i = 0; i < layout.size(); ++i) {
    create += (i ? "," : "") + Quote(layout[i].name) + " TEXT";
    cols += "," + Quote(layout[i].name);
    values += "," + Trimmed(layout[i]);
  }
  Exec(to.db, create + ")", "convert");
  const long long rows = Number(to.db, "SELECT count(*) FROM old." + Quote(kLogbookTable));
  // Rows in steps, in the order of their row numbers, each keeping its own.
  Statement copy(to.db, "INSERT INTO main." + Quote(kLogbookTable) + "(rowid" + cols + ") SELECT rowid" + values +
                            " FROM old." + Quote(kLogbookTable) + " WHERE rowid>? ORDER BY rowid LIMIT 20000");
  Statement last(to.db, "SELECT max(rowid) FROM main." + Quote(kLogbookTable));
  SchemaState st;
  for (const auto& index : LogIndexes()) st.missing.push_back(&index);
  const double rest = kIndexWeight * static_cast<double>(st.missing.size() + 1) + kTextWeight;
  const double copyShare = 1.0 / (1.0 + rest);
  long long copied = 0;
  sqlite3_int64 after = std::numeric_limits<sqlite3_int64>::min();
  for (;;) {
    copy.BindInt64(1, after);
    copy.Step("convert");
    copy.Reset();
    const int n = sqlite3_changes(to.db);
    if (n == 0) break;
    copied += n;
    last.Step("convert");
    after = last.Int64(0);
    last.Reset();
    watch.At(rows ? copyShare * static_cast<double>(copied) / static_cast<double>(rows) : copyShare);
  }
  BuildRest(to.db, st, watch, copyShare, 1.0 - copyShare);
  Exec(to.db, "PRAGMA main.user_version=" + std::to_string(kTrimmedTextsVersion), "convert");
  Exec(to.db, "COMMIT", "convert");
  Exec(to.db, "DETACH old", "convert");
  watch.At(1);
}

}  // namespace

std::string LogLaterLinesCondition() {
  std::string sql;
  for (int k = 1; k < kComments; ++k)
    sql += std::string(k > 1 ? " OR " : "") + Quote(LogRecordLayout()[static_cast<size_t>(kFirstComment + k)].name) + "<>''";
  return "(" + sql + ")";
}

std::string LogLaterLinesIndexSql() {
  const std::string date = Quote(LogRecordLayout()[static_cast<size_t>(Col(LogCol::Date))].name);
  return "CREATE INDEX " + Quote(kLogLaterLinesIndex) + " ON " + Quote(kLogbookTable) + "(" + CommentList("") + "," +
         date + ") WHERE " + LogLaterLinesCondition();
}

std::string LogTextIndexSql() {
  return "CREATE VIRTUAL TABLE " + Quote(kLogTextIndex) + " USING fts5(" + CommentList("") + ", content=" +
         Quote(kLogbookTable) + ", content_rowid='rowid', tokenize='trigram', columnsize=0)";
}

std::vector<std::string> LogTextTriggerSql() {
  const std::string fts = Quote(kLogTextIndex), base = Quote(kLogbookTable);
  const std::string cols = CommentList("");
  const std::string remove =
      "INSERT INTO " + fts + "(" + fts + ",rowid," + cols + ") VALUES('delete',old.rowid," + CommentList("old.") + ");";
  const std::string add = "INSERT INTO " + fts + "(rowid," + cols + ") VALUES(new.rowid," + CommentList("new.") + ");";
  std::string changed = "old.rowid IS NOT new.rowid";
  for (int k = 0; k < kComments; ++k) {
    const std::string c = Quote(LogRecordLayout()[static_cast<size_t>(kFirstComment + k)].name);
    changed += " OR old." + c + " IS NOT new." + c;
  }
  return {
      "CREATE TRIGGER \"BaseText_insert\" AFTER INSERT ON " + base + " BEGIN " + add + " END",
      "CREATE TRIGGER \"BaseText_delete\" AFTER DELETE ON " + base + " BEGIN " + remove + " END",
      // A tag or a report mark changes no comment line: nothing to do.
      "CREATE TRIGGER \"BaseText_update\" AFTER UPDATE ON " + base + " WHEN " + changed + " BEGIN " + remove + add +
          " END",
  };
}

void CatchUpTextIndex(sqlite3* conn, const std::string& table, sqlite3_int64 lastRow) {
  if (!SameName(table, kLogbookTable) || !Exists(conn, "table", kLogTextIndex)) return;
  Statement add(conn, "INSERT INTO " + Quote(kLogTextIndex) + "(rowid," + CommentList("") + ") SELECT rowid," +
                          CommentList("") + " FROM " + Quote(kLogbookTable) + " WHERE rowid>?");
  add.BindInt64(1, lastRow);
  add.Step("fill text index");
}

void CompleteLogbookSchema(sqlite3* conn, const Progress& progress) {
  const SchemaState st = LookAt(conn);
  if (st.Whole()) return;
  ProgressWatch watch(conn, progress);
  BuildRest(conn, st, watch, 0, 1);
}

bool LogbookNeedsConversion(const fs::path& path) {
  if (InspectDatabaseFile(path) != FileState::Database) return false;
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close(raw);
    return false;
  }
  Conn c(raw);
  try {
    return IsLogbook(c.db) && Number(c.db, "PRAGMA user_version") < kTrimmedTextsVersion;
  } catch (const RunError&) {
    return false;
  }
}

void PrepareLogbookFile(const fs::path& path, const Progress& progress) {
  const fs::path fresh = path.string() + ".convert";
  RemoveWithLogs(fresh);  // what a conversion cut short left behind
  const FileState state = InspectDatabaseFile(path);
  if (state != FileState::Database && state != FileState::Missing && state != FileState::Empty) return;
  bool readOnly = false;
  Conn c(OpenConnection(path, state != FileState::Database, &readOnly));
  if (readOnly) return;
  const bool empty = !AnyTable(c.db);
  if (!empty && !IsLogbook(c.db)) return;  // another program's file: not ours to change
  if (empty) {
    // A new logbook: the table and its whole make-up at once.
    Exec(c.db, "PRAGMA journal_mode=WAL", "make logbook");
    Exec(c.db, "BEGIN IMMEDIATE", "make logbook");
    try {
      std::string create = "CREATE TABLE " + Quote(kLogbookTable) + "(";
      const auto& layout = LogRecordLayout();
      for (size_t i = 0; i < layout.size(); ++i) create += (i ? "," : "") + Quote(layout[i].name) + " TEXT";
      Exec(c.db, create + ")", "make logbook");
      Exec(c.db, "PRAGMA user_version=" + std::to_string(kTrimmedTextsVersion), "make logbook");
      CompleteLogbookSchema(c.db, {});
      Exec(c.db, "COMMIT", "make logbook");
    } catch (...) {
      sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
    return;
  }
  if (Number(c.db, "PRAGMA user_version") >= kTrimmedTextsVersion) {
    if (LookAt(c.db).Whole()) return;
    Exec(c.db, "BEGIN IMMEDIATE", "complete logbook");
    try {
      CompleteLogbookSchema(c.db, progress);
      Exec(c.db, "COMMIT", "complete logbook");
    } catch (...) {
      sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
    return;
  }
  // Padded texts: every committed change into the file itself first, so
  // that the old write-ahead log holds nothing the new file lacks.
  {
    Statement cp(c.db, "PRAGMA wal_checkpoint(TRUNCATE)");
    if (cp.Step("checkpoint") && cp.Int64(0) != 0) return;  // another program holds it
  }
  sqlite3_close_v2(c.db);
  c.db = nullptr;
  std::error_code ec;
  const fs::path target = fs::canonical(path, ec);
  if (ec) return;
  try {
    BuildConverted(target, fresh, progress);
  } catch (...) {
    RemoveWithLogs(fresh);
    throw;
  }
  SyncPath(fresh, false);
  fs::permissions(fresh, fs::status(target, ec).permissions(), ec);
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(target.string() + suffix, ec);
  fs::rename(fresh, target, ec);
  if (ec) {
    RemoveWithLogs(fresh);
    throw RunError(err::kPathFileAccess, target.string() + ": " + ec.message());
  }
  SyncPath(target.parent_path(), true);
}

}  // namespace tav::store
