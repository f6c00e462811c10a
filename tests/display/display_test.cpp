// The graphics screen in the program: modes, presenting what changed,
// pictures as PNG, rainbow text and the world images cache.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "display/display.h"
#include "platform/files.h"
#include "util/basic.h"
#include "tests/support/harness.h"
#include "tests/support/pngread.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

using test::Picture;
using test::ReadPicture;

// The whole file read as bytes; a file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A harness whose profile is written and then loaded into s.profile; the map-centre checks below
// depend on its longitude, 79.40 W.
struct GraphicsHarness : test::Harness {
  GraphicsHarness() {
    WriteProfile();
    LoadUserProfile(dir.path(), s.profile);
  }
};

// With no display, the error screen waits for Enter, so "x " is ignored and the script ends while
// it still waits.
TEST(GraphicsDisplay, WithoutAnyDisplayTheModeErrorWaitsForEnter) {
  GraphicsHarness h;
  h.plat.hasGraphics = false;
  h.plat.Keys("x ");
  h.RunUntilScriptEnds([&] { SelectVideoMode(PicturesOf(h.s), "VGA"); });
  EXPECT_EQ(h.plat.Row(10), "                            Video Screen Selection Error" + std::string(24, ' '));
  EXPECT_EQ(h.plat.Text(11, 1, 80), std::string(80, ' '));
  EXPECT_EQ(h.plat.Text(12, 1, 62), "The Selected Video Mode (VGA) is not possible on your Machine.");
  EXPECT_EQ(h.plat.Text(14, 1, 55), "              Hit <Enter> to Return to the Option Menu.");
  // A failed selection leaves the screen in text mode.
  EXPECT_EQ(h.s.graphics.mode, GraphicsMode::Text);
  h.plat.Keys("\r");
  // The Enter queued beforehand dismisses this second error, and the selection reports false.
  EXPECT_FALSE(SelectVideoMode(PicturesOf(h.s), "EGA"));
  EXPECT_EQ(h.plat.Text(12, 1, 29), "The Selected Video Mode (EGA)");
  // Pictures written as files need no display.
  h.s.graphics.pngDir = h.dir.path().string();
  // Once a picture directory is set, both selections succeed without any display.
  EXPECT_TRUE(SelectVideoMode(PicturesOf(h.s), "VGA"));
  EXPECT_TRUE(SelectGraphMode(PicturesOf(h.s)));
}

// Choices are matched in any case, and an unknown choice falls back to the EGA mode. The pointer
// placed at (700, 500) is pulled in to the mode's limits, and at (0, 0) GraphicsPointer reports
// the lowest corner the mode allows.
TEST(GraphicsDisplay, VideoChoiceGivesTheModeTheCentreAndThePointerLimits) {
  struct Case {
    const char* choice;
    GraphicsMode mode;
    int pointerY2;
  } cases[] = {{"VGA", GraphicsMode::Vga480, 457}, {"vga", GraphicsMode::Vga480, 457}, {"EGA", GraphicsMode::Ega350, 329},
               {"xyz", GraphicsMode::Ega350, 329}};
  for (const Case& c : cases) {
    GraphicsHarness h;
    h.plat.mouse.x = 700;
    h.plat.mouse.y = 500;
    ASSERT_TRUE(SelectVideoMode(PicturesOf(h.s), c.choice));
    EXPECT_EQ(h.s.graphics.mode, c.mode) << c.choice;
    EXPECT_DOUBLE_EQ(h.s.graphics.mapCentre, -79.4) << "79.40 W";
    EXPECT_EQ(h.plat.mouse.x, 632);
    EXPECT_EQ(h.plat.mouse.y, c.pointerY2);
    h.plat.mouse.x = 0;
    h.plat.mouse.y = 0;
    EXPECT_EQ(GraphicsPointer(PicturesOf(h.s)).x, 2);
    EXPECT_EQ(GraphicsPointer(PicturesOf(h.s)).y, c.mode == GraphicsMode::Vga480 ? 81 : 49);
  }
  // A lower-case "e" direction is accepted and gives a positive map centre.
  GraphicsHarness east;
  east.s.profile.longitude = "151.2";
  east.s.profile.longitudeDir = "e";
  ASSERT_TRUE(SelectVideoMode(PicturesOf(east.s), "VGA"));
  EXPECT_DOUBLE_EQ(east.s.graphics.mapCentre, 151.2);
}

