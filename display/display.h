#pragma once
// The graphics screen in the program: entering and leaving the modes,
// showing the picture through the platform, pictures as PNG files (--png),
// the map-image files and the world images cache.
//
// How a display uses it (p is a PictureDesk, p.graphics the GraphicsScreen
// of screen.h):
//   if (!SelectVideoMode(p, "VGA")) return;      // or SelectGraphMode(p)
//   MapFrame(p.graphics); ... draw with screen.h / text.h / worldmap.h ...
//   PresentPicture(p);                           // show what changed
//   PictureComplete(p, "mufmap");                // finished, waits for a key
//   ... wait for the key ...
//   LeaveGraphics(p);
#include <filesystem>
#include <random>
#include <string_view>

#include "graphics/imagefile.h"
#include "graphics/screen.h"
#include "graphics/text.h"
#include "graphics/worldmap.h"
#include "state/state.h"

namespace tav {

// What the pictures work with: the platform (the graphics terminal, the
// mouse, the clock), the text screen beneath, the graphics surface, the
// profile (the map's centre, the video type the world images were made
// for), the working folder (the image files, WORLDS.DAT, Ctrl-P's PNGs)
// and the program's random source.
struct PictureDesk {
  Platform& plat;
  Ui& ui;
  GraphicsScreen& graphics;
  UserProfile& profile;
  const std::filesystem::path& workDir;
  std::mt19937& random;
};
PictureDesk PicturesOf(State& s);

// Whether a picture can be shown (or written with --png).
bool CanShowGraphics(const PictureDesk& p);

// The 640 x 480 ("VGA") or 640 x 350 (any other choice) map screen,
// cleared, with its parameters, the map centred on the user's longitude and
// the pointer confined to the mode's limits. False, after the "Video Screen
// Selection Error" screen and Enter, when no picture can be shown.
bool SelectVideoMode(const PictureDesk& p, std::string_view videoChoice);
// The 640 x 200 screen of the MUF graph; false as above.
bool SelectGraphMode(const PictureDesk& p);
// Back to the text screen, which shows whole again.
void LeaveGraphics(const PictureDesk& p);

// Sends the part of the picture that changed since it was last shown.
void PresentPicture(const PictureDesk& p);
// A picture is complete and about to wait for a key (or a grey-line redraw
// is done): shows it and, with --png, writes DIR/<name>-<n>.png.
void PictureComplete(const PictureDesk& p, std::string_view name);

// Ctrl-P on a picture saves what is on show as
// "<name>-YYYY-MM-DD-HHMMSS.png" (the UTC date and time) in the working
// folder, never over a file already there ("-2", "-3" ... added), and says
// so at the picture's bottom right. True when in was that key and a
// picture took it.
bool SavePictureKey(const PictureDesk& p, const Input& in);
// The picture is name; the key's hint at its bottom right.
void DrawSaveHint(const PictureDesk& p, std::string_view name);

// Each character (1-based i) at x = (column + i) * 8, y = row * 10 in mode 1,
// in its own random colour 2-15 from the program's random source.
void RainbowText(const PictureDesk& p, std::string_view text, int row, int column);

// The mouse with its pixel position kept within the mode's pointer limits.
MouseState GraphicsPointer(const PictureDesk& p);

// The map-image files in the working directory (names of any letter case,
// cut to 63 characters).
void SaveScreenImage(const PictureDesk& p, std::string_view name);
void LoadScreenImage(const PictureDesk& p, std::string_view name);

// Builds "World.<choice>" and "WorldOc.<choice>" from WORLDS.DAT when the
// profile's video type differs from the choice or either file is missing,
// then keeps the choice (in capitals) in the profile. Without WORLDS.DAT
// the program ends with "File WORLDS.DAT not Found on Current Drive".
void EnsureWorldImages(const PictureDesk& p, std::string_view videoChoice);
// The drawing of both images on the frame, without files or profile.
void BuildWorldImage(const PictureDesk& p, std::string_view videoChoice, const std::vector<OutlineRecord>& outline,
                     bool oceans);

}  // namespace tav
