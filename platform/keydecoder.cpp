#include "platform/keydecoder.h"

#include <algorithm>
#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace tav {
namespace {

constexpr char kEscByte = '\x1b';

// Keys that the terminal reports with modifiers; the PC gives each
// combination its own scan code.
enum class Named { Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, F };

struct Mods {
  bool shift = false, alt = false, ctrl = false;
};

// xterm's modifier parameter: 1 + (shift 1, alt 2, ctrl 4, meta 8).
Mods ModsFromParam(int p) {
  const int m = p > 1 ? p - 1 : 0;
  return Mods{(m & 1) != 0, (m & 2) != 0, (m & 4) != 0};
}

// Scan code of a named key; f is 1-12 for Named::F. The PC lets Alt win
// over Ctrl and Ctrl over Shift.
int ScanOf(Named k, int f, Mods m) {
  struct Codes { int plain, shift, ctrl, alt; };
  static constexpr Codes kArrows[] = {{72, 72, 141, 152}, {80, 80, 145, 160}, {75, 75, 115, 155}, {77, 77, 116, 157}};
  static constexpr Codes kEdit[] = {{71, 71, 119, 151}, {79, 79, 117, 159}, {73, 73, 132, 153},
                                    {81, 81, 118, 161}, {82, 82, 146, 162}, {83, 83, 147, 163}};
  Codes c{};
  if (k == Named::F) {
    c = f <= 10 ? Codes{key::kF1 + f - 1, key::kShiftF1 + f - 1, key::kCtrlF1 + f - 1, key::kAltF1 + f - 1}
                : Codes{key::kF11 + f - 11, 135 + f - 11, 137 + f - 11, 139 + f - 11};
  } else if (k <= Named::Right) {
    c = kArrows[static_cast<int>(k)];
  } else {
    c = kEdit[static_cast<int>(k) - static_cast<int>(Named::Home)];
  }
  return m.alt ? c.alt : m.ctrl ? c.ctrl : m.shift ? c.shift : c.plain;
}

struct Target {
  Named key;
  int f = 0;
  bool shift = false;  // the code itself means Shift (rxvt and the console's F13-F20)
};

// The number before "~" (also "^", "$", "@" in rxvt).
std::optional<Target> TildeKey(int code) {
  switch (code) {
    case 1: case 7: return Target{Named::Home};
    case 2: return Target{Named::Ins};
    case 3: return Target{Named::Del};
    case 4: case 8: return Target{Named::End};
    case 5: return Target{Named::PgUp};
    case 6: return Target{Named::PgDn};
    case 11: case 12: case 13: case 14: case 15: return Target{Named::F, code - 10};
    case 17: case 18: case 19: case 20: case 21: return Target{Named::F, code - 11};
    case 23: case 24: return Target{Named::F, code - 12};
    // Shifted F3-F10 on rxvt and the Linux console (F13-F20 there).
    case 25: case 26: return Target{Named::F, code - 22, true};
    case 28: case 29: return Target{Named::F, code - 23, true};
    case 31: case 32: case 33: case 34: return Target{Named::F, code - 24, true};
    default: return std::nullopt;
  }
}

// Final letters shared by CSI and SS3: arrows, Home, End, F1-F4.
std::optional<Target> LetterKey(char c) {
  switch (c) {
    case 'A': return Target{Named::Up};
    case 'B': return Target{Named::Down};
    case 'C': return Target{Named::Right};
    case 'D': return Target{Named::Left};
    case 'H': return Target{Named::Home};
    case 'F': return Target{Named::End};
    case 'P': case 'Q': case 'R': case 'S': return Target{Named::F, c - 'P' + 1};
    default: return std::nullopt;
  }
}

std::vector<int> ParseParams(std::string_view p) {
  std::vector<int> out;
  if (p.empty()) return out;
  int value = -1;
  for (char c : p) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      if (value > 100000) value = 100000;
    } else {  // ';' or ':'
      out.push_back(value);
      value = -1;
    }
  }
  out.push_back(value);
  return out;
}

