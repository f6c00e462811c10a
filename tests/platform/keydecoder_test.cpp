/*
 * Checks KeyDecoder, which turns raw terminal bytes fed with timestamps into key and mouse events
 * and keeps terminal replies on a separate queue. Bytes go in through Feed(bytes, now) and events
 * come out of Next(now). An unfinished escape sequence is held until the timeout, 50 ms here, has
 * passed since its last byte, and is then resolved or dropped. The table tests compare key lists
 * through Show so that failures print scan codes. Other tests cover timing, SGR mouse reports and
 * the change between cell and pixel units that waits for a device-attributes reply.
 */
#include "platform/keydecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

namespace tav {
namespace {

using key::Ext;

// Everything the decoder yields for bytes fed at once and left to time out.
std::vector<Input> DecodeAll(std::string_view bytes) {
  // The bytes arrive at 1000 and are read at 2000, well past the 50 ms timeout, so a lone Esc or a
  // broken sequence is already resolved when Next is called.
  KeyDecoder d(50);
  d.Feed(bytes, 1000);
  std::vector<Input> out;
  while (auto in = d.Next(2000)) out.push_back(*in);
  return out;
}

std::vector<std::string> Keys(std::string_view bytes) {
  std::vector<std::string> keys;
  for (const Input& in : DecodeAll(bytes)) {
    // Only key events are expected here; a mouse report in a key table fails this check.
    EXPECT_EQ(in.kind, Input::Kind::Key);
    keys.push_back(in.key);
  }
  return keys;
}

// Readable key names for failure messages.
std::string Show(const std::vector<std::string>& keys) {
  std::string s;
  for (const auto& k : keys) {
    // Extended keys print as [0+scan] and other keys by the value of their first byte, so a
    // mismatch shows which code differs.
    if (key::IsExt(k)) s += "[0+" + std::to_string(key::Scan(k)) + "]";
    else s += "[" + std::to_string(static_cast<unsigned char>(k[0])) + "]";
  }
  return s;
}

struct Case {
  const char* what;
  std::string bytes;
  std::vector<std::string> keys;
};

void CheckTable(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const auto got = Keys(c.bytes);
    // Comparing the Show strings rather than the vectors makes a failure print both key lists
    // readably.
    EXPECT_EQ(Show(got), Show(c.keys)) << c.what;
  }
}

// Every encoding that terminals use for the same key must give the same key. Shift on an arrow is
// dropped, while Ctrl and Alt produce extended codes.
TEST(KeyDecoder, CursorAndEditingKeysInEveryTerminalsForm) {
  CheckTable({
      {"CSI up", "\x1b[A", {key::kUpKey}},
      {"CSI down", "\x1b[B", {key::kDownKey}},
      {"CSI right", "\x1b[C", {key::kRightKey}},
      {"CSI left", "\x1b[D", {key::kLeftKey}},
      {"SS3 up (application mode)", "\x1bOA", {key::kUpKey}},
      {"SS3 left", "\x1bOD", {key::kLeftKey}},
      {"CSI home", "\x1b[H", {key::kHomeKey}},
      {"CSI end", "\x1b[F", {key::kEndKey}},
      {"SS3 home", "\x1bOH", {key::kHomeKey}},
      {"SS3 end", "\x1bOF", {key::kEndKey}},
      {"tmux/console home 1~", "\x1b[1~", {key::kHomeKey}},
      {"tmux/console end 4~", "\x1b[4~", {key::kEndKey}},
      {"rxvt home 7~", "\x1b[7~", {key::kHomeKey}},
      {"rxvt end 8~", "\x1b[8~", {key::kEndKey}},
      {"insert", "\x1b[2~", {key::kInsKey}},
      {"delete", "\x1b[3~", {key::kDelKey}},
      {"page up", "\x1b[5~", {key::kPgUpKey}},
      {"page down", "\x1b[6~", {key::kPgDnKey}},
      {"shift-tab", "\x1b[Z", {key::kShiftTabKey}},
      {"ctrl-end xterm", "\x1b[1;5F", {key::kCtrlEndKey}},
      {"ctrl-end tilde form", "\x1b[4;5~", {key::kCtrlEndKey}},
      {"ctrl-end rxvt", "\x1b[8^", {key::kCtrlEndKey}},
      {"ctrl-end rxvt 8;5~", "\x1b[8;5~", {key::kCtrlEndKey}},
      {"ctrl-left", "\x1b[1;5D", {Ext(key::kCtrlLeft)}},
      {"ctrl-right rxvt", "\x1bOc", {Ext(key::kCtrlRight)}},
      {"ctrl-home", "\x1b[1;5H", {Ext(key::kCtrlHome)}},
      {"ctrl-page down", "\x1b[6;5~", {Ext(key::kCtrlPgDn)}},
      {"shift-up is up", "\x1b[1;2A", {key::kUpKey}},
      {"rxvt shift-up is up", "\x1b[a", {key::kUpKey}},
      {"alt-up", "\x1b[1;3A", {Ext(152)}},
      {"keypad enter", "\x1bOM", {key::kEnter}},
      {"keypad 7", "\x1bOw", {"7"}},
      {"keypad minus", "\x1bOm", {"-"}},
  });
}

// Modifier 6 (Ctrl plus Shift) is treated as plain Ctrl. The last case checks that F(10) and
// Ext(68) are the same key.
TEST(KeyDecoder, FunctionKeysPlainShiftedAndWithCtrl) {
  CheckTable({
      {"F1 SS3", "\x1bOP", {key::F(1)}},
      {"F4 SS3", "\x1bOS", {key::F(4)}},
      {"F1 11~", "\x1b[11~", {key::F(1)}},
      {"F4 14~", "\x1b[14~", {key::F(4)}},
      {"F5 15~", "\x1b[15~", {key::F(5)}},
      {"F6 17~", "\x1b[17~", {key::F(6)}},
      {"F10 21~", "\x1b[21~", {key::F(10)}},
      {"F11 23~", "\x1b[23~", {Ext(key::kF11)}},
      {"F12 24~", "\x1b[24~", {Ext(key::kF12)}},
      {"console F1", "\x1b[[A", {key::F(1)}},
      {"console F5", "\x1b[[E", {key::F(5)}},
      {"ctrl-F1 xterm", "\x1b[1;5P", {key::CtrlF(1)}},
      {"ctrl-F4 xterm", "\x1b[1;5S", {key::CtrlF(4)}},
      {"ctrl-F1 old SS3", "\x1bO5P", {key::CtrlF(1)}},
      {"ctrl-F5", "\x1b[15;5~", {key::CtrlF(5)}},
      {"ctrl-F8", "\x1b[19;5~", {key::CtrlF(8)}},
      {"ctrl-F8 rxvt", "\x1b[19^", {key::CtrlF(8)}},
      {"shift-F1 xterm", "\x1b[1;2P", {Ext(key::kShiftF1)}},
      {"shift-F5 xterm", "\x1b[15;2~", {Ext(key::kShiftF1 + 4)}},
      {"shift-F3 console/rxvt 25~", "\x1b[25~", {Ext(key::kShiftF1 + 2)}},
      {"shift-F10 console/rxvt 34~", "\x1b[34~", {Ext(key::kShiftF1 + 9)}},
      {"alt-F2", "\x1b[1;3Q", {Ext(key::kAltF1 + 1)}},
      {"ctrl-shift-F1 counts as ctrl", "\x1b[1;6P", {key::CtrlF(1)}},
      {"F10 stands for the Alt key", "\x1b[21~", {Ext(68)}},
  });
}

// Multibyte UTF-8 maps to single code-page bytes. Characters with no such form become kUntypable,
// a few fall back to a plain letter, and the ellipsis expands into three keys.
TEST(KeyDecoder, PlainAndControlCharacters) {
  CheckTable({
      {"letters", "aZ", {"a", "Z"}},
      {"CR is Enter", "\r", {key::kEnter}},
      {"LF is Enter", "\n", {key::kEnter}},
      {"DEL is Backspace", "\x7f", {key::kBackspace}},
      {"BS is Backspace", "\x08", {key::kBackspace}},
      {"tab", "\t", {key::kTab}},
      {"ctrl-a", "\x01", {key::Ctrl('A')}},
      {"ctrl-s", "\x13", {std::string(1, '\x13')}},
      {"ctrl-x", "\x18", {std::string(1, '\x18')}},
      {"ctrl-z", "\x1a", {std::string(1, '\x1a')}},
      {"alt-l", "\x1bl", {key::Alt('L')}},
      {"alt-L", "\x1bL", {key::Alt('L')}},
      {"alt-x", "\x1bx", {Ext(45)}},
      {"alt-q", "\x1bq", {Ext(16)}},
      {"esc esc is two Esc keys", "\x1b\x1b", {key::kEsc, key::kEsc}},
      {"esc then enter", "\x1b\r", {key::kEsc, key::kEnter}},
      {"utf-8 e acute to 130", "\xc3\xa9", {"\x82"}},
      {"utf-8 box corner to 201", "\xe2\x95\x94", {"\xc9"}},
      {"utf-8 o double acute falls back", "\xc5\x91", {"o"}},
      {"euro has no form", "\xe2\x82\xac", {key::kUntypable}},
      {"check mark has no form", "\xe2\x9c\x93", {key::kUntypable}},
      {"CJK has no form", "\xe6\x9d\xb1", {key::kUntypable}},
      {"a real question mark stays", "?", {"?"}},
      {"ellipsis becomes three keys", "\xe2\x80\xa6", {".", ".", "."}},
  });
}

// Unknown or broken sequences yield nothing, never their raw bytes. A control byte inside a CSI
// ends the sequence and is decoded as a key of its own. Truncated input is dropped at the timeout,
// and paste markers are removed while the pasted text is kept.
TEST(KeyDecoder, UnknownAndBrokenSequencesNeverLeakBytes) {
  CheckTable({
      {"unknown CSI final", "\x1b[99X", {}},
      {"unknown tilde code", "\x1b[99~", {}},
      {"device attributes reply", "\x1b[?64;1;2c", {}},
      {"focus in", "\x1b[I", {}},
      {"bracketed paste marker", "\x1b[200~x\x1b[201~", {"x"}},
      {"X10 mouse report", std::string("\x1b[M !!", 6), {}},
      {"stray utf-8 continuation", "\x80" "a", {"a"}},
      {"alt with a digit", "\x1b" "5a", {"a"}},
      {"CSI broken by a control byte keeps the byte", "\x1b[1;\r", {key::kEnter}},
      {"truncated utf-8 at timeout", "\xe2\x95", {}},
      {"truncated CSI at timeout", "\x1b[1;5", {}},
  });
}

TEST(KeyDecoder, SequencesInOneReadComeOutInOrder) {
  const auto got = Keys("a\x1b[A\x1bOP\x1b[15;5~b\x1bx\r");
  EXPECT_EQ(Show(got), Show({"a", key::kUpKey, key::F(1), key::CtrlF(5), "b", key::Alt('X'), key::kEnter}));
}

// The deadline is the last byte's time plus the timeout, 1000 + 50 = 1050. The Esc is still held
// at 1049, comes out at 1050, and afterwards no deadline remains.
TEST(KeyDecoder, LoneEscWaitsForTheTimeout) {
  KeyDecoder d(50);
  d.Feed("\x1b", 1000);
  EXPECT_FALSE(d.Next(1000).has_value());
  EXPECT_FALSE(d.Next(1049).has_value());
  ASSERT_TRUE(d.Deadline().has_value());
  EXPECT_EQ(*d.Deadline(), 1050);
  auto in = d.Next(1050);
  ASSERT_TRUE(in.has_value());
  EXPECT_EQ(in->key, key::kEsc);
  EXPECT_FALSE(d.Deadline().has_value());
  EXPECT_FALSE(d.Next(5000).has_value());
}

TEST(KeyDecoder, SequenceSplitAcrossReadsWithinTheTimeout) {
  KeyDecoder d(50);
  d.Feed("\x1b", 1000);
  d.Feed("[1", 1020);
  EXPECT_FALSE(d.Next(1030).has_value());
  // The timeout runs from the most recent byte: 1060 - 1020 = 40 ms is under 50, so this is still
  // one sequence even though the Esc came 60 ms earlier.
  d.Feed("5;5~", 1060);  // 40 ms after the previous byte
  auto in = d.Next(1060);
  ASSERT_TRUE(in.has_value());
  EXPECT_EQ(in->key, key::CtrlF(5));
  EXPECT_FALSE(d.Next(9999).has_value());
}

TEST(KeyDecoder, EscFollowedByALetterAfterTheTimeoutIsEscThenTheLetter) {
  KeyDecoder d(50);
  d.Feed("\x1b", 1000);
  // The feed timestamps decide where a sequence ends, not the time Next is called.
  d.Feed("x", 1200);  // never read in between: the Esc still ended at 1050
  auto first = d.Next(1200);
  auto second = d.Next(1200);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->key, key::kEsc);
  EXPECT_EQ(second->key, "x");
}

