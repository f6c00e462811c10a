#pragma once
// The in-memory backend the tests drive: a script of keys, mouse events and
// pauses, and a fake clock that moves only while the program waits.
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/printer.h"

namespace tav {

// Thrown when the program waits for input after the script is used up, so a
// scripted run fails at once instead of hanging.
class ScriptExhausted : public RunEnded {
 public:
  explicit ScriptExhausted(std::string what) : what_(std::move(what)) {}
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  std::string what_;
};

LocalTime AddMilliseconds(const LocalTime& t, long long ms);

class HeadlessPlatform : public Platform {
 public:
  // The clock starts at a local time of the zone, a zone of the tz
  // database: by default Toronto, where the tests' listener lives.
  explicit HeadlessPlatform(LocalTime start = {1994, 12, 21, 18, 5, 9, 0},
                            std::string_view zoneName = "America/Toronto");

  // The clock and its zone. Changing the zone keeps the instant.
  void SetZone(std::string_view name);
  void SetLocal(const LocalTime& local);
  void SetUtc(const LocalTime& utc);

  // Script. Every byte of Keys is one key ("\r" is Enter, "\x1b" Esc).
  HeadlessPlatform& Keys(std::string_view text);
  HeadlessPlatform& Key(const std::string& k);
  HeadlessPlatform& MousePress(int row, int col, bool right = false);
  HeadlessPlatform& MouseRelease(int row, int col);
  HeadlessPlatform& MouseMove(int row, int col);
  HeadlessPlatform& Click(int row, int col) { return MousePress(row, col).MouseRelease(row, col); }
  // The pointer on a picture, at picture pixel (x, y), with the buttons
  // given: what the terminal backend reports while graphics are shown.
  HeadlessPlatform& MouseAt(int x, int y, bool left = false, bool right = false);
  // Time that passes while the program waits for input.
  HeadlessPlatform& Advance(int ms);
  size_t Pending() const { return script_.size(); }

  // What the screen shows: while the program runs, the screen; once it
  // waited with the script used up, the screen and cursor as they were
  // then (a run that ends so unwinds, and windows close on the way out).
  // Feeding the script again goes back to the live screen.
  const ScreenBuffer& Shown() const { return ended_ ? ended_->screen : screen; }
  struct CursorState {
    int row = 1, col = 1;
    bool visible = false;
    int start = 6, end = 7;
  };
  CursorState ShownCursor() const;
  bool ScriptEnded() const { return ended_.has_value(); }
  // Runs when the script is found used up, before the run unwinds; what it
  // adds to the script lets the run go on instead.
  std::function<void()> onScriptEnd;
  // Runs at every present: what the screen shows while the program waits
  // without asking for input (a timed notice).
  std::function<void()> onPresent;

  // Reading what is shown: glyphs as UTF-8, colours as numbers.
  std::string Row(int row) const;
  std::string Text(int row, int col, int len) const;
  std::string Dump() const;  // all 25 rows, one per line
  int Fore(int row, int col) const { return AttrFore(Shown().At(row, col).attr); }
  int Back(int row, int col) const { return AttrBack(Shown().At(row, col).attr); }
  tav::Attr Attr(int row, int col) const { return Shown().At(row, col).attr; }

  // Platform.
  void Present(bool /*force*/) override {
    ++presents;
    if (onPresent) onPresent();
  }
  std::optional<Input> PollInput() override;
  void WaitInput(int ms) override;
  void Sleep(int ms) override { clock += std::chrono::milliseconds{ms}; }
  Instant Clock() override { return clock; }
  const TimeZone& Zone() const override { return zone; }
  void Beep() override { ++beeps; }
  bool HasMouse() const override { return hasMouse; }
  bool HasColor() const override { return hasColor; }
  void RunInteractiveShell(std::string_view banner) override;
  bool PrinterReady() override { return realPrinter ? realPrinter->Ready() : printerReady; }
  bool PrinterWrite(std::string_view bytes) override;
  bool PrinterEndJob() override;
  std::string PrinterFile() const override { return realPrinter ? realPrinter->File() : printerFile; }
  bool GraphicsAvailable() const override { return hasGraphics; }
  // As the terminal's presenter: the picture on show is kept, and only
  // what differs from it counts as presented.
  void PresentGraphics(const PixelFrame& frame, PixelRect changed) override;
  void EndGraphics() override {
    inGraphics = false;
    presented_ = PixelFrame{};
  }

  Instant clock;
  TimeZone zone;
  int beeps = 0;
  int presents = 0;
  int shellRuns = 0;
  std::string shellBanner;
  bool hasMouse = true;
  bool hasColor = true;
  bool hasGraphics = true;
  bool inGraphics = false;
  int graphicsPresents = 0;
  PixelRect lastChanged;
  // Told each picture presented (what the terminal's presenter would be
  // given), to watch a display of it.
  std::function<void(const PixelFrame&, PixelRect)> onPicture;
  bool printerReady = true;
  int printerFailures = 0;  // writes that fail before the printer is ready
  std::string printed;     // every byte printed
  Printer* realPrinter = nullptr;  // when set, printing goes on to it as well
  std::string printerFile;          // the printer's file, as a file printer names it
  int printJobs = 0;        // documents ended with something in them
  int endJobFailures = 0;   // document ends refused before one is taken

 private:
  struct Item {
    enum class Kind { Input, Pause } kind;
    Input input;
    int ms = 0;
  };
  struct Ended {
    ScreenBuffer screen;
    CursorState cursor;
  };
  std::deque<Item> script_;
  std::optional<Ended> ended_;
  PixelFrame presented_;
  bool jobOpen_ = false;
};

}  // namespace tav
