#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace tav {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// DOS wildcard match: "*" any run, "?" one character, case ignored.
bool WildMatch(std::string_view pat, std::string_view name) {
  if (pat.empty()) return name.empty();
  if (pat[0] == '*') {
    for (size_t i = 0; i <= name.size(); ++i)
      if (WildMatch(pat.substr(1), name.substr(i))) return true;
    return false;
  }
  if (name.empty()) return false;
  if (pat[0] != '?' && std::tolower(static_cast<unsigned char>(pat[0])) != std::tolower(static_cast<unsigned char>(name[0])))
    return false;
  return WildMatch(pat.substr(1), name.substr(1));
}

}  // namespace

fs::path ResolveFile(const fs::path& dir, std::string_view name) {
  const fs::path exact = dir / fs::path(std::string(name));
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (SameIgnoringCase(it->path().filename().string(), name)) return it->path();
  }
  return exact;
}

bool FileExists(const fs::path& dir, std::string_view name) {
  std::error_code ec;
  return fs::is_regular_file(ResolveFile(dir, name), ec);
}

fs::path ShippedDataDir() {
  if (const char* env = std::getenv("TAVORIN_DATA_DIR"); env && *env) return env;
  std::error_code ec;
  // An installed program finds its data beside its own bin directory,
  // wherever the prefix put it.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path beside = exe.parent_path().parent_path() / "share" / "tavorin";
    if (fs::is_directory(beside, ec)) return beside;
  }
#ifdef TAVORIN_DATA_DIR
  if (fs::is_directory(TAVORIN_DATA_DIR, ec)) return TAVORIN_DATA_DIR;
#endif
#ifdef TAVORIN_SOURCE_DATA_DIR
  return TAVORIN_SOURCE_DATA_DIR;
#else
  return "data";
#endif
}

fs::path DataFile(const fs::path& workDir, std::string_view name) {
  if (FileExists(workDir, name)) return ResolveFile(workDir, name);
  return ResolveFile(ShippedDataDir(), name);
}

std::vector<std::string> ListFiles(const fs::path& dir, std::string_view pattern) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ec2;
    if (!it->is_regular_file(ec2)) continue;
    const std::string n = it->path().filename().string();
    if (WildMatch(pattern, n)) names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool ReadWholeFile(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace tav