int Param(const std::vector<int>& v, size_t i, int dflt) { return i < v.size() && v[i] >= 0 ? v[i] : dflt; }

size_t Utf8Length(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b >> 5) == 6) return 2;
  if ((b >> 4) == 14) return 3;
  if ((b >> 3) == 30) return 4;
  return 0;
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes, long long nowMs) {
  if (bytes.empty()) return;
  // Bytes held from long ago end on their own before the new ones join them.
  if (!held_.empty() && nowMs - lastByteMs_ >= timeoutMs_) Decode(true);
  held_.append(bytes);
  lastByteMs_ = nowMs;
  Decode(false);
}

std::optional<Input> KeyDecoder::Next(long long nowMs) {
  if (!Ready(nowMs)) return std::nullopt;
  Input in = std::move(out_.front());
  out_.pop_front();
  return in;
}

bool KeyDecoder::Ready(long long nowMs) {
  if (out_.empty() && !held_.empty() && nowMs - lastByteMs_ >= timeoutMs_) Decode(true);
  return !out_.empty();
}

std::optional<long long> KeyDecoder::Deadline() const {
  if (held_.empty()) return std::nullopt;
  return lastByteMs_ + timeoutMs_;
}

void KeyDecoder::Clear() {
  held_.clear();
  out_.clear();
}

std::optional<std::string> KeyDecoder::NextReply() {
  if (replies_.empty()) return std::nullopt;
  std::string r = std::move(replies_.front());
  replies_.pop_front();
  return r;
}

void KeyDecoder::PushReply(std::string_view r) {
  // Nobody asking: keep only the latest few.
  if (replies_.size() >= 32) replies_.pop_front();
  replies_.emplace_back(r);
}

// ESC _ ... ST: an application program command, the kitty graphics replies.
// Ends with ESC \ or BEL.
size_t KeyDecoder::DecodeString(std::string_view s, bool timedOut) {
  for (size_t i = 2; i < s.size(); ++i) {
    if (s[i] == '\x07') {
      PushReply(s.substr(0, i + 1));
      return i + 1;
    }
    if (s[i] == kEscByte) {
      if (i + 1 >= s.size()) break;
      if (s[i + 1] == '\\') {
        PushReply(s.substr(0, i + 2));
        return i + 2;
      }
    }
  }
  if (!timedOut) return 0;
  if (s.size() == 2 && key::AltScan('_') != 0) PushKey(key::Alt('_'));
  return s.size();  // never ended: dropped
}

void KeyDecoder::Decode(bool timedOut) {
  size_t pos = 0;
  while (pos < held_.size()) {
    const size_t used = DecodeOne(std::string_view(held_).substr(pos), timedOut);
    if (used == 0) break;
    pos += used;
  }
  held_.erase(0, pos);
}

void KeyDecoder::PushKey(std::string k) {
  Input in;
  in.kind = Input::Kind::Key;
  in.key = std::move(k);
  out_.push_back(std::move(in));
}

size_t KeyDecoder::DecodeOne(std::string_view s, bool timedOut) {
  const unsigned char b = static_cast<unsigned char>(s[0]);
  if (b == 0x1b) {
    if (s.size() == 1) {
      if (!timedOut) return 0;
      PushKey(key::kEsc);
      return 1;
    }
    const unsigned char c = static_cast<unsigned char>(s[1]);
    if (c == '[') return DecodeCsi(s, timedOut);
    if (c == 'O') return DecodeSs3(s, timedOut);
    if (c == '_') return DecodeString(s, timedOut);
    if (c == 0x1b || c < 0x20 || c == 0x7f) {  // Esc pressed, then another key
      PushKey(key::kEsc);
      return 1;
    }
    if (c >= 0x80) {  // Alt with a non-ASCII character: no PC key
      const size_t n = Utf8Length(c);
      if (s.size() < 1 + n) return timedOut ? s.size() : 0;
      return 1 + std::max<size_t>(n, 1);
    }
    if (const int scan = key::AltScan(static_cast<char>(c)); scan != 0) PushKey(key::Ext(scan));
    return 2;  // Alt with a digit or sign has no code here: swallowed
  }
  if (b == 0x7f || b == 0x08) {
    PushKey(key::kBackspace);
  } else if (b == '\r' || b == '\n') {
    PushKey(key::kEnter);
  } else if (b == 0) {
    PushKey(key::Ext(3));  // Ctrl-@ (Ctrl-Space)
  } else if (b < 0x80) {
    PushKey(std::string(1, static_cast<char>(b)));
  } else {
    return DecodeUtf8(s, timedOut);
  }
  return 1;
}

