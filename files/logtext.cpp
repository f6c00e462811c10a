#include "files/logtext.h"

#include "platform/cp437.h"
#include "util/basic.h"
#include "util/datetime.h"

namespace tav {

namespace {

// The box is written here in UTF-8 for reading; the lines are code page 437.
std::string Box(std::string_view utf8) { return Utf8ToCp437(utf8); }

std::string Dashes(int n) { return std::string(static_cast<size_t>(n), static_cast<char>(0xC4)); }

std::string Column(const Reception& r, LogCol c) {
  return PadTo(Printable(r[c]), static_cast<size_t>(ColumnWidth(c)));
}

std::vector<std::string> BigLines(const Reception& r) {
  static const std::string bar = Box("│");
  static const std::string top = Box("┌") + Dashes(22) + Box("┬") + Dashes(16) + Box("┬") + Dashes(19) + Box("┬") +
                                 Dashes(17) + Box("┐");
  static const std::string rule3 = Box("├────────────────┬─────┴──────┬─────────┴────┬──────────────┴─┬───────────────┤");
  static const std::string rule5 = Box("├────────────────┴────────┬───┴──────────────┴────────┬───────┴───────────────┤");
  static const std::string rule7 = Box("├") + Dashes(25) + Box("┴") + Dashes(27) + Box("┴") + Dashes(23) + Box("┤");
  static const std::string rule9 = Box("├") + Dashes(77) + Box("┤");
  static const std::string bottom = Box("└") + Dashes(77) + Box("┘");
  std::vector<std::string> out;
  out.reserve(18);
  out.push_back(top);
  out.push_back(bar + " Frequency :" + Column(r, LogCol::Frequency) + " " + bar + " Date :" + Column(r, LogCol::Date) +
                " " + bar + " Start Time :" + Column(r, LogCol::StartTime) + " " + bar +
                " End Time :" + Column(r, LogCol::EndTime) + " " + bar);
  out.push_back(rule3);
  out.push_back(bar + " Mode:" + Column(r, LogCol::Mode) + " " + bar + " Band:" + Column(r, LogCol::Band) + " " + bar +
                " SINPO :" + Column(r, LogCol::Sinpo) + " " + bar + " Report Recvd :" + Column(r, LogCol::ReportRecv) +
                bar + " Report Sent :" + Column(r, LogCol::ReportSent) + bar);
  out.push_back(rule5);
  out.push_back(bar + " Country :" + Column(r, LogCol::Country) + " " + bar + " Language :" +
                Column(r, LogCol::Language) + " " + bar + " Call :" + Column(r, LogCol::Call) + " " + bar);
  out.push_back(rule7);
  out.push_back(bar + " Station ID :" + Column(r, LogCol::StationId) + std::string(29, ' ') + bar);
  out.push_back(rule9);
  for (int k = 0; k < 6; ++k) {
    const LogCol c = static_cast<LogCol>(Col(LogCol::Comment1) + k);
    out.push_back(bar + (k == 0 ? " Comments : " : std::string(12, ' ')) + Column(r, c) + std::string(15, ' ') + bar);
  }
  out.push_back(bottom);
  out.emplace_back();
  out.emplace_back();
  return out;
}

std::vector<std::string> SmallLines(const Reception& r) {
  std::vector<std::string> out;
  out.reserve(12);
  out.push_back(" Frequency :" + Column(r, LogCol::Frequency) + "   Date :" + Column(r, LogCol::Date) +
                "    Start Time :" + Column(r, LogCol::StartTime) + "   End Time :" + Column(r, LogCol::EndTime));
  out.push_back("      Mode :" + Column(r, LogCol::Mode) + "   Call :" + Column(r, LogCol::Call) + "  SINPO :" +
                Column(r, LogCol::Sinpo) + "       Band :" + Column(r, LogCol::Band));
  out.push_back("   RR :" + Column(r, LogCol::ReportRecv) + "    RS :" + Column(r, LogCol::ReportSent) +
                "    Country :" + Column(r, LogCol::Country) + "Language :" + Column(r, LogCol::Language));
  out.push_back(" Station ID :" + Column(r, LogCol::StationId));
  for (int k = 0; k < 6; ++k) {
    const LogCol c = static_cast<LogCol>(Col(LogCol::Comment1) + k);
    out.push_back((k == 0 ? " Comments : " : std::string(12, ' ')) + Column(r, c));
  }
  out.emplace_back();
  out.emplace_back();
  return out;
}

}  // namespace

bool IsTagged(const std::string& tagColumn) { return !Trim(tagColumn).empty(); }

std::string LogHeaderLine(std::string_view versionText, const LocalTime& now) {
  return "Created using Tavorin " + std::string(versionText) + ", on the " + SystemDate(now) + " at " +
         SystemTime(now) + ".";
}

std::vector<std::string> LayoutRecord(const Reception& record, LogLayout layout) {
  return layout == LogLayout::Big ? BigLines(record) : SmallLines(record);
}

long WriteTaggedText(TableStore& store, int handle, LogLayout layout, bool printing, const std::string& header,
                     const LogTextHooks& hooks) {
  const int tagColumn = Col(LogCol::Tag);
  const long long n = store.RecordCount(handle);
  store.MoveFirst(handle);
  long tagged = 0;
  if (n > 0) {
    for (; !store.AtEnd(handle); store.MoveNext(handle)) {
      if (IsTagged(store.RetrieveColumn(handle, tagColumn))) ++tagged;
      if (hooks.breathe) hooks.breathe();
    }
  }
  long written = 0;
  if (tagged > 0) {
    store.MoveFirst(handle);
    hooks.line(header);
    hooks.line("");
    const int perPage = RecordsPerPage(layout);
    Record row;
    for (; written < tagged && !store.AtEnd(handle); store.MoveNext(handle)) {
      if (!IsTagged(store.RetrieveColumn(handle, tagColumn))) continue;
      store.Retrieve(handle, row);
      // A new page, with its header, before a record that would not fit.
      if (printing && written > 0 && written % perPage == 0) {
        if (hooks.pageEnd) hooks.pageEnd();
        hooks.line(header);
        hooks.line("");
      }
      for (const std::string& line : LayoutRecord(Reception::FromRecord(row), layout)) hooks.line(line);
      ++written;
      if (hooks.breathe) hooks.breathe();
    }
    if (printing && written > 0 && hooks.pageEnd) hooks.pageEnd();
  }
  store.MoveFirst(handle);
  return written;
}

}  // namespace tav

#include <optional>

#include "platform/fileio.h"
#include "util/runerror.h"

namespace tav {

long WriteLogTextFile(TableStore& store, int handle, LogLayout layout, const std::filesystem::path& file,
                      const std::string& header, const std::function<void()>& breathe, FileIo& io) {
  const std::string name = file.filename().string();
  std::optional<AtomicFile> out;
  try {
    out.emplace(file, io);
  } catch (const std::exception& e) {
    throw WriteFailure(e, name);
  }
  // Only the file's own failures are the file's; a failing logbook read
  // goes on to the error trap as it is.
  auto write = [&](auto&& step) {
    try {
      step();
    } catch (const std::exception& e) {
      throw WriteFailure(e, name);
    }
  };
  std::string text;
  LogTextHooks hooks;
  hooks.line = [&](const std::string& line) {
    text += Cp437ToUtf8(line);
    text += "\r\n";
    if (text.size() >= (1 << 16)) {
      write([&] { out->Write(text); });
      text.clear();
    }
  };
  hooks.breathe = breathe;
  const long written = WriteTaggedText(store, handle, layout, false, header, hooks);
  write([&] {
    out->Write(text);
    out->Commit();
  });
  return written;
}

}  // namespace tav
