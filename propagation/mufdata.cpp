/*
 * Reads the two propagation data files with a field reader: a month lookup in the sunspot list and
 * the whole target list, each giving nullopt when the path is not a regular file.
 */
#include "propagation/mufdata.h"

#include <system_error>

#include "util/listfile.h"

namespace tav {
namespace {

bool Exists(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

std::optional<std::string> LookupPredictedSunspots(const std::filesystem::path& file, std::string_view pcDate) {
  if (!Exists(file)) return std::nullopt;
  const std::string_view month = pcDate.substr(0, 2);
  // A date shorter than four characters is taken whole as the year, and substr(0, 2) gives a
  // shorter text whole as the month.
  const std::string_view year = pcDate.size() >= 4 ? pcDate.substr(pcDate.size() - 4) : pcDate;
  FieldReader in = OpenFieldFile(file);
  // A record cut short at the end of the file ends the search.
  while (!in.AtEnd()) {
    const std::string y = in.NextText();
    if (in.AtEnd()) break;
    const std::string m = in.NextText();
    if (in.AtEnd()) break;
    std::string number = in.NextText();
    if (y == year && m == month) return number;
  }
  return std::string();
}

std::optional<std::vector<Direction>> ReadDirections(const std::filesystem::path& file) {
  if (!Exists(file)) return std::nullopt;
  FieldReader in = OpenFieldFile(file);
  // A count of zero or below gives an empty list.
  const int n = static_cast<int>(in.NextNumber());
  std::vector<Direction> out;
  for (int i = 0; i < n; ++i) {
    Direction d;
    d.name = in.NextText();
    d.latitude = in.NextNumber();
    d.longitude = in.NextNumber();
    out.push_back(std::move(d));
  }
  return out;
}

}  // namespace tav
