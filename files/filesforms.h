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

// The text export and printing: View browses the tagged receptions (the
// log form's parts and the find pace), the listing's header names the
// version.
void AsciiExportDialog(const LogDesk& desk, const FindPace& pace, const std::string& versionText);
void TavorinExportDialog(const LogDesk& desk, const FindPace& pace);
void ImportDialog(Ui& ui, LogbookSession& logbook, const std::filesystem::path& workDir);
// A printer that fails part way gets the error trap's question.
void PrintDialog(const LogDesk& desk, const FindPace& pace, const std::string& versionText, const ErrorTrap& trap);

// "View": the tagged records in the results browser.
void ViewTagged(const LogDesk& desk, const FindPace& pace);

// What the text listing writes from: the screen, the logbook, the working
// folder and the version text its header names.
struct TextListing {
  Ui& ui;
  LogbookSession& logbook;
  const std::filesystem::path& workDir;
  const std::string& versionText;
};

// The tagged records to a file of the working directory or, with a printer
// (destination "LPT1:"), to the printer, whose failures part way get that
// error trap's question; with the progress window, then the "Nothing Found"
// message or the count. Returns the count.
long WriteLogText(const TextListing& listing, LogLayout layout, const std::string& destination,
                  const ErrorTrap* printer = nullptr);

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
