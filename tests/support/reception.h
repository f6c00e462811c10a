#pragma once
// A reception as a failing expectation prints it: its columns by name.
#include <ostream>

#include "store/logbook.h"

namespace tav {

inline void PrintTo(const Reception& r, std::ostream* os) {
  *os << "{";
  for (const ReceptionColumn& c : ReceptionLayout()) *os << " " << c.name << "=\"" << r.*c.member << "\"";
  *os << " }";
}

}  // namespace tav
