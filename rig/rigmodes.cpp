#include "rig/rigmodes.h"

#include <algorithm>
#include <cctype>

namespace tav {
namespace {

struct ModePair {
  std::string_view hamlib, list;
};

// Hamlib's FM is the narrow one; WFM is broadcast FM. Data and
// synchronous variants are logged as the mode the ear hears them in.
constexpr ModePair kFromHamlib[] = {
    {"AM", "AM"},       {"SAM", "SAM"},      {"AMS", "SAM"},     {"SAL", "SAM"},    {"SAH", "SAM"},
    {"USB", "USB"},     {"LSB", "LSB"},      {"PKTUSB", "USB"},  {"PKTLSB", "LSB"}, {"ECSS", "ECSS"},
    {"ECSSUSB", "ECSS"}, {"ECSSLSB", "ECSS"}, {"CW", "CW"},       {"CWR", "CW"},     {"FM", "NFM"},
    {"PKTFM", "NFM"},   {"WFM", "FM"},       {"RTTY", "RTTY"},   {"RTTYR", "RTTY"}, {"FAX", "FAX"},
    {"DSB", "AM"},
};

// The other way, for the list's names; DRM, fax and SSTV are listened
// to on the upper sideband.
constexpr ModePair kToHamlib[] = {
    {"AM", "AM"},   {"SAM", "SAM"},  {"USB", "USB"}, {"LSB", "LSB"},   {"ECSS", "ECSSUSB"}, {"CW", "CW"},
    {"FM", "WFM"},  {"NFM", "FM"},   {"DRM", "USB"}, {"RTTY", "RTTY"}, {"FAX", "USB"},      {"SSTV", "USB"},
};

std::string Upper(std::string_view text) {
  std::string t(text);
  t.erase(0, t.find_first_not_of(' '));
  t.erase(t.find_last_not_of(' ') + 1);
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return t;
}

}  // namespace

std::string ListModeOf(std::string_view hamlib) {
  const std::string h = Upper(hamlib);
  for (const ModePair& m : kFromHamlib)
    if (m.hamlib == h) return std::string(m.list);
  return h;
}

std::string HamlibModeOf(std::string_view listMode) {
  const std::string l = Upper(listMode);
  for (const ModePair& m : kToHamlib)
    if (m.hamlib == l) return std::string(m.list);
  for (const ModePair& m : kFromHamlib)
    if (m.hamlib == l) return l;  // typed as Hamlib names it
  return "AM";
}

}  // namespace tav
