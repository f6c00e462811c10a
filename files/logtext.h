#pragma once
// The text listing of tagged receptions: the big boxed layout, the small
// plain layout and the header line, shared by the text export and printing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "store/logbook.h"
#include "store/tablestore.h"

namespace tav {

enum class LogLayout { Big, Small };

inline constexpr int kBigLayoutWidth = 79;
inline constexpr char kFormFeed = '\f';
// Records on one printed page.
inline int RecordsPerPage(LogLayout layout) { return layout == LogLayout::Big ? 3 : 5; }

// "Created using Tavorin 1.12, on the 12-21-1994 at 18:05:09." (local time).
std::string LogHeaderLine(std::string_view versionText, const LocalTime& now);

// One record's lines in code page 437, without line ends: eighteen for the
// big layout, twelve for the small one (the last two empty).
std::vector<std::string> LayoutRecord(const Reception& record, LogLayout layout);

struct LogTextHooks {
  std::function<void(const std::string&)> line;  // one line in code page 437
  std::function<void()> breathe;                 // between records, may be empty
  std::function<void()> pageEnd;                 // printing: a form feed
};

// Counts the tagged records of the table, then writes the header line, an
// empty line and the tagged records in the order of the current index.
// When printing, pages hold whole records (three big, five small), each
// page ends with pageEnd and the next starts with the header line and an
// empty line again. Nothing at all is written when no record is tagged.
// Returns the number written; the position ends on the first record.
long WriteTaggedText(TableStore& store, int handle, LogLayout layout, bool printing, const std::string& header,
                     const LogTextHooks& hooks);

bool IsTagged(const std::string& tagColumn);

}  // namespace tav

#include <filesystem>

#include "platform/fileio.h"

namespace tav {

// The text export, lines in UTF-8 with CR LF. The file is replaced whole
// when the listing is complete (an empty file when no record is tagged);
// a failure to write it throws FileProblem and leaves any earlier file as
// it was. Returns the number of records written.
long WriteLogTextFile(TableStore& store, int handle, LogLayout layout, const std::filesystem::path& file,
                      const std::string& header, const std::function<void()>& breathe = {},
                      FileIo& io = SystemFileIo());

}  // namespace tav
