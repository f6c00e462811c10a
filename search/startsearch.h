#pragma once
// The search pass: counts the matching receptions over the whole current
// index and fills the browser's first page.
#include <string>

#include "search/resultrows.h"

namespace tav {

struct State;
struct Ui;
struct SearchTerms;

// Counts the matches of the search along the current index with the
// "Searching..." counter, then fills up to eight rows with the first
// matches, each with its place in the index. Returns the number of
// matches; with none it shows the "Nothing Found" message and sets kind to
// 0. The position is left on the first record of the index.
long StartSearch(State& s, int& kind, const std::string& key, const std::string& key2, ResultRows& rows);

void ShowNothingFoundInSearch(Ui& ui);

// The record at the current position into the working record.
void RetrieveWork(State& s);

}  // namespace tav
