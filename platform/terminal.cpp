#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include "platform/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/terminal_caps.h"
#include "platform/terminal_signals.h"

namespace tav {
namespace {

// Faster output than this is held back until the next wait for input.
constexpr long long kMinPresentIntervalMs = 33;
// How long a terminal may take to answer the graphics queries, at the
// first picture and after a resize.
constexpr long long kProbeTimeoutMs = 600;
constexpr long long kResizeQueryTimeoutMs = 300;

long long SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool LocaleIsUtf8() {
  const char* cs = nl_langinfo(CODESET);
  return cs && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
}

// Only the character type is taken from the environment: numbers must keep
// "." as their decimal point whatever the user's locale says.
bool SetUpUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (LocaleIsUtf8()) return true;
  std::setlocale(LC_CTYPE, "C.UTF-8");
  return LocaleIsUtf8();
}

// Without a UTF-8 locale the upper half of the code page can only be hinted.
char AsciiFallback(unsigned char c) {
  if (c >= 32 && c < 127) return static_cast<char>(c);
  if (c == 179 || c == 186) return '|';
  if (c == 196 || c == 205) return '-';
  if ((c >= 180 && c <= 218) && c != 179 && c != 186 && c != 196 && c != 205) return '+';
  if ((c >= 176 && c <= 178) || (c >= 219 && c <= 223)) return '#';
  if (c == 0 || c == 255) return ' ';
  return '?';
}

bool StartsWith(const char* s, const char* prefix) { return s && std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

std::string TooSmallMessage(int rows, int cols) {
  return "Tavorin needs a terminal of at least " + std::to_string(kScreenCols) + " x " + std::to_string(kScreenRows) +
         " characters (this one is " + std::to_string(cols) + " x " + std::to_string(rows) +
         "). Please enlarge it: drag the window's corner, or make the font smaller (Ctrl and minus in most "
         "terminals).";
}

}  // namespace

TerminalPlatform::TerminalPlatform() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw std::runtime_error("Tavorin runs in a terminal: standard input and output must be one.");
  utf8_ = SetUpUtf8Locale();
  // The settings the signal handlers restore: without them a crash would
  // leave the terminal raw.
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0)
    throw std::runtime_error(std::string("Tavorin cannot read the terminal's settings: ") + std::strerror(errno));
  term::InstallResizeHandler();
  curses_ = newterm(nullptr, stdout, stdin);
  if (!curses_) {
    term::RemoveSignalHandlers();
    const char* t = std::getenv("TERM");
    throw std::runtime_error(std::string("Tavorin cannot use this terminal (TERM=") + (t ? t : "") + ").");
  }
  set_term(curses_);
  // A terminal that cannot place the cursor (TERM=dumb, a printing
  // terminal) would show the screen as a stream of text: refuse it as an
  // unknown one is refused.
  if (term::StringCap("cup").empty() || term::StringCap("clear").empty()) {
    endwin();
    delscreen(curses_);
    curses_ = nullptr;
    term::RemoveSignalHandlers();
    const char* t = std::getenv("TERM");
    throw std::runtime_error(std::string("Tavorin cannot use this terminal (TERM=") + (t ? t : "") +
                             "): it cannot place the cursor.");
  }
  raw();  // Ctrl-C, Ctrl-S, Ctrl-Z reach the program as keys
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);

  if (has_colors() && start_color() == OK) {
    colorMode_ = ChooseColorMode(true, COLORS, COLOR_PAIRS);
    for (const PairDef& p : PairsFor(colorMode_))
      init_pair(static_cast<short>(p.pair), static_cast<short>(p.fore), static_cast<short>(p.back));
  }
  hasMouse_ = !term::StringCap("kmous").empty();

  const char* termName = std::getenv("TERM");
  shapeSet_ = term::StringCap("Ss");
  if (!shapeSet_.empty() || StartsWith(termName, "xterm") || StartsWith(termName, "tmux") ||
      StartsWith(termName, "screen") || StartsWith(termName, "rxvt")) {
    shapeKind_ = ShapeKind::Decscusr;
    shapeReset_ = term::StringCap("Se");
    if (shapeReset_.empty()) shapeReset_ = "\x1b[0 q";
  } else if (StartsWith(termName, "linux")) {
    shapeKind_ = ShapeKind::LinuxConsole;
    shapeReset_ = "\x1b[?0c";
  }

  std::string restore;
  if (hasMouse_) restore += term::kMouseOff;
  // The cursor comes back visible after leaving the alternate screen, which
  // may bring back the modes it was entered with.
  restore += shapeReset_ + term::StringCap("sgr0") + term::StringCap("rmcup") + term::StringCap("cnorm");
  term::InstallSignalHandlers(STDIN_FILENO, saved, restore);
  active_ = true;
  EnterScreen();
}

