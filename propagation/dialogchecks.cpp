#include "propagation/dialogchecks.h"

#include <string>

#include "propagation/model.h"
#include "util/basic.h"

namespace tav {
namespace {

std::string_view Part(std::string_view s, size_t pos, size_t len) {
  return pos < s.size() ? s.substr(pos, len) : std::string_view();
}
char At(std::string_view s, size_t pos) { return pos < s.size() ? s[pos] : '\0'; }

bool AllDigits(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

// A whole number first-last, blanks around it allowed.
bool WholeIn(std::string_view text, int first, int last) {
  const std::string t = Trim(text);
  if (!AllDigits(t) || t.size() > 4) return false;
  const int v = std::stoi(t);
  return v >= first && v <= last;
}

}  // namespace

bool FluxInRange(std::string_view text) {
  const long flux = Cint(Val(text));
  return flux >= 65 && flux <= 245;
}

bool DateOkOnEnter(std::string_view date) { return Part(date, 0, 2) < "13"; }

bool TimeOkOnEnter(std::string_view time) {
  const std::string_view hour = Part(time, 0, 2), minute = Part(time, 3, 2);
  return time.size() == 5 && AllDigits(hour) && At(time, 2) == ':' && AllDigits(minute) && hour < "24" &&
         minute < "60";
}

bool ResolutionOkOnEnter(std::string_view text) { return WholeIn(text, 1, 50); }

bool UpdateOk(std::string_view text) { return WholeIn(text, 1, 60); }

bool DuskInRange(std::string_view text) {
  // An empty field is the missing-value check's to refuse.
  const std::string t = Trim(text);
  return t.empty() || (t.find_first_not_of("0123456789") == std::string::npos && Val(t) <= 18);
}

bool VideoOk(std::string_view text) {
  const std::string v = ToUpper(Trim(text));
  return v == "EGA" || v == "VGA";
}

bool DateOkOnLeave(std::string_view date) {
  return Part(date, 0, 2) < "13" && At(date, 2) == '-' && At(date, 5) == '-' && Part(date, 3, 2) < "32";
}

bool TimeOkOnLeave(std::string_view time) {
  return Val(Part(time, 0, 2)) < 24 && At(time, 2) == ':' && Val(Part(time, 3, 2)) < 60 &&
         Trim(Part(time, 3, 2)).size() != 1;
}

bool ResolutionOkOnLeave(std::string_view text) {
  const double v = Val(text);
  return v > 0 && v < 100;
}

float AcceptedSunspots(std::string_view text, bool flux) {
  if (flux) return static_cast<float>(SunspotsFromFlux(static_cast<int>(Cint(Val(text)))));
  return static_cast<float>(Val(text));
}

float UtcHourOf(std::string_view time) {
  return static_cast<float>(Val(Part(time, 0, 2)) + Val(Part(time, 3, std::string_view::npos)) / 60.0);
}

}  // namespace tav
