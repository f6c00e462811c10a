#pragma once
// The stand-in for the PC the program was laid out for: an 80 x 25 text
// screen of code page 437 cells, a keyboard that reports keys in the classic
// form (platform/keys.h), a mouse, a clock, a speaker, a printer and a command
// interpreter. Two backends implement it: the terminal (ncursesw) and the
// headless one that tests drive.
#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fileio.h"
#include "platform/netlink.h"
#include "platform/timezone.h"

namespace tav {

// Ends the program's run from wherever it is thrown. The error trap lets it
// pass: it is not an error of the command that was running.
class RunEnded : public std::exception {};

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

// A cell's colours: foreground 0-15 in bits 0-3, background 0-15 in bits
// 4-7, blink in bit 8.
using Attr = uint16_t;
constexpr int AttrFore(Attr a) { return a & 15; }
constexpr int AttrBack(Attr a) { return (a >> 4) & 15; }
constexpr bool AttrBlink(Attr a) { return (a & 0x100) != 0; }

struct Cell {
  unsigned char ch = ' ';
  Attr attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// Rows and columns are 1-based, as the forms count them.
class ScreenBuffer {
 public:
  ScreenBuffer() { Clear(0x07); }
  Cell& At(int row, int col) { return cells_[Index(row, col)]; }
  const Cell& At(int row, int col) const { return cells_[Index(row, col)]; }
  void Put(int row, int col, unsigned char ch, Attr attr) {
    if (row >= 1 && row <= kScreenRows && col >= 1 && col <= kScreenCols) cells_[Index(row, col)] = {ch, attr};
  }
  void Clear(Attr attr) { cells_.fill(Cell{' ', attr}); }
  // The characters of a row from col, len cells (code page 437).
  std::string Text(int row, int col = 1, int len = kScreenCols) const;
  const std::array<Cell, kScreenRows * kScreenCols>& Cells() const { return cells_; }

 private:
  static int Index(int row, int col) { return (row - 1) * kScreenCols + (col - 1); }
  std::array<Cell, kScreenRows * kScreenCols> cells_;
};

// Text attribute from the classic colour numbers: foreground 0-31 (16-31
// blink), background 0-15.
constexpr Attr MakeAttr(int fore, int back) {
  const int blink = (fore & 31) >= 16 ? 0x100 : 0;
  return static_cast<Attr>(blink | ((back & 15) << 4) | (fore & 15));
}

struct MouseState {
  int row = 1, col = 1;  // text cell under the pointer
  int x = 0, y = 0;      // pixel position (graphics screens)
  bool left = false, right = false;
  bool operator==(const MouseState&) const = default;
};

// One piece of input: a key, or a change of the mouse's position or buttons.
struct Input {
  enum class Kind { Key, Mouse } kind = Kind::Key;
  std::string key;  // one character, or "\0" + scan code
  MouseState mouse;
};

// A text written on a picture, kept beside its pixels so that a display too
// coarse to show the glyphs (coloured blocks in a terminal) can write it as
// characters: top-left pixel, one character every `advance` pixels,
// glyphs `charHeight` high, colours 0-15 (back < 0: only the glyphs drawn).
struct PixelText {
  int x = 0, y = 0;
  std::string text;  // code page 437
  int fore = 15, back = -1;
  int advance = 8, charHeight = 8;
  bool up = false;  // runs upward
};

// A 16-colour graphics picture of 640 x 200, 640 x 350 or 640 x 480 pixels:
// one byte (colour 0-15) per pixel, row by row from the top left.
struct PixelFrame {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  std::vector<PixelText> texts;
  void Resize(int w, int h) {
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    texts.clear();
  }
  // Records a text just drawn; it replaces the texts it covers.
  void NoteText(PixelText t);
  uint8_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
  uint8_t At(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

// A rectangle of pixels, both corners included.
struct PixelRect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  bool Empty() const { return x2 < x1 || y2 < y1; }
};

// Thrown by a platform when the user asks to end the program where no form
// can hear it (Ctrl-X at the request to enlarge a small terminal). The
// program ends as its exit command ends it.
class EndRequested : public RunEnded {
 public:
  const char* what() const noexcept override { return "the user ended the program"; }
};

class Platform {
 public:
  virtual ~Platform() = default;

  // The screen the program writes into; the backend shows it.
  ScreenBuffer screen;
  int cursorRow = 1, cursorCol = 1;
  bool cursorVisible = false;
  int cursorStart = 6, cursorEnd = 7;  // scan lines: 6-7 thin, 0-7 block

  // Shows changed cells. Without force the backend may hold back output that
  // comes faster than it can usefully show; waiting for input always shows.
  virtual void Present(bool force) = 0;

  // Input pending now, without waiting.
  virtual std::optional<Input> PollInput() = 0;
  // Waits until input is pending or ms milliseconds have passed.
  virtual void WaitInput(int ms) = 0;
  // A plain delay that does not look at the input.
  virtual void Sleep(int ms) = 0;

  // The clock: the UTC instant now, and the zone whose local time the
  // listener keeps.
  virtual Instant Clock() = 0;
  virtual const TimeZone& Zone() const = 0;
  ZoneTime ZonedNow() { return Zone().At(Clock()); }
  // The local date and time now.
  LocalTime Now() { return ZonedNow().local; }
  virtual void Beep() = 0;

  // Keyboard shift state: the Insert lock flips with every Insert key read.
  bool insertLock = false;

  virtual bool HasMouse() const = 0;
  virtual bool HasColor() const = 0;
  // Pointer shown/hidden; the terminal draws its own pointer.
  int mouseShown = 0;
  MouseState mouse;

  // The user's interactive command interpreter in the working directory;
  // returns when it ends.
  virtual void RunInteractiveShell(std::string_view banner) = 0;

  // The printer: its status test; writing code page 437 text (false when
  // the printer is not ready: nothing written); and the end of a document,
  // which hands it to the print spooler (false when it was not taken: the
  // document is kept, so ending it again retries).
  virtual bool PrinterReady() = 0;
  virtual bool PrinterWrite(std::string_view bytes) = 0;
  virtual bool PrinterEndJob() = 0;
  // The file printed text is appended to, when the printer is a file
  // (empty otherwise), so a print can be refused before it lands on one of
  // the program's own files.
  virtual std::string PrinterFile() const = 0;

  // The calls that write the user's files.
  FileIo* files = &SystemFileIo();
  // The network the receiver is reached through.
  Network* net = &SystemNetwork();

  // Graphics: whether this display can show a picture at all, showing the
  // changed part of a picture (the whole frame the first time), and going
  // back to the text screen, which then shows whole again.
  virtual bool GraphicsAvailable() const { return false; }
  virtual void PresentGraphics(const PixelFrame& /*frame*/, PixelRect /*changed*/) {}
  virtual void EndGraphics() {}
};

}  // namespace tav
