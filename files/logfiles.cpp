#include "files/logfiles.h"

#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "files/logtext.h"
#include "platform/cp437.h"
#include "platform/fileio.h"
#include "platform/files.h"
#include "store/logbook.h"
#include "util/basic.h"
#include "util/runerror.h"

namespace tav {

namespace fs = std::filesystem;

namespace {

// The output of an export, written whole or not at all; a failure names
// the file.
class ExportFile {
 public:
  ExportFile(const fs::path& target, FileIo& io) : name_(target.filename().string()) {
    try {
      file_.emplace(target, io);
    } catch (const std::exception& e) {
      throw WriteFailure(e, name_);
    }
  }
  void Write(std::string_view text) {
    try {
      file_->Write(text);
    } catch (const std::exception& e) {
      throw WriteFailure(e, name_);
    }
  }
  void Commit() {
    try {
      file_->Commit();
    } catch (const std::exception& e) {
      throw WriteFailure(e, name_);
    }
  }

 private:
  std::string name_;
  std::optional<AtomicFile> file_;
};

// The error number for a file that cannot be read.
int ReadErrorCode(int e) {
  if (e == EACCES || e == EPERM) return err::kPermissionDenied;
  if (e == ENOENT || e == ENOTDIR) return err::kFileNotFound;
  return err::kDeviceIOError;
}

// Every record (or every tagged one) in the current index order.
long ForEachRecord(TableStore& store, int logbook, bool all, const std::function<void(const Reception&)>& f,
                   const std::function<void(double)>& progress = {}) {
  long n = 0, seen = 0;
  const double total = progress ? static_cast<double>(store.RecordCount(logbook)) : 0;
  Record row;
  for (store.MoveFirst(logbook); !store.AtEnd(logbook); store.MoveNext(logbook)) {
    if (progress && ++seen % 512 == 0) progress(static_cast<double>(seen) / total);
    if (!all && !IsTagged(store.RetrieveColumn(logbook, Col(LogCol::Tag)))) continue;
    store.Retrieve(logbook, row);
    f(Reception::FromRecord(row));
    ++n;
  }
  if (progress) progress(1);
  store.MoveFirst(logbook);
  return n;
}

// A cell a spreadsheet would run as a formula starts with an apostrophe,
// which spreadsheets show as text.
bool FormulaLike(std::string_view cell) {
  const size_t first = cell.find_first_not_of(' ');
  return first != std::string_view::npos && std::string_view("=+-@").find(cell[first]) != std::string_view::npos;
}

std::string CsvField(std::string_view cp437) {
  std::string utf8 = Cp437ToUtf8(Printable(TrimRight(cp437)));
  if (FormulaLike(utf8)) utf8.insert(0, 1, '\'');
  if (utf8.find_first_of(",\"") == std::string::npos) return utf8;
  std::string out = "\"";
  for (char c : utf8) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

bool AdifFormForName(const fs::path& file, adif::Form& form) {
  const std::string ext = ToUpper(file.extension().string());
  if (ext == ".ADI" || ext == ".ADIF") form = adif::Form::Adi;
  else if (ext == ".ADX") form = adif::Form::Adx;
  else return false;
  return true;
}

long ExportAdif(TableStore& store, int logbook, const fs::path& file, adif::Form form, bool all,
                const std::string& programVersion, const std::string& created, FileIo& io,
                const std::function<void(double)>& progress) {
  ExportFile out(file, io);
  out.Write(adif::Header(form, programVersion, created));
  const long n = ForEachRecord(store, logbook, all, [&](const Reception& r) {
    out.Write(adif::RecordText(form, adif::ReceptionFields(r)));
  }, progress);
  out.Write(adif::Footer(form));
  out.Commit();
  return n;
}

AdifImportReport ImportAdif(TableStore& store, int logbook, const fs::path& file,
                            const std::function<void(double)>& progress) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) throw RunError(err::kFileNotFound, file.string());
  const double size = static_cast<double>(fs::file_size(file, ec));
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!in) throw RunError(ReadErrorCode(errno), file.string());
  adif::Reader reader([&](char* buffer, size_t n) {
    const size_t got = std::fread(buffer, 1, n, in.get());
    if (got == 0 && std::ferror(in.get())) throw RunError(ReadErrorCode(errno), file.string());
    return got;
  });
  AdifImportReport report;
  // Reading takes the first part of the bar; where the logbook's indexes
  // are made at the end, they take the second half.
  auto readShare = [&] {
    const double read = size > 0 ? static_cast<double>(reader.BytesRead()) / size : 1.0;
    return std::min(read, 1.0) * (store.BulkDeferred(logbook) ? 0.5 : 0.99);
  };
  store.BeginBulk(logbook);
  try {
    adif::Entry e;
    Reception r;
    while (reader.Next(e)) {
      ++report.read;
      adif::Skip skip;
      if (adif::EntryToReception(e, r, skip)) {
        store.Insert(logbook, r.ToRecord());
        ++report.imported;
      } else if (++report.skippedCount <= static_cast<long>(AdifImportReport::kSkipsKept)) {
        report.skipped.push_back(skip);
      }
      if (progress && report.read % 512 == 0) progress(readShare());
    }
    const double from = readShare();
    store.EndBulk(logbook, [&](double done) {
      if (progress) progress(from + (1 - from) * done);
    });
  } catch (...) {
    store.AbortBulk(logbook);
    throw;
  }
  if (progress) progress(1);
  store.MoveFirst(logbook);
  return report;
}

long ExportCsv(TableStore& store, int logbook, const fs::path& file, bool all, FileIo& io,
               const std::function<void(double)>& progress) {
  ExportFile out(file, io);
  std::string line;
  for (const auto& c : LogRecordLayout()) line += (line.empty() ? "" : ",") + c.name;
  out.Write(line + "\r\n");
  const long n = ForEachRecord(store, logbook, all, [&](const Reception& r) {
    line.clear();
    for (const ReceptionColumn& c : ReceptionLayout()) {
      if (c.column != LogCol::Frequency) line += ',';
      line += CsvField(r.*c.member);
    }
    line += "\r\n";
    out.Write(line);
  }, progress);
  out.Commit();
  return n;
}

}  // namespace tav
