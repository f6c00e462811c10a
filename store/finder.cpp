#include "store/finder.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

#include "store/columntext.h"
#include "store/logbook.h"
#include "store/logschema.h"
#include "store/tableparts.h"
#include "util/runerror.h"

namespace tav {

using namespace store;

namespace {

// Rows read in a group that matches nothing (or everything, when counting)
// before the walk seeks past it instead.
constexpr int kProbe = 8;
// What a seek or a group count weighs against one row read.
constexpr long kSeekWork = 4;
constexpr long kCountedRowsPerWork = 8;
// Text index hits below one in this many rows are listed in the order of
// the index at once.
constexpr long long kDenseShare = 20;
// First comment lines passed over, all unlike the text, after which the
// walk gives up and every match is listed instead (first lines mostly
// unlike each other).
constexpr int kWalkValues = 4096;


bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// The statements that walk the rule's index on one connection. Their
// columns: the row number, then the index's columns.
struct Finder::Walk {
  Walk(sqlite3* conn, const Table& t, const IndexInfo& index) : columns(index.columns) {
    const std::string name = Quote(t.name);
    std::string cols, desc, params;
    for (size_t i = 0; i < columns.size(); ++i) {
      const std::string c = Quote(t.layout[static_cast<size_t>(columns[i])].name);
      cols += (i ? "," : "") + c;
      desc += c + " DESC,";
      params += "?,";
    }
    const std::string first = Quote(t.layout[static_cast<size_t>(columns[0])].name);
    const std::string select = "SELECT rowid," + cols + " FROM " + name + " INDEXED BY " + Quote(index.name);
    const std::string asc = " ORDER BY " + cols + ",rowid", descending = " ORDER BY " + desc + "rowid DESC";
    const std::string key = "(" + cols + ",rowid)", values = "(" + params + "?)";
    all = Statement(conn, select + asc);
    after = Statement(conn, select + " WHERE " + key + ">" + values + asc);
    pastFirst = Statement(conn, select + " WHERE " + first + ">?" + asc);
    allBack = Statement(conn, select + descending);
    before = Statement(conn, select + " WHERE " + key + "<" + values + descending);
    beforeFirst = Statement(conn, select + " WHERE " + first + "<?" + descending);
    group = Statement(conn, "SELECT count(*) FROM " + name + " INDEXED BY " + Quote(index.name) + " WHERE " + first +
                                "=?");
    std::string every;
    for (size_t i = 0; i < t.layout.size(); ++i) every += (i ? "," : "") + Quote(t.layout[i].name);
    fetch = Statement(conn, "SELECT " + every + " FROM " + name + " WHERE rowid=?");
    place.assign(t.layout.size(), 0);
    for (size_t i = 0; i < columns.size(); ++i) place[static_cast<size_t>(columns[i])] = static_cast<int>(i) + 1;
  }

  std::vector<int> columns;
  std::vector<int> place;  // layout column -> statement column, 0 when not in the index
  Statement all, after, pastFirst, allBack, before, beforeFirst, group, fetch;
};

namespace {

// The nearer of a walked and a listed match in the direction of travel.
std::optional<Bookmark> Nearer(std::optional<Bookmark> a, std::optional<Bookmark> b, bool forward) {
  if (!a) return b;
  if (!b) return a;
  return (*a < *b) == forward ? a : b;
}

}  // namespace

struct Finder::Impl {
  TableStore& store;
  int handle;
  FindRule rule;
  int indexNo = -1;
  IndexInfo index;
  std::vector<int> widths;  // of the layout's columns
  std::unique_ptr<Walk> live;

  // Rows whose comment lines hold the rule's text, by the text index, in
  // order; exact when the text index's letter case rule is the program's.
  // Listed: the matches outside the values that say All (a comment text in
  // a later line); the walk takes those values alone.
  bool listedSome = false;
  bool walkTooLong = false;
  std::string textPhrase;  // counted by the text index when set
  std::string likePattern;  // else the comment lines' pattern
  bool useText = false, textExact = false;
  std::vector<sqlite3_int64> members;
  // Matches far apart along the index (few by the text index, or comment
  // text it cannot look up): all of them found at once, in the order of the
  // index, and walked by their place in that list.
  bool listed = false;
  std::vector<Bookmark> list;
  std::unordered_map<sqlite3_int64, size_t> listPlace;

