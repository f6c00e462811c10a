#include "display/display.h"

#include <algorithm>
#include <random>

#include "graphics/pngfile.h"
#include "platform/keys.h"
#include "platform/files.h"
#include "util/basic.h"

namespace tav {

namespace {

constexpr size_t kMaxImageName = 63;

double UserLongitude(const UserProfile& p) {
  const double v = Val(p.longitude);
  return ToUpper(Trim(p.longitudeDir)) == "E" ? v : -v;
}

void WaitForEnter(State& s) {
  RunLoop(s.ui, [](const Input& in) { return !(in.kind == Input::Kind::Key && in.key == "\r"); },
          {.timers = false, .idleMs = 1000});
}

void ShowVideoModeError(State& s, std::string_view choice) {
  ClearScreen(s.ui, MakeAttr(7, 0));
  const auto line = [&](int row, const std::string& text) { PaintBackground(s.ui, row, 1, text, MakeAttr(7, 0)); };
  line(10, "                            Video Screen Selection Error");
  line(12, "The Selected Video Mode (" + std::string(choice) + ") is not possible on your Machine.");
  line(14, "              Hit <Enter> to Return to the Option Menu.");
  ShowScreen(s.ui);
  WaitForEnter(s);
}

// Selecting the mode the display already shows (the grey-line map does at
// every redraw) keeps the picture on show: the presenter sends again only
// what the new drawing changes.
void EnterMode(State& s, GraphicsMode mode) { SetGraphicsMode(s.graphics, mode); }

std::filesystem::path ImagePath(const State& s, std::string_view name) {
  return ResolveFile(s.workDir, name.substr(0, std::min(name.size(), kMaxImageName)));
}

// The map screen of a video choice on the frame, nothing shown yet.
void PrepareMapScreen(State& s, std::string_view choice) {
  const bool vga = IsVga(choice);
  EnterMode(s, vga ? GraphicsMode::Vga480 : GraphicsMode::Ega350);
  LoadMapParameters(s.graphics, vga);
  s.graphics.mapCentre = UserLongitude(s.profile);
}

}  // namespace

bool CanShowGraphics(const State& s) { return s.plat.GraphicsAvailable() || !s.graphics.pngDir.empty(); }

bool SelectVideoMode(State& s, std::string_view videoChoice) {
  if (!CanShowGraphics(s)) {
    ShowVideoModeError(s, videoChoice);
    return false;
  }
  PrepareMapScreen(s, videoChoice);
  s.plat.mouse = GraphicsPointer(s);
  return true;
}

bool SelectGraphMode(State& s) {
  if (!CanShowGraphics(s)) {
    // 640 x 200 in 16 colours is the EGA adapter's mode.
    ShowVideoModeError(s, "EGA");
    return false;
  }
  EnterMode(s, GraphicsMode::Graph200);
  return true;
}

void LeaveGraphics(State& s) {
  if (s.graphics.mode != GraphicsMode::Text) s.plat.EndGraphics();
  SetGraphicsMode(s.graphics, GraphicsMode::Text);
  ShowScreen(s.ui);
}

void PresentPicture(State& s) {
  GraphicsScreen& g = s.graphics;
  if (g.mode == GraphicsMode::Text || g.dirty.Empty()) return;
  const PixelRect drawn = g.dirty;
  g.dirty = {};
  // The presenter keeps the picture on show and sends only what differs.
  if (s.plat.GraphicsAvailable()) s.plat.PresentGraphics(g.frame, drawn);
}

void PictureComplete(State& s, std::string_view name) {
  GraphicsScreen& g = s.graphics;
  if (g.mode == GraphicsMode::Text) return;
  // The --png files hold the picture as drawn, without the key's hint.
  if (!g.pngDir.empty()) {
    auto it = g.pngCount.find(name);
    if (it == g.pngCount.end()) it = g.pngCount.emplace(std::string(name), 0).first;
    const int n = ++it->second;
    WritePng(g.frame, std::filesystem::path(g.pngDir) / (std::string(name) + "-" + std::to_string(n) + ".png"));
  }
  DrawSaveHint(s, name);
  PresentPicture(s);
}

namespace {

// A line of the 8 x 8 font at the picture's bottom right, opaque, the
// drawing state of the picture kept.
void BottomRightNote(GraphicsScreen& g, const std::string& text, int colour) {
  const bool font8x14 = g.font8x14;
  const int advance = g.charAdvance, textColour = g.textColour;
  SelectFont8x8(g);
  SetTextColour(g, colour);
  const int x = g.frame.width - 2 - 8 * static_cast<int>(text.size());
  DrawText(g, text, x, g.frame.height - 10, 1);
  font8x14 ? SelectFont8x14(g) : SelectFont8x8(g);
  SetCharAdvance(g, advance);
  SetTextColour(g, textColour);
}

std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

void DrawSaveHint(State& s, std::string_view name) {
  GraphicsScreen& g = s.graphics;
  if (g.mode == GraphicsMode::Text) return;
  g.pictureName = std::string(name);
  BottomRightNote(g, "Ctrl-P Save PNG", 0x07);
}

bool SavePictureKey(State& s, const Input& in) {
  GraphicsScreen& g = s.graphics;
  if (in.kind != Input::Kind::Key || in.key != key::Ctrl('P') || g.mode == GraphicsMode::Text ||
      g.pictureName.empty())
    return false;
  const LocalTime utc = s.plat.Zone().At(s.plat.Clock()).utc;
  const std::string stamp = std::to_string(utc.year) + "-" + Two(utc.month) + "-" + Two(utc.day) + "-" +
                            Two(utc.hour) + Two(utc.minute) + Two(utc.second);
  const std::string base = g.pictureName + "-" + stamp;
  std::string file = base + ".png";
  for (int n = 2; FileExists(s.workDir, file); ++n) file = base + "-" + std::to_string(n) + ".png";
  const bool saved = WritePng(g.frame, std::filesystem::path(s.workDir) / file);
  BottomRightNote(g, saved ? "Picture saved " + Two(utc.hour) + ":" + Two(utc.minute) + ":" + Two(utc.second)
                           : "Picture NOT saved",
                  saved ? 0x0A : 0x0C);
  PresentPicture(s);
  return true;
}

void RainbowText(State& s, std::string_view text, int row, int column) {
  std::uniform_int_distribution<int> colour(2, 15);
  for (size_t i = 0; i < text.size(); ++i) {
    SetTextColour(s.graphics, colour(s.random));
    DrawText(s.graphics, text.substr(i, 1), (column + static_cast<int>(i) + 1) * 8, row * 10, 1);
  }
}

MouseState GraphicsPointer(State& s) {
  MouseState m = s.plat.mouse;
  const GraphicsScreen& g = s.graphics;
  if (g.mode == GraphicsMode::Vga480 || g.mode == GraphicsMode::Ega350) {
    m.x = std::clamp(m.x, g.pointerX1, g.pointerX2);
    m.y = std::clamp(m.y, g.pointerY1, g.pointerY2);
  }
  return m;
}

void SaveScreenImage(State& s, std::string_view name) { SaveScreenImageFile(s.graphics, ImagePath(s, name)); }

void LoadScreenImage(State& s, std::string_view name) { LoadScreenImageFile(s.graphics, ImagePath(s, name)); }

void BuildWorldImage(State& s, std::string_view videoChoice, const std::vector<OutlineRecord>& outline,
                     bool oceans) {
  PrepareMapScreen(s, videoChoice);
  MapFrame(s.graphics, true);
  DrawWorldOutline(s.graphics, outline);
  if (oceans) FillOceans(s.graphics);
}

void EnsureWorldImages(State& s, std::string_view videoChoice) {
  const std::string choice = ToUpper(videoChoice);
  const std::string world = "World." + choice, oceans = "WorldOc." + choice;
  if (ToUpper(Trim(s.profile.video)) == choice && FileExists(s.workDir, world) && FileExists(s.workDir, oceans))
    return;
  std::string bytes;
  if (!ReadWholeFile(DataFile(s.workDir, "WORLDS.DAT"), bytes)) {
    if (s.graphics.mode != GraphicsMode::Text) LeaveGraphics(s);
    ClearScreen(s.ui, MakeAttr(7, 0));
    const std::string msg = "File WORLDS.DAT not Found on Current Drive";
    PaintBackground(s.ui, 2, 1, msg, MakeAttr(7, 0));
    ShowScreen(s.ui);
    throw FatalExit(msg);
  }
  const bool wasText = s.graphics.mode == GraphicsMode::Text;
  BuildWorldImage(s, choice, ParseOutline(bytes), false);
  SaveScreenImage(s, world);
  FillOceans(s.graphics);
  SaveScreenImage(s, oceans);
  // Drawn on the frame only; nothing of it was shown.
  if (wasText) SetGraphicsMode(s.graphics, GraphicsMode::Text);
  s.profile.video = choice;
  SaveUserProfile(s.workDir, s.profile);
}

}  // namespace tav