TerminalPlatform::~TerminalPlatform() { Shutdown(); }

std::unique_ptr<TerminalPlatform> MakeTerminalPlatform() { return std::make_unique<TerminalPlatform>(); }

void TerminalPlatform::EnterScreen() {
  if (hasMouse_) term::Emit(term::kMouseOn);
  shownValid_ = false;
  shownCursorRow_ = shownCursorCol_ = shownCursorVisible_ = shownShape_ = -1;
  HandleResize(true);
}

void TerminalPlatform::LeaveScreen() {
  if (hasMouse_) term::Emit(term::kMouseOff);
  if (shapeKind_ != ShapeKind::None) term::Emit(shapeReset_);
  curs_set(1);
  attrset(A_NORMAL);
  refresh();
  endwin();
  term::Emit(term::StringCap("cnorm"));
}

void TerminalPlatform::Shutdown() {
  if (!active_) return;
  // Inactive first: the picture ends without asking the terminal anything,
  // since an answer after the end would be typed at the shell.
  active_ = false;
  EndGraphics();
  LeaveScreen();
  term::RemoveSignalHandlers();
  delscreen(curses_);
  curses_ = nullptr;
}

void TerminalPlatform::HandleResize(bool force) {
  if (!term::TakeResize() && !force) return;
  winsize ws{};
  int rows = LINES, cols = COLS;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows = ws.ws_row;
    cols = ws.ws_col;
  }
  resizeterm(rows, cols);
  tooSmall_ = rows < kScreenRows || cols < kScreenCols;
  if (tooSmall_ && !growAsked_) {
    // Terminals that take window operations (xterm) grow to the size
    // needed; the others ignore the request, and the notice asks the user.
    growAsked_ = true;
    term::Emit("\x1b[8;" + std::to_string(std::max(rows, kScreenRows)) + ";" +
               std::to_string(std::max(cols, kScreenCols)) + "t");
  }
  if (inGraphics_) {
    // The picture fills whatever size the terminal has now (its pixel
    // sizes asked again); the text screen is drawn whole when the picture
    // ends. Too small a terminal shows the notice until it grows.
    if (graphicsFacts_.answered) {
      Ask(term::GeometryQueries());
      AwaitAnswers(kResizeQueryTimeoutMs);
    }
    UpdateGraphicsGeometry();
    if (tooSmall_) {
      term::Emit(graphics_->Hide());
      werase(stdscr);
      clearok(curscr, TRUE);
      DrawTooSmall(rows, cols);
    } else if (graphics_->Hidden()) {
      term::Emit(graphics_->Unhide());
    } else {
      term::Emit(graphics_->ShowAgain());
    }
    return;
  }
  werase(stdscr);
  clearok(curscr, TRUE);
  shownValid_ = false;
  shownCursorRow_ = shownCursorCol_ = shownCursorVisible_ = shownShape_ = -1;
  if (tooSmall_) {
    DrawTooSmall(rows, cols);
  } else {
    lastPresentMs_ = -1000;
    Present(true);
  }
}

void TerminalPlatform::DrawTooSmall(int rows, int cols) {
  // Word-wrapped from the top-left, as far as the terminal has room.
  const std::string msg = TooSmallMessage(rows, cols);
  int row = 0;
  size_t pos = 0;
  attrset(A_NORMAL);
  while (pos < msg.size() && row < rows) {
    size_t len = std::min<size_t>(msg.size() - pos, static_cast<size_t>(cols));
    if (pos + len < msg.size()) {
      const size_t space = msg.rfind(' ', pos + len);
      if (space != std::string::npos && space > pos) len = space - pos;
    }
    mvaddnstr(row++, 0, msg.c_str() + pos, static_cast<int>(len));
    pos += len;
    while (pos < msg.size() && msg[pos] == ' ') ++pos;
  }
  curs_set(0);
  shownCursorVisible_ = 0;
  refresh();
}