  // The count, on its own view of the file.
  sqlite3* countConn = nullptr;  // null: counted on the table's own connection
  std::unique_ptr<Walk> countWalk;
  Statement* counting = nullptr;
  std::string countFirst;
  Verdict countVerdict = Verdict::None;
  bool countInGroup = false;
  int countSame = 0;
  long long count = 0;
  bool counted = false;
  long long generation = 0;  // of the file when the search began
  std::optional<Bookmark> seed;

  Impl(TableStore& s, int h, FindRule r) : store(s), handle(h), rule(std::move(r)) {}

  ~Impl() {
    countWalk.reset();
    if (countConn) {
      sqlite3_exec(countConn, "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_close_v2(countConn);
    }
  }

  Table& T() const { return store.Get(handle); }

  Verdict Judge(std::string_view stored) {
    const int col = index.columns[0];
    return rule.first(ColumnFromStored(stored, widths[static_cast<size_t>(col)]));
  }

  class Row : public FindRow {
   public:
    Row(Impl& impl, Walk& w, Statement& s) : impl_(impl), w_(w), s_(s), texts_(impl.widths.size()), have_(texts_.size()) {}
    const std::string& Column(int c) override {
      const auto i = static_cast<size_t>(c);
      if (have_[i]) return texts_[i];
      if (w_.place[i] > 0) {
        texts_[i] = ColumnFromStored(s_.Text(w_.place[i]), impl_.widths[i]);
        have_[i] = true;
        return texts_[i];
      }
      w_.fetch.BindInt64(1, s_.Int64(0));
      const bool found = w_.fetch.Step("read");
      for (size_t k = 0; k < texts_.size(); ++k) {
        if (have_[k]) continue;
        texts_[k] = found ? ColumnFromStored(w_.fetch.Text(static_cast<int>(k)), impl_.widths[k]) : std::string();
        have_[k] = true;
      }
      w_.fetch.Reset();
      return texts_[i];
    }

   private:
    Impl& impl_;
    Walk& w_;
    Statement& s_;
    std::vector<std::string> texts_;
    std::vector<bool> have_;
  };

  bool RowMatches(Walk& w, Statement& s) {
    if (useText) {
      if (!std::binary_search(members.begin(), members.end(), s.Int64(0))) return false;
      if (textExact) return true;
    }
    Row row(*this, w, s);
    return rule.row(row);
  }

  Bookmark MarkOf(Statement& s) const {
    Bookmark b{.index = indexNo, .key = {}, .id = s.Int64(0)};
    for (size_t i = 0; i < index.columns.size(); ++i) b.key.emplace_back(s.Text(static_cast<int>(i) + 1));
    return b;
  }

  void Bind(Statement& s, const Bookmark& at) {
    if (at.index != indexNo || at.key.size() != index.columns.size())
      throw RunError(err::kIllegalFunctionCall, "a bookmark of another index");
    for (size_t i = 0; i < at.key.size(); ++i) s.BindText(static_cast<int>(i) + 1, at.key[i]);
    s.BindInt64(static_cast<int>(at.key.size()) + 1, at.id);
  }

  // The first match from the statement's first row on, in its direction.
  // With listedSome the rows of a value that says Some are left to the list.
  std::optional<Bookmark> Find(Statement& start, bool forward) {
    Walk& w = *live;
    Statement* s = &start;
    std::string first;
    Verdict verdict = Verdict::None;
    bool inGroup = false;
    int same = 0, values = 0;
    while (s->Step("find")) {
      const std::string_view value = s->Text(1);
      if (!inGroup || value != first) {
        if (listedSome && ++values > kWalkValues) {
          s->Reset();
          walkTooLong = true;
          return std::nullopt;
        }
        first.assign(value);
        verdict = Judge(first);
        if (verdict == Verdict::Some && listedSome) verdict = Verdict::None;
        inGroup = true;
        same = 0;
      } else {
        ++same;
      }
      if (verdict == Verdict::All || (verdict == Verdict::Some && RowMatches(w, *s))) {
        Bookmark b = MarkOf(*s);
        s->Reset();
        return b;
      }
      if (verdict == Verdict::None && same >= kProbe) {
        // A value that matches nothing: on past all its rows at once.
        s->Reset();
        s = forward ? &w.pastFirst : &w.beforeFirst;
        s->BindText(1, first);
      }
    }
    s->Reset();
    return std::nullopt;
  }

  // The comment columns asked for text; nothing to ask when the rule asks
  // none or the table is not the logbook.
  std::string CommentFilter(const Table& t, bool laterLines = false) const {
    std::string sql;
    for (size_t i = 0; i < t.layout.size(); ++i) {
      const std::string& name = t.layout[i].name;
      if (name.size() == 8 && Lower(name).starts_with("comment") && !(laterLines && name.back() == '1'))
        sql += (sql.empty() ? "" : " OR ") + Quote(name) + " LIKE :text ESCAPE '\\'";
    }
    return sql;
  }

  void FindText(sqlite3* conn, const Table& t) {
    if (rule.commentText.empty() || !SameName(t.name, kLogbookTable)) return;
    const std::string text = ColumnToStored(rule.commentText, static_cast<int>(rule.commentText.size()) + 1);
    // Neither is in a logbook not yet converted.
    const auto exists = [&](const char* type, const char* name) {
      Statement s(conn, "SELECT 1 FROM sqlite_master WHERE type=? AND name=?");
      s.BindText(1, type);
      s.BindText(2, name);
      return s.Step("read schema");
    };
    const bool textIndex = exists("table", kLogTextIndex);
    // The trigram index needs three characters to look anything up. Else
    // one pass over the rows in SQL: LIKE takes small and capital letters
    // alike for a-z alone, as the program does, and a key without blanks at
    // its ends is found in a stored text as in the padded one: the
    // condition is the rule.
    if (rule.commentText.size() < 3 || !textIndex) {
      std::string pattern = "%";
      for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
      }
      pattern += '%';
      if (exists("index", kLogLaterLinesIndex)) {
        // The rows whose first line holds the text are whole values of the
        // index, found by the walk; the others are among the few rows with
        // more than one line, listed in the order of the index.
        Statement s(conn, ListSelect(t) + " INDEXED BY " + Quote(kLogLaterLinesIndex) + " WHERE " +
                              LogLaterLinesCondition() + " AND (" + CommentFilter(t, true) + ")");
        s.BindText(sqlite3_bind_parameter_index(s.get(), ":text"), pattern);
        List(s, [&](Statement& row) { return Judge(row.Text(1)) != Verdict::All; });
        listedSome = true;
        likePattern = pattern;
        count = static_cast<long long>(list.size());  // the walk's values count on from here
        return;
      }
      Statement s(conn, ListSelect(t) + " WHERE " + CommentFilter(t));
      s.BindText(sqlite3_bind_parameter_index(s.get(), ":text"), pattern);
      List(s, {});
      listed = true;
      return;
    }
    std::string phrase = "\"";
    for (char c : text) {
      if (c == '"') phrase += '"';
      phrase += c;
    }
    phrase += '"';
    const std::string fts = Quote(kLogTextIndex);
    const long long rows = store.RecordCount(handle);
    // The text index takes small and capital letters alike for every
    // alphabet; the program only for a-z.
    textExact = IsAscii(rule.commentText);
    if (textExact) {
      // The rows whose first line holds the text are whole values of the
      // index, found by the walk; the others hold it in a later line, and
      // when those are few they are listed in the order of the index.
      std::vector<sqlite3_int64> later;
      Statement hits(conn, "SELECT rowid FROM " + fts + " WHERE " + fts + " MATCH ?");
      hits.BindText(1, LaterLines(t) + " : " + phrase);
      while (hits.Step("find")) later.push_back(hits.Int64(0));
      if (static_cast<long long>(later.size()) * kDenseShare < rows) {
        Statement row(conn, ListSelect(t) + " WHERE rowid=?");
        for (const sqlite3_int64 id : later) {
          row.BindInt64(1, id);
          if (row.Step("find") && Judge(row.Text(1)) != Verdict::All) list.push_back(MarkOf(row));
          row.Reset();
        }
        Sort();
        listedSome = true;
        textPhrase = phrase;
        return;
      }
    }
    Statement hits(conn, "SELECT rowid FROM " + fts + " WHERE " + fts + " MATCH ? ORDER BY rowid");
    hits.BindText(1, phrase);
    while (hits.Step("find")) members.push_back(hits.Int64(0));
    useText = true;
    if (static_cast<long long>(members.size()) * kDenseShare < rows) ListText(conn, t, phrase);
  }

