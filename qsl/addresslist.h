#pragma once
// The station address list: one address at a time in the order of its
// first line, with a counter and a scroll bar; add, edit, delete, search.
// The report writer opens it to choose the address for a report.

namespace tav {

struct State;

// Runs the list. On return s.addressListCancelled is set when the user left
// with a confirmed "Exit" or with Esc, and cleared after "OK"; after "OK"
// s.addressRecord holds the address shown (blank when the base is empty).
void StationAddressList(State& s);

// The scroll bar's place (1-8) for address p of n, and the address for a
// place k (1 the first, 8 the last, the others in proportion).
int AddressScrollPlace(long long p, long long n);
long long AddressForPlace(int k, long long n);

}  // namespace tav
