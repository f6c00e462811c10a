/*
 * Drives the graphics screen through a PictureDesk of references into the program State. It
 * chooses a mode, or shows an error screen and waits for Enter when no picture can appear. It then
 * sends only the changed region to the platform and writes PNG files when a picture completes or
 * on Ctrl-P. It also builds and caches the world images. Any mode change clears nothing of the
 * frame by itself. Presentation depends on GraphicsScreen's dirty rectangle, which PresentPicture
 * empties each time it sends.
 */
#include "display/display.h"

#include <algorithm>
#include <random>

#include "graphics/pngfile.h"
#include "platform/keys.h"
#include "platform/files.h"
#include "util/basic.h"

namespace tav {

namespace {

// Longer image names are cut to this many characters by ImagePath.
constexpr size_t kMaxImageName = 63;

// Any direction other than "E" (after trimming and capitals) counts as west: "10.5" with " e "
// gives 10.5, with "W" gives -10.5.
double UserLongitude(const UserProfile& p) {
  const double v = Val(p.longitude);
  return ToUpper(Trim(p.longitudeDir)) == "E" ? v : -v;
}

// The predicate is false only for a key input of "\r", with timers off and a one-second idle
// interval.
void WaitForEnter(const PictureDesk& p) {
  RunLoop(p.ui, [](const Input& in) { return !(in.kind == Input::Kind::Key && in.key == "\r"); },
          {.timers = false, .idleMs = 1000});
}

// Rows 10, 12 and 14 of a cleared text screen in attribute 7 on 0, shown, then held until Enter.
void ShowVideoModeError(const PictureDesk& p, std::string_view choice) {
  ClearScreen(p.ui, MakeAttr(7, 0));
  const auto line = [&](int row, const std::string& text) { PaintBackground(p.ui, row, 1, text, MakeAttr(7, 0)); };
  line(10, "                            Video Screen Selection Error");
  line(12, "The Selected Video Mode (" + std::string(choice) + ") is not possible on your Machine.");
  line(14, "              Hit <Enter> to Return to the Option Menu.");
  ShowScreen(p.ui);
  WaitForEnter(p);
}

// Selecting the mode the display already shows (the grey-line map does at
// every redraw) keeps the picture on show: the presenter sends again only
// what the new drawing changes.
void EnterMode(const PictureDesk& p, GraphicsMode mode) { SetGraphicsMode(p.graphics, mode); }

// The min keeps short names whole; only names over kMaxImageName characters are cut.
std::filesystem::path ImagePath(const PictureDesk& p, std::string_view name) {
  return ResolveFile(p.workDir, name.substr(0, std::min(name.size(), kMaxImageName)));
}

// The map screen of a video choice on the frame, nothing shown yet.
void PrepareMapScreen(const PictureDesk& p, std::string_view choice) {
  // Only a choice IsVga accepts gives the 480-line mode; every other choice gets 350 lines. The
  // parameters loaded match the chosen mode.
  const bool vga = IsVga(choice);
  EnterMode(p, vga ? GraphicsMode::Vga480 : GraphicsMode::Ega350);
  LoadMapParameters(p.graphics, vga);
  p.graphics.mapCentre = UserLongitude(p.profile);
}

}  // namespace

// The desk holds references only, so the State must outlive it, and changes made through the desk
// land in the State.
PictureDesk PicturesOf(State& s) {
  return {s.plat, s.ui, s.graphics, s.profile, s.workDir, s.random};
}

// A --png folder lets pictures be drawn and written with no graphics terminal.
bool CanShowGraphics(const PictureDesk& p) { return p.plat.GraphicsAvailable() || !p.graphics.pngDir.empty(); }

bool SelectVideoMode(const PictureDesk& p, std::string_view videoChoice) {
  if (!CanShowGraphics(p)) {
    ShowVideoModeError(p, videoChoice);
    return false;
  }
  PrepareMapScreen(p, videoChoice);
  // Runs after PrepareMapScreen so the pointer is clamped to the new mode's limits.
  p.plat.mouse = GraphicsPointer(p);
  return true;
}

bool SelectGraphMode(const PictureDesk& p) {
  if (!CanShowGraphics(p)) {
    // 640 x 200 in 16 colours is the EGA adapter's mode.
    ShowVideoModeError(p, "EGA");
    return false;
  }
  EnterMode(p, GraphicsMode::Graph200);
  return true;
}

void LeaveGraphics(const PictureDesk& p) {
  // EndGraphics is sent only when a graphics mode was active; the mode becomes text in every case.
  if (p.graphics.mode != GraphicsMode::Text) p.plat.EndGraphics();
  SetGraphicsMode(p.graphics, GraphicsMode::Text);
  ShowScreen(p.ui);
}

void PresentPicture(const PictureDesk& p) {
  GraphicsScreen& g = p.graphics;
  // The dirty region is emptied even when no terminal receives it, so later presents carry only
  // later drawing.
  if (g.mode == GraphicsMode::Text || g.dirty.Empty()) return;
  const PixelRect drawn = g.dirty;
  g.dirty = {};
  // The presenter keeps the picture on show and sends only what differs.
  if (p.plat.GraphicsAvailable()) p.plat.PresentGraphics(g.frame, drawn);
}

void PictureComplete(const PictureDesk& p, std::string_view name) {
  GraphicsScreen& g = p.graphics;
  if (g.mode == GraphicsMode::Text) return;
  // The --png files hold the picture as drawn, without the key's hint.
  if (!g.pngDir.empty()) {
    // The counter per name starts at 0, so "mufmap" completed twice gives mufmap-1.png and
    // mufmap-2.png. The file is written before the hint is drawn.
    auto it = g.pngCount.find(name);
    if (it == g.pngCount.end()) it = g.pngCount.emplace(std::string(name), 0).first;
    const int n = ++it->second;
    WritePng(g.frame, std::filesystem::path(g.pngDir) / (std::string(name) + "-" + std::to_string(n) + ".png"));
  }
  DrawSaveHint(p, name);
  PresentPicture(p);
}

namespace {

// A line of the 8 x 8 font at the picture's bottom right, opaque, the
// drawing state of the picture kept.
void BottomRightNote(GraphicsScreen& g, const std::string& text, int colour) {
  // Font, advance and colour are saved here and restored below, so callers keep drawing as before.
  const bool font8x14 = g.font8x14;
  const int advance = g.charAdvance, textColour = g.textColour;
  SelectFont8x8(g);
  SetTextColour(g, colour);
  // Right-aligned two pixels from the edge: 15 characters on a 640-wide frame start at x = 518,
  // ten pixels above the bottom.
  const int x = g.frame.width - 2 - 8 * static_cast<int>(text.size());
  DrawText(g, text, x, g.frame.height - 10, 1);
  font8x14 ? SelectFont8x14(g) : SelectFont8x8(g);
  SetCharAdvance(g, advance);
  SetTextColour(g, textColour);
}

// Pads one-digit values, so 7 gives "07".
std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

void DrawSaveHint(const PictureDesk& p, std::string_view name) {
  GraphicsScreen& g = p.graphics;
  if (g.mode == GraphicsMode::Text) return;
  // Naming the picture is what lets SavePictureKey act on it later.
  g.pictureName = std::string(name);
  BottomRightNote(g, "Ctrl-P Save PNG", 0x07);
}

bool SavePictureKey(const PictureDesk& p, const Input& in) {
  GraphicsScreen& g = p.graphics;
  // Returns false for other inputs, in text mode, or before any picture was named, leaving the key
  // to the caller.
  if (in.kind != Input::Kind::Key || in.key != key::Ctrl('P') || g.mode == GraphicsMode::Text ||
      g.pictureName.empty())
    return false;
  const LocalTime utc = p.plat.Zone().At(p.plat.Clock()).utc;
  const std::string stamp = std::to_string(utc.year) + "-" + Two(utc.month) + "-" + Two(utc.day) + "-" +
                            Two(utc.hour) + Two(utc.minute) + Two(utc.second);
  const std::string base = g.pictureName + "-" + stamp;
  std::string file = base + ".png";
  // When the stamped name exists, tries base-2.png, base-3.png and so on until a free name is
  // found.
  for (int n = 2; FileExists(p.workDir, file); ++n) file = base + "-" + std::to_string(n) + ".png";
  const bool saved = WritePng(g.frame, std::filesystem::path(p.workDir) / file);
  // The note replaces the hint in colour 0x0A on success or 0x0C on failure, after the file was
  // written.
  BottomRightNote(g, saved ? "Picture saved " + Two(utc.hour) + ":" + Two(utc.minute) + ":" + Two(utc.second)
                           : "Picture NOT saved",
                  saved ? 0x0A : 0x0C);
  PresentPicture(p);
  return true;
}

void RainbowText(const PictureDesk& p, std::string_view text, int row, int column) {
  // Both ends are inclusive; each character draws once from the shared random source.
  std::uniform_int_distribution<int> colour(2, 15);
  for (size_t i = 0; i < text.size(); ++i) {
    SetTextColour(p.graphics, colour(p.random));
    // i counts from 0 here, so i + 1 is the header's 1-based position: column 3, i = 2, row 5
    // gives x = 48, y = 50.
    DrawText(p.graphics, text.substr(i, 1), (column + static_cast<int>(i) + 1) * 8, row * 10, 1);
  }
}

MouseState GraphicsPointer(const PictureDesk& p) {
  MouseState m = p.plat.mouse;
  const GraphicsScreen& g = p.graphics;
  // Only the two map modes clamp; in the graph and text modes the mouse passes through unchanged.
  if (g.mode == GraphicsMode::Vga480 || g.mode == GraphicsMode::Ega350) {
    m.x = std::clamp(m.x, g.pointerX1, g.pointerX2);
    m.y = std::clamp(m.y, g.pointerY1, g.pointerY2);
  }
  return m;
}

void SaveScreenImage(const PictureDesk& p, std::string_view name) { SaveScreenImageFile(p.graphics, ImagePath(p, name)); }

void LoadScreenImage(const PictureDesk& p, std::string_view name) { LoadScreenImageFile(p.graphics, ImagePath(p, name)); }

void BuildWorldImage(const PictureDesk& p, std::string_view videoChoice, const std::vector<OutlineRecord>& outline,
                     bool oceans) {
  // The mode is set and the map frame is drawn before the outline; oceans are filled last, over
  // that outline.
  PrepareMapScreen(p, videoChoice);
  MapFrame(p.graphics, true);
  DrawWorldOutline(p.graphics, outline);
  if (oceans) FillOceans(p.graphics);
}

void EnsureWorldImages(const PictureDesk& p, std::string_view videoChoice) {
  const std::string choice = ToUpper(videoChoice);
  const std::string world = "World." + choice, oceans = "WorldOc." + choice;
  // The rebuild is skipped only when the profile already names this choice (both sides in
  // capitals) and both files exist.
  if (ToUpper(Trim(p.profile.video)) == choice && FileExists(p.workDir, world) && FileExists(p.workDir, oceans))
    return;
  std::string bytes;
  if (!ReadWholeFile(DataFile(p.workDir, "WORLDS.DAT"), bytes)) {
    // Graphics are left first so the message appears on the text screen, and the throw ends the
    // program.
    if (p.graphics.mode != GraphicsMode::Text) LeaveGraphics(p);
    ClearScreen(p.ui, MakeAttr(7, 0));
    const std::string msg = "File WORLDS.DAT not Found on Current Drive";
    PaintBackground(p.ui, 2, 1, msg, MakeAttr(7, 0));
    ShowScreen(p.ui);
    throw FatalExit(msg);
  }
  // Must be read before BuildWorldImage, which switches into a graphics mode.
  const bool wasText = p.graphics.mode == GraphicsMode::Text;
  BuildWorldImage(p, choice, ParseOutline(bytes), false);
  // The outline-only image is saved before the oceans are filled on the same frame, so the second
  // file builds on the first.
  SaveScreenImage(p, world);
  FillOceans(p.graphics);
  SaveScreenImage(p, oceans);
  // Drawn on the frame only; nothing of it was shown.
  if (wasText) SetGraphicsMode(p.graphics, GraphicsMode::Text);
  // The profile is updated and saved only after both files were written.
  p.profile.video = choice;
  SaveUserProfile(p.workDir, p.profile);
}

}  // namespace tav