TEST(GraphicsDisplay, OnlyWhatChangedIsSentAgain) {
  GraphicsHarness h;
  ASSERT_TRUE(SelectGraphMode(PicturesOf(h.s)));
  GraphicsScreen& g = h.s.graphics;
  Line(g, 10, 10, 20, 10, 4);
  PresentPicture(PicturesOf(h.s));
  EXPECT_EQ(h.plat.graphicsPresents, 1);
  // The first present sends the whole 640-by-200 frame.
  EXPECT_EQ(h.plat.lastChanged.x2, 639) << "the first time the whole frame";
  EXPECT_EQ(h.plat.lastChanged.y2, 199);
  EXPECT_TRUE(h.plat.inGraphics);
  SetTextColour(g, 0x0E);
  DrawText(g, "7", 100, 50, 1);
  // Filling with colour 0 over black pixels changes nothing, so it must not widen the changed box.
  Rectangle(g, 0, 0, 639, 199, 0);  // drawn over black: no change
  PresentPicture(PicturesOf(h.s));
  EXPECT_EQ(h.plat.graphicsPresents, 2);
  // The changed box must stay within the 8-by-8 cell of the glyph drawn at (100, 50).
  EXPECT_GE(h.plat.lastChanged.x1, 100);
  EXPECT_LE(h.plat.lastChanged.x2, 107);
  EXPECT_GE(h.plat.lastChanged.y1, 50);
  EXPECT_LE(h.plat.lastChanged.y2, 57);
  // The same picture drawn again from a cleared screen sends nothing.
  ClearScreen(g);
  Line(g, 10, 10, 20, 10, 4);
  DrawText(g, "7", 100, 50, 1);
  PresentPicture(PicturesOf(h.s));
  // After ClearScreen, redrawing the same picture differs from nothing that was last sent, so the
  // present count stays at 2.
  EXPECT_EQ(h.plat.graphicsPresents, 2);
  // Selecting the same mode again for a redraw keeps the picture on show.
  ASSERT_TRUE(SelectGraphMode(PicturesOf(h.s)));
  Line(g, 10, 10, 20, 10, 4);
  // Only the glyph differs from the last picture, so the changed box again covers just its cell.
  DrawText(g, "8", 100, 50, 1);
  PresentPicture(PicturesOf(h.s));
  EXPECT_EQ(h.plat.graphicsPresents, 3);
  EXPECT_GE(h.plat.lastChanged.x1, 100);
  EXPECT_LE(h.plat.lastChanged.y2, 57);
  LeaveGraphics(PicturesOf(h.s));
  EXPECT_FALSE(h.plat.inGraphics);
  EXPECT_EQ(g.mode, GraphicsMode::Text);
  // Back in graphics the whole frame is sent again.
  ASSERT_TRUE(SelectGraphMode(PicturesOf(h.s)));
  PresentPicture(PicturesOf(h.s));
  // After leaving graphics and entering again, the first present sends the full frame.
  EXPECT_EQ(h.plat.lastChanged.x2, 639);
}

