#include "propagation/readout.h"

#include <cmath>
#include <cstdio>

namespace tav {

std::string RealText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  std::string s = buf;
  if (s.find_first_of("eE") == std::string::npos && s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  // "0.5" is shown as ".5", as the program's number texts always did.
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return s[0] == '-' ? s : " " + s;
}

float Round2(float x) { return std::floor(100.0f * x) / 100.0f; }

float Round3(float x) { return std::floor(1000.0f * x) / 1000.0f; }

}  // namespace tav
