#pragma once
// Pictures on a terminal: what the terminal can show (asked with escape
// queries, overridable by TAVORIN_GRAPHICS=sixel|kitty|blocks), and the
// presenter that turns frames, changed rectangles and pointer moves into
// the bytes to write. No I/O here: TerminalPlatform writes and reads.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/picture.h"
#include "platform/platform.h"

namespace tav::term {

enum class GraphicsKind { None, Sixel, Kitty, Blocks };

// What the terminal told about itself.
struct GraphicsFacts {
  bool answered = false;  // the device attributes came back
  int attributeReplies = 0;
  bool sixel = false, kitty = false, pixelMouse = false;
  int areaW = 0, areaH = 0;  // text area in pixels
  int cellW = 0, cellH = 0;  // one cell in pixels
  int sixelMaxW = 0, sixelMaxH = 0;
};

// Asked first, alone: every terminal answers the device attributes, and
// one that does not answer is asked nothing more.
inline constexpr const char* kDeviceAttributes = "\x1b[c";

// The queries, device attributes last: terminals answer in order, so that
// answer means the others have come or will not. The kitty query only when
// asked for (some terminals print what they do not know).
std::string GraphicsQueries(bool askKitty);

// The size queries, asked again after every resize (the largest sixel
// image follows the window), device attributes last.
std::string GeometryQueries();

// What the environment tells of the terminal.
struct TerminalIdentity {
  const char* term = nullptr;           // TERM
  const char* termProgram = nullptr;    // TERM_PROGRAM
  const char* kittyWindowId = nullptr;  // KITTY_WINDOW_ID
  const char* tmux = nullptr;           // TMUX
  const char* screen = nullptr;         // STY
};

// Whether to send the kitty graphics query: only to a terminal that names
// itself as one that speaks it, and never through tmux or screen, which
// show what they do not understand (tmux as the pane's title).
bool AskKitty(const TerminalIdentity& id);

// Takes one terminal reply (KeyDecoder::NextReply) into facts.
void NoteReply(GraphicsFacts& facts, std::string_view reply);

// The kind from TAVORIN_GRAPHICS (nullopt when unset or unknown).
std::optional<GraphicsKind> ParseGraphicsOverride(const char* value);

// sixel, then kitty, then blocks (which needs colour).
GraphicsKind ChooseGraphics(const GraphicsFacts& facts, bool hasColor);

// Cell size to assume when the terminal does not say.
inline constexpr int kDefaultCellW = 8, kDefaultCellH = 16;

class GraphicsPresenter {
 public:
  explicit GraphicsPresenter(GraphicsKind kind) : kind_(kind) {}

  GraphicsKind Kind() const { return kind_; }
  bool Active() const { return active_; }
  const picture::Layout& Layout() const { return layout_; }

  // The terminal's size; a change shows the picture whole again at the
  // next Show. cellW/cellH <= 0: unknown (a typical size is assumed).
  void SetTerminal(int cols, int rows, int cellW, int cellH, int sixelMaxW = 0, int sixelMaxH = 0);

  // Bytes that show the changed part of the frame (all of it the first
  // time, after a size change, or when the frame's size changed).
  std::string Show(const PixelFrame& f, PixelRect changed);

  // The pointer mark: where the pointer is, or nullopt to take it away.
  // Returns the bytes that redraw the picture under the old and new mark.
  std::string SetPointerMark(std::optional<picture::Point> p);

  // A mouse report (in the units the platform chose) as a picture pixel,
  // held to the pointer limits of the picture.
  picture::Point MapMouse(const MouseState& raw, bool pixels) const;

  // Bytes that show the whole picture again (after the terminal was
  // resized or cleared); empty when none is shown.
  std::string ShowAgain();

  // Bytes that take the picture away and leave a cleared screen.
  std::string End();

  // While hidden (the terminal is too small for it) pictures shown are
  // kept, not sent; Unhide sends the picture whole at the terminal's size.
  std::string Hide();
  std::string Unhide();
  bool Hidden() const { return hidden_; }

  // How many kitty images are on the screen (partial updates add one each).
  int KittyImages() const { return kittyImages_; }

 private:
  std::string Encode(PixelRect src);
  std::string Whole();

  GraphicsKind kind_;
  bool active_ = false;
  bool needWhole_ = true;
  bool hidden_ = false;
  int cols_ = 80, rows_ = 25, cellW_ = kDefaultCellW, cellH_ = kDefaultCellH, maxW_ = 0, maxH_ = 0;
  picture::Layout layout_;
  PixelFrame frame_;  // the picture as given
  PixelFrame shown_;  // the picture with the pointer mark
  std::array<float, 16> weights_{};
  std::vector<picture::BlockCell> cells_;  // what the half-block display shows
  std::optional<picture::Point> mark_;
  int nextKittyId_ = 1;
  int kittyImages_ = 0;
};

}  // namespace tav::term
