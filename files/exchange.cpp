#include "files/exchange.h"

#include "files/logtext.h"
#include "platform/files.h"
#include "store/logbook.h"
#include "store/tableprobe.h"
#include "util/runerror.h"

namespace tav {

namespace fs = std::filesystem;

namespace {

fs::path Resolved(const fs::path& file) {
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  return ResolveFile(dir, file.filename().string());
}

// Closes the table however the pass ends.
struct OpenTableGuard {
  TableStore& store;
  int handle;
  ~OpenTableGuard() {
    if (!store.IsOpen(handle)) return;
    try {
      store.CloseTable(handle);
    } catch (const RunError&) {
    }
  }
};

}  // namespace

ExchangeFileKind InspectExchangeFile(const fs::path& file) {
  switch (ProbeTable(file, kExchangeTable, LogRecordLayout())) {
    case TableProbe::MissingFile: return ExchangeFileKind::Missing;
    case TableProbe::Matches: return ExchangeFileKind::Exchange;
    default: return ExchangeFileKind::NotExchange;
  }
}

void RemoveExchangeFile(const fs::path& file) {
  const fs::path path = Resolved(file);
  std::error_code ec;
  for (const char* suffix : {"-wal", "-shm", ""}) {
    fs::remove(path.string() + suffix, ec);
    if (ec && *suffix == '\0') throw RunError(err::kPermissionDenied, path.string());
  }
}

long ExportExchangeFile(TableStore& store, int logbook, const fs::path& file, const ExchangeExportHooks& hooks) {
  const int tagColumn = Col(LogCol::Tag);
  long tagged = 0;
  store.MoveFirst(logbook);
  if (store.RecordCount(logbook) > 0) {
    for (; !store.AtEnd(logbook); store.MoveNext(logbook)) {
      if (!IsTagged(store.RetrieveColumn(logbook, tagColumn))) continue;
      ++tagged;
      if (hooks.found) hooks.found(tagged);
    }
  }
  if (tagged == 0) {
    store.MoveFirst(logbook);
    return 0;
  }
  if (hooks.writing) hooks.writing(tagged);
  RemoveExchangeFile(file);
  const fs::path path = Resolved(file);
  long written = 0;
  try {
    const int out = store.FreeHandle();
    OpenTableGuard guard{store, out};
    store.OpenTable(path, kExchangeTable, out, LogRecordLayout());
    store.BeginBulk(out);
    Record row;
    store.MoveFirst(logbook);
    for (; written < tagged && !store.AtEnd(logbook); store.MoveNext(logbook)) {
      if (!IsTagged(store.RetrieveColumn(logbook, tagColumn))) continue;
      store.Retrieve(logbook, row);
      store.Insert(out, row);
      ++written;
      if (hooks.written) hooks.written(written, tagged);
    }
    store.EndBulk(out);
    store.CloseTable(out);
  } catch (...) {
    // No half-written exchange file stays behind to be imported later.
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm", ""}) fs::remove(path.string() + suffix, ec);
    throw;
  }
  store.MoveFirst(logbook);
  return written;
}

ImportCount ImportExchangeFile(TableStore& store, int logbook, const fs::path& file,
                               const std::function<void(long long, long long)>& progress) {
  ImportCount count;
  const int in = store.FreeHandle();
  OpenTableGuard guard{store, in};
  store.OpenTable(Resolved(file), kExchangeTable, in, LogRecordLayout());
  store.SetIndex(in, "");
  count.rows = store.RecordCount(in);
  if (count.rows > 0) {
    store.BeginBulk(logbook);
    try {
      Record row;
      for (store.MoveFirst(in); !store.AtEnd(in) && count.added < count.rows; store.MoveNext(in)) {
        store.Retrieve(in, row);
        store.Insert(logbook, row);
        ++count.added;
        if (progress) progress(count.added, count.rows);
      }
      store.EndBulk(logbook);
    } catch (...) {
      store.AbortBulk(logbook);
      throw;
    }
  }
  store.CloseTable(in);
  store.MoveFirst(logbook);
  return count;
}

}  // namespace tav