// Each name has its own count: two "mufgraph" pictures give -1 and -2 but no -3, and the switch to
// VGA makes the "greyline" picture 480 rows high.
TEST(GraphicsDisplay, CompletePicturesAreWrittenAsNumberedPngsInTheStandardColours) {
  GraphicsHarness h;
  const fs::path out = h.dir.path() / "pics";
  fs::create_directory(out);
  h.s.graphics.pngDir = out.string();
  ASSERT_TRUE(SelectGraphMode(PicturesOf(h.s)));
  GraphicsScreen& g = h.s.graphics;
  g.frame.At(0, 0) = 14;
  g.frame.At(639, 199) = 1;
  g.frame.At(101, 7) = 12;
  PictureComplete(PicturesOf(h.s), "mufgraph");
  PictureComplete(PicturesOf(h.s), "mufgraph");
  ASSERT_TRUE(SelectVideoMode(PicturesOf(h.s), "VGA"));
  g.frame.At(5, 479) = 9;
  PictureComplete(PicturesOf(h.s), "greyline");
  EXPECT_TRUE(fs::exists(out / "mufgraph-1.png"));
  EXPECT_FALSE(fs::exists(out / "mufgraph-3.png"));
  const Picture a = ReadPicture(out / "mufgraph-2.png");
  ASSERT_EQ(a.width, 640);
  ASSERT_EQ(a.height, 200);
  ASSERT_EQ(a.palette.size(), 16u);
  EXPECT_EQ(a.index[0], 14);
  EXPECT_EQ(a.index[639 + 199 * 640], 1);
  EXPECT_EQ(a.index[101 + 7 * 640], 12);
  // The neighbour of the marked pixel stays 0, so pixels are not smeared across a row.
  EXPECT_EQ(a.index[100 + 7 * 640], 0);
  // A sample of the 16-entry palette, checked by index and colour component.
  struct Colour {
    int i, r, g, b;
  } colours[] = {{0, 0, 0, 0}, {1, 0, 0, 0xAA}, {6, 0xAA, 0x55, 0}, {9, 0x55, 0x55, 0xFF}, {14, 0xFF, 0xFF, 0x55},
                 {15, 0xFF, 0xFF, 0xFF}};
  for (const Colour& c : colours) {
    EXPECT_EQ(a.palette[c.i].red, c.r) << c.i;
    EXPECT_EQ(a.palette[c.i].green, c.g) << c.i;
    EXPECT_EQ(a.palette[c.i].blue, c.b) << c.i;
  }
  const Picture b = ReadPicture(out / "greyline-1.png");
  ASSERT_EQ(b.height, 480);
  EXPECT_EQ(b.index[5 + 479 * 640], 9);
}

TEST(GraphicsDisplay, APictureDirectoryThatCannotBeMadeStopsTheProgramAtOnce) {
  test::TempDir dir;
  const fs::path err = dir.path() / "err";
  // Runs the built program through the shell with stderr going to a file and no input, then
  // expects exit status 2 and the message.
  const std::string cmd =
      std::string(TAVORIN_BINARY) + " --png /proc/no-such-dir/pics 2>" + err.string() + " </dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(ReadAll(err).find("cannot use /proc/no-such-dir/pics for pictures"), std::string::npos) << ReadAll(err);
}

TEST(GraphicsDisplay, RainbowTextTakesItsColoursFromTheSeededRandomSource) {
  // Draws twelve copies of one character at text row 4 from column 55 under the given seed, checks
  // that each cell is filled in one colour, and returns the colour of each cell.
  auto draw = [](unsigned seed) {
    GraphicsHarness h;
    h.s.random.seed(seed);
    EXPECT_TRUE(SelectVideoMode(PicturesOf(h.s), "VGA"));
    RainbowText(PicturesOf(h.s), std::string(12, '\xDB'), 4, 54);
    std::vector<int> colours;
    for (int i = 1; i <= 12; ++i) {
      const int x = (54 + i) * 8, y = 40;
      colours.push_back(h.s.graphics.frame.At(x, y));
      EXPECT_EQ(h.s.graphics.frame.At(x + 7, y + 7), colours.back()) << "the whole cell";
    }
    // The cell just left of the first character stays black.
    EXPECT_EQ(h.s.graphics.frame.At(54 * 8 + 7, 40), 0) << "nothing before the first";
    return colours;
  };
  // The same seed must repeat the colours and another seed must change them; all colours lie
  // within 2-15, with more than three distinct ones.
  const std::vector<int> a = draw(11), b = draw(11), c = draw(12);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  for (int col : a) {
    EXPECT_GE(col, 2);
    EXPECT_LE(col, 15);
  }
  EXPECT_GT(std::set<int>(a.begin(), a.end()).size(), 3u);
}