  // The text index's filter of the comment lines after the first.
  static std::string LaterLines(const Table& t) {
    std::string cols;
    for (size_t i = 0; i < t.layout.size(); ++i) {
      const std::string& name = t.layout[i].name;
      if (name.size() == 8 && Lower(name).starts_with("comment") && name.back() != '1') cols += " " + name;
    }
    return "{" + cols + " }";
  }

  // The row number and the index's columns, of every row.
  std::string ListSelect(const Table& t) const {
    std::string cols;
    for (int c : index.columns) cols += "," + Quote(t.layout[static_cast<size_t>(c)].name);
    return "SELECT rowid" + cols + " FROM " + Quote(t.name);
  }

  // Few matches: read at once and put in the order of the index. The
  // matches stand far apart along it, and a walk would read every row
  // between.
  void ListText(sqlite3* conn, const Table& t, const std::string& phrase) {
    const std::string fts = Quote(kLogTextIndex);
    Statement s(conn, ListSelect(t) + " WHERE rowid IN (SELECT rowid FROM " + fts + " WHERE " + fts + " MATCH ?)");
    s.BindText(1, phrase);
    List(s, textExact ? std::function<bool(Statement&)>() : [&](Statement& row) {
      Row r(*this, *live, row);
      return rule.row(r);
    });
    listed = true;
    members.clear();
    members.shrink_to_fit();
  }