void TerminalPlatform::DrawCell(int row, int col, const Cell& cell) {
  const CellStyle st = StyleFor(cell.attr, colorMode_);
  attr_t a = A_NORMAL;
  if (st.bold) a |= A_BOLD;
  if (st.blink) a |= A_BLINK;
  if (st.reverse) a |= A_REVERSE;
  wchar_t wc[2] = {static_cast<wchar_t>(utf8_ ? Cp437Glyph(cell.ch) : static_cast<unsigned char>(AsciiFallback(cell.ch))), 0};
  cchar_t cc;
  setcchar(&cc, wc, a, static_cast<short>(st.pair), nullptr);
  mvwadd_wch(stdscr, row - 1, col - 1, &cc);
}

void TerminalPlatform::Present(bool force) {
  if (!active_) return;
  HandleResize(false);
  if (tooSmall_ || inGraphics_) return;
  const long long now = SteadyMs();
  if (!force && now - lastPresentMs_ < kMinPresentIntervalMs) return;
  lastPresentMs_ = now;

  bool changed = !shownValid_;
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      const Cell& cell = screen.At(r, c);
      Cell& old = shown_.At(r, c);
      if (shownValid_ && cell == old) continue;
      DrawCell(r, c, cell);
      old = cell;
      changed = true;
    }
  }
  shownValid_ = true;
  const int row = std::clamp(cursorRow, 1, kScreenRows), col = std::clamp(cursorCol, 1, kScreenCols);
  const int visible = cursorVisible ? 1 : 0;
  if (visible != shownCursorVisible_) {
    curs_set(visible);
    shownCursorVisible_ = visible;
    changed = true;
  }
  if (row != shownCursorRow_ || col != shownCursorCol_) {
    shownCursorRow_ = row;
    shownCursorCol_ = col;
    changed = true;
  }
  if (changed) {
    wmove(stdscr, row - 1, col - 1);
    wnoutrefresh(stdscr);
    doupdate();
  }
  ShowCursorShape();
}

// Scan lines 6-7 are the thin insert cursor; anything taller is a block.
void TerminalPlatform::ShowCursorShape() {
  if (shapeKind_ == ShapeKind::None || !cursorVisible) return;
  const int shape = cursorStart >= 6 ? 0 : 1;
  if (shape == shownShape_) return;
  shownShape_ = shape;
  if (shapeKind_ == ShapeKind::LinuxConsole) {
    term::Emit(shape == 0 ? "\x1b[?2c" : "\x1b[?6c");
    return;
  }
  const int ps = shape == 0 ? 3 : 1;  // blinking underline or block, as on the PC
  if (!shapeSet_.empty()) {
    term::Emit(tiparm(shapeSet_.c_str(), ps));
  } else {
    term::Emit("\x1b[" + std::to_string(ps) + " q");
  }
}

void TerminalPlatform::ReadAvailable() {
  HandleResize(false);
  char buf[4096];
  for (;;) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    const int r = poll(&p, 1, 0);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    if (!(p.revents & POLLIN)) HangUp();
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) HangUp();
    decoder_.Feed(std::string_view(buf, static_cast<size_t>(n)), SteadyMs());
    if (static_cast<size_t>(n) < sizeof buf) break;
  }
  if (tooSmall_) {
    // Keys typed at the request to enlarge go nowhere, but Ctrl-X still
    // ends the program.
    bool end = false;
    while (auto in = decoder_.Next(SteadyMs()))
      if (in->kind == Input::Kind::Key && in->key == key::Ctrl('X')) end = true;
    decoder_.Clear();
    if (end) throw EndRequested();
  }
}

// The terminal went away: end as a hang-up would.
void TerminalPlatform::HangUp() {
  term::RestoreTerminalNow();
  std::signal(SIGHUP, SIG_DFL);
  std::raise(SIGHUP);
  std::_Exit(128 + SIGHUP);
}

