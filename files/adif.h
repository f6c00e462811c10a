#pragma once
// ADIF 3.1, the exchange format of amateur-radio and listening logs: the
// mapping between a reception and ADIF fields, the tagged text form (.adi)
// and the XML form (.adx), written and read.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/logbook.h"

namespace tav::adif {

inline constexpr const char* kAdifVersion = "3.1.4";
inline constexpr const char* kProgramId = "Tavorin";

enum class Form { Adi, Adx };

// A field as read or to be written. Names are in capitals. Values read
// from a file are UTF-8; values made from a reception are code page 437.
struct Field {
  std::string name;
  std::string value;
  int line = 0;  // where it starts in the file read
};

struct Entry {
  std::vector<Field> fields;
  int line = 0;  // where the record starts
  const Field* Find(std::string_view name) const;
};

// The fields of one reception for a listener's log, values in code page
// 437, empty ones left out. Every record passes a strict ADIF 3.1 reader:
// CALL and MODE are always there, MODE and SUBMODE from the enumeration,
// QSO_DATE_OFF where the reception passes midnight, and no control
// character but the line breaks of NOTES.
std::vector<Field> ReceptionFields(const Reception& record);

struct AdifMode {
  std::string mode, submode;
};
// The ADIF MODE (and SUBMODE) for a mode as the logbook writes it.
AdifMode ModeFor(std::string_view logbookMode);

struct Skip {
  int line = 0;
  std::string field;
  std::string why;
};
// A record read from a file as a reception (TAG blank). False with the
// reason when a field the logbook needs is missing or unusable.
bool EntryToReception(const Entry& entry, Reception& out, Skip& skip);

// The header and record texts of both forms. created is "YYYYMMDD HHMMSS"
// (UTC). The .adi form is ASCII only: other characters are written in a
// close ASCII form.
std::string Header(Form form, std::string_view programVersion, std::string_view created);
std::string RecordText(Form form, const std::vector<Field>& fields);
std::string Footer(Form form);

// A value longer than this keeps only its beginning: no column of a
// reception holds more, and memory stays that of one record.
inline constexpr size_t kMaxValueBytes = 1 << 20;

// Reads either form (told apart by the content), as other loggers write
// them, one record at a time from a stream of bytes, holding one record and
// a block of the input. Header fields are not returned.
class Reader {
 public:
  // Fills the buffer with up to n bytes; returns how many, 0 at the end.
  using Source = std::function<size_t(char* buffer, size_t n)>;
  explicit Reader(Source source);
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  // The next record; false at the end of the input.
  bool Next(Entry& out);
  // How far into the input reading has come, in bytes.
  uint64_t BytesRead() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Every record of a text in memory.
std::vector<Entry> Parse(std::string_view data);

// Helpers of the mapping, open for tests.
std::string FrequencyMhz(std::string_view kHzText);  // "" when not a number
std::string FrequencyKhz(std::string_view mhzText);  // "" when not a number
std::string AdifDate(std::string_view logDate);      // "MM-DD-YY" -> "YYYYMMDD", "" when invalid
std::string AmateurBand(std::string_view kHzText);   // "40m", or "" outside the amateur bands
std::string Cp437ToAscii(std::string_view text);

}  // namespace tav::adif
