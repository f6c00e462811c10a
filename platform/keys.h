#pragma once
// Keys in the PC's classic form: one character, or a zero character
// followed by the scan code of an extended key.
#include <string>

namespace tav::key {

inline std::string Ext(int scan) { return std::string{'\0', static_cast<char>(scan)}; }
inline bool IsExt(const std::string& k) { return k.size() == 2 && k[0] == '\0'; }
inline int Scan(const std::string& k) { return IsExt(k) ? static_cast<unsigned char>(k[1]) : -1; }
inline std::string Ctrl(char letter) { return std::string(1, static_cast<char>(letter & 0x1f)); }

// Scan codes.
enum : int {
  kShiftTab = 15,
  kF1 = 59, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10,  // 59..68
  kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77,
  kEnd = 79, kDown = 80, kPgDn = 81, kIns = 82, kDel = 83,
  kShiftF1 = 84,          // ..93
  kCtrlF1 = 94,           // ..103
  kAltF1 = 104,           // ..113
  kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118, kCtrlHome = 119,
  kCtrlPgUp = 132, kF11 = 133, kF12 = 134,
};

inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";
inline const std::string kTab = "\t";
inline const std::string kBackspace = "\b";
// A typed character that code page 437 cannot hold ("€", "東"): a field
// refuses it as it refuses a character outside its allowed set.
inline const std::string kUntypable = Ext(0);

inline std::string F(int n) { return Ext(kF1 + n - 1); }
inline std::string CtrlF(int n) { return Ext(kCtrlF1 + n - 1); }
inline const std::string kUpKey = Ext(kUp), kDownKey = Ext(kDown), kLeftKey = Ext(kLeft),
                         kRightKey = Ext(kRight), kHomeKey = Ext(kHome), kEndKey = Ext(kEnd),
                         kPgUpKey = Ext(kPgUp), kPgDnKey = Ext(kPgDn), kInsKey = Ext(kIns),
                         kDelKey = Ext(kDel), kShiftTabKey = Ext(kShiftTab),
                         kCtrlEndKey = Ext(kCtrlEnd);

// Alt+letter: scan code of the letter's key; 0 when the letter has none.
int AltScan(char letter);
// The letter whose key has this scan code (upper case), or 0.
char AltLetter(int scan);
inline std::string Alt(char letter) { return Ext(AltScan(letter)); }

}  // namespace tav::key