std::optional<Input> TerminalPlatform::PollInput() {
  if (!active_) return std::nullopt;
  ReadAvailable();
  auto in = decoder_.Next(SteadyMs());
  if (!in) return std::nullopt;
  // A report in pixels comes with no cell (row and col 0); one in cells
  // may still come at the start of a picture, made before the terminal
  // took the pixel mode, and one in pixels just after it.
  const bool inPixels = in->kind == Input::Kind::Mouse && in->mouse.col == 0;
  if (in->kind == Input::Kind::Mouse && !inGraphics_ && inPixels) {
    // No cell is known: only a button let go counts.
    MouseState m = mouse;
    m.left = m.left && in->mouse.left;
    m.right = m.right && in->mouse.right;
    if (m == mouse) return PollInput();
    in->mouse = m;
  }
  if (in->kind == Input::Kind::Mouse && inGraphics_) {
    // Picture pixels under the pointer, and the text cell there.
    const MouseState raw = in->mouse;
    pointer_ = graphics_->MapMouse(raw, inPixels);
    pointerSeen_ = true;
    in->mouse.x = pointer_.x;
    in->mouse.y = pointer_.y;
    const picture::Layout& l = graphics_->Layout();
    const int col = inPixels ? raw.x / std::max(l.cellW, 1) + 1 : raw.col;
    const int row = inPixels ? raw.y / std::max(l.cellH, 1) + 1 : raw.row;
    in->mouse.col = std::clamp(col, 1, kScreenCols);
    in->mouse.row = std::clamp(row, 1, kScreenRows);
    UpdatePointerMark();
  }
  if (in->kind == Input::Kind::Mouse) mouse = in->mouse;
  if (in->kind == Input::Kind::Key && key::Scan(in->key) == key::kIns) insertLock = !insertLock;
  return in;
}

void TerminalPlatform::WaitInput(int ms) {
  if (!active_) return;
  Present(true);
  const long long end = SteadyMs() + std::max(ms, 0);
  for (;;) {
    ReadAvailable();
    const long long now = SteadyMs();
    if (decoder_.Ready(now) || now >= end) return;
    long long wait = end - now;
    if (auto dl = decoder_.Deadline()) wait = std::clamp(*dl - now, 0LL, wait);
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {term::WakeFd(), POLLIN, 0}};
    if (poll(fds, fds[1].fd >= 0 ? 2 : 1, static_cast<int>(wait)) > 0 && (fds[1].revents & POLLIN)) term::DrainWake();
  }
}

void TerminalPlatform::Sleep(int ms) {
  if (active_) Present(true);
  const long long end = SteadyMs() + std::max(ms, 0);
  for (long long now = SteadyMs(); now < end; now = SteadyMs()) {
    pollfd wake{term::WakeFd(), POLLIN, 0};
    if (poll(&wake, wake.fd >= 0 ? 1 : 0, static_cast<int>(end - now)) > 0) {
      term::DrainWake();
      if (active_) HandleResize(false);
    }
  }
}

