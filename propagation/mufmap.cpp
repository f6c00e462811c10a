/*
 * Draws the two MUF world maps on the graphics screen and handles leaving them. Both maps expect
 * ShowMapBackground to have set the video mode and loaded the world image first. PlotMufMap writes
 * the legend and headings, then hands each latitude row to SweepMufRow through PlotScreen and
 * keeps a running LUF/MUF read-out. MouseMufMap runs the UI loop and, while a button is held,
 * paints a small box coloured by the MUF under the pointer. ESC in either map goes through
 * CancelMap, which returns to the text screen with an alert. Both maps stop the timer when they
 * start.
 */
#include "propagation/mufmap.h"

#include <cmath>
#include <cstdlib>

#include "display/display.h"
#include "platform/keys.h"
#include "propagation/mapinput.h"
#include "propagation/model.h"
#include "propagation/mufmap_sweep.h"
#include "propagation/readout.h"
#include "util/basic.h"

namespace tav {
namespace {

bool Vga(const GraphicsScreen& g) { return g.mode == GraphicsMode::Vga480; }

// Only the VGA screen has room for the 14-row font. The other modes get the 8x8 font, and that is
// why text offsets elsewhere also test Vga.
void SelectReadoutFont(GraphicsScreen& g) {
  if (Vga(g))
    SelectFont8x14(g);
  else
    SelectFont8x8(g);
}

// The sweep's view of the screen.
struct PlotScreen {
  // This is a reference to the caller's desk, so a PlotScreen must not outlive the PictureDesk it
  // was built from.
  const PictureDesk& pics;
  // The PatternStyle bits, passed with every LineTo so a dashed pattern leaves gaps in each cell's
  // segment.
  uint16_t style;
  bool Cancelled() { return EscapePressed(pics.ui); }
  // Widened to float because SweepMufRow compares the x values of a row as floats.
  float MapLon(float lon) { return static_cast<float>(tav::MapLon(pics.graphics, lon)); }
  void MoveTo(float x, float y) { tav::MoveTo(pics.graphics, x, y); }
  void LineTo(float x, float y, int colour) { tav::LineTo(pics.graphics, x, y, colour, style); }
};

struct MapDate {
  float month, day;
};
// Month comes from characters 0-1 and day from 3-4 of an "MM-DD-YYYY" text. The year is not read.
MapDate DateOf(std::string_view date) {
  return {static_cast<float>(Val(date.substr(0, 2))), static_cast<float>(Val(date.substr(3, 2)))};
}

}  // namespace

bool ShowMapBackground(const PictureDesk& pics, std::string_view videoChoice) {
  // The images are ensured before the mode switch. A failed switch returns false before any frame
  // is drawn.
  EnsureWorldImages(pics, videoChoice);
  if (!SelectVideoMode(pics, videoChoice)) return false;
  MapFrame(pics.graphics);
  // The image name carries the video choice in upper case, so "vga" loads "World.VGA".
  LoadScreenImage(pics, "World." + ToUpper(videoChoice));
  return true;
}

void DrawColourLegend(const PictureDesk& pics) {
  GraphicsScreen& g = pics.graphics;
  SelectReadoutFont(g);
  // On the non-VGA screen each legend row is raised 6 pixels; the row at 45 is drawn at 39.
  const int a = Vga(g) ? 0 : 6;
  SetTextColour(g, 14);
  DrawText(g, "Frequency Color Code:", 1, 1, 2);
  struct Entry {
    int mhz;
    const char* text;
    int x, y;
  };
  // Each entry's mhz is the first whole MHz of its band, so FreqColour gives it the same colour
  // the map uses for that band.
  static const Entry kEntries[] = {
      {0, "\xDB Below 1 Mhz", 10, 15},  {9, "\xDB 9-12 Mhz", 120, 15},  {21, "\xDB 21-24 Mhz", 220, 15},
      {1, "\xDB 1-4 Mhz", 10, 30},      {13, "\xDB 13-16 Mhz", 120, 30}, {25, "\xDB 25-28 Mhz", 220, 30},
      {5, "\xDB 5-8 Mhz", 10, 45},      {17, "\xDB 17-20 Mhz", 120, 45}, {29, "\xDB Above 28 Mhz", 220, 45},
  };
  for (const Entry& e : kEntries) {
    SetTextColour(g, FreqColour(e.mhz));
    DrawText(g, e.text, e.x, e.y - a, 2);
  }
}

// Graphics is left before the alert so that the alert shows on the text screen. The timer is held
// off while the screen is cleared and started again after the alert.
void CancelMap(const PictureDesk& pics) {
  LeaveGraphics(pics);
  StopTimer(pics.ui);
  ClearScreen(pics.ui, MakeAttr(7, 0));
  pics.plat.Beep();
  ShowAlert(pics.ui, {.style = PrintMode::Centre, .text = "   User Canceled", .rows = {7, 9}, .cols = {9, 32}, .colors = {0, 4}});
  StartTimer(pics.ui);
}

void PlotMufMap(const PictureDesk& pics, int resolution, float utcHour, float sunspots, int pattern, std::string_view date) {
  // The timer stays stopped for the whole sweep, which runs every row before returning.
  StopTimer(pics.ui);
  GraphicsScreen& g = pics.graphics;
  const UserPlace user = UserPlaceOf(pics.profile);
  const MapDate d = DateOf(date);
  const MufMapInputs in{user.latitude, user.longitude, d.month, d.day, utcHour, sunspots, resolution};
  DrawColourLegend(pics);
  SetTextColour(g, 14);
  DrawText(g, "Resolution -" + NumText(resolution) + "\xF8", 350, 1, 2);
  DrawText(g, "SunSpot #  -" + RealText(sunspots), 350, 15, 2);
  // These placeholders stay until the first read-out after a row is drawn.
  DrawText(g, "LUF/MUF    - ?\?\?/?\?\?", 350, 30, 2);
  PresentPicture(pics);

  PlotScreen screen{pics, PatternStyle(pattern)};
  const std::vector<int> columns = MufMapColumns(resolution);
  // ex starts at MUF 0 and LUF 99 and is shared by all rows, so the read-out shows the extremes of
  // the whole map so far.
  MufExtremes ex;
  for (const int lat : MufMapRows(user.south)) {
    // False means ESC was seen. The function then returns after CancelMap, without the final
    // read-out, the exit hint or PictureComplete.
    if (!SweepMufRow(lat, in, columns, ex, screen)) {
      CancelMap(pics);
      return;
    }
    // Rows step by 2 degrees, so the read-out is redrawn on every fifth row, at latitudes such as
    // 90, 80 and 70.
    if (lat % 10 == 0) DrawText(g, MufReadout(ex.lowestLuf, ex.highestMuf), 450, 30, 1);
    PresentPicture(pics);
  }
  SetTextColour(g, 14);
  // Drawn once more in colour 14 after the sweep, before the exit hint.
  DrawText(g, MufReadout(ex.lowestLuf, ex.highestMuf), 450, 30, 1);
  // Below the read-out's 14-row glyphs on the VGA screen, as on the mouse map.
  RainbowText(pics, "Press ESCape to Exit", Vga(g) ? 6 : 4, 54);
  // The picture is completed before the key wait, and graphics is left only after a key.
  PictureComplete(pics, "mufmap");
  WaitGraphicsKey(pics);
  LeaveGraphics(pics);
}

void MouseMufMap(const PictureDesk& pics, float utcHour, float sunspots, std::string_view date) {
  StopTimer(pics.ui);
  GraphicsScreen& g = pics.graphics;
  const UserPlace user = UserPlaceOf(pics.profile);
  const MapDate d = DateOf(date);
  DrawColourLegend(pics);
  SetTextColour(g, 14);
  DrawText(g, "SunSpot #  - " + RealText(sunspots), 350, 15, 2);
  DrawText(g, "LUF/MUF    - ?\?\?/?\?\?", 350, 30, 2);
  ShowMouse(pics.ui);
  SelectReadoutFont(g);
  RainbowText(pics, "Press Any Key To Exit", Vga(g) ? 6 : 4, 54);
  DrawSaveHint(pics, "mousemap");
  PresentPicture(pics);
  // Returns at once unless a button is down. Otherwise it turns the pointer pixels into map
  // coordinates, rounds both to two decimals and asks the model for the path from that place to
  // the user.
  const auto paint = [&] {
    const MouseState m = GraphicsPointer(pics);
    if (!m.left && !m.right) return;
    const MapPoint p = PointerToMap(g, m.x, m.y);
    const float lon = Round2(static_cast<float>(MapLonInverse(g, p.x)));
    const float lat = Round2(static_cast<float>(p.y));
    SetTextColour(g, 14);
    // Twenty blanks wipe the old read-out at x 448 before the new line is drawn from x 302.
    DrawText(g, std::string(20, ' '), 448, 1, 1);
    DrawText(g,
             "Pointer Long/Lat - " + RealText(std::fabs(lon)) + (lon >= 0 ? "E" : "W") + "/" +
                 RealText(std::fabs(lat)) + (lat > 0 ? "N" : "S"),
             302, 1, 1);
    // The pointer's place is the path's first end and the user the second, the same order
    // PlotMufMap's sweep uses.
    const MufLuf r = PredictMufLuf(lat, lon, user.latitude, user.longitude, d.month, d.day, utcHour, sunspots);
    // The pointer is hidden only while the box is drawn.
    HideMouse(pics.ui);
    // A 3x3 box centred on the pointer, in the colour of the MUF's whole-MHz band.
    FilledBox(g, p.x - 1, p.y - 1, p.x + 1, p.y + 1, FreqColour(static_cast<int>(std::floor(r.muf))));
    ShowMouse(pics.ui);
    DrawText(g, MufReadout(r.luf, r.muf), 450, 30, 1);
    PresentPicture(pics);
  };
  std::string pressed;
  RunLoop(
      pics.ui,
      [&](const Input& in) {
        // In this handler true keeps the loop going and false ends it. The save key is checked
        // first so that it does not end the map.
        if (SavePictureKey(pics, in)) return true;
        if (in.kind == Input::Kind::Key) {
          pressed = in.key;
          return false;
        }
        // Any input that is neither the save key nor a key press tries to paint.
        paint();
        return true;
      },
      // A held button keeps painting where the pointer rests.
      {.timers = false,
       .present = [&pics] { PresentPicture(pics); },
       .afterWait = [&] {
         if (pics.plat.mouse.left || pics.plat.mouse.right) paint();
       },
       .idleMs = 50});
  // Only ESC cancels. Any other key leaves with the picture completed.
  if (pressed == key::kEsc) {
    CancelMap(pics);
  } else {
    // The picture as the user leaves it, with every place clicked.
    PictureComplete(pics, "mousemap");
    LeaveGraphics(pics);
  }
}

}  // namespace tav
