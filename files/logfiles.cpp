#include "files/logfiles.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>

#include "files/logtext.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "store/logbook.h"
#include "util/basic.h"
#include "util/runerror.h"

namespace tav {

namespace fs = std::filesystem;

namespace {

int CodeFor(int e) {
  if (e == ENOSPC) return err::kDiskFull;
  if (e == EACCES || e == EPERM || e == EROFS) return err::kPermissionDenied;
  if (e == ENOENT || e == ENOTDIR) return err::kPathNotFound;
  return err::kDeviceIOError;
}

// Writes through a buffer into a file beside the target, moved over it
// once complete.
class ReplacingFile {
 public:
  explicit ReplacingFile(const fs::path& target)
      : target_(target), temp_(target.string() + ".tmp" + std::to_string(::getpid())) {
    out_ = std::fopen(temp_.c_str(), "wb");
    if (!out_) throw RunError(CodeFor(errno), target.string());
  }
  ~ReplacingFile() {
    if (out_) {
      std::fclose(out_);
      std::error_code ec;
      fs::remove(temp_, ec);
    }
  }
  void Write(std::string_view text) {
    buffer_ += text;
    if (buffer_.size() >= (1 << 16)) Spill();
  }
  void Commit() {
    Spill();
    std::FILE* f = out_;
    out_ = nullptr;
    if (std::fclose(f) != 0) {
      const int e = errno;
      std::error_code ec;
      fs::remove(temp_, ec);
      throw RunError(CodeFor(e), target_.string());
    }
    std::error_code ec;
    fs::rename(temp_, target_, ec);
    if (ec) {
      fs::remove(temp_, ec);
      throw RunError(err::kPathFileAccess, target_.string());
    }
  }

 private:
  void Spill() {
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size())
      throw RunError(CodeFor(errno), target_.string());
    buffer_.clear();
  }
  fs::path target_, temp_;
  std::FILE* out_ = nullptr;
  std::string buffer_;
};

// Every record (or every tagged one) in the current index order.
long ForEachRecord(TableStore& store, int logbook, bool all, const std::function<void(const LogRecord&)>& f) {
  long n = 0;
  Record row;
  for (store.MoveFirst(logbook); !store.AtEnd(logbook); store.MoveNext(logbook)) {
    if (!all && !IsTagged(store.RetrieveColumn(logbook, Col(LogCol::Tag)))) continue;
    store.Retrieve(logbook, row);
    f(LogRecord::FromRecord(row));
    ++n;
  }
  store.MoveFirst(logbook);
  return n;
}

std::string CsvField(std::string_view utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(utf8);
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
                const std::string& programVersion, const std::string& created) {
  ReplacingFile out(file);
  out.Write(adif::Header(form, programVersion, created));
  const long n = ForEachRecord(store, logbook, all, [&](const LogRecord& r) {
    out.Write(adif::RecordText(form, adif::ReceptionFields(r)));
  });
  out.Write(adif::Footer(form));
  out.Commit();
  return n;
}

AdifImportReport ImportAdif(TableStore& store, int logbook, const fs::path& file) {
  std::string data;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) throw RunError(err::kFileNotFound, file.string());
  if (!ReadWholeFile(file, data)) throw RunError(err::kPathFileAccess, file.string());
  AdifImportReport report;
  const auto entries = adif::Parse(data);
  report.read = static_cast<long>(entries.size());
  store.BeginBulk(logbook);
  try {
    LogRecord r;
    for (const auto& e : entries) {
      adif::Skip skip;
      if (!adif::EntryToReception(e, r, skip)) {
        report.skipped.push_back(skip);
        continue;
      }
      store.Insert(logbook, r.ToRecord());
      ++report.imported;
    }
    store.EndBulk(logbook);
  } catch (...) {
    store.AbortBulk(logbook);
    throw;
  }
  store.MoveFirst(logbook);
  return report;
}

long ExportCsv(TableStore& store, int logbook, const fs::path& file, bool all) {
  ReplacingFile out(file);
  std::string line;
  for (const auto& c : LogRecordLayout()) line += (line.empty() ? "" : ",") + c.name;
  out.Write(line + "\r\n");
  const long n = ForEachRecord(store, logbook, all, [&](const LogRecord& r) {
    line.clear();
    for (int c = 0; c < kLogColumns; ++c) {
      if (c) line += ',';
      line += CsvField(Cp437ToUtf8(TrimRight(r.columns[static_cast<size_t>(c)])));
    }
    line += "\r\n";
    out.Write(line);
  });
  out.Commit();
  return n;
}

}  // namespace tav
