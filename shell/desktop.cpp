#include "shell/desktop.h"

#include <algorithm>
#include <string>

#include "platform/cp437.h"
#include "state/statusline.h"
#include "util/basic.h"

namespace tav {
namespace {

constexpr Attr kFrame = MakeAttr(15, 1);

// The name in block letters; "#" is a full block, the line characters are
// the letters' shading.
const char* const kBanner[] = {
    "########┐ #####┐ ##┐   ##┐ ######┐ ######┐ ##┐###┐   ##┐",
    "└──##┌──┘##┌──##┐##│   ##│##┌───##┐##┌──##┐##│####┐  ##│",
    "   ##│   #######│##│   ##│##│   ##│######┌┘##│##┌##┐ ##│",
    "   ##│   ##┌──##│└##┐ ##┌┘##│   ##│##┌──##┐##│##│└##┐##│",
    "   ##│   ##│  ##│ └####┌┘ └######┌┘##│  ##│##│##│ └####│",
    "   └─┘   └─┘  └─┘  └───┘   └─────┘ └─┘  └─┘└─┘└─┘  └───┘",
};
constexpr int kBannerTop = 10;

void DrawBanner(State& s) {
  for (int i = 0; i < 6; ++i) {
    const std::string line = Utf8ToCp437(kBanner[i]);
    const int col = 2 + (78 - static_cast<int>(line.size())) / 2;
    for (size_t k = 0; k < line.size(); ++k) {
      const unsigned char ch = static_cast<unsigned char>(line[k]);
      if (ch == '#')
        PaintBackground(s.ui, kBannerTop + i, col + static_cast<int>(k), "\xDB", MakeAttr(15, 1));
      else
        PaintBackground(s.ui, kBannerTop + i, col + static_cast<int>(k), std::string(1, static_cast<char>(ch)),
                        MakeAttr(7, 1));
    }
  }
}


}  // namespace

void DrawDesktop(State& s) {
  HideMouse(s.ui);
  // Blue to the last column: a tool that had the screen (a picture) may
  // have left another colour beyond the version.
  std::string title = std::string(33, ' ') + "Tavorin" + std::string(34, ' ') + s.versionText;
  title.resize(std::max<size_t>(title.size(), kScreenCols), ' ');
  PaintBackground(s.ui, 1, 1, title, MakeAttr(14, 1));
  PaintBackground(s.ui, 3, 1, "\xC9" + std::string(78, '\xCD') + "\xBB", kFrame);
  for (int r = 4; r <= 23; ++r) PaintBackground(s.ui, r, 1, "\xBA" + std::string(78, ' ') + "\xBA", kFrame);
  PaintBackground(s.ui, 24, 1, "\xC8" + std::string(78, '\xCD') + "\xBC", kFrame);
  DrawBanner(s);
  ShowMouse(s.ui);
  DrawStatusLine(s);
}

// The whole line, so that the date follows midnight too.
// The receiver's frequency is looked at on the same beat.
void ClockTick(State& s) {
  s.receiver.Poll();
  DrawStatusLine(s);
}

void InstallClockTick(State& s) {
  InstallTimer(s.ui, 1, [&s] { ClockTick(s); });
  StartTimer(s.ui);
}

}  // namespace tav
