#pragma once
// A reception that could not be written to the logbook is kept in a plain
// text file beside it, so that what the user typed is not lost when the
// error trap ends the program.
#include <filesystem>
#include <string>
#include <vector>

#include "store/logbook.h"

namespace tav {

inline constexpr const char* kUnsavedFile = "UNSAVED.TXT";

// The reception in the small text layout: ten lines of text and two empty
// ones, the column texts as stored (padded to their widths).
std::vector<std::string> SmallLayoutLines(const LogRecord& r);

// Appends the header line and the reception to UNSAVED.TXT in workDir (UTF-8,
// CR LF, on disk when it returns); false when the file cannot be written.
bool AppendUnsaved(const std::filesystem::path& workDir, const LogRecord& r, const std::string& header);

}  // namespace tav
