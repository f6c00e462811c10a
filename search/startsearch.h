#pragma once
// The search pass: fills the browser's first page with the first matches
// along the kind's index and counts them, as far as a moment allows; the
// count goes on later, between keys, through the finder.
#include <memory>
#include <string>

#include "search/resultrows.h"
#include "store/finder.h"

namespace tav {

struct Ui;
struct LogbookSession;
struct FindPace;
struct SearchTerms;

// The matches of a search: the finder that walks them and counts them,
// and how many rows of the first page hold one.
struct FoundList {
  std::unique_ptr<Finder> finder;
  int rows = 0;
  bool Counted() const { return finder && finder->Counted(); }
  long long Count() const { return finder ? finder->Count() : 0; }
};

// Makes the kind's index current on the logbook's handle h (a cursor of
// the caller's), fills up to eight rows with the first matches, each with
// its place in the index (the last one read in the working record), and
// counts the matches while the "Searching..." window shows, as far as
// pace allows. With none it shows the "Nothing Found" message and sets
// kind to 0. The position is left on the first record of the index.
FoundList StartSearch(Ui& ui, LogbookSession& logbook, const FindPace& pace, int h, int& kind, const std::string& key,
                      const std::string& key2, ResultRows& rows);

void ShowNothingFoundInSearch(Ui& ui);

}  // namespace tav
