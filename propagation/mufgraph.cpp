/*
 * Draws the MUF graph: the fixed axes, the path's labels and numbers, then the model run for each
 * hour from 0 to 24 with a percentage shown as it goes, then the MUF and LUF curves. The picture
 * is marked complete before the key wait, and the text screen comes back afterwards. Nothing is
 * drawn when the graph mode cannot be selected.
 */
#include "propagation/mufgraph.h"

#include "display/display.h"
#include "propagation/mapinput.h"
#include "propagation/model.h"
#include "propagation/mufgraph_calc.h"
#include "propagation/readout.h"
#include "util/basic.h"

namespace tav {
namespace {

void Text(GraphicsScreen& g, int colour, std::string_view text, int x, int y) {
  SetTextColour(g, colour);
  DrawText(g, text, x, y, 1);
}

void DrawCurve(GraphicsScreen& g, const HourValues& values, int colour) {
  const auto points = GraphCurve(values);
  // The first point only places the pen; each later point is joined to the one before in the given
  // colour.
  MoveTo(g, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) LineTo(g, points[i].x, points[i].y, colour);
}

}  // namespace

void DrawGraphAxes(GraphicsScreen& g) {
  SelectFont8x8(g);
  Text(g, 11, "MUF", 255, 5);
  Text(g, 12, "~~~~~~", 245, 15);
  SetTextColour(g, 15);
  DrawTextUp(g, "Khz", 30, 60, 1);
  MoveTo(g, 100, 20);
  LineTo(g, 100, 170, 15);
  LineTo(g, 440, 170, 15);
  LineTo(g, 440, 20, 15);
  Line(g, 460, 163, 490, 163, 15);
  Line(g, 460, 173, 490, 173, 4);
  SetTextColour(g, 14);
  DrawTextUp(g, "0", 75, 175, 1);
  static const char* const kScale[] = {"35,000", "30,000", "25,000", "20,000", "15,000", "10,000", "5,000"};
  for (int i = 0; i < 7; ++i) {
    Text(g, 14, kScale[i], 50, 25 + 20 * i);
    Line(g, 100, 30 + 20 * i, 440, 30 + 20 * i, 2, 0x1011);
  }
  SetCharAdvance(g, 7);
  // With a 7-pixel advance the two rows stack tens over units, so hours 10 to 23 read downwards.
  Text(g, 14, "0 1 2 3 4 5 6 7 8 9 1 1 1 1 1 1 1 1 1 1 2 2 2 2", 105, 175);
  Text(g, 14, "                    0 1 2 3 4 5 6 7 8 9 0 1 2 3", 105, 185);
  Text(g, 15, "Time (UTC)", 120, 190);
}

void ShowMufGraph(const PictureDesk& pics, std::string_view targetName, double targetLongitude, double targetLatitude,
                  std::string_view monthText, std::string_view dayText, float sunspots) {
  if (!SelectGraphMode(pics)) return;
  GraphicsScreen& g = pics.graphics;
  // The list keeps longitude west positive; the sign flip gives the east-positive form the model
  // and text helpers use.
  const float toLon = static_cast<float>(-targetLongitude), toLat = static_cast<float>(targetLatitude);
  const int month = static_cast<int>(Val(monthText)), day = static_cast<int>(Val(dayText));
  const UserPlace user = UserPlaceOf(pics.profile);
  DrawGraphAxes(g);

  SetCharAdvance(g, 8);
  const std::pair<const char*, int> labels[] = {
      {"Date :", 20}, {" Latitude:", 40}, {"Longitude:", 50}, {" Latitude:", 80}, {"Longitude:", 90},
      {"Sunspot Number=", 110}, {"  Range =       KMs", 120}, {"  Range =       MILEs", 130},
      {"Azimuth =            ", 140}};
  for (const auto& [text, y] : labels) Text(g, 13, text, 450, y);
  Text(g, 15, "LUF", 510, 160);
  Text(g, 4, "MUF", 510, 170);
  Text(g, 2, GraphDateText(month, day), 500, 20);
  Text(g, 2, pics.profile.city, 500, 30);
  Text(g, 2, LatitudeText(user.latitude), 520, 40);
  Text(g, 2, LongitudeText(user.longitude), 520, 50);
  Text(g, 2, targetName, 480, 70);
  Text(g, 2, LatitudeText(toLat), 520, 80);
  Text(g, 2, LongitudeText(toLon), 520, 90);
  Text(g, 2, RealText(sunspots), 560, 110);
  const GraphRange range = PathRange(user.latitude, user.longitude, toLat, toLon);
  Text(g, 2, NumText(range.km), 520, 120);
  Text(g, 2, NumText(range.miles), 520, 130);
  Text(g, 2, NumText(range.azimuth) + "\xF8", 520, 140);
  Text(g, 1, "From:", 450, 30);
  Text(g, 1, "To:", 450, 70);

  Text(g, 15, "Please WAIT Calculating", 120, 80);
  GraphValues values;
  for (int h = 0; h <= 24; ++h) {
    // Entries 0 through 24 are filled, with the target as the model's from end and the user as its
    // to end.
    const MufLuf r = PredictMufLuf(toLat, toLon, user.latitude, user.longitude, static_cast<float>(month),
                                   static_cast<float>(day), static_cast<float>(h), sunspots);
    values.muf[h] = r.muf;
    values.luf[h] = r.luf;
    // Integer division: hour 1 shows 4%, hour 12 shows 50%, hour 24 shows 100%.
    DrawText(g, NumText(h * 100 / 24) + "%", 330, 80, 1);
    PresentPicture(pics);
  }
  // At the 8-pixel advance, 34 blanks reach from x 120 to 392, covering the wait message and the
  // percentage at 330.
  DrawText(g, std::string(34, ' '), 120, 80, 1);
  DrawCurve(g, values.muf, 4);
  DrawCurve(g, values.luf, 15);
  SetCharAdvance(g, 7);
  Text(g, 0x74, "Press ESCape to Exit", 450, 180);
  PictureComplete(pics, "mufgraph");
  // Any key ends the graph, not only ESC; the key itself is not used.
  WaitGraphicsKey(pics);
  LeaveGraphics(pics);
}

}  // namespace tav
