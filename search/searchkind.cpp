#include "search/searchkind.h"

#include "state/state.h"
#include "util/runerror.h"

namespace tav {
namespace {

const SearchKindInfo kKinds[kSearchKinds] = {
    {"FindFreq", LogCol::Frequency, 1, nullptr},
    {"FindDate", LogCol::Date, 31, nullptr},
    {"FindTime", LogCol::StartTime, 19, nullptr},
    {"FindMode", LogCol::Mode, 40, nullptr},
    {"FindCountry", LogCol::Country, 50, nullptr},
    {"FindLanguage", LogCol::Language, 117, nullptr},
    {"FindStatID", LogCol::StationId, 81, nullptr},
    {"FindStatCall", LogCol::Call, 65, nullptr},
    {"FindStatComment", LogCol::Comment1, 143, nullptr},
    {"FindRS", LogCol::ReportSent, 139, "Y"},
    {"FindRR", LogCol::ReportRecv, 141, "Y"},
    {"FindTag", LogCol::Tag, 1, "*"},
    {"FindTag", LogCol::Tag, 1, " "},
};

constexpr char Fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view StripBlanks(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return s.substr(b, e - b);
}

constexpr int kDayMinutes = 24 * 60;

// The minutes since midnight of a time "HH:MM", or -1 for any other text.
int Minutes(std::string_view t) {
  const auto digit = [&](size_t i) { return t[i] >= '0' && t[i] <= '9'; };
  if (t.size() != 5 || t[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4)) return -1;
  const int h = (t[0] - '0') * 10 + (t[1] - '0'), m = (t[3] - '0') * 10 + (t[4] - '0');
  return h < 24 && m < 60 ? h * 60 + m : -1;
}

// The rule of every kind over a column reader, so that a record in memory
// and a record read column by column from the store are judged alike.
// get(column) returns the column text; it is called only for the columns
// the decision needs.
template <typename Get>
bool Evaluate(const SearchTerms& t, Get&& get) {
  switch (t.kind) {
    case kind::kTime: {
      const std::string start = get(LogCol::StartTime);
      if (FoldedContains(start, t.foldedKey)) return true;
      const std::string end = get(LogCol::EndTime);
      const int s = Minutes(start), e = Minutes(end), a = Minutes(t.key), b = Minutes(t.key2);
      if (s >= 0 && e >= 0 && a >= 0 && b >= 0) {
        // Whole times: measured round the clock from the range's start, so
        // that a range or a reception may run past midnight.
        const auto from = [a](int m) { return (m - a + kDayMinutes) % kDayMinutes; };
        return from(s) <= from(e) && from(e) <= from(b);
      }
      // Part of a time: compared as texts, code by code.
      if (!(std::string_view(t.key) <= std::string_view(start))) return false;
      if (!(std::string_view(end) <= std::string_view(t.key2))) return false;
      // One that runs past midnight lies inside only a range that does too.
      return t.key > t.key2 || start <= end;
    }
    case kind::kComments:
      for (int c = Col(LogCol::Comment1); c <= Col(LogCol::Comment6); ++c)
        if (FoldedContains(get(static_cast<LogCol>(c)), t.foldedKey)) return true;
      return false;
    case kind::kUntagged:
      return get(LogCol::Tag) != "*";
    default:
      if (t.kind < 1 || t.kind > kSearchKinds) return false;
      return FoldedContains(get(SearchKindAt(t.kind).column), t.foldedKey);
  }
}

}  // namespace

const SearchKindInfo& SearchKindAt(int k) {
  if (k < 1 || k > kSearchKinds) throw RunError(err::kIllegalFunctionCall, "no search kind " + std::to_string(k));
  return kKinds[k - 1];
}

std::string FoldKey(std::string_view text) {
  std::string out(StripBlanks(text));
  for (char& c : out) c = Fold(c);
  return out;
}

bool FoldedContains(std::string_view text, std::string_view foldedKey) {
  const std::string_view t = StripBlanks(text);
  if (foldedKey.size() > t.size()) return false;
  const size_t last = t.size() - foldedKey.size();
  for (size_t i = 0; i <= last; ++i) {
    size_t j = 0;
    while (j < foldedKey.size() && Fold(t[i + j]) == foldedKey[j]) ++j;
    if (j == foldedKey.size()) return true;
  }
  return false;
}

SearchTerms MakeSearchTerms(int kind, std::string_view key, std::string_view key2) {
  return SearchTerms{kind, std::string(key), std::string(key2), FoldKey(key)};
}

bool RecordMatches(const Reception& r, const SearchTerms& t) {
  return Evaluate(t, [&](LogCol c) -> const std::string& { return r[c]; });
}

bool MatchesSearch(const Reception& work, int kind, std::string_view key, std::string_view key2) {
  return RecordMatches(work, MakeSearchTerms(kind, key, key2));
}

FindRule FindRuleFor(const SearchTerms& t) {
  FindRule rule;
  rule.index = SearchKindAt(t.kind).index;
  rule.row = [t](FindRow& row) { return Evaluate(t, [&](LogCol c) -> const std::string& { return row.Column(Col(c)); }); };
  switch (t.kind) {
    case kind::kComments:
      // The first line decides for its rows where it holds the text; the
      // others look at every line (through the text index where there is one).
      rule.first = [t](const std::string& line) {
        return FoldedContains(line, t.foldedKey) ? Verdict::All : Verdict::Some;
      };
      rule.commentText = t.foldedKey;
      break;
    case kind::kTime:
      rule.first = [t](const std::string& start) {
        if (FoldedContains(start, t.foldedKey)) return Verdict::All;
        const int s = Minutes(start), a = Minutes(t.key), b = Minutes(t.key2);
        if (s >= 0 && a >= 0 && b >= 0) {
          // Outside the range round the clock no end time brings a
          // reception inside it, by minutes or as texts.
          const auto from = [a](int m) { return (m - a + kDayMinutes) % kDayMinutes; };
          return from(s) > from(b) ? Verdict::None : Verdict::Some;
        }
        return std::string_view(t.key) <= std::string_view(start) ? Verdict::Some : Verdict::None;
      };
      break;
    default:
      // Every other kind compares the first column of its index alone.
      rule.first = [t](const std::string& value) {
        return Evaluate(t, [&](LogCol) -> const std::string& { return value; }) ? Verdict::All : Verdict::None;
      };
  }
  return rule;
}

bool PositionMatches(LogbookSession& logbook, const SearchTerms& t) {
  return Evaluate(t, [&](LogCol c) { return logbook.store.RetrieveColumn(logbook.handle, Col(c)); });
}

}  // namespace tav
