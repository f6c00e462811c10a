#pragma once
// A reception that could not be written to the logbook is kept in a plain
// text file, UNSAVED.TXT, so that what the user typed is not lost: beside
// the logbook, or in the user's state folder when the working folder
// cannot take it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/fileio.h"
#include "state/ownfiles.h"
#include "store/logbook.h"

namespace tav {

// The small text layout of a reception: ten lines of text and two empty
// ones, the column texts as stored (padded to their widths).
std::vector<std::string> SmallLayoutLines(const Reception& r);

// The user's state folder for the program: $XDG_STATE_HOME/tavorin, else
// ~/.local/state/tavorin; empty when neither can be told.
std::filesystem::path UserStateDir();

// Appends the header line and the reception to UNSAVED.TXT (UTF-8, CR LF,
// on disk when it returns) in workDir, else in UserStateDir (made when
// missing). The file it went to, or nullopt when neither could take it.
std::optional<std::filesystem::path> KeepUnsaved(const std::filesystem::path& workDir, const Reception& r,
                                                 const std::string& header, FileIo& io = SystemFileIo());

}  // namespace tav
