#include "store/tableprobe.h"

#include "platform/files.h"
#include "store/sqlitedb.h"
#include "store/tableparts.h"
#include "util/runerror.h"

namespace tav {

namespace fs = std::filesystem;

TableProbe ProbeTable(const fs::path& file, const std::string& table, const ColumnLayout& layout) {
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const fs::path path = ResolveFile(dir, file.filename().string());
  switch (store::InspectDatabaseFile(path)) {
    case store::FileState::Missing: return TableProbe::MissingFile;
    case store::FileState::Empty: return TableProbe::NoTable;
    case store::FileState::Database: break;
    default: return TableProbe::NotDatabase;
  }
  sqlite3* conn = nullptr;
  if (sqlite3_open_v2(path.c_str(), &conn, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close(conn);
    return TableProbe::NotDatabase;
  }
  TableProbe result = TableProbe::NotDatabase;
  try {
    std::string name;
    {
      store::Statement s(conn, "SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE");
      s.BindText(1, table);
      if (s.Step("read schema")) name = std::string(s.Text(0));
    }
    if (name.empty()) {
      result = TableProbe::NoTable;
    } else {
      store::Statement s(conn, "SELECT name FROM pragma_table_info(?)");
      s.BindText(1, name);
      size_t n = 0;
      bool same = true;
      while (s.Step("read schema")) {
        if (n >= layout.size() || !store::SameName(s.Text(0), layout[n].name)) same = false;
        ++n;
      }
      result = same && n == layout.size() ? TableProbe::Matches : TableProbe::OtherColumns;
    }
  } catch (const RunError&) {
    result = TableProbe::NotDatabase;
  }
  sqlite3_close(conn);
  return result;
}

}  // namespace tav
