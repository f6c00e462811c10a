#include "platform/terminal_graphics.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tav::term {
namespace {

// The numbers of a CSI reply between its start (after ESC [ and an optional
// prefix) and its final byte.
std::vector<int> Numbers(std::string_view body) {
  std::vector<int> out;
  int v = -1;
  for (char c : body) {
    if (c >= '0' && c <= '9') {
      v = (v < 0 ? 0 : v) * 10 + (c - '0');
      if (v > 1000000) v = 1000000;
    } else {
      out.push_back(v);
      v = -1;
    }
  }
  out.push_back(v);
  return out;
}

PixelRect Union(PixelRect a, PixelRect b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

PixelRect ClipTo(PixelRect r, const PixelFrame& f) {
  return {std::max(r.x1, 0), std::max(r.y1, 0), std::min(r.x2, f.width - 1), std::min(r.y2, f.height - 1)};
}

void CopyRect(const PixelFrame& from, PixelFrame& to, PixelRect r) {
  r = ClipTo(r, from);
  if (r.Empty()) return;
  for (int y = r.y1; y <= r.y2; ++y)
    std::memcpy(&to.At(r.x1, y), from.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(from.width) + r.x1,
                static_cast<size_t>(r.x2 - r.x1 + 1));
}

// Kitty keeps every partial update as an image of its own; past this many
// the whole picture is sent again and the old ones dropped.
constexpr int kMaxKittyImages = 200;

}  // namespace

std::string GraphicsQueries(bool askKitty) {
  std::string q;
  q += "\x1b[14t";        // text area in pixels
  q += "\x1b[16t";        // cell size in pixels
  q += "\x1b[?2;1;0S";    // largest sixel image
  q += "\x1b[?1016$p";    // pointer reports in pixels?
  if (askKitty) q += "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
  q += "\x1b[c";          // device attributes
  return q;
}

std::string GeometryQueries() { return "\x1b[14t\x1b[16t\x1b[?2;1;0S\x1b[c"; }

bool AskKitty(const TerminalIdentity& id) {
  const std::string_view term = id.term ? id.term : "";
  const bool multiplexed = (id.tmux && *id.tmux) || (id.screen && *id.screen) || term.starts_with("tmux") ||
                           term.starts_with("screen");
  if (multiplexed) return false;
  const std::string_view program = id.termProgram ? id.termProgram : "";
  return term == "xterm-kitty" || term == "xterm-ghostty" || (id.kittyWindowId && *id.kittyWindowId) ||
         program == "WezTerm" || program == "ghostty";
}

void NoteReply(GraphicsFacts& facts, std::string_view r) {
  if (r.size() >= 3 && r[0] == '\x1b' && r[1] == '_' && r[2] == 'G') {
    // ESC _ G i=31;OK ESC backslash
    if (r.find("i=31") != std::string_view::npos && r.find(";OK") != std::string_view::npos) facts.kitty = true;
    return;
  }
  if (r.size() < 3 || r[0] != '\x1b' || r[1] != '[') return;
  const char fin = r.back();
  std::string_view body = r.substr(2, r.size() - 3);
  const bool query = !body.empty() && body[0] == '?';
  if (query) body.remove_prefix(1);
  if (query && fin == 'c') {  // ESC [ ? 64 ; 1 ; 4 ; ... c
    facts.answered = true;
    ++facts.attributeReplies;
    const std::vector<int> n = Numbers(body);
    for (size_t i = 1; i < n.size(); ++i)
      if (n[i] == 4) facts.sixel = true;
    return;
  }
  if (query && fin == 'y' && body.size() > 1 && body[body.size() - 1] == '$') {  // ESC [ ? 1016 ; 1 $ y
    const std::vector<int> n = Numbers(body.substr(0, body.size() - 1));
    if (n.size() >= 2 && n[0] == 1016 && (n[1] == 1 || n[1] == 2)) facts.pixelMouse = true;
    return;
  }
  if (query && fin == 'S') {  // ESC [ ? 2 ; 0 ; w ; h S
    const std::vector<int> n = Numbers(body);
    if (n.size() >= 4 && n[0] == 2 && n[1] == 0 && n[2] > 0 && n[3] > 0) {
      facts.sixelMaxW = n[2];
      facts.sixelMaxH = n[3];
    }
    return;
  }
  if (!query && fin == 't') {  // ESC [ 4 ; h ; w t  and  ESC [ 6 ; h ; w t
    const std::vector<int> n = Numbers(body);
    if (n.size() < 3 || n[1] <= 0 || n[2] <= 0) return;
    if (n[0] == 4) {
      facts.areaH = n[1];
      facts.areaW = n[2];
    } else if (n[0] == 6) {
      facts.cellH = n[1];
      facts.cellW = n[2];
    }
  }
}

std::optional<GraphicsKind> ParseGraphicsOverride(const char* value) {
  if (!value) return std::nullopt;
  const std::string_view v(value);
  if (v == "sixel") return GraphicsKind::Sixel;
  if (v == "kitty") return GraphicsKind::Kitty;
  if (v == "blocks") return GraphicsKind::Blocks;
  return std::nullopt;
}

GraphicsKind ChooseGraphics(const GraphicsFacts& facts, bool hasColor) {
  if (facts.sixel) return GraphicsKind::Sixel;
  if (facts.kitty) return GraphicsKind::Kitty;
  return hasColor ? GraphicsKind::Blocks : GraphicsKind::None;
}

void GraphicsPresenter::SetTerminal(int cols, int rows, int cellW, int cellH, int sixelMaxW, int sixelMaxH) {
  if (cellW <= 0 || cellH <= 0) {
    cellW = kDefaultCellW;
    cellH = kDefaultCellH;
  }
  if (cols == cols_ && rows == rows_ && cellW == cellW_ && cellH == cellH_ && sixelMaxW == maxW_ &&
      sixelMaxH == maxH_)
    return;
  cols_ = cols;
  rows_ = rows;
  cellW_ = cellW;
  cellH_ = cellH;
  maxW_ = sixelMaxW;
  maxH_ = sixelMaxH;
  needWhole_ = true;
}

std::string GraphicsPresenter::Whole() {
  std::string out;
  if (kind_ == GraphicsKind::Blocks) {
    // Half a cell is a pixel; cells are about twice as tall as wide, so the
    // pixels are near square.
    layout_ = picture::Fit(frame_.width, frame_.height, cols_, rows_, 1, 2);
  } else {
    // A sixel image that reaches the last row scrolls the screen up.
    layout_ = picture::Fit(frame_.width, frame_.height, cols_, rows_, cellW_, cellH_, 1,
                           kind_ == GraphicsKind::Sixel ? maxW_ : 0, kind_ == GraphicsKind::Sixel ? maxH_ : 0);
  }
  if (kind_ == GraphicsKind::Kitty && kittyImages_ > 0) out += "\x1b_Ga=d,d=A,q=2\x1b\\";
  kittyImages_ = 0;
  out += "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
  // A cleared screen: every cell blank in the terminal's colours.
  cells_.assign(static_cast<size_t>(std::max(cols_, 0)) * static_cast<size_t>(std::max(rows_, 0)), {});
  weights_ = picture::ShrinkWeights(frame_);
  needWhole_ = false;
  out += Encode({0, 0, frame_.width - 1, frame_.height - 1});
  return out;
}

std::string GraphicsPresenter::Encode(PixelRect src) {
  const PixelRect s = picture::ScreenRect(layout_, src);
  if (s.Empty()) return {};
  if (kind_ == GraphicsKind::Blocks) {
    // Texts may stand away from their pixels, and a changed text moves
    // others: the whole screen is laid out again and the cells that differ
    // sent.
    std::vector<picture::BlockCell> now = picture::RenderBlocks(shown_, layout_, cols_, rows_, weights_);
    std::string out = picture::EncodeBlockCells(now, cells_, cols_);
    cells_ = std::move(now);
    return out;
  }
  std::string out = "\x1b[" + std::to_string(layout_.row0 + s.y1 / layout_.cellH + 1) + ";" +
                    std::to_string(layout_.col0 + s.x1 / layout_.cellW + 1) + "H";
  const std::vector<uint8_t> px = picture::Scale(shown_, layout_, s, weights_);
  const int w = s.x2 - s.x1 + 1, h = s.y2 - s.y1 + 1;
  if (kind_ == GraphicsKind::Sixel) {
    out += picture::EncodeSixel(px, w, h);
  } else {
    out += picture::EncodeKitty(px, w, h, nextKittyId_++);
    ++kittyImages_;
  }
  return out;
}

std::string GraphicsPresenter::Show(const PixelFrame& f, PixelRect changed) {
  if (kind_ == GraphicsKind::None || f.width <= 0 || f.height <= 0) return {};
  if (hidden_) {
    active_ = true;
    needWhole_ = true;
    frame_ = f;
    shown_ = f;
    return {};
  }
  const bool resized = f.width != frame_.width || f.height != frame_.height;
  if (resized || !active_) needWhole_ = true;
  active_ = true;
  if (needWhole_ || (kind_ == GraphicsKind::Kitty && kittyImages_ >= kMaxKittyImages)) {
    frame_ = f;
    shown_ = f;
    if (mark_) {
      *mark_ = picture::Confine(*mark_, {0, 0, f.width - 1, f.height - 1});
      picture::DrawCross(shown_, *mark_);
    }
    return Whole();
  }
  // Only what differs from the picture on show: a redraw that repaints
  // the same pixels sends nothing.
  changed = picture::DifferingPixels(f, frame_, ClipTo(changed, f));
  if (changed.Empty()) return {};
  frame_.texts = f.texts;
  CopyRect(f, frame_, changed);
  CopyRect(f, shown_, changed);
  shown_.texts = f.texts;
  if (mark_) {
    const PixelRect cross = picture::CrossRect(*mark_);
    CopyRect(frame_, shown_, cross);
    picture::DrawCross(shown_, *mark_);
    const PixelRect both = Union(changed, cross);
    // Near each other: one image; apart: two small ones.
    const long long areaBoth = static_cast<long long>(both.x2 - both.x1 + 1) * (both.y2 - both.y1 + 1);
    const long long areaSum = static_cast<long long>(changed.x2 - changed.x1 + 1) * (changed.y2 - changed.y1 + 1) +
                              static_cast<long long>(cross.x2 - cross.x1 + 1) * (cross.y2 - cross.y1 + 1);
    if (areaBoth <= 2 * areaSum) return Encode(both);
    return Encode(changed) + Encode(ClipTo(cross, f));
  }
  return Encode(changed);
}

std::string GraphicsPresenter::SetPointerMark(std::optional<picture::Point> p) {
  if (p == mark_) return {};
  const std::optional<picture::Point> old = mark_;
  mark_ = p;
  if (!active_ || needWhole_) return {};
  std::string out;
  if (old) {
    const PixelRect r = ClipTo(picture::CrossRect(*old), frame_);
    CopyRect(frame_, shown_, r);
  }
  if (p) picture::DrawCross(shown_, *p);
  const PixelRect a = old ? ClipTo(picture::CrossRect(*old), frame_) : PixelRect{};
  const PixelRect b = p ? ClipTo(picture::CrossRect(*p), frame_) : PixelRect{};
  const PixelRect u = Union(a, b);
  if (!a.Empty() && !b.Empty() && (u.x2 - u.x1) < 48 && (u.y2 - u.y1) < 48) return Encode(u);
  if (!a.Empty()) out += Encode(a);
  if (!b.Empty()) out += Encode(b);
  return out;
}

picture::Point GraphicsPresenter::MapMouse(const MouseState& raw, bool pixels) const {
  const picture::Point p = pixels ? picture::PointerFromPixel(layout_, raw.x, raw.y)
                                  : picture::PointerFromCell(layout_, raw.col, raw.row);
  return picture::Confine(p, picture::PointerLimits(layout_.srcW, layout_.srcH));
}

std::string GraphicsPresenter::ShowAgain() {
  if (!active_ || hidden_) return {};
  return Whole();
}

std::string GraphicsPresenter::Hide() {
  if (hidden_) return {};
  hidden_ = true;
  needWhole_ = true;
  std::string out;
  if (kind_ == GraphicsKind::Kitty && kittyImages_ > 0) out += "\x1b_Ga=d,d=A,q=2\x1b\\";
  kittyImages_ = 0;
  if (active_) out += "\x1b[0m\x1b[H\x1b[2J";
  return out;
}

std::string GraphicsPresenter::Unhide() {
  if (!hidden_) return {};
  hidden_ = false;
  if (!active_) return {};
  if (mark_) {
    shown_ = frame_;
    *mark_ = picture::Confine(*mark_, {0, 0, frame_.width - 1, frame_.height - 1});
    picture::DrawCross(shown_, *mark_);
  }
  return Whole();
}

std::string GraphicsPresenter::End() {
  hidden_ = false;
  if (!active_) return {};
  active_ = false;
  needWhole_ = true;
  std::string out;
  if (kind_ == GraphicsKind::Kitty && kittyImages_ > 0) out += "\x1b_Ga=d,d=A,q=2\x1b\\";
  kittyImages_ = 0;
  out += "\x1b[0m\x1b[H\x1b[2J";
  return out;
}

}  // namespace tav::term
