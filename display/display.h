#pragma once
// The graphics screen in the program: entering and leaving the modes,
// showing the picture through the platform, pictures as PNG files (--png),
// the map-image files and the world images cache.
//
// How a display uses it (s.graphics is the GraphicsScreen of screen.h):
//   if (!SelectVideoMode(s, "VGA")) return;      // or SelectGraphMode(s)
//   MapFrame(s.graphics); ... draw with screen.h / text.h / worldmap.h ...
//   PresentPicture(s);                           // show what changed
//   PictureComplete(s, "mufmap");                // finished, waits for a key
//   ... wait for the key ...
//   LeaveGraphics(s);
#include <string_view>

#include "graphics/imagefile.h"
#include "graphics/screen.h"
#include "graphics/text.h"
#include "graphics/worldmap.h"
#include "state/state.h"

namespace tav {

// Whether a picture can be shown (or written with --png).
bool CanShowGraphics(const State& s);

// The 640 x 480 ("VGA") or 640 x 350 (any other choice) map screen,
// cleared, with its parameters, the map centred on the user's longitude and
// the pointer confined to the mode's limits. False, after the "Video Screen
// Selection Error" screen and Enter, when no picture can be shown.
bool SelectVideoMode(State& s, std::string_view videoChoice);
// The 640 x 200 screen of the MUF graph; false as above.
bool SelectGraphMode(State& s);
// Back to the text screen, which shows whole again.
void LeaveGraphics(State& s);

// Sends the part of the picture that changed since it was last shown.
void PresentPicture(State& s);
// A picture is complete and about to wait for a key (or a grey-line redraw
// is done): shows it and, with --png, writes DIR/<name>-<n>.png.
void PictureComplete(State& s, std::string_view name);

// Ctrl-P on a picture saves what is on show as
// "<name>-YYYY-MM-DD-HHMMSS.png" (the UTC date and time) in the working
// folder, never over a file already there ("-2", "-3" ... added), and says
// so at the picture's bottom right. True when in was that key and a
// picture took it.
bool SavePictureKey(State& s, const Input& in);
// The picture is name; the key's hint at its bottom right.
void DrawSaveHint(State& s, std::string_view name);

// Each character (1-based i) at x = (column + i) * 8, y = row * 10 in mode 1,
// in its own random colour 2-15 from the program's random source.
void RainbowText(State& s, std::string_view text, int row, int column);

// The mouse with its pixel position kept within the mode's pointer limits.
MouseState GraphicsPointer(State& s);

// The map-image files in the working directory (names of any letter case,
// cut to 63 characters).
void SaveScreenImage(State& s, std::string_view name);
void LoadScreenImage(State& s, std::string_view name);

// Builds "World.<choice>" and "WorldOc.<choice>" from WORLDS.DAT when the
// profile's video type differs from the choice or either file is missing,
// then keeps the choice (in capitals) in the profile. Without WORLDS.DAT
// the program ends with "File WORLDS.DAT not Found on Current Drive".
void EnsureWorldImages(State& s, std::string_view videoChoice);
// The drawing of both images on the frame, without files or profile.
void BuildWorldImage(State& s, std::string_view videoChoice, const std::vector<OutlineRecord>& outline,
                     bool oceans);

}  // namespace tav
