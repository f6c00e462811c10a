/*
 * Keeps a reception that the logbook would not take as readable text. SmallLayoutLines lays its
 * columns out in labelled lines. KeepUnsaved puts a header above them, converts every line from
 * CP437 to UTF-8 and ends it with CRLF, then appends the lot to the unsaved file in the working
 * folder, or else in the user's state folder. The path it returns says where the text went; an
 * empty result means neither append succeeded.
 */
#include "log/unsaved.h"

#include <cstdlib>

#include "platform/cp437.h"
#include "platform/files.h"
#include "util/basic.h"

namespace tav {
namespace {

// Resizing cuts a longer text and pads a shorter one with spaces, so every value fills exactly its
// column width and the labels line up.
std::string Field(const Reception& r, LogCol c) {
  std::string t = Printable(r[c]);
  const size_t width = static_cast<size_t>(ColumnWidth(c));
  t.resize(width, ' ');
  return t;
}

}  // namespace

std::vector<std::string> SmallLayoutLines(const Reception& r) {
  return {
      " Frequency :" + Field(r, LogCol::Frequency) + "   Date :" + Field(r, LogCol::Date) + "    Start Time :" +
          Field(r, LogCol::StartTime) + "   End Time :" + Field(r, LogCol::EndTime),
      "      Mode :" + Field(r, LogCol::Mode) + "   Call :" + Field(r, LogCol::Call) + "  SINPO :" + Field(r, LogCol::Sinpo) +
          "       Band :" + Field(r, LogCol::Band),
      "   RR :" + Field(r, LogCol::ReportRecv) + "    RS :" + Field(r, LogCol::ReportSent) + "    Country :" +
          Field(r, LogCol::Country) + "Language :" + Field(r, LogCol::Language),
      " Station ID :" + Field(r, LogCol::StationId),
      " Comments : " + Field(r, LogCol::Comment1),
      std::string(12, ' ') + Field(r, LogCol::Comment2),
      std::string(12, ' ') + Field(r, LogCol::Comment3),
      std::string(12, ' ') + Field(r, LogCol::Comment4),
      std::string(12, ' ') + Field(r, LogCol::Comment5),
      std::string(12, ' ') + Field(r, LogCol::Comment6),
      "",
      "",
  };
}

namespace {

// Write may take fewer bytes than asked, so the loop resumes from done; a result of 0 or less
// stops it. Success needs every byte written, the sync and the close, and the close is attempted
// even after a failure.
bool AppendTo(const std::filesystem::path& path, const std::string& text, FileIo& io) {
  const int fd = io.OpenForAppend(path, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    const long n = io.Write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool ok = done == text.size() && io.Sync(fd) == 0;
  return io.Close(fd) == 0 && ok;
}

}  // namespace

// Each variable is used only when it holds an absolute path. Without one, the result is empty and
// there is no fallback folder.
std::filesystem::path UserStateDir() {
  if (const char* x = std::getenv("XDG_STATE_HOME"); x && *x == '/') return std::filesystem::path(x) / "tavorin";
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    return std::filesystem::path(home) / ".local" / "state" / "tavorin";
  return {};
}

std::optional<std::filesystem::path> KeepUnsaved(const std::filesystem::path& workDir, const Reception& r,
                                                 const std::string& header, FileIo& io) {
  std::string text = Cp437ToUtf8(header) + "\r\n";
  for (const std::string& line : SmallLayoutLines(r)) text += Cp437ToUtf8(line) + "\r\n";
  const std::filesystem::path here = ResolveFile(workDir, kUnsavedFile);
  if (AppendTo(here, text, io)) return here;
  const std::filesystem::path dir = UserStateDir();
  if (dir.empty()) return std::nullopt;
  std::error_code ec;
  // A failure here is left in ec; the append that follows then fails, and the result is empty.
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path there = dir / kUnsavedFile;
  if (AppendTo(there, text, io)) return there;
  return std::nullopt;
}

}  // namespace tav