TEST(KeyDecoder, EscThenOAloneIsAltO) {
  // When nothing follows Esc O before the timeout, the pair is Alt-O rather than the start of an
  // SS3 sequence.
  EXPECT_EQ(Show(Keys("\x1bO")), Show({key::Alt('O')}));
}

TEST(KeyDecoder, SgrMouseReportsTrackButtonsAndCells) {
  const auto ins = DecodeAll(
      "\x1b[<0;10;3M"    // left press at column 10, row 3
      "\x1b[<32;12;4M"   // drag with left held
      "\x1b[<0;12;4m"    // left release
      "\x1b[<2;1;1M"     // right press
      "\x1b[<2;1;1m"     // right release
      "\x1b[<64;5;5M"    // wheel: nothing
      "\x1b[<0;200;90M"  // press beyond the 80 x 25 screen
  );
  // Seven reports go in, but the wheel report yields no event, so six come out.
  ASSERT_EQ(ins.size(), 6u);
  for (const Input& in : ins) EXPECT_EQ(in.kind, Input::Kind::Mouse);
  // Cell reports give pixels at 8 by 16 a cell: column 10 gives (10-1)*8 = 72 and row 3 gives
  // (3-1)*16 = 32.
  EXPECT_EQ(ins[0].mouse, (MouseState{3, 10, 72, 32, true, false}));
  EXPECT_EQ(ins[1].mouse, (MouseState{4, 12, 88, 48, true, false}));
  EXPECT_EQ(ins[2].mouse, (MouseState{4, 12, 88, 48, false, false}));
  // A right press sets the last flag and leaves left clear.
  EXPECT_EQ(ins[3].mouse, (MouseState{1, 1, 0, 0, false, true}));
  EXPECT_EQ(ins[4].mouse, (MouseState{1, 1, 0, 0, false, false}));
  // The press outside the screen is held to row 25 and column 80, which gives x (80-1)*8 = 632 and
  // y (25-1)*16 = 384.
  EXPECT_EQ(ins[5].mouse, (MouseState{25, 80, 632, 384, true, false}));
}

