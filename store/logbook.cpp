#include "store/logbook.h"

#include "platform/files.h"
#include "store/logschema.h"
#include "util/runerror.h"

namespace tav {

const std::array<ReceptionColumn, kLogColumns>& ReceptionLayout() {
  using R = Reception;
  static const std::array<ReceptionColumn, kLogColumns> layout = {{
      {LogCol::Frequency, "FREQUENCY", 9, &R::frequency, 1},
      {LogCol::StartTime, "STARTTIME", 5, &R::startTime, 2},
      {LogCol::EndTime, "ENDTIME", 5, &R::endTime, 3},
      {LogCol::Date, "DATE", 8, &R::date, 4},
      {LogCol::Band, "BAND", 5, &R::band, 19},
      {LogCol::Mode, "MODE", 9, &R::mode, 5},
      {LogCol::Country, "COUNTRY", 14, &R::country, 6},
      {LogCol::Call, "CALL", 15, &R::call, 7},
      {LogCol::StationId, "STATIONID", 35, &R::stationId, 8},
      {LogCol::Language, "LANGUAGE", 15, &R::language, 9},
      {LogCol::Sinpo, "SINPO", 5, &R::sinpo, 10},
      {LogCol::Comment1, "COMMENT1", 50, &R::comment1, 11},
      {LogCol::Comment2, "COMMENT2", 50, &R::comment2, 12},
      {LogCol::Comment3, "COMMENT3", 50, &R::comment3, 13},
      {LogCol::Comment4, "COMMENT4", 50, &R::comment4, 14},
      {LogCol::Comment5, "COMMENT5", 50, &R::comment5, 15},
      {LogCol::Comment6, "COMMENT6", 50, &R::comment6, 16},
      {LogCol::ReportSent, "REPORTSENT", 1, &R::reportSent, 17},
      {LogCol::ReportRecv, "REPORTRECV", 1, &R::reportRecv, 18},
      {LogCol::Tag, "TAG", 1, &R::tag, 0},
  }};
  return layout;
}

const ReceptionColumn& FormFieldColumn(int field) {
  static const std::array<const ReceptionColumn*, kLogFormFields> byField = [] {
    std::array<const ReceptionColumn*, kLogFormFields> out{};
    for (const ReceptionColumn& c : ReceptionLayout())
      if (c.formField > 0) out[static_cast<size_t>(c.formField - 1)] = &c;
    return out;
  }();
  return *byField.at(static_cast<size_t>(field - 1));
}

std::string& Reception::operator[](LogCol c) { return this->*ColumnOf(c).member; }
const std::string& Reception::operator[](LogCol c) const { return this->*ColumnOf(c).member; }

Record Reception::ToRecord() const {
  Record r;
  r.reserve(kLogColumns);
  for (const ReceptionColumn& c : ReceptionLayout()) r.push_back(this->*c.member);
  return r;
}

Reception Reception::FromRecord(const Record& r) {
  Reception out;
  for (size_t i = 0; i < ReceptionLayout().size() && i < r.size(); ++i) out.*ReceptionLayout()[i].member = r[i];
  return out;
}

Reception Reception::Blank() {
  Reception r;
  r.band = " 0";
  return r;
}

const ColumnLayout& LogRecordLayout() {
  static const ColumnLayout layout = [] {
    ColumnLayout out;
    for (const ReceptionColumn& c : ReceptionLayout()) out.push_back({c.name, c.width});
    return out;
  }();
  return layout;
}

Reception Logbook::Read(RowId row) const {
  Record r;
  store_.Fetch(handle_, row, r);
  return Reception::FromRecord(r);
}

Reception RetrieveReception(TableStore& store, int handle) {
  Record r;
  store.Retrieve(handle, r);
  return Reception::FromRecord(r);
}

const std::vector<IndexDef>& LogIndexes() {
  static const std::vector<IndexDef> indexes = {
      {"FindCountry", {"Country", "Date", "StartTime"}},
      {"FindDate", {"Date", "StartTime"}},
      {"FindFreq", {"Frequency", "Date", "StartTime"}},
      {"FindLanguage", {"Language", "Date", "StartTime"}},
      {"FindMode", {"Mode", "Date", "StartTime"}},
      {"FindRR", {"ReportRecv", "Date"}},
      {"FindRS", {"ReportSent", "Date"}},
      {"FindStatCall", {"Call", "Date"}},
      {"FindStatID", {"StationID", "Date"}},
      {"FindTag", {"Tag", "Date", "StartTime"}},
      // The end time rides along so that a time find reads it from the index.
      {"FindTime", {"StartTime", "Date", "EndTime"}},
      {"FindStatComment", {"Comment1", "Date"}},
  };
  return indexes;
}

bool LogbookFileExists(const std::filesystem::path& workDir) { return FileExists(workDir, kLogbookFile); }

bool LogbookNeedsConversion(const std::filesystem::path& workDir) {
  return store::LogbookNeedsConversion(ResolveFile(workDir, kLogbookFile));
}

bool OpenLogbookTable(TableStore& store, const std::filesystem::path& workDir, int handle,
                      const std::function<void(double)>& progress) {
  const std::filesystem::path file = ResolveFile(workDir, kLogbookFile);
  try {
    store::PrepareLogbookFile(file, progress);
  } catch (const RunError&) {
    // The logbook stays as it was; opening it tells what is wrong.
  }
  try {
    store.OpenTable(file, kLogbookTable, handle, LogRecordLayout());
  } catch (const RunError&) {
    return false;
  }
  // On an existing file every index is there already and each creation
  // fails; that is expected.
  for (const auto& index : LogIndexes()) {
    try {
      store.CreateIndex(handle, index.name, false, index.columns);
    } catch (const RunError&) {
    }
  }
  return true;
}

}  // namespace tav
