#pragma once
// The logbook: table "Base" in "Tavorin.Dat", one Reception per row,
// and the twelve indexes the find dialogs walk.
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "store/tablestore.h"

namespace tav {

inline constexpr const char* kLogbookFile = "Tavorin.Dat";
inline constexpr const char* kLogbookTable = "Base";

enum class LogCol {
  Frequency,
  StartTime,
  EndTime,
  Date,
  Band,
  Mode,
  Country,
  Call,
  StationId,
  Language,
  Sinpo,
  Comment1,
  Comment2,
  Comment3,
  Comment4,
  Comment5,
  Comment6,
  ReportSent,
  ReportRecv,
  Tag,
};
inline constexpr int kLogColumns = 20;

inline constexpr int Col(LogCol c) { return static_cast<int>(c); }

// One reception, each column's text in code page 437 as the logbook
// keeps it (padded to the column's width once read from the store).
struct Reception {
  std::string frequency, startTime, endTime, date, band, mode, country, call, stationId, language, sinpo;
  std::string comment1, comment2, comment3, comment4, comment5, comment6;
  std::string reportSent, reportRecv, tag;

  // A column by name or by its number 0-19, for the forms and files that
  // walk the columns in order.
  std::string& operator[](LogCol c);
  const std::string& operator[](LogCol c) const;
  std::string& operator[](size_t column) { return (*this)[static_cast<LogCol>(column)]; }
  const std::string& operator[](size_t column) const { return (*this)[static_cast<LogCol>(column)]; }
  // Comment line 1-6.
  std::string& Comment(int line) { return (*this)[static_cast<LogCol>(Col(LogCol::Comment1) + line - 1)]; }
  const std::string& Comment(int line) const { return (*this)[static_cast<LogCol>(Col(LogCol::Comment1) + line - 1)]; }

  Record ToRecord() const;
  // Missing columns stay empty, extra ones are ignored.
  static Reception FromRecord(const Record& r);
  // A cleared reception: every column empty, BAND " 0".
  static Reception Blank();
  bool operator==(const Reception&) const = default;
};

// One column of the logbook: its name and width in the table (and the
// exchange file), where a Reception keeps it, and the log form's field
// that shows it (1-19; 0 none: TAG is shown as a mark, not a field).
struct ReceptionColumn {
  LogCol column;
  const char* name;
  int width;
  std::string Reception::*member;
  int formField;
};

// The one layout of a reception, in column order: FREQUENCY 9 ... TAG 1,
// 428 characters in all.
const std::array<ReceptionColumn, kLogColumns>& ReceptionLayout();
inline const ReceptionColumn& ColumnOf(LogCol c) { return ReceptionLayout()[static_cast<size_t>(Col(c))]; }
inline int ColumnWidth(LogCol c) { return ColumnOf(c).width; }
inline constexpr int kLogFormFields = 19;
// The column the log form's field 1-19 shows.
const ReceptionColumn& FormFieldColumn(int field);

// The table's layout for the store: FREQUENCY 9 ... TAG 1.
const ColumnLayout& LogRecordLayout();

struct IndexDef {
  std::string name;
  std::vector<std::string> columns;
};
// FindCountry ... FindStatComment, in the order they are created.
const std::vector<IndexDef>& LogIndexes();

bool LogbookFileExists(const std::filesystem::path& workDir);
// Whether the logbook in workDir keeps its texts padded, as older
// installations did: its first opening converts it, which takes a while.
bool LogbookNeedsConversion(const std::filesystem::path& workDir);

// The open logbook table (on a handle of a store): receptions written and
// read by their row, whatever record any cursor stands on.
class Logbook {
 public:
  Logbook(TableStore& store, int handle) : store_(store), handle_(handle) {}
  RowId Insert(const Reception& r) { return store_.Insert(handle_, r.ToRecord()); }
  void Update(RowId row, const Reception& r) { store_.Update(handle_, row, r.ToRecord()); }
  void Delete(RowId row) { store_.Delete(handle_, row); }
  Reception Read(RowId row) const;

 private:
  TableStore& store_;
  int handle_;
};

// The reception at a handle's current record.
Reception RetrieveReception(TableStore& store, int handle);

// Opens table "Base" of "Tavorin.Dat" in workDir on handle (creating the
// file when missing, with the twelve indexes and the text index over the
// comment lines; a logbook of an older installation is converted first,
// with progress called between its steps with the share done, 0 to 1).
// Errors of the store are swallowed: false when the table could not be
// opened, so that the first use of the handle fails.
bool OpenLogbookTable(TableStore& store, const std::filesystem::path& workDir, int handle,
                      const std::function<void(double done)>& progress = {});

}  // namespace tav
