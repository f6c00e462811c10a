#include "store/maintenance.h"

#include <exception>
#include <string>

#include "platform/files.h"
#include "store/sqlitedb.h"

namespace tav {

namespace fs = std::filesystem;

namespace {

fs::path Resolve(const fs::path& path) {
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  return ResolveFile(dir, path.filename().string());
}

// An open connection to an existing database file, or null.
struct Connection {
  sqlite3* db = nullptr;
  explicit Connection(const fs::path& path) {
    if (store::InspectDatabaseFile(path) != store::FileState::Database) return;
    try {
      db = store::OpenConnection(path, false);
    } catch (const std::exception&) {
      db = nullptr;
    }
  }
  ~Connection() { sqlite3_close_v2(db); }
};

bool IntegrityOk(sqlite3* db) {
  store::Statement s(db, "PRAGMA integrity_check(1)");
  return s.Step("integrity check") && s.Text(0) == "ok";
}

}  // namespace

bool RepairDatabase(const fs::path& path) {
  Connection c(Resolve(path));
  if (!c.db) return false;
  try {
    if (IntegrityOk(c.db)) return true;
    store::Exec(c.db, "REINDEX", "reindex");
    return IntegrityOk(c.db);
  } catch (const std::exception&) {
    return false;
  }
}

bool CompactDatabase(const fs::path& path) {
  Connection c(Resolve(path));
  if (!c.db) return false;
  try {
    store::Exec(c.db, "VACUUM", "vacuum");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace tav
