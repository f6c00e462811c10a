// Movement and reading: the cursor of an open table walks its current
// index with one open statement; a write or a change of direction parks it
// (key and rowid saved) and the next move seeks on from the saved key.
#include <cctype>
#include <string>

#include "store/columntext.h"
#include "store/tableparts.h"
#include "util/runerror.h"

namespace tav {
namespace store {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool SameName(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

// Saves the current position of a live cursor and releases the statement,
// so that writes commit at once and a re-positioning can start from here.
void Park(Table& t) {
  if (!t.live) return;
  if (t.pos == Table::Pos::OnRecord) {
    t.rowid = t.live->Int64(0);
    for (int i = 0; i < t.seekCount; ++i) t.key[i] = t.live->Text(i + 1);
  }
  t.live->Reset();
  t.live = nullptr;
}

void ParkAll(Db& db) {
  for (Table* t : db.tables) Park(*t);
}

namespace {

bool HasAnyRecord(Table& t) {
  if (t.countCache >= 0) return t.countCache > 0;
  const bool found = t.any.Step("read");
  t.any.Reset();
  return found;
}

}  // namespace

// Steps a cursor statement and sets the position from its outcome.
void Land(Table& t, Statement& s, bool forward) {
  t.live = nullptr;
  if (s.Step("move")) {
    t.live = &s;
    t.pos = Table::Pos::OnRecord;
    t.atStart = t.atEnd = false;
    return;
  }
  s.Reset();
  const bool empty = !HasAnyRecord(t);
  t.pos = forward ? Table::Pos::End : Table::Pos::Start;
  t.atEnd = forward || empty;
  t.atStart = !forward || empty;
}

namespace {

void BindSeek(Table& t, Statement& s) {
  for (int i = 0; i < t.seekCount; ++i) s.BindText(i + 1, t.key[i]);
  s.BindInt64(t.seekCount + 1, t.rowid);
}

}  // namespace

std::string ColumnList(const Table& t, const std::vector<int>& cols, const char* suffix) {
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
    if (!t.indexes[t.current].inMemory) from += " INDEXED BY " + Quote(t.indexes[t.current].name);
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

void RequireRecord(const Table& t) {
  if (t.pos != Table::Pos::OnRecord) throw RunError(err::kNoCurrentRecord, "no current record in " + t.name);
}

namespace {

sqlite3_int64 CurrentRowid(const Table& t) { return t.live ? t.live->Int64(0) : t.rowid; }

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

}  // namespace
}  // namespace store

using namespace store;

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

Bookmark TableStore::GetBookmark(int handle) const {
  const Table& t = Get(handle);
  RequireRecord(t);
  Bookmark mark{.index = t.current, .key = {}, .id = CurrentRowid(t)};
  if (t.live) {
    for (int i = 0; i < t.seekCount; ++i) mark.key.emplace_back(t.live->Text(i + 1));
  } else {
    mark.key = t.key;
  }
  return mark;
}

void TableStore::MoveToBookmark(int handle, const Bookmark& mark) {
  Table& t = Get(handle);
  if (mark.index != t.current || static_cast<int>(mark.key.size()) != t.seekCount)
    throw RunError(err::kIllegalFunctionCall, "a bookmark of another index of " + t.name);
  if (t.pos == Table::Pos::OnRecord && CurrentRowid(t) == mark.id) {
    bool same = true;
    for (int i = 0; same && i < t.seekCount; ++i)
      same = (t.live ? t.live->Text(i + 1) : std::string_view(t.key[static_cast<size_t>(i)])) ==
             mark.key[static_cast<size_t>(i)];
    if (same) return;  // there already: an open pass goes on with one step
  }
  Park(t);
  t.key = mark.key;
  t.rowid = mark.id;
  t.pos = Table::Pos::OnRecord;
  t.atStart = t.atEnd = false;
}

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

void TableStore::Fetch(int handle, RowId row, Record& out) {
  Table& t = Get(handle);
  t.fetch.BindInt64(1, static_cast<sqlite3_int64>(row));
  if (!t.fetch.Step("read")) {
    t.fetch.Reset();
    throw RunError(err::kNoCurrentRecord,
                   "row " + std::to_string(static_cast<long long>(row)) + " of " + t.name + " no longer exists");
  }
  out.resize(t.layout.size());
  for (size_t i = 0; i < t.layout.size(); ++i)
    out[i] = store::ColumnFromStored(t.fetch.Text(static_cast<int>(i)), t.layout[i].width);
  t.fetch.Reset();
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

}  // namespace tav
