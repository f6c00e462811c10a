#include "propagation/greyline.h"

#include <algorithm>
#include <cmath>

#include "display/display.h"
#include "propagation/mapinput.h"
#include "propagation/maptime.h"
#include "propagation/readout.h"
#include "propagation/terminator.h"
#include "suntime/sun.h"
#include "util/basic.h"
#include "util/datetime.h"

namespace tav {
namespace {

constexpr float kRadToDeg = 57.29578f;

bool Vga(const GraphicsScreen& g) { return g.mode == GraphicsMode::Vga480; }

// What one redraw works from: the clock, read once, and the profile.
struct MapClock {
  Instant instant;
  ZoneTime now;
  std::string date;  // local MM-DD-YYYY
  UserPlace user;
};

MapClock ReadClock(const PictureDesk& pics) {
  MapClock c;
  c.instant = pics.plat.Clock();
  c.now = pics.plat.Zone().At(c.instant);
  c.date = SystemDate(c.now.local);
  c.user = UserPlaceOf(pics.profile);
  return c;
}

std::string ClockText(const LocalTime& t) { return TwoDigits(t.hour) + ":" + TwoDigits(t.minute); }

void DrawLines(GraphicsScreen& g, const std::vector<Polyline>& lines, int colour) {
  std::vector<MapPoint> points;
  for (const Polyline& line : lines) {
    points.clear();
    for (const MapXY& p : line) points.push_back({p.x, p.y});
    DrawPolyline(g, points, colour);
  }
}

// Every ocean pixel where the sun stands below the horizon takes the
// hatch tile; land, coasts and lines keep their colours, and enclosed seas
// are hatched like the open ocean.
void HatchNightOceans(GraphicsScreen& g, const SunPos& sun) {
  std::vector<double> lons;
  for (int px = g.vx1; px <= g.vx2; ++px) lons.push_back(MapLonInverse(g, FromPixel(g, px, 0).x));
  for (int py = g.vy1; py <= g.vy2; ++py) {
    const double lat = FromPixel(g, 0, py).y;
    for (int px = g.vx1; px <= g.vx2; ++px) {
      if (g.frame.At(px, py) != 1) continue;
      if (SolarElevation(sun, lat, lons[static_cast<size_t>(px - g.vx1)]) < 0)
        PutScreenPixel(g, px, py, TileColour(g.hatchTile, px, py));
    }
  }
}

std::string SunTimeText(const SunEvent& e) { return TwoDigitText(ClockHour(e.hour)) + ":" + TwoDigitText(e.minute); }

void DrawReadouts(const PictureDesk& pics, const MapClock& c, const SunPos& sun, MapXY marker, const GreyLineSettings& set) {
  GraphicsScreen& g = pics.graphics;
  const bool vga = Vga(g);
  vga ? SelectFont8x14(g) : SelectFont8x8(g);
  const int a = vga ? 0 : 6;
  SetTextColour(g, 0x0E);
  const float lon = static_cast<float>(MapLonInverse(g, marker.x));
  const float decl = sun.declination * kRadToDeg;
  DrawText(g, "Sun: Lon -" + RealText(Round3(std::fabs(lon))) + " " + (lon > 0 ? "E" : "W"), 450, 1, 1);
  DrawText(g, "Lat -" + RealText(Round3(std::fabs(decl))) + " " + (decl < 0 ? "S" : "N"), 490, 15 - a, 1);
  DrawText(g, "Local Time: " + ClockText(c.now.local), 250, 1, 2);
  DrawText(g, "UTC Time: " + ClockText(c.now.utc), 266, 16 - a, 2);
  DrawText(g, "Screen Updated: " + set.update + " (min)", 435, 40 - a, 2);
  DrawText(g, "Dusk Terminator: " + set.dusk + "\xF8 (" + (set.duskLine ? "On" : "Off") + ")", 210, 40 - a, 2);
  DrawText(g, "Date: " + c.date, 10, 30 - a, 2);
  DrawText(g, "Sun Rise/Set: ", 10, 1, 2);
  const SunTimes t = SunriseSunset(c.date, c.user.latitude, -c.user.longitude, c.now.OffsetMinutes());
  DrawText(g, SunTimeText(t.rise) + "/", 120, 1, 2);
  DrawText(g, SunTimeText(t.set), 169, 1, 2);
  Circle(g, marker.x, marker.y, 2, 15);
  Fill(g, marker.x, marker.y, 14, 15);
  Circle(g, marker.x, marker.y, 4, 15);
}

void DrawGrid(GraphicsScreen& g) {
  for (int lat = -90; lat <= 90; lat += 30) Line(g, -180, lat, 180, lat, 6);
  for (int x = -180; x <= 180; x += 60) Line(g, x, -90, x, 90, 6);
}

// The redraw refers to this map's settings: nothing of it may run once the
// map is closed (the shell installs its clock tick again afterwards).
void EndRedraws(const PictureDesk& pics) {
  StopTimer(pics.ui);
  InstallTimer(pics.ui, 1, {});
}

}  // namespace

int RedrawSeconds(std::string_view update) {
  const double minutes = Val(update);
  // No interval, or none worth a timer: once a minute.
  if (minutes <= 0) return 60;
  return std::max(1, static_cast<int>(std::lround(minutes * 60)));
}

bool RedrawGreyLine(const PictureDesk& pics, const GreyLineSettings& set) {
  HideMouse(pics.ui);
  if (!SelectVideoMode(pics, set.video)) return false;
  GraphicsScreen& g = pics.graphics;
  const MapClock c = ReadClock(pics);
  MapFrame(g);
  ClearViewport(g);
  Rectangle(g, -179.5, -89.5, 179.5, 89.5, 14);
  LoadScreenImage(pics, "WorldOc." + ToUpper(set.video));

  const int dusk = static_cast<int>(Val(set.dusk));
  const SunPos sun = SunPosition(c.instant);
  DrawLines(g, TerminatorLines(sun, c.user.longitude), 14);
  const MapXY marker = SubSolarPoint(sun, c.user.longitude);
  Rectangle(g, -179.5, -89.5, 179.5, 89.5, 14);
  HatchNightOceans(g, sun);
  DrawGrid(g);
  DrawReadouts(pics, c, sun, marker, set);
  if (set.duskLine) DrawLines(g, DuskLines(sun, c.user.longitude, dusk), 10);
  ShowMouse(pics.ui);
  RainbowText(pics, "Press ESCape to Exit", Vga(g) ? 6 : 2, 54);
  PictureComplete(pics, "greyline");
  return true;
}

void ShowGreyLineMap(const PictureDesk& pics, const GreyLineSettings& set) {
  ClearScreen(pics.ui, MakeAttr(14, 0));
  HideMouse(pics.ui);
  EnsureWorldImages(pics, set.video);
  // The pointer shows on the map (a cross marks it in a terminal); each
  // redraw hides it while it draws.
  ShowMouse(pics.ui);
  bool shown = true;
  InstallTimer(pics.ui, RedrawSeconds(set.update), [&] { shown = shown && RedrawGreyLine(pics, set); });
  StartTimer(pics.ui);
  if (!RedrawGreyLine(pics, set)) {
    EndRedraws(pics);
    return;
  }
  const bool vga = Vga(pics.graphics);
  // The redraw runs between two pieces of input, never in the middle of
  // one; a key ends the map.
  const auto onInput = [&](const Input& in) {
    if (SavePictureKey(pics, in)) return true;
    if (in.kind == Input::Kind::Key) return false;
    const MouseState m = GraphicsPointer(pics);
    if (!m.left && !m.right) return true;
    GraphicsScreen& g = pics.graphics;
    const MapPoint p = PointerToMap(g, m.x, m.y);
    const double lon = MapLonInverse(g, p.x);
    const MapClock c = ReadClock(pics);
    const double utcHours = c.now.utc.hour + c.now.utc.minute / 60.0;
    // Summer time under the pointer when the listener's own zone is on it.
    const double t = PointerTimeHours(utcHours, lon, p.y, c.now.local.month, c.now.daylight);
    vga ? SelectFont8x14(g) : SelectFont8x8(g);
    SetTextColour(g, 14);
    DrawText(g, "Pointer Time: " + HourMinuteText(t), 2, vga ? 43 : 37, 1);
    PresentPicture(pics);
    return true;
  };
  RunLoop(pics.ui, onInput,
          {.proceed = [&shown] { return shown; }, .present = [&pics] { PresentPicture(pics); }, .idleMs = 100});
  EndRedraws(pics);
  HideMouse(pics.ui);
  LeaveGraphics(pics);
}

}  // namespace tav
