#pragma once
// The station address list: one address at a time in the order of its
// first line, with a counter and a scroll bar; add, edit, delete, search.
// The report writer opens it to choose the address for a report.
#include <filesystem>
#include <optional>

#include "store/addressbase.h"
#include "store/tablestore.h"
#include "ui/toolkit.h"

namespace tav {

// Runs the list, on a handle of its own in the logbook's table store, over
// the address base of the working folder. The address shown when the user chose it with "OK" (blank
// when the base is empty); nothing after a confirmed "Exit" or Esc.
std::optional<AddressRecord> StationAddressList(Ui& ui, TableStore& store, const std::filesystem::path& workDir);

// The scroll bar's place (1-8) for address p of n, and the address for a
// place k (1 the first, 8 the last, the others in proportion).
int AddressScrollPlace(long long p, long long n);
long long AddressForPlace(int k, long long n);

}  // namespace tav