// At the start of a picture the terminal is asked for pixel reports and
// then for its device attributes: reports before that answer were made in
// cells, the ones after it in pixels; and back again at the end.
TEST(KeyDecoder, MouseUnitsChangeWithTheTerminalsAnswer) {
  using Units = KeyDecoder::MouseUnits;
  KeyDecoder d(50);
  std::vector<MouseState> got;
  auto feed = [&](std::string_view bytes) {
    d.Feed(bytes, 1000);
    while (auto in = d.Next(2000)) got.push_back(in->mouse);
  };
  // The true argument defers the change to pixels until the next device-attributes reply arrives.
  d.SetMouseUnits(Units::Pixels, true);
  feed("\x1b[<0;40;12M\x1b[<0;40;12m");  // a click made in cells, column 40
  feed("\x1b[?62;4c");                    // the answer: pixels from here
  feed("\x1b[<0;401;301M");
  d.SetMouseUnits(Units::Screen, true);
  feed("\x1b[<0;401;301m\x1b[?62;4c\x1b[<35;11;5M");
  ASSERT_EQ(got.size(), 5u);
  // This report came before the answer, so it is read in cells: column 40 gives x 312 and row 12
  // gives y 176.
  EXPECT_EQ(got[0], (MouseState{12, 40, 312, 176, true, false}));
  EXPECT_EQ(got[1], (MouseState{12, 40, 312, 176, false, false}));
  // Pixel reports are 1-based, so 401;301 becomes x 400, y 300, and row and col stay 0.
  EXPECT_EQ(got[2], (MouseState{0, 0, 400, 300, true, false}));
  EXPECT_EQ(got[3], (MouseState{0, 0, 400, 300, false, false}));
  // After the second answer, reports are in cells again: column 11 gives x 80 and row 5 gives y
  // 64. Report 35 holds no button.
  EXPECT_EQ(got[4], (MouseState{5, 11, 80, 64, false, false}));
  // Device-attributes answers switch the units and are also queued for NextReply.
  ASSERT_TRUE(d.NextReply().has_value());  // the answers stay replies
  EXPECT_EQ(*d.NextReply(), "\x1b[?62;4c");

  // Without waiting for an answer the units change at once.
  d.SetMouseUnits(Units::Pixels);
  got.clear();
  feed("\x1b[<0;41;13M");
  ASSERT_EQ(got.size(), 1u);
  // Without the deferral the pixel report applies at once: 41;13 becomes 40;12.
  EXPECT_EQ(got[0], (MouseState{0, 0, 40, 12, true, false}));
}

// kitty tells that the pointer left the window with bit 256 and a position
// that may be anywhere; the extra buttons (128) are none of the PC's.
TEST(KeyDecoder, LeaveAndExtraButtonReportsMoveNothing) {
  KeyDecoder d(50);
  d.SetMouseUnits(KeyDecoder::MouseUnits::Pixels);
  // Only the first report moves the pointer. The report with bit 256 and the extra-button reports
  // (128, 160) yield no event.
  d.Feed("\x1b[<35;401;301M\x1b[<288;41;1M\x1b[<128;5;5M\x1b[<160;9;9M", 1000);
  auto in = d.Next(2000);
  ASSERT_TRUE(in.has_value());
  EXPECT_EQ(in->mouse, (MouseState{0, 0, 400, 300, false, false}));
  EXPECT_FALSE(d.Next(2000).has_value());
}

TEST(KeyDecoder, ClearDropsHeldAndQueuedInput) {
  KeyDecoder d(50);
  d.Feed("ab\x1b[1", 1000);
  // Clear discards queued keys, the unfinished CSI and its deadline.
  d.Clear();
  EXPECT_FALSE(d.Next(5000).has_value());
  EXPECT_FALSE(d.Deadline().has_value());
}

}  // namespace
}  // namespace tav
