#include "state/ownfiles.h"

#include <cctype>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "profile/userprofile.h"
#include "rig/rigaddress.h"
#include "store/addressbase.h"
#include "store/logbook.h"
#include "store/schedulebase.h"
#include "ui/notice.h"

namespace tav {

namespace fs = std::filesystem;

namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool Digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// "TAVORIN-20261213-025012.DAT" or "...-025012-2.DAT": the damaged logbook
// as the repair kept it.
bool IsKeptLogbook(const std::string& upper) {
  const std::string stem = "TAVORIN-", ext = ".DAT";
  if (upper.size() < stem.size() + 15 + ext.size() || upper.compare(0, stem.size(), stem) != 0 || !EndsWith(upper, ext))
    return false;
  const std::string mid = upper.substr(stem.size(), upper.size() - stem.size() - ext.size());
  if (mid.size() < 15 || !Digits(mid.substr(0, 8)) || mid[8] != '-' || !Digits(mid.substr(9, 6))) return false;
  return mid.size() == 15 || (mid[15] == '-' && Digits(mid.substr(16)));
}

struct Kind {
  const char* name;
  const char* what;
};
constexpr Kind kOwn[] = {
    {kLogbookFile, "the logbook"},
    {kProfileFileName, "the user profile"},
    {kAddressFile, "the station address base"},
    {kScheduleFile, "the broadcast schedule"},
    {kUnsavedFile, "where unsaved receptions are kept"},
    {kReceiverFile, "the receiver setting"},
    {"World.VGA", "a cached world map"},
    {"World.EGA", "a cached world map"},
    {"WorldOc.VGA", "a cached world map"},
    {"WorldOc.EGA", "a cached world map"},
    {"CTRYLST.ARR", "a data file"},
    {"LANGLST.ARR", "a data file"},
    {"MODLST.ARR", "a data file"},
    {"DirecLst.ARR", "a data file"},
    {"TIMLST.ARR", "a data file"},
    {"PRESPNUM.DAT", "a data file"},
    {"WORLDS.DAT", "a data file"},
    {"ERRCHK.DAT", "a data file"},
    {kScheduleCodesFile, "a data file"},
};

// The own file a name in the working folder is, by its name alone.
std::optional<OwnFile> OwnByName(const std::string& fileName) {
  std::string upper = Upper(fileName);
  std::string companion;
  for (const char* suffix : {"-JOURNAL", "-WAL", "-SHM"})
    if (EndsWith(upper, suffix)) {
      companion = suffix;
      upper.resize(upper.size() - companion.size());
      break;
    }
  for (const Kind& k : kOwn)
    if (upper == Upper(k.name)) return OwnFile{k.name, k.what};
  if (IsKeptLogbook(upper)) return OwnFile{fileName.substr(0, upper.size()), "a kept copy of the damaged logbook"};
  if (companion.empty() && EndsWith(upper, ".QSL") && upper.size() > 4) return OwnFile{fileName, "a report template"};
  return std::nullopt;
}

}  // namespace

std::optional<OwnFile> OwnFileAt(const fs::path& workDir, const fs::path& target) {
  std::error_code ec;
  const fs::path given = target.is_absolute() ? target : workDir / target;
  const fs::path work = fs::weakly_canonical(workDir, ec);
  // The folder it names, with "." and ".." and links in the way resolved.
  const fs::path name = given.filename();
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  const fs::path dir = fs::weakly_canonical(given.parent_path(), ec);
  const bool inWork = !ec && fs::equivalent(dir, work, ec);
  if (inWork)
    if (auto own = OwnByName(name.string())) {
      own->name = ResolveFile(workDir, own->name).filename().string();
      return own;
    }
  // A link of either kind to an own file is that file too.
  std::error_code ec2;
  if (!fs::exists(given, ec2)) return std::nullopt;
  for (fs::directory_iterator it(workDir, ec2), end; !ec2 && it != end; it.increment(ec2)) {
    const std::string n = it->path().filename().string();
    auto own = OwnByName(n);
    std::error_code ec3;
    if (own && fs::equivalent(it->path(), given, ec3)) {
      own->name = n;
      return own;
    }
  }
  return std::nullopt;
}

std::vector<std::string> OwnFileRefusal(const OwnFile& own) {
  return {own.name + " is Tavorin's own file:", own.what + ".", "", "Nothing is written over it. Please",
          "choose another file name."};
}

bool RefuseOwnFile(Ui& ui, const fs::path& workDir, const fs::path& target) {
  const auto own = OwnFileAt(workDir, target);
  if (own) ShowNotice(ui, OwnFileRefusal(*own), {15, 4});
  return own.has_value();
}

void ShowFileProblem(Ui& ui, const FileProblem& p) {
  std::vector<std::string> lines;
  if (p.writing()) {
    lines = {p.file() + " could not be written:", p.problem() + ".", "", "The file is as it was before."};
  } else {
    lines = {p.file() + " cannot be used:", p.problem() + ".", "", "The command stopped; the file is left",
             "as it is."};
  }
  ShowNotice(ui, lines, {15, 4});
}

}  // namespace tav