// A small outline: one island clear of every ocean seed.
void WriteWorlds(const fs::path& dir) {
  // Five records of three 16-bit values, written low byte first; the last record repeats the
  // first, so the outline closes.
  const int16_t recs[][3] = {{0, 600, 600}, {0, 600, 1800}, {0, 1800, 1800}, {0, 1800, 600}, {0, 600, 600}};
  std::ofstream out(dir / "WORLDS.DAT", std::ios::binary);
  for (const auto& r : recs)
    for (int16_t v : r) {
      const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
      out.write(b, 2);
    }
}

// Images are rebuilt when the profile's video type differs from the choice, compared in any case,
// or when either image file is missing.
TEST(WorldImages, BuiltWhenTheVideoTypeChangedOrAFileIsMissing) {
  struct Case {
    const char* what;
    const char* profileVideo;
    const char* choice;
    bool haveWorld, haveOceans;
    bool rebuilt;
  } cases[] = {
      {"both there, same type", "VGA", "VGA", true, true, false},
      {"type compared in any case", "vga", "VGA", true, true, false},
      {"other type in the profile", "EGA", "vga", true, true, true},
      {"outline image missing", "VGA", "VGA", false, true, true},
      {"ocean image missing", "EGA", "EGA", true, false, true},
  };
  for (const Case& c : cases) {
    GraphicsHarness h;
    WriteWorlds(h.dir.path());
    h.s.profile.video = c.profileVideo;
    const std::string up = ToUpper(c.choice);
    // The files are written with mixed-case names; ResolveFile below must find them whatever their
    // case.
    if (c.haveWorld) std::ofstream(h.dir.path() / ("world." + up)) << "old";
    if (c.haveOceans) std::ofstream(h.dir.path() / ("WorldOc." + up)) << "old";
    EnsureWorldImages(PicturesOf(h.s), c.choice);
    const fs::path world = ResolveFile(h.dir.path(), "World." + up), oceans = ResolveFile(h.dir.path(), "WorldOc." + up);
    if (!c.rebuilt) {
      EXPECT_EQ(ReadAll(world), "old") << c.what;
      EXPECT_EQ(ReadAll(oceans), "old") << c.what;
      continue;
    }
    // A rebuild must write both images at the type's size, save the upper-case type in the
    // profile, leave UserInfo.Dat at 232 bytes, and show nothing.
    const uintmax_t size = up == "VGA" ? 153600 : 112000;
    EXPECT_EQ(fs::file_size(world), size) << c.what;
    EXPECT_EQ(fs::file_size(oceans), size) << c.what;
    UserProfile saved;
    ASSERT_TRUE(LoadUserProfile(h.dir.path(), saved));
    EXPECT_EQ(saved.video, up) << c.what;
    EXPECT_EQ(fs::file_size(h.dir.path() / "UserInfo.Dat"), 232u);
    EXPECT_EQ(h.s.graphics.mode, GraphicsMode::Text) << "built on the frame, nothing shown";
    EXPECT_EQ(h.plat.graphicsPresents, 0);
  }
}

TEST(WorldImages, TheImagesHoldTheOutlineAndTheFilledOceans) {
  GraphicsHarness h;
  WriteWorlds(h.dir.path());
  h.s.profile.longitude = "0";
  EnsureWorldImages(PicturesOf(h.s), "VGA");
  ASSERT_TRUE(SelectVideoMode(PicturesOf(h.s), "VGA"));
  GraphicsScreen& g = h.s.graphics;
  MapFrame(g);
  auto at = [&](double x, double y) {
    const PixelPoint p = ToPixel(g, x, y);
    return int{g.frame.At(p.x, p.y)};
  };
  LoadScreenImage(PicturesOf(h.s), "world.vga");
  // The island's border colour, 14, appears in both images; the ocean image fills outside the
  // island with 1 and leaves its inside as 0.
  EXPECT_EQ(at(10, 20), 14);
  EXPECT_EQ(at(0, -45), 0);
  ClearScreen(g);
  LoadScreenImage(PicturesOf(h.s), "WORLDOC.VGA");
  EXPECT_EQ(at(10, 20), 14);
  EXPECT_EQ(at(20, 20), 0) << "land";
  EXPECT_EQ(at(0, -45), 1) << "ocean";
  // A raw frame pixel, checked without ToPixel, that lies on the border.
  EXPECT_EQ(g.frame.At(0, 78), 14) << "the border";
}

