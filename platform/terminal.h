#pragma once
// The platform on a real terminal: output through ncursesw, input read raw
// from the terminal and decoded by KeyDecoder. The 80 x 25 screen sits at the
// top-left; a smaller terminal shows a request to enlarge it instead.
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/keydecoder.h"
#include "platform/platform.h"
#include "platform/printer.h"
#include "platform/terminal_colors.h"
#include "platform/terminal_graphics.h"

struct screen;  // ncurses

namespace tav {

class TerminalPlatform : public Platform {
 public:
  // Takes over the terminal on standard input and output. Throws
  // std::runtime_error when they are not a usable terminal.
  TerminalPlatform();
  ~TerminalPlatform() override;
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  // Gives the terminal back as it was (main screen, line settings, mouse
  // reporting off, cursor shown); the program calls it before it ends. Safe
  // to call twice; the destructor calls it too.
  void Shutdown();

  void Present(bool force) override;
  std::optional<Input> PollInput() override;
  void WaitInput(int ms) override;
  void Sleep(int ms) override;
  Instant Clock() override;
  // The system's zone as it was at start (TZ, else /etc/localtime).
  const TimeZone& Zone() const override { return zone_; }
  void Beep() override;
  bool HasMouse() const override { return hasMouse_; }
  bool HasColor() const override { return colorMode_ != ColorMode::None; }
  void RunInteractiveShell(std::string_view banner) override;
  bool PrinterReady() override { return printer_.Ready(); }
  bool PrinterWrite(std::string_view bytes) override { return printer_.Write(bytes); }
  bool PrinterEndJob() override { return printer_.EndJob(); }
  std::string PrinterFile() const override { return printer_.File(); }
  bool GraphicsAvailable() const override;
  void PresentGraphics(const PixelFrame& frame, PixelRect changed) override;
  void EndGraphics() override;

 private:
  TimeZone zone_ = TimeZone::System();
  // Asks the terminal once what pictures it shows; keys typed meanwhile
  // stay queued.
  void ProbeGraphics();
  void UpdateGraphicsGeometry();
  // Sends queries that end with the device attributes query; the answers
  // come in order, so its answer tells that the others have come.
  void Ask(std::string_view queries);
  // Reads terminal answers until every device attributes query asked has
  // been answered; false when the time ran out first.
  bool AwaitAnswers(long long timeoutMs);
  void UpdatePointerMark();
  // Mouse reports in other units from now on (the terminal told already).
  void ChangeMouseUnits(KeyDecoder::MouseUnits u);
  void ReadAvailable();
  void HandleResize(bool force);
  void DrawTooSmall(int rows, int cols);
  void DrawCell(int row, int col, const Cell& cell);
  void ShowCursorShape();
  void EnterScreen();
  void LeaveScreen();
  [[noreturn]] void HangUp();

  ::screen* curses_ = nullptr;
  bool active_ = false;
  bool utf8_ = true;
  bool hasMouse_ = false;
  ColorMode colorMode_ = ColorMode::None;
  KeyDecoder decoder_;
  Printer printer_{PrinterSettingFrom(std::getenv("TAVORIN_PRINTER"))};

  // What the terminal shows now, to write only the cells that changed.
  ScreenBuffer shown_;
  bool shownValid_ = false;
  int shownCursorRow_ = -1, shownCursorCol_ = -1, shownCursorVisible_ = -1;
  int shownShape_ = -1;  // 0 thin, 1 block
  long long lastPresentMs_ = -1000;
  bool tooSmall_ = false;

  enum class ShapeKind { None, Decscusr, LinuxConsole } shapeKind_ = ShapeKind::None;
  std::string shapeSet_;    // terminfo Ss, when the terminal names it
  std::string shapeReset_;  // back to the terminal's own cursor

  bool graphicsProbed_ = false;
  term::GraphicsFacts graphicsFacts_;
  std::optional<term::GraphicsPresenter> graphics_;
  bool inGraphics_ = false;
  int attributesAsked_ = 0;  // device attributes queries sent
  bool growAsked_ = false;  // the terminal was asked once to grow to 80 x 25
  bool pixelMouse_ = false;  // pointer reports in pixels while a picture is shown
  bool pointerSeen_ = false;
  picture::Point pointer_;
};

std::unique_ptr<TerminalPlatform> MakeTerminalPlatform();

}  // namespace tav
