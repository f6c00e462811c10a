#include "platform/headless.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/picture.h"

namespace tav {

LocalTime AddMilliseconds(const LocalTime& t, long long ms) {
  using namespace std::chrono;
  const sys_days day = year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                      std::chrono::day{static_cast<unsigned>(t.day)}};
  auto point = time_point_cast<milliseconds>(day) + hours{t.hour} + minutes{t.minute} +
               seconds{t.second} + milliseconds{t.millisecond} + milliseconds{ms};
  const sys_days newDay = floor<days>(point);
  const year_month_day ymd{newDay};
  const hh_mm_ss<milliseconds> tod{point - newDay};
  return LocalTime{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                   static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(tod.hours().count()),
                   static_cast<int>(tod.minutes().count()), static_cast<int>(tod.seconds().count()),
                   static_cast<int>(tod.subseconds().count())};
}

namespace {
TimeZone ZoneNamed(std::string_view name) {
  auto z = TimeZone::Named(name);
  if (!z) throw std::runtime_error("headless: no time zone " + std::string(name) + " in the tz database");
  return *z;
}
}  // namespace

HeadlessPlatform::HeadlessPlatform(LocalTime start, std::string_view zoneName) : zone(ZoneNamed(zoneName)) {
  SetLocal(start);
}

void HeadlessPlatform::SetZone(std::string_view name) { zone = ZoneNamed(name); }
void HeadlessPlatform::SetLocal(const LocalTime& local) { clock = zone.FromLocal(local); }
void HeadlessPlatform::SetUtc(const LocalTime& utc) { clock = InstantOfUtc(utc); }

HeadlessPlatform& HeadlessPlatform::Keys(std::string_view text) {
  for (char c : text) Key(std::string(1, c));
  return *this;
}

HeadlessPlatform& HeadlessPlatform::Key(const std::string& k) {
  ended_.reset();
  Item item{Item::Kind::Input, {}, 0};
  item.input.kind = Input::Kind::Key;
  item.input.key = k;
  script_.push_back(item);
  return *this;
}

namespace {
Input MouseInput(const MouseState& base, int row, int col) {
  Input in;
  in.kind = Input::Kind::Mouse;
  in.mouse = base;
  in.mouse.row = row;
  in.mouse.col = col;
  in.mouse.x = (col - 1) * 8;
  in.mouse.y = (row - 1) * 16;
  return in;
}
}  // namespace

// Mouse items carry the whole state; it is built from the previous scripted
// state so that press, move and release chain naturally.
HeadlessPlatform& HeadlessPlatform::MousePress(int row, int col, bool right) {
  ended_.reset();
  MouseState prev;
  for (auto it = script_.rbegin(); it != script_.rend(); ++it)
    if (it->kind == Item::Kind::Input && it->input.kind == Input::Kind::Mouse) { prev = it->input.mouse; break; }
  Input in = MouseInput(prev, row, col);
  (right ? in.mouse.right : in.mouse.left) = true;
  script_.push_back({Item::Kind::Input, in, 0});
  return *this;
}

HeadlessPlatform& HeadlessPlatform::MouseRelease(int row, int col) {
  ended_.reset();
  Input in = MouseInput(MouseState{}, row, col);
  script_.push_back({Item::Kind::Input, in, 0});
  return *this;
}

HeadlessPlatform& HeadlessPlatform::MouseMove(int row, int col) {
  ended_.reset();
  MouseState prev;
  for (auto it = script_.rbegin(); it != script_.rend(); ++it)
    if (it->kind == Item::Kind::Input && it->input.kind == Input::Kind::Mouse) { prev = it->input.mouse; break; }
  script_.push_back({Item::Kind::Input, MouseInput(prev, row, col), 0});
  return *this;
}

HeadlessPlatform& HeadlessPlatform::MouseAt(int x, int y, bool left, bool right) {
  ended_.reset();
  Input in;
  in.kind = Input::Kind::Mouse;
  in.mouse.x = x;
  in.mouse.y = y;
  in.mouse.col = std::clamp(x / 8 + 1, 1, kScreenCols);
  in.mouse.row = std::clamp(y * kScreenRows / 480 + 1, 1, kScreenRows);
  in.mouse.left = left;
  in.mouse.right = right;
  script_.push_back({Item::Kind::Input, in, 0});
  return *this;
}

HeadlessPlatform& HeadlessPlatform::Advance(int ms) {
  ended_.reset();
  script_.push_back({Item::Kind::Pause, {}, ms});
  return *this;
}

std::optional<Input> HeadlessPlatform::PollInput() {
  if (script_.empty() || script_.front().kind != Item::Kind::Input) return std::nullopt;
  Input in = script_.front().input;
  script_.pop_front();
  if (in.kind == Input::Kind::Mouse) mouse = in.mouse;
  if (in.kind == Input::Kind::Key && key::Scan(in.key) == key::kIns) insertLock = !insertLock;
  return in;
}

void HeadlessPlatform::WaitInput(int ms) {
  if (script_.empty()) {
    ended_ = Ended{screen, {cursorRow, cursorCol, cursorVisible, cursorStart, cursorEnd}};
    if (onScriptEnd) onScriptEnd();
    if (script_.empty())
      throw ScriptExhausted("headless: the program waits for input but the script is used up. Screen:\n" + Dump());
    return;
  }
  Item& front = script_.front();
  if (front.kind == Item::Kind::Input) return;
  const int step = ms < front.ms ? ms : front.ms;
  clock += std::chrono::milliseconds{step < 1 ? 1 : step};
  front.ms -= step < 1 ? 1 : step;
  if (front.ms <= 0) script_.pop_front();
}

void HeadlessPlatform::PresentGraphics(const PixelFrame& frame, PixelRect changed) {
  if (frame.width != presented_.width || frame.height != presented_.height)
    changed = {0, 0, frame.width - 1, frame.height - 1};
  else
    changed = picture::DifferingPixels(frame, presented_, changed);
  if (changed.Empty()) return;
  presented_ = frame;
  ++graphicsPresents;
  lastChanged = changed;
  inGraphics = true;
  if (onPicture) onPicture(frame, changed);
}

void HeadlessPlatform::RunInteractiveShell(std::string_view banner) {
  ++shellRuns;
  shellBanner = std::string(banner);
}

bool HeadlessPlatform::PrinterWrite(std::string_view bytes) {
  if (realPrinter && !realPrinter->Write(bytes)) return false;
  if (!printerReady) return false;
  if (printerFailures > 0) {
    --printerFailures;
    return false;
  }
  printed.append(bytes);
  jobOpen_ = true;
  return true;
}

bool HeadlessPlatform::PrinterEndJob() {
  if (!jobOpen_) return true;
  if (endJobFailures > 0) {
    --endJobFailures;
    return false;
  }
  if (realPrinter && !realPrinter->EndJob()) return false;
  jobOpen_ = false;
  ++printJobs;
  return true;
}

HeadlessPlatform::CursorState HeadlessPlatform::ShownCursor() const {
  return ended_ ? ended_->cursor : CursorState{cursorRow, cursorCol, cursorVisible, cursorStart, cursorEnd};
}

std::string HeadlessPlatform::Row(int row) const { return Cp437GlyphsToUtf8(Shown().Text(row)); }

std::string HeadlessPlatform::Text(int row, int col, int len) const {
  return Cp437GlyphsToUtf8(Shown().Text(row, col, len));
}

std::string HeadlessPlatform::Dump() const {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) out += Row(r) + "\n";
  return out;
}

}  // namespace tav