TEST(WorldImages, TheShippedOutlineGivesBlueOceansAndLandThatIsNot) {
  GraphicsHarness h;
  h.s.profile.longitude = "0";
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(ShippedDataDir() / "WORLDS.DAT", bytes));
  for (bool vga : {true, false}) {
    // The shipped outline is built with the filling on, for each video type, and sampled at known
    // seas and lands.
    BuildWorldImage(PicturesOf(h.s), vga ? "VGA" : "EGA", ParseOutline(bytes), true);
    const GraphicsScreen& g = h.s.graphics;
    struct Place {
      const char* name;
      double lon, lat;
      bool sea;
    } places[] = {
        {"South Atlantic", -20, -30, true}, {"North Pacific", -150, 30, true}, {"Indian Ocean", 80, -20, true},
        {"Mediterranean", 18, 34, true},    {"Black Sea", 34, 43, true},      {"Hudson Bay", -85, 60, true},
        {"Sahara", 10, 22, false},          {"Siberia", 100, 62, false},      {"Brazil", -52, -10, false},
        {"Australia", 134, -25, false},     {"United States", -100, 40, false}, {"Antarctica", 30, -85, false},
    };
    for (const Place& p : places) {
      // Geographic longitudes go through MapLon before ToPixel; the island test above passed map
      // coordinates straight to ToPixel.
      const PixelPoint px = ToPixel(g, MapLon(g, p.lon), p.lat);
      EXPECT_EQ(g.frame.At(px.x, px.y) == 1, p.sea) << p.name << (vga ? " VGA" : " EGA");
    }
  }
}

TEST(WorldImages, ImageFileNamesAreFoundInAnyCaseAndCutTo63Characters) {
  GraphicsHarness h;
  ASSERT_TRUE(SelectVideoMode(PicturesOf(h.s), "EGA"));
  const std::string longName = std::string(60, 'a') + "bcdefgh";
  SaveScreenImage(PicturesOf(h.s), longName);
  // The 67-character name is saved under its first 63 characters only.
  EXPECT_EQ(fs::file_size(h.dir.path() / longName.substr(0, 63)), 112000u);
  EXPECT_FALSE(fs::exists(h.dir.path() / longName));
  h.s.graphics.frame.At(3, 3) = 5;
  SaveScreenImage(PicturesOf(h.s), "World.EGA");
  ClearScreen(h.s.graphics);
  // Loading under another case of the same name finds the saved image.
  LoadScreenImage(PicturesOf(h.s), "WORLD.ega");
  EXPECT_EQ(h.s.graphics.frame.At(3, 3), 5);
}

TEST(WorldImages, WithoutTheOutlineFileTheProgramEnds) {
  GraphicsHarness h;
  const fs::path empty = h.dir.path() / "nodata";
  fs::create_directory(empty);
  // The data directory points at an empty folder, and the profile's type differs from the choice,
  // so a build is needed and WORLDS.DAT is missing.
  test::EnvGuard dataDir("TAVORIN_DATA_DIR", empty.string());
  h.s.profile.video = "EGA";
  EXPECT_THROW(EnsureWorldImages(PicturesOf(h.s), "VGA"), FatalExit);
  EXPECT_EQ(h.plat.Row(1), std::string(80, ' '));
  EXPECT_EQ(h.plat.Text(2, 1, 42), "File WORLDS.DAT not Found on Current Drive");
  EXPECT_FALSE(FileExists(h.dir.path(), "World.VGA"));
  // Nothing to build: no need for the file.
  std::ofstream(h.dir.path() / "World.VGA") << "x";
  std::ofstream(h.dir.path() / "WorldOc.VGA") << "x";
  h.s.profile.video = "VGA";
  // With both images present and the types matching, nothing is built, so the missing outline file
  // no longer matters.
  EXPECT_NO_THROW(EnsureWorldImages(PicturesOf(h.s), "VGA"));
}

}  // namespace
}  // namespace tav
