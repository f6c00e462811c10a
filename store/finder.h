#pragma once
// Finding receptions: the matches of a search in the order of one index,
// taken one at a time from any place in that order, and counted.
//
// A search says what it asks of a row in a form the store can plan with: a
// verdict on each value of the index's first column (every row with it
// matches, none does, or each row must be looked at), a test for those
// rows, and text that every match holds in a comment line. The store walks
// the index and passes over a value that matches nothing with one seek
// instead of reading its rows, takes comment text from the text index, and
// counts a value that matches everything without reading its rows.
//
// The count runs on a view of the file as it was when the search began, a
// slice at a time, so that it can go on between keys while the list is
// browsed and written to.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "store/tablestore.h"

namespace tav {

// What a value of the index's first column says about the rows holding it.
enum class Verdict { None, All, Some };

// The columns of a row, as the program sees them (padded code page 437):
// those of the index are read from it, the others from the row.
class FindRow {
 public:
  virtual ~FindRow() = default;
  virtual const std::string& Column(int column) = 0;
};

struct FindRule {
  std::string index;                                   // the order of the list
  std::function<Verdict(const std::string& first)> first;  // a value of its first column
  std::function<bool(FindRow& row)> row;               // a row whose first column said Some
  // Text every match holds in one of its comment lines, small and capital
  // letters alike (code page 437); empty when the rule asks none.
  std::string commentText;
};

class Finder {
 public:
  // The table's current index must be the rule's (bookmarks are of it).
  Finder(TableStore& store, int handle, FindRule rule);
  ~Finder();
  Finder(const Finder&) = delete;
  Finder& operator=(const Finder&) = delete;

  // The first match; the next one after, or the one before, a bookmark of
  // the rule's index. nullopt when there is none.
  std::optional<Bookmark> First();
  std::optional<Bookmark> After(const Bookmark& at);
  std::optional<Bookmark> Before(const Bookmark& at);

  // Counts on for about `work` steps (a row read, a value passed over);
  // true once every match is counted.
  bool CountOn(long work);
  bool Counted() const;
  // The matches counted so far; all of them once Counted().
  long long Count() const;
  // The count found another way (a first page that reached the end).
  void SetCount(long long n);

 private:
  struct Walk;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tav