Instant TerminalPlatform::Clock() {
  return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

void TerminalPlatform::Beep() {
  if (active_) beep();
}

bool TerminalPlatform::GraphicsAvailable() const {
  // Asking the terminal reads input and writes queries, not what "const"
  // promises to the program: nothing it can see changes.
  const_cast<TerminalPlatform*>(this)->ProbeGraphics();
  return graphics_ && graphics_->Kind() != term::GraphicsKind::None;
}

void TerminalPlatform::ProbeGraphics() {
  if (graphicsProbed_ || !active_) return;
  graphicsProbed_ = true;
  const auto chosen = term::ParseGraphicsOverride(std::getenv("TAVORIN_GRAPHICS"));
  if (chosen != term::GraphicsKind::Blocks) {
    // The device attributes alone first: a terminal that does not answer
    // them is asked nothing it might show as text.
    Ask(term::kDeviceAttributes);
    if (AwaitAnswers(kProbeTimeoutMs)) {
      term::TerminalIdentity id;
      id.term = std::getenv("TERM");
      id.termProgram = std::getenv("TERM_PROGRAM");
      id.kittyWindowId = std::getenv("KITTY_WINDOW_ID");
      id.tmux = std::getenv("TMUX");
      id.screen = std::getenv("STY");
      Ask(term::GraphicsQueries(term::AskKitty(id)));
      AwaitAnswers(kProbeTimeoutMs);
    }
  }
  graphics_.emplace(chosen ? *chosen : term::ChooseGraphics(graphicsFacts_, HasColor()));
}

void TerminalPlatform::Ask(std::string_view queries) {
  term::Emit(queries);
  ++attributesAsked_;
}

bool TerminalPlatform::AwaitAnswers(long long timeoutMs) {
  const int replies = attributesAsked_;
  // Terminals answer in order: the device attributes come after every
  // answer asked for before them.
  const long long end = SteadyMs() + timeoutMs;
  for (;;) {
    ReadAvailable();
    while (auto reply = decoder_.NextReply()) term::NoteReply(graphicsFacts_, *reply);
    const long long now = SteadyMs();
    if (graphicsFacts_.attributeReplies >= replies) return true;
    if (now >= end) return false;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    poll(&p, 1, static_cast<int>(std::min<long long>(end - now, 50)));
  }
}

void TerminalPlatform::UpdateGraphicsGeometry() {
  winsize ws{};
  int rows = LINES, cols = COLS, areaW = graphicsFacts_.areaW, areaH = graphicsFacts_.areaH;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows = ws.ws_row;
    cols = ws.ws_col;
    if (ws.ws_xpixel > 0 && ws.ws_ypixel > 0) {
      areaW = ws.ws_xpixel;
      areaH = ws.ws_ypixel;
    }
  }
  // The cell size the terminal reported; else the pixel size shared out.
  int cellW = graphicsFacts_.cellW, cellH = graphicsFacts_.cellH;
  if ((cellW <= 0 || cellH <= 0) && areaW > 0 && areaH > 0) {
    cellW = areaW / std::max(cols, 1);
    cellH = areaH / std::max(rows, 1);
  }
  graphics_->SetTerminal(cols, rows, cellW, cellH, graphicsFacts_.sixelMaxW, graphicsFacts_.sixelMaxH);
}

void TerminalPlatform::ChangeMouseUnits(KeyDecoder::MouseUnits u) {
  // A report the terminal made before it read the new mode is in the old
  // units: the answer to a query sent after the mode tells where they end.
  // A terminal that never answered is trusted to switch at once, and so is
  // one the program is leaving.
  const bool answers = graphicsFacts_.answered && active_;
  if (answers) Ask(term::kDeviceAttributes);
  decoder_.SetMouseUnits(u, answers);
}

void TerminalPlatform::UpdatePointerMark() {
  if (!inGraphics_) return;
  std::optional<picture::Point> mark;
  if (hasMouse_ && mouseShown > 0 && pointerSeen_) mark = pointer_;
  term::Emit(graphics_->SetPointerMark(mark));
}

void TerminalPlatform::PresentGraphics(const PixelFrame& frame, PixelRect changed) {
  if (!active_) return;
  ProbeGraphics();
  if (!graphics_ || graphics_->Kind() == term::GraphicsKind::None) return;
  if (!inGraphics_) {
    inGraphics_ = true;
    pointerSeen_ = false;
    pixelMouse_ = hasMouse_ && graphicsFacts_.pixelMouse && graphics_->Kind() != term::GraphicsKind::Blocks;
    if (hasMouse_) {
      term::Emit(term::kMouseAnyMotion);
      if (pixelMouse_) term::Emit(term::kMousePixels);
      ChangeMouseUnits(pixelMouse_ ? KeyDecoder::MouseUnits::Pixels : KeyDecoder::MouseUnits::Cells);
    }
  }
  UpdateGraphicsGeometry();
  UpdatePointerMark();
  term::Emit(graphics_->Show(frame, changed));
}

void TerminalPlatform::EndGraphics() {
  if (!inGraphics_) return;
  inGraphics_ = false;
  term::Emit(graphics_->End());
  if (hasMouse_) {
    term::Emit(term::kMouseGraphicsOff);
    term::Emit(term::kMouseOn);
    ChangeMouseUnits(KeyDecoder::MouseUnits::Screen);
  }
  // Curses does not know what the picture did to the screen: all of the
  // text screen is written again.
  clearok(curscr, TRUE);
  shownValid_ = false;
  shownCursorRow_ = shownCursorCol_ = shownCursorVisible_ = shownShape_ = -1;
  lastPresentMs_ = -1000;
  if (active_) Present(true);
}

}  // namespace tav
