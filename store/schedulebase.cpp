/*
 * Keeps a broadcast schedule in an SQLite file in the work directory. Replace writes a whole
 * season in one transaction, and Open reads it back over a read-only connection after checking
 * that the season row and the sked columns are there. OnAir and Near select lines through Select,
 * which narrows the rows in SQL and then filters each one with OnAirAt. Texts are stored as UTF-8
 * and converted to and from CP437 at every read and write, and Codes merges the codes of a data
 * file with those stored in the codes table.
 */
#include "store/schedulebase.h"

#include <algorithm>
#include <cmath>

#include "platform/cp437.h"
#include "platform/files.h"
#include "store/sqlitedb.h"
#include "util/runerror.h"

namespace tav {

namespace fs = std::filesystem;
using store::Exec;
using store::Statement;

namespace {

// IF NOT EXISTS lets Replace run on both a new and an existing file. The two indexes match Near's
// frequency range and OnAir's start and stop comparisons.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS season(name TEXT, file TEXT, lines INTEGER);"
    "CREATE TABLE IF NOT EXISTS sked("
    " khz REAL, start INTEGER, stop INTEGER, days INTEGER, unsure INTEGER, daystext TEXT,"
    " itu TEXT, station TEXT, languages TEXT, target TEXT, remarks TEXT, persistence INTEGER,"
    " validfrom INTEGER, validto INTEGER, note TEXT, line INTEGER);"
    "CREATE TABLE IF NOT EXISTS codes(kind TEXT, code TEXT, name TEXT, lat REAL, lon REAL);"
    "CREATE INDEX IF NOT EXISTS sked_khz ON sked(khz, start);"
    "CREATE INDEX IF NOT EXISTS sked_time ON sked(start, stop);";

FileProblem NotASchedule(const fs::path& path, const std::string& why) {
  return FileProblem(err::kDatabaseNeedsRepair, path.filename().string(), why);
}

// Turns stored UTF-8 back into CP437, the inverse of the Cp437ToUtf8 calls in Replace.
std::string Text(const Statement& s, int col) { return Utf8ToCp437(s.Text(col)); }

}  // namespace

ScheduleBase::ScheduleBase(sqlite3* db) : db_(db) {}
// The source is left with a null handle, so only one object ever closes the connection.
ScheduleBase::ScheduleBase(ScheduleBase&& o) noexcept : db_(o.db_), season_(std::move(o.season_)) { o.db_ = nullptr; }
// Swapping hands this object's old connection to o, whose destructor then closes it.
ScheduleBase& ScheduleBase::operator=(ScheduleBase&& o) noexcept {
  std::swap(db_, o.db_);
  std::swap(season_, o.season_);
  return *this;
}
ScheduleBase::~ScheduleBase() { sqlite3_close(db_); }

// Gives nullopt when the file is missing or the season table has no row. Any RunError while
// reading becomes a FileProblem asking for repair. b starts with a null handle, so its destructor
// closes db_ on every early return.
std::optional<ScheduleBase> ScheduleBase::Open(const fs::path& workDir) {
  const fs::path path = workDir / kScheduleFile;
  std::error_code ec;
  if (!fs::exists(path, ec)) return std::nullopt;
  ScheduleBase b(nullptr);
  try {
    b.db_ = store::OpenReadOnlyConnection(path);
    Statement s(b.db_, "SELECT name, file, lines FROM season");
    if (!s.Step("schedule")) return std::nullopt;
    b.season_ = {Text(s, 0), Text(s, 1), static_cast<long>(s.Int64(2))};
    // Only prepared, never stepped: preparing it fails if sked lacks any of the sixteen columns
    // Select reads.
    Statement probe(b.db_, "SELECT khz, start, stop, days, unsure, daystext, itu, station, languages, target,"
                           " remarks, persistence, validfrom, validto, note, line FROM sked LIMIT 1");
  } catch (const RunError&) {
    throw NotASchedule(path, "not a schedule Tavorin can read");
  }
  return b;
}

void ScheduleBase::Replace(const fs::path& workDir, const ScheduleSeason& season, const std::vector<ScheduleLine>& lines,
                           const std::vector<ScheduleCode>& readme) {
  const fs::path path = workDir / kScheduleFile;
  // Only a file that is plainly not a database is refused; any other state goes on to
  // OpenConnection.
  if (store::InspectDatabaseFile(path) == store::FileState::NotDatabase)
    throw NotASchedule(path, "not a schedule Tavorin can read; it is left as it is");
  sqlite3* db = store::OpenConnection(path, true);
  struct Closer {
    sqlite3* db;
    ~Closer() { sqlite3_close(db); }
  } closer{db};
  // An immediate transaction takes the write lock before the deletes, so the schema, deletes and
  // inserts commit or roll back together, and a reader sees either the old schedule or the new
  // one.
  Exec(db, "BEGIN IMMEDIATE", "schedule");
  try {
    Exec(db, kSchema, "schedule");
    Exec(db, "DELETE FROM sked; DELETE FROM season; DELETE FROM codes;", "schedule");
    Statement ins(db,
                  "INSERT INTO sked VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)");
    for (const ScheduleLine& l : lines) {
      sqlite3_bind_double(ins.get(), 1, l.khz);
      ins.BindInt64(2, l.start);
      ins.BindInt64(3, l.stop);
      ins.BindInt64(4, l.days);
      ins.BindInt64(5, l.unsure);
      ins.BindText(6, Cp437ToUtf8(l.daysText));
      ins.BindText(7, Cp437ToUtf8(l.itu));
      ins.BindText(8, Cp437ToUtf8(l.station));
      ins.BindText(9, Cp437ToUtf8(l.languages));
      ins.BindText(10, Cp437ToUtf8(l.target));
      ins.BindText(11, Cp437ToUtf8(l.remarks));
      ins.BindInt64(12, l.persistence);
      ins.BindInt64(13, l.validFrom);
      ins.BindInt64(14, l.validTo);
      ins.BindText(15, Cp437ToUtf8(l.note));
      ins.BindInt64(16, l.line);
      ins.Step("schedule");
      ins.Rewind();
    }
    Statement code(db, "INSERT INTO codes VALUES(?1, ?2, ?3, ?4, ?5)");
    for (const ScheduleCode& c : readme) {
      // The kind is stored as a one-character string; Codes reads its first character back, or 'C'
      // when it is empty.
      code.BindText(1, std::string(1, c.kind));
      code.BindText(2, Cp437ToUtf8(c.code));
      code.BindText(3, Cp437ToUtf8(c.name));
      if (c.at) {
        sqlite3_bind_double(code.get(), 4, c.at->lat);
        sqlite3_bind_double(code.get(), 5, c.at->lon);
      } else {
        sqlite3_bind_null(code.get(), 4);
        sqlite3_bind_null(code.get(), 5);
      }
      code.Step("schedule");
      code.Rewind();
    }
    Statement s(db, "INSERT INTO season VALUES(?1, ?2, ?3)");
    s.BindText(1, Cp437ToUtf8(season.name));
    s.BindText(2, Cp437ToUtf8(season.file));
    // Records how many lines were written, for example 3 for three lines, which Open reads back
    // into the season.
    s.BindInt64(3, static_cast<sqlite3_int64>(lines.size()));
    s.Step("schedule");
    Exec(db, "COMMIT", "schedule");
  } catch (...) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// When lo >= 0, where uses ?1 and ?2 as a frequency range; otherwise ?1 is the minute, which is
// why OnAir passes lo = -1. The SQL only narrows the rows, and every row must still pass OnAirAt.
std::vector<ScheduleLine> ScheduleBase::Select(const char* where, double lo, double hi, const ScheduleMoment& m) const {
  std::string sql =
      "SELECT khz, start, stop, days, unsure, daystext, itu, station, languages, target, remarks, persistence,"
      " validfrom, validto, note, line FROM sked WHERE ";
  sql += where;
  sql += " ORDER BY khz, start, line";
  Statement s(db_, sql);
  if (lo >= 0) {
    sqlite3_bind_double(s.get(), 1, lo);
    sqlite3_bind_double(s.get(), 2, hi);
  } else {
    s.BindInt64(1, m.minute);
  }
  std::vector<ScheduleLine> out;
  while (s.Step("schedule")) {
    ScheduleLine l;
    l.khz = sqlite3_column_double(s.get(), 0);
    l.start = static_cast<int>(s.Int64(1));
    l.stop = static_cast<int>(s.Int64(2));
    l.days = static_cast<std::uint8_t>(s.Int64(3));
    l.unsure = s.Int64(4) != 0;
    l.daysText = Text(s, 5);
    l.itu = Text(s, 6);
    l.station = Text(s, 7);
    l.languages = Text(s, 8);
    l.target = Text(s, 9);
    l.remarks = Text(s, 10);
    l.persistence = static_cast<int>(s.Int64(11));
    l.validFrom = static_cast<int>(s.Int64(12));
    l.validTo = static_cast<int>(s.Int64(13));
    l.note = Text(s, 14);
    l.line = static_cast<int>(s.Int64(15));
    if (OnAirAt(l, m)) out.push_back(std::move(l));
  }
  return out;
}

ScheduleCodes ScheduleBase::Codes(const fs::path& workDir) const {
  ScheduleCodes codes;
  std::string text;
  if (ReadWholeFile(DataFile(workDir, kScheduleCodesFile), text)) codes.Add(ParseScheduleCodes(Utf8ToCp437(text)));
  std::vector<ScheduleCode> readme;
  Statement s(db_, "SELECT kind, code, name, lat, lon FROM codes");
  while (s.Step("schedule")) {
    ScheduleCode c{Text(s, 0).empty() ? 'C' : Text(s, 0)[0], Text(s, 1), Text(s, 2), std::nullopt};
    if (sqlite3_column_type(s.get(), 3) != SQLITE_NULL)
      c.at = GeoPoint{sqlite3_column_double(s.get(), 3), sqlite3_column_double(s.get(), 4)};
    readme.push_back(std::move(c));
  }
  codes.Add(readme);
  return codes;
}

std::vector<ScheduleLine> ScheduleBase::OnAir(const ScheduleMoment& m) const {
  // The windows that hold the minute; days and dates are OnAirAt's.
  return Select("(start <= ?1 AND ?1 < stop) OR (stop < start AND (?1 >= start OR ?1 < stop))", -1, 0, m);
}

std::vector<ScheduleLine> ScheduleBase::Near(double khz, const ScheduleMoment& m) const {
  // The span is 5 kHz below 2000 kHz and 2 kHz above, so 6000 gives 5998 to 6002. The 1e-6 keeps
  // the exact endpoints in despite rounding.
  const double span = khz < 2000 ? 5 : 2;
  std::vector<ScheduleLine> out = Select("khz BETWEEN ?1 AND ?2", khz - span - 1e-6, khz + span + 1e-6, m);
  // The stable sort orders lines by distance from khz and keeps the SQL order of khz, start and
  // line among ties. The 1e-9 margin treats nearly equal distances as ties.
  std::stable_sort(out.begin(), out.end(), [khz](const ScheduleLine& a, const ScheduleLine& b) {
    return std::fabs(a.khz - khz) < std::fabs(b.khz - khz) - 1e-9;
  });
  return out;
}

}  // namespace tav