size_t KeyDecoder::DecodeUtf8(std::string_view s, bool timedOut) {
  const size_t n = Utf8Length(static_cast<unsigned char>(s[0]));
  if (n == 0) return 1;  // stray continuation or invalid byte: dropped
  if (s.size() < n) return timedOut ? s.size() : 0;
  const unsigned char lead = static_cast<unsigned char>(s[0]);
  char32_t cp = n == 2 ? (lead & 0x1Fu) : n == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
  for (size_t i = 1; i < n; ++i) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return 1;
    cp = (cp << 6) | (b & 0x3Fu);
  }
  if (cp == 0xFEFF) return n;  // byte-order mark
  // A character may become several keys (an ellipsis gives "..."); one
  // without any form is refused where it is typed, not turned into "?".
  const std::string form = Cp437FormOf(cp);
  if (form.empty()) PushKey(key::kUntypable);
  for (char c : form) PushKey(std::string(1, c));
  return n;
}

size_t KeyDecoder::DecodeSs3(std::string_view s, bool timedOut) {
  // ESC O [modifier digits and ';'] final
  size_t i = 2;
  while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) ++i;
  if (i >= s.size()) {
    if (!timedOut) return 0;
    if (s.size() == 2) PushKey(key::Alt('O'));  // Alt-O, not a sequence
    return s.size();
  }
  const char fin = s[i];
  const std::vector<int> params = ParseParams(s.substr(2, i - 2));
  const Mods mods = ModsFromParam(params.empty() ? 1 : Param(params, params.size() - 1, 1));
  if (auto t = LetterKey(fin)) {
    PushKey(key::Ext(ScanOf(t->key, t->f, mods)));
  } else if (fin >= 'a' && fin <= 'd') {  // rxvt: Ctrl with an arrow
    constexpr Named kArrow[] = {Named::Up, Named::Down, Named::Right, Named::Left};
    PushKey(key::Ext(ScanOf(kArrow[fin - 'a'], 0, Mods{false, false, true})));
  } else if (fin == 'M') {
    PushKey(key::kEnter);  // keypad Enter
  } else if (fin >= 'p' && fin <= 'y') {
    PushKey(std::string(1, static_cast<char>('0' + fin - 'p')));
  } else if (const char* pad = "*+,-./"; fin >= 'j' && fin <= 'o') {
    PushKey(std::string(1, pad[fin - 'j']));
  } else if (fin == 'X') {
    PushKey("=");
  } else if (static_cast<unsigned char>(fin) < 0x20 || static_cast<unsigned char>(fin) >= 0x7f) {
    return i;  // broken sequence: drop it, keep the byte that broke it
  }
  return i + 1;
}

