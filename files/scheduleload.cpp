#include "files/scheduleload.h"

#include "platform/files.h"
#include "store/schedulebase.h"
#include "util/runerror.h"

namespace tav {

namespace fs = std::filesystem;

namespace {

// A schedule is about a megabyte; a file far beyond that is not one.
constexpr std::uintmax_t kMaxScheduleBytes = 64u << 20;

}  // namespace

ScheduleLoad LoadScheduleFile(const fs::path& workDir, const fs::path& file) {
  // "DIR/" names its folder too.
  const std::string name = (file.has_filename() ? file : file.parent_path()).filename().string();
  std::error_code ec;
  const fs::file_status st = fs::status(file, ec);
  if (fs::is_directory(st)) throw FileProblem(err::kPathFileAccess, name, "is a folder, not a schedule file");
  if (fs::exists(st) && !fs::is_regular_file(st)) throw FileProblem(err::kPathFileAccess, name, "is not a schedule file");
  if (!fs::is_regular_file(st)) throw FileProblem(err::kFileNotFound, name, "file not found");
  if (fs::file_size(file, ec) > kMaxScheduleBytes)
    throw FileProblem(err::kBadFileMode, name, "too big for a schedule; the schedule loaded before is kept");
  std::string bytes;
  if (!ReadWholeFile(file, bytes)) throw FileProblem(err::kDeviceIOError, name, "cannot be read");
  ScheduleLoad r;
  r.parsed = ParseSchedule(bytes);
  if (r.parsed.lines.empty()) return r;
  // The schedule's README, when it came along, names its codes and sites.
  std::vector<ScheduleCode> readme;
  for (const std::string& found : ListFiles(file.parent_path(), "README.TXT")) {
    std::string text;
    if (ReadWholeFile(file.parent_path() / found, text)) {
      readme = ParseScheduleReadme(Windows1252ToCp437(text));
      r.readme = found;
      r.readmeCodes = readme.size();
    }
    break;
  }
  try {
    ScheduleBase::Replace(workDir, {SeasonOfFileName(name), name, static_cast<long>(r.parsed.lines.size())},
                          r.parsed.lines, readme);
  } catch (const FileProblem&) {
    throw;
  } catch (const RunError& e) {
    throw FileProblem(e.code(), kScheduleFile, e.detail() + "; the schedule loaded before is kept", true);
  }
  r.loaded = true;
  return r;
}

std::vector<std::string> ScheduleLoadReport(const std::string& name, const ScheduleLoad& r, size_t shown, bool why) {
  const ParsedSchedule& p = r.parsed;
  std::vector<std::string> out;
  out.push_back(name + ": " + std::to_string(p.read) + " line" + (p.read == 1 ? "" : "s") + " read, " +
                std::to_string(p.lines.size()) + " loaded, " + std::to_string(p.skipped.size()) + " skipped");
  if (why) {
    for (size_t i = 0; i < p.skipped.size() && i < shown; ++i)
      out.push_back("  line " + std::to_string(p.skipped[i].line) + ": " + p.skipped[i].why);
  } else if (!p.skipped.empty()) {
    std::string lines = "skipped: line";
    lines += p.skipped.size() == 1 ? " " : "s ";
    for (size_t i = 0; i < p.skipped.size() && i < shown; ++i)
      lines += (i ? ", " : "") + std::to_string(p.skipped[i].line);
    out.push_back(lines);
  }
  if (p.skipped.size() > shown) out.push_back("  ... and " + std::to_string(p.skipped.size() - shown) + " more");
  if (!r.readme.empty()) out.push_back(r.readme + ": " + std::to_string(r.readmeCodes) + " codes and sites");
  return out;
}

}  // namespace tav
