#pragma once
// The Files/Print menu: the text and exchange-file exports, the import and
// printing, with their dialogs, progress windows and messages.
#include <string>

#include "files/logtext.h"
#include "log/logform.h"
#include "state/state.h"

namespace tav {

inline constexpr const char* kTextExportFile = "EXPORT.ASC";
inline constexpr const char* kPrinterName = "LPT1:";

void AsciiExportDialog(State& s);
void TavorinExportDialog(const LogDesk& desk, const FindPace& pace);
void ImportDialog(Ui& ui, LogbookSession& logbook, const std::filesystem::path& workDir);
void PrintDialog(State& s);

// "View": the tagged records in the results browser.
void ViewTagged(const LogDesk& desk, const FindPace& pace);

// The tagged records to a file of the working directory or, with printing,
// to the printer (destination "LPT1:"), with the progress window, then the
// "Nothing Found" message or the count. Returns the count.
long WriteLogText(State& s, LogLayout layout, const std::string& destination, bool printing);

// The exchange export of the tagged records into the named file, asking
// first when it exists.
void ExportExchangeFile(Ui& ui, LogbookSession& logbook, const std::filesystem::path& workDir,
                        const std::string& name);
// The import of the named exchange file, with its messages.
void ImportExchangeFile(Ui& ui, LogbookSession& logbook, const std::filesystem::path& workDir,
                        const std::string& name);

// A name the export dialogs accept: a DOS file name of the working
// directory (no directory part) that is none of the program's own files.
// Otherwise the alert that says why, and false.
bool AcceptExportName(Ui& ui, const std::filesystem::path& workDir, const std::string& name);

}  // namespace tav
