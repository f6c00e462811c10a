#pragma once
// Maintenance of a database file after errors: run with the file's tables
// closed. Neither ever creates, truncates or deletes a file; a file that is
// missing, foreign or unreadable gives false and stays as it is.
#include <filesystem>

namespace tav {

// Checks the file's integrity and rebuilds its indexes when the check
// fails; true when the file is consistent afterwards.
bool RepairDatabase(const std::filesystem::path& path);

// Reclaims the space of deleted records; true on success.
bool CompactDatabase(const std::filesystem::path& path);

}  // namespace tav
