#pragma once
// File access in the working directory. The program's file names are DOS
// names, so an existing file is found whatever the letter case of its name.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

namespace fs = std::filesystem;

// The existing file in dir whose name equals name ignoring letter case (an
// exact match wins); dir / name when there is none.
fs::path ResolveFile(const fs::path& dir, std::string_view name);
bool FileExists(const fs::path& dir, std::string_view name);

// Where the data files that come with the system are installed.
fs::path ShippedDataDir();

// A data file that comes with the system: the user's copy in the working
// directory when there is one, otherwise the shipped one.
fs::path DataFile(const fs::path& workDir, std::string_view name);

// Names of the files in dir matching a DOS wildcard such as "*.QSL"
// (letter case ignored), sorted.
std::vector<std::string> ListFiles(const fs::path& dir, std::string_view pattern);

// Whole file, or nullopt-like empty result with ok=false when unreadable.
bool ReadWholeFile(const fs::path& path, std::string& out);

}  // namespace tav
