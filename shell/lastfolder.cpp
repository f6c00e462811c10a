/*
 * Reads and writes the one-line last-folder file in the state folder. A missing or unreadable
 * file, or a relative path, reads as empty.
 */
#include "shell/lastfolder.h"

#include <fstream>
#include <string>

#include "platform/fileio.h"

namespace tav {

namespace fs = std::filesystem;

fs::path RememberedFolder(const fs::path& stateDir) {
  if (stateDir.empty()) return {};
  std::ifstream in(stateDir / kLastFolderFile, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line)) return {};
  const fs::path p(line);
  return p.is_absolute() ? p : fs::path();
}

void RememberFolder(const fs::path& stateDir, const fs::path& dir) {
  // Writing is skipped when the stored folder already equals dir, so an unchanged folder costs a
  // read, not a write.
  if (stateDir.empty() || dir.empty() || RememberedFolder(stateDir) == dir) return;
  try {
    std::error_code ec;
    fs::create_directories(stateDir, ec);
    AtomicFile f(stateDir / kLastFolderFile);
    f.Write(dir.string() + "\n");
    f.Commit();
  } catch (const std::exception&) {
  }
}

}  // namespace tav