  // Every match listed, when the walk of the first lines costs more.
  void ListAll() {
    const Table& t = T();
    list.clear();
    listPlace.clear();
    listedSome = false;
    if (!textPhrase.empty()) {
      ListText(t.db->conn, t, textPhrase);
    } else {
      Statement s(t.db->conn, ListSelect(t) + " WHERE " + CommentFilter(t));
      s.BindText(sqlite3_bind_parameter_index(s.get(), ":text"), likePattern);
      List(s, {});
      listed = true;
    }
    count = static_cast<long long>(list.size());
    Finish();
  }

  std::optional<Bookmark> Front() const {
    return list.empty() ? std::nullopt : std::optional<Bookmark>(list.front());
  }

  // The rows of a statement of ListSelect's columns that take (all when
  // not given), in the order of the index.
  void List(Statement& s, const std::function<bool(Statement& row)>& take) {
    while (s.Step("find"))
      if (!take || take(s)) list.push_back(MarkOf(s));
    Sort();
  }

  void Sort() {
    std::sort(list.begin(), list.end());  // as the index orders its texts: byte by byte
    for (size_t i = 0; i < list.size(); ++i) listPlace.emplace(list[i].id, i);
  }

  // The match after (or before) a bookmark: walked while the walk serves,
  // else from the list.
  std::optional<Bookmark> Beside(const Bookmark& at, bool forward) {
    if (!listed) {
      Statement& step = forward ? live->after : live->before;
      Bind(step, at);
      const std::optional<Bookmark> found = Find(step, forward);
      if (!walkTooLong) return listedSome ? Nearer(found, ListedFrom(at, forward), forward) : found;
      ListAll();
    }
    return ListedFrom(at, forward);
  }

  // The listed match after (or before) a bookmark, listed or not.
  std::optional<Bookmark> ListedFrom(const Bookmark& at, bool forward) const {
    if (at.index != indexNo) throw RunError(err::kIllegalFunctionCall, "a bookmark of another index");
    const auto found = listPlace.find(at.id);
    long long i;
    if (found != listPlace.end()) {
      i = static_cast<long long>(found->second) + (forward ? 1 : -1);
    } else {
      const auto next = std::lower_bound(list.begin(), list.end(), at);
      i = (next - list.begin()) - (forward ? 0 : 1);
    }
    if (i < 0 || i >= static_cast<long long>(list.size())) return std::nullopt;
    return list[static_cast<size_t>(i)];
  }

