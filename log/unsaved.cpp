#include "log/unsaved.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/files.h"

namespace tav {
namespace {

std::string Field(const LogRecord& r, LogCol c) {
  std::string t = r[c];
  const size_t width = static_cast<size_t>(LogRecordLayout()[static_cast<size_t>(Col(c))].width);
  t.resize(width, ' ');
  return t;
}

}  // namespace

std::vector<std::string> SmallLayoutLines(const LogRecord& r) {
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

bool AppendUnsaved(const std::filesystem::path& workDir, const LogRecord& r, const std::string& header) {
  std::string text = Cp437ToUtf8(header) + "\r\n";
  for (const std::string& line : SmallLayoutLines(r)) text += Cp437ToUtf8(line) + "\r\n";
  const std::filesystem::path path = ResolveFile(workDir, kUnsavedFile);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool ok = done == text.size() && fsync(fd) == 0;
  return close(fd) == 0 && ok;
}

}  // namespace tav