size_t KeyDecoder::DecodeCsi(std::string_view s, bool timedOut) {
  size_t i = 2;
  auto incomplete = [&]() -> size_t { return timedOut ? s.size() : 0; };
  if (i >= s.size()) return incomplete();
  if (s[i] == '[') {  // Linux console F1-F5: ESC [ [ A..E
    if (s.size() < 4) return incomplete();
    if (s[3] >= 'A' && s[3] <= 'E') PushKey(key::F(s[3] - 'A' + 1));
    return 4;
  }
  char prefix = 0;
  if (s[i] == '<' || s[i] == '=' || s[i] == '>' || s[i] == '?') prefix = s[i++];
  const size_t paramStart = i;
  while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';' || s[i] == ':')) ++i;
  const size_t paramEnd = i;
  if (i >= s.size()) return incomplete();
  char fin = s[i];
  bool intermediates = false;
  if (fin != '$' || prefix != 0) {  // rxvt ends Shift keys with "$"
    while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2f) {
      intermediates = true;
      ++i;
    }
    if (i >= s.size()) return incomplete();
    fin = s[i];
    if (static_cast<unsigned char>(fin) < 0x40 || static_cast<unsigned char>(fin) > 0x7e) return i;  // broken
  }
  const std::vector<int> params = ParseParams(s.substr(paramStart, paramEnd - paramStart));
  if (prefix == '<' && (fin == 'M' || fin == 'm') && !intermediates) {
    if (params.size() >= 3) PushMouse(Param(params, 0, 0), Param(params, 1, 1), Param(params, 2, 1), fin == 'm');
    return i + 1;
  }
  if (prefix != 0 || intermediates || fin == 't') {  // reports and replies: not keys
    if (prefix == '?' && fin == 'c' && pendingUnits_) {
      units_ = *pendingUnits_;
      pendingUnits_.reset();
    }
    PushReply(s.substr(0, i + 1));
    return i + 1;
  }
  if (fin == 'M' && params.empty()) {  // old X10 mouse report: three raw bytes follow
    if (s.size() < i + 4) return incomplete();
    return i + 4;
  }
  if (fin == 'Z') {
    PushKey(key::kShiftTabKey);
    return i + 1;
  }
  if (fin >= 'a' && fin <= 'd' && params.empty()) {  // rxvt: Shift with an arrow
    constexpr Named kArrow[] = {Named::Up, Named::Down, Named::Right, Named::Left};
    PushKey(key::Ext(ScanOf(kArrow[fin - 'a'], 0, Mods{true, false, false})));
    return i + 1;
  }
  if (auto t = LetterKey(fin)) {
    PushKey(key::Ext(ScanOf(t->key, t->f, ModsFromParam(Param(params, 1, 1)))));
    return i + 1;
  }
  if (fin == '~' || fin == '^' || fin == '$' || fin == '@') {
    if (auto t = TildeKey(Param(params, 0, 0))) {
      Mods m = ModsFromParam(Param(params, 1, 1));
      m.shift = m.shift || t->shift || fin == '$' || fin == '@';
      m.ctrl = m.ctrl || fin == '^' || fin == '@';
      PushKey(key::Ext(ScanOf(t->key, t->f, m)));
    }
    return i + 1;
  }
  return i + 1;  // unknown: swallowed whole
}

void KeyDecoder::SetMouseUnits(MouseUnits u, bool atNextAttributes) {
  if (atNextAttributes) {
    pendingUnits_ = u;
    return;
  }
  units_ = u;
  pendingUnits_.reset();
}

void KeyDecoder::PushMouse(int b, int x, int y, bool release) {
  // The wheel and the extra buttons (64, 128) are no PC mouse buttons; 256
  // is kitty's report that the pointer left the window, at a position
  // that may be anywhere.
  if (b & (64 | 128 | 256)) return;
  const int button = b & 3;
  const bool motion = (b & 32) != 0;
  MouseState m = mouse_;
  switch (units_) {
    case MouseUnits::Screen:
      m.col = std::clamp(x, 1, kScreenCols);
      m.row = std::clamp(y, 1, kScreenRows);
      m.x = (m.col - 1) * 8;
      m.y = (m.row - 1) * 16;
      break;
    case MouseUnits::Cells:
      m.col = std::max(x, 1);
      m.row = std::max(y, 1);
      m.x = m.y = 0;
      break;
    case MouseUnits::Pixels:
      m.col = m.row = 0;
      m.x = std::max(x - 1, 0);
      m.y = std::max(y - 1, 0);
      break;
  }
  if (release) {
    if (button == 0) m.left = false;
    if (button == 2) m.right = false;
  } else if (!motion) {
    if (button == 1) return;  // middle button
    if (button == 0) m.left = true;
    if (button == 2) m.right = true;
  }
  mouse_ = m;
  Input in;
  in.kind = Input::Kind::Mouse;
  in.mouse = m;
  out_.push_back(std::move(in));
}

}  // namespace tav
