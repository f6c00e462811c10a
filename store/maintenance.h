#pragma once
// Maintenance of a database file after errors: run with the file's tables
// closed. A file that is missing or foreign gives false and stays as it is;
// a damaged one is never written to or deleted.
#include <filesystem>
#include <string>

namespace tav {

struct RepairResult {
  bool ok = false;            // the file at the path is consistent afterwards
  bool damaged = false;       // the check found damage (or could not read the file)
  bool rebuilt = false;       // a new file now stands in its place
  long long rowsSaved = 0;    // rows copied into the new file
  std::filesystem::path keptAs;  // the damaged original, beside the new file
  explicit operator bool() const { return ok; }
};

// Checks the file's integrity. When the check fails, builds a new file from
// every row that can still be read (each table read in its own order, not
// through an index; unreadable ranges skipped), recreates the indexes and
// puts it in place of the old one in one rename. The old file is kept
// beside it as "<name>-<stamp><ext>" (stamp such as "20261213-025012").
RepairResult RepairDatabase(const std::filesystem::path& path, const std::string& stamp = "damaged");

// True for a sound database file that holds tables, none of them `table`:
// another program's file, which maintenance must leave alone.
bool IsForeignDatabase(const std::filesystem::path& path, const std::string& table);

// Reclaims the space of deleted records; true on success.
bool CompactDatabase(const std::filesystem::path& path);

}  // namespace tav