  // A view of the file as it is now, for the count to go on with while
  // the list is written to.
  void OpenCountView(const Table& t) {
    // Nothing changes a read-only file: the table's own connection serves.
    // Outside write-ahead-log mode a reader held open would stop the writes.
    if (t.db->readOnly || !t.db->wal) return;
    sqlite3* conn = nullptr;
    if (sqlite3_open_v2(t.db->path.c_str(), &conn, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      sqlite3_close(conn);
      return;
    }
    if (sqlite3_exec(conn, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
      sqlite3_close(conn);
      return;
    }
    try {
      Statement s(conn, "SELECT count(*) FROM sqlite_master");
      s.Step("count");
    } catch (const RunError&) {
      sqlite3_close_v2(conn);
      return;
    }
    countConn = conn;
  }

  // The first match as the walk found it before anything was written:
  // the count need not read the rows before it again.
  void SeedCount(const std::optional<Bookmark>& first) {
    if (counted || countWalk || T().db->generation != generation) return;
    if (!first) {
      Finish();
      return;
    }
    seed = first;
  }

  bool CountOn(long work) {
    if (counted) return true;
    const Table& t = T();
    if (!textPhrase.empty()) {
      // Every match by the text index, in one step.
      const std::string fts = Quote(kLogTextIndex);
      Statement all(countConn ? countConn : t.db->conn, "SELECT count(*) FROM " + fts + " WHERE " + fts + " MATCH ?");
      all.BindText(1, textPhrase);
      all.Step("count");
      count = all.Int64(0);
      all.Reset();
      Finish();
      return true;
    }
    if (!countWalk) {
      countWalk = std::make_unique<Walk>(countConn ? countConn : t.db->conn, t, index);
      counting = &countWalk->all;
      if (seed) {
        counting = &countWalk->after;
        Bind(*counting, *seed);
        count = 1;
        countFirst = seed->key[0];
        countVerdict = Judge(countFirst);
        countInGroup = true;
        countSame = 0;
      }
    }
    // Without a view of its own the count may not stay open between keys:
    // a write meanwhile would wait for it. It runs to its end at once.
    if (!countConn && !t.db->readOnly) work = std::numeric_limits<long>::max();
    Walk& w = *countWalk;
    while (work > 0) {
      if (!counting->Step("count")) {
        counting->Reset();
        Finish();
        return true;
      }
      --work;
      const std::string_view value = counting->Text(1);
      if (!countInGroup || value != countFirst) {
        countFirst.assign(value);
        countVerdict = Judge(countFirst);
        if (countVerdict == Verdict::Some && listedSome) countVerdict = Verdict::None;
        countInGroup = true;
        countSame = 0;
      } else {
        ++countSame;
      }
      switch (countVerdict) {
        case Verdict::Some:
          if (RowMatches(w, *counting)) ++count;
          break;
        case Verdict::All:
          ++count;
          if (countSame == kProbe) {
            // A long run of matches: counted by the index, not row by row.
            w.group.BindText(1, countFirst);
            w.group.Step("count");
            const long long n = w.group.Int64(0);
            w.group.Reset();
            count += n - (kProbe + 1);
            work -= kSeekWork + n / kCountedRowsPerWork;
            SkipGroup(w);
          }
          break;
        case Verdict::None:
          if (countSame == kProbe) {
            work -= kSeekWork;
            SkipGroup(w);
          }
          break;
      }
    }
    return false;
  }

  void SkipGroup(Walk& w) {
    counting->Reset();
    counting = &w.pastFirst;
    counting->BindText(1, countFirst);
  }

  void Finish() {
    counted = true;
    countWalk.reset();
    counting = nullptr;
    if (countConn) {
      sqlite3_exec(countConn, "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_close_v2(countConn);
      countConn = nullptr;
    }
  }
};

Finder::Finder(TableStore& store, int handle, FindRule rule)
    : impl_(std::make_unique<Impl>(store, handle, std::move(rule))) {
  Impl& m = *impl_;
  const Table& t = m.T();
  for (size_t i = 0; i < t.indexes.size(); ++i)
    if (SameName(t.indexes[i].name, m.rule.index)) m.indexNo = static_cast<int>(i);
  if (m.indexNo < 0) throw RunError(err::kIndexNotFound, "no index " + m.rule.index + " on " + t.name);
  m.index = t.indexes[static_cast<size_t>(m.indexNo)];
  for (const auto& c : t.layout) m.widths.push_back(c.width);
  m.generation = t.db->generation;
  m.live = std::make_unique<Walk>(t.db->conn, t, m.index);
  m.FindText(t.db->conn, t);
  if (m.listed) {
    m.count = static_cast<long long>(m.list.size());
    m.counted = true;
  } else if (m.useText && m.textExact) {
    m.count = static_cast<long long>(m.members.size());
    m.counted = true;
  } else {
    m.OpenCountView(t);
  }
}

Finder::~Finder() = default;

std::optional<Bookmark> Finder::First() {
  Impl& m = *impl_;
  if (!m.listed) {
    const std::optional<Bookmark> first = m.Find(m.live->all, true);
    if (!m.walkTooLong) {
      if (m.listedSome) return Nearer(first, m.Front(), true);
      m.SeedCount(first);
      return first;
    }
    m.ListAll();
  }
  return m.Front();
}

std::optional<Bookmark> Finder::After(const Bookmark& at) { return impl_->Beside(at, true); }

std::optional<Bookmark> Finder::Before(const Bookmark& at) { return impl_->Beside(at, false); }

bool Finder::CountOn(long work) { return impl_->CountOn(work); }

bool Finder::Counted() const { return impl_->counted; }

long long Finder::Count() const { return impl_->count; }

void Finder::SetCount(long long n) {
  impl_->count = n;
  impl_->Finish();
}

}  // namespace tav
