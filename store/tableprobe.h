#pragma once
// A look into a database file without changing it: whether it holds a
// table of a given layout. Used before a file the user names is opened
// through the store, which would otherwise create the table.
#include <filesystem>
#include <string>

#include "store/tablestore.h"

namespace tav {

enum class TableProbe {
  MissingFile,
  NotDatabase,   // not a database file of the store, or damaged
  NoTable,       // a database without that table
  OtherColumns,  // the table is there with another layout
  Matches,
};

// The file is found whatever the letter case of its name.
TableProbe ProbeTable(const std::filesystem::path& file, const std::string& table, const ColumnLayout& layout);

}  // namespace tav
