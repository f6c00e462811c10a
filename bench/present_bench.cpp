// Presenting pictures: encoding a 640 x 480 frame for each kind of terminal
// display and writing it (to /dev/null), whole and as a small update.
//   present_bench [RUNS]
// The frame looks like a map: sea, land masses with one-pixel yellow
// coasts, a grid and text lines (with the texts they stand for), so runs of
// colour are as long or short as on the real pictures.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/terminal_graphics.h"

namespace {

using tav::PixelFrame;
using tav::term::GraphicsKind;
using tav::term::GraphicsPresenter;

PixelFrame MapLikeFrame() {
  PixelFrame f;
  f.Resize(640, 480);
  for (int y = 79; y <= 459; ++y)
    for (int x = 1; x <= 635; ++x) f.At(x, y) = 1;
  // Land: blobs with ragged edges, yellow coast around them.
  struct Blob {
    double cx, cy, rx, ry;
  } blobs[] = {{150, 200, 90, 70}, {200, 360, 50, 80}, {360, 180, 60, 50}, {380, 320, 70, 90},
               {500, 200, 120, 70}, {540, 380, 50, 30}, {320, 440, 250, 12}};
  for (int y = 80; y < 459; ++y)
    for (int x = 2; x < 635; ++x)
      for (const Blob& b : blobs) {
        const double a = std::atan2(y - b.cy, x - b.cx);
        const double r = 1 + 0.15 * std::sin(7 * a) + 0.08 * std::sin(23 * a);
        const double d = std::hypot((x - b.cx) / b.rx, (y - b.cy) / b.ry);
        if (d < r) f.At(x, y) = d > r - 0.02 ? 14 : 0;
      }
  for (int x = 1; x <= 635; ++x) f.At(x, 79) = f.At(x, 459) = 14;
  for (int y = 79; y <= 459; ++y) f.At(1, y) = f.At(635, y) = 14;
  for (int y = 79; y <= 459; y += 32)
    for (int x = 2; x < 635; x += 2) f.At(x, y) = 7;
  for (int row = 0; row < 4; ++row)
    for (int x = 10; x < 400; ++x)
      for (int y = 8 + row * 15; y < 18 + row * 15; ++y) f.At(x, y) = ((x * 7 + y * 3) % 5 < 2) ? 14 : 0;
  // The texts over them, as the maps' legend and read-outs are kept for
  // the half-block display.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) f.NoteText({10 + col * 110, 15 + row * 15, "\xDB 13-16 Mhz", 11, -1, 8, 14});
  f.NoteText({1, 1, "Frequency Color Code:", 14, -1, 8, 14});
  f.NoteText({350, 15, "SunSpot #  - 137", 14, -1, 8, 14});
  f.NoteText({350, 30, "LUF/MUF    - ", 14, -1, 8, 14});
  f.NoteText({450, 30, " 2.46/ 38.62 Mhz    ", 14, 0, 8, 14});
  return f;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Run(const char* name, GraphicsKind kind, int cols, int rows, int cellW, int cellH, int runs, int devNull) {
  const PixelFrame frame = MapLikeFrame();
  double whole = 0, part = 0;
  size_t wholeBytes = 0, partBytes = 0;
  int width = 0, height = 0;
  for (int i = 0; i < runs; ++i) {
    GraphicsPresenter g(kind);
    g.SetTerminal(cols, rows, cellW, cellH);
    auto t0 = std::chrono::steady_clock::now();
    std::string out = g.Show(frame, {0, 0, 639, 479});
    if (write(devNull, out.data(), out.size()) < 0) std::perror("write");
    auto t1 = std::chrono::steady_clock::now();
    whole += Ms(t1 - t0);
    wholeBytes = out.size();
    width = g.Layout().width;
    height = g.Layout().height;
    // A read-out rewritten: 160 x 14 pixels.
    PixelFrame next = frame;
    for (int y = 1; y < 15; ++y)
      for (int x = 448; x < 608; ++x) next.At(x, y) = static_cast<uint8_t>((x + i) % 3 ? 14 : 0);
    next.NoteText({448, 1, "Pointer Time: 09:4" + std::to_string(i % 10) + " ", 14, 0, 8, 14});
    t0 = std::chrono::steady_clock::now();
    out = g.Show(next, {448, 1, 607, 14});
    if (write(devNull, out.data(), out.size()) < 0) std::perror("write");
    t1 = std::chrono::steady_clock::now();
    part += Ms(t1 - t0);
    partBytes = out.size();
  }
  std::printf("%-34s %4dx%-4d  whole %7.2f ms %9zu bytes   read-out %6.3f ms %7zu bytes\n", name, width, height,
              whole / runs, wholeBytes, part / runs, partBytes);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  const int devNull = open("/dev/null", O_WRONLY);
  std::printf("presenting a 640 x 480 frame, mean of %d runs (encode + write to /dev/null)\n", runs);
  Run("sixel, 1:1 (80x31 cells of 8x16)", GraphicsKind::Sixel, 80, 31, 8, 16, runs, devNull);
  Run("sixel, enlarged (160x50 of 10x20)", GraphicsKind::Sixel, 160, 50, 10, 20, runs, devNull);
  Run("sixel, shrunk (80x24 of 6x13)", GraphicsKind::Sixel, 80, 24, 6, 13, runs, devNull);
  Run("kitty, 1:1 (80x31 cells of 8x16)", GraphicsKind::Kitty, 80, 31, 8, 16, runs, devNull);
  Run("kitty, enlarged (160x50 of 10x20)", GraphicsKind::Kitty, 160, 50, 10, 20, runs, devNull);
  Run("blocks, 80x25", GraphicsKind::Blocks, 80, 25, 8, 16, runs, devNull);
  Run("blocks, 240x70", GraphicsKind::Blocks, 240, 70, 8, 16, runs, devNull);
  close(devNull);
  return 0;
}
