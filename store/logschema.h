#pragma once
// The logbook file's make-up below the table store: table "Base" with its
// twelve indexes, the trigram text index over the comment lines ("BaseText",
// kept by triggers in the transaction of every write to "Base"), the index
// of the rows with more than one comment line, and the
// one-time conversion of a logbook whose texts are padded to the column
// widths. Only store/ includes this.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "store/sqlitedb.h"

namespace tav::store {

inline constexpr const char* kLogTextIndex = "BaseText";
// The rows with text in a comment line after the first, with all their
// comment lines and the date: a comment search reads a key too short for
// the text index from it instead of from every row.
inline constexpr const char* kLogLaterLinesIndex = "BaseLaterLines";

// Called between the steps of a long pass with the share done (0 to 1).
using Progress = std::function<void(double done)>;

// The SQL of the text index and of its three triggers.
std::string LogTextIndexSql();
std::vector<std::string> LogTextTriggerSql();
// The index above, and the condition a query repeats to read it.
std::string LogLaterLinesIndexSql();
std::string LogLaterLinesCondition();

// Creates what is missing of the logbook's make-up in the file of conn
// (indexes, the text index filled from the rows, the triggers) inside the
// caller's transaction. An index of an older make-up is made again.
void CompleteLogbookSchema(sqlite3* conn, const Progress& progress);

// Adds the rows of table after row number lastRow to the text indexes that
// cover that table (a bulk pass whose triggers waited).
void CatchUpTextIndex(sqlite3* conn, const std::string& table, sqlite3_int64 lastRow);

// Brings the logbook file at path to the current make-up before the store
// opens it: a missing file is made whole, a file of padded texts is
// converted (into a new file put in its place in one rename once complete,
// every value kept), a file missing part of its make-up gets it in one
// transaction. A file that is not a logbook, or that cannot be written, is
// left as it is. progress is called only when there is real work.
void PrepareLogbookFile(const std::filesystem::path& path, const Progress& progress);

// Whether the file at path holds a logbook of padded texts (one the
// conversion above would rewrite).
bool LogbookNeedsConversion(const std::filesystem::path& path);

}  // namespace tav::store
