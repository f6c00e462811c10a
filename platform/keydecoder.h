#pragma once
// Turns the bytes a terminal sends (xterm, tmux/screen, the Linux console,
// rxvt) into keys in the classic form (platform/keys.h) and mouse reports.
// Pure: the caller passes the time, so a lone Esc is told from the start of a
// sequence by an explicit timeout, never by sleeping.
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tav {

class KeyDecoder {
 public:
  // Bytes of one key sequence arrive together; a pause this long after an
  // incomplete sequence (a lone ESC above all) ends it.
  static constexpr int kDefaultEscTimeoutMs = 80;

  explicit KeyDecoder(int escTimeoutMs = kDefaultEscTimeoutMs) : timeoutMs_(escTimeoutMs) {}

  // Bytes read at nowMs (any monotonic millisecond clock).
  void Feed(std::string_view bytes, long long nowMs);
  // The next complete input, if any, as of nowMs.
  std::optional<Input> Next(long long nowMs);
  // True when Next(nowMs) would return an input.
  bool Ready(long long nowMs);
  // When held-back bytes resolve by timeout (same clock), if any are held.
  std::optional<long long> Deadline() const;
  // Drops everything held or queued (the mouse button state stays).
  void Clear();

  // Answers of the terminal to queries (device attributes, window sizes,
  // kitty graphics replies), whole, in the order they came; never keys.
  std::optional<std::string> NextReply();

  // What mouse reports mean: cells of the 80 x 25 screen (x, y set to the
  // cell's corner in 8 x 16 pixels), cells of the whole terminal (row and
  // col unclamped, x and y 0), or terminal pixels (x and y 0-based, row and
  // col 0), as the SGR-pixel mode reports them. The units take effect at
  // once, or, when atNextAttributes, with the next answer to the device
  // attributes query: a terminal answers in order, so the reports it sent
  // before that answer were made before it took the new mode (asked for
  // just before the query) and keep the old units.
  enum class MouseUnits { Screen, Cells, Pixels };
  void SetMouseUnits(MouseUnits u, bool atNextAttributes = false);

 private:
  void Decode(bool timedOut);
  // Decodes one key or sequence at the start of s; returns the bytes
  // consumed, 0 when s is an incomplete prefix (only when !timedOut).
  size_t DecodeOne(std::string_view s, bool timedOut);
  size_t DecodeCsi(std::string_view s, bool timedOut);
  size_t DecodeSs3(std::string_view s, bool timedOut);
  size_t DecodeUtf8(std::string_view s, bool timedOut);
  size_t DecodeString(std::string_view s, bool timedOut);
  void PushReply(std::string_view r);
  void PushKey(std::string k);
  void PushMouse(int b, int x, int y, bool release);

  int timeoutMs_;
  std::string held_;
  long long lastByteMs_ = 0;
  std::deque<Input> out_;
  std::deque<std::string> replies_;
  MouseState mouse_;
  MouseUnits units_ = MouseUnits::Screen;
  std::optional<MouseUnits> pendingUnits_;
};

}  // namespace tav
