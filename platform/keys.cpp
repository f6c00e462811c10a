/*
 * Maps letters to their keys' scan codes and back through one table of letter rows, each a first
 * code and its letters in order.
 */
#include "platform/keys.h"

#include <cctype>
#include <cstring>

namespace tav::key {
namespace {
// Letter keys in scan-code order, rows Q..P (16-25), A..L (30-38), Z..M (44-50).
struct Row { int first; const char* letters; };
constexpr Row kRows[] = {{16, "QWERTYUIOP"}, {30, "ASDFGHJKL"}, {44, "ZXCVBNM"}};
}  // namespace

int AltScan(char letter) {
  const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (const Row& r : kRows) {
    // Example: 'w' is 'W', index 1 of the row from 16, so 17; testing up keeps a zero letter from
    // matching the string's terminator.
    if (const char* p = std::strchr(r.letters, up); p && up) return r.first + static_cast<int>(p - r.letters);
  }
  return 0;
}

char AltLetter(int scan) {
  for (const Row& r : kRows) {
    const int n = static_cast<int>(std::strlen(r.letters));
    if (scan >= r.first && scan < r.first + n) return r.letters[scan - r.first];
  }
  return 0;
}

}  // namespace tav::key
