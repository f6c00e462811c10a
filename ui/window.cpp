#include <algorithm>
#include <cmath>

#include "ui/slots.h"
#include "ui/toolkit.h"

namespace tav {
namespace {

// Frame characters: top-left, top, top-right, left, fill, right, bottom-left,
// bottom, bottom-right, left tee, horizontal, right tee.
constexpr unsigned char kFrames[3][12] = {
    {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
    {0xDA, 0xC4, 0xBF, 0xB3, ' ', 0xB3, 0xC0, 0xC4, 0xD9, 0xC3, 0xC4, 0xB4},
    {0xC9, 0xCD, 0xBB, 0xBA, ' ', 0xBA, 0xC8, 0xCD, 0xBC, 0xCC, 0xCD, 0xB9},
};

const unsigned char* FrameOf(Border border) {
  const int b = static_cast<int>(border);
  return kFrames[b >= 0 && b <= 2 ? b : 1];
}

WindowRec* InSlot(Ui& ui, int slot) {
  return slot >= 1 && slot <= kMaxWindows && ui.windows[slot].open ? &ui.windows[slot] : nullptr;
}

// The status line stays above every window: a shadow or frame that fell on
// row 25, or an old copy of the row put back, gives way to it.
void ShowStatusLayer(Ui& ui) {
  if (!ui.status.on) return;
  for (int c = 1; c <= kScreenCols; ++c) ui.plat.screen.At(kScreenRows, c) = ui.status.cells[static_cast<size_t>(c - 1)];
}

Attr TextAttr(const WindowRec& w) { return MakeAttr(w.textFore, w.textBack); }
Attr FrameAttr(const WindowRec& w) { return MakeAttr(w.frameFore, w.frameBack); }

void NextRow(Ui& ui, WindowRec& w) {
  w.printCol = 1;
  if (++w.printRow > w.Height()) {
    // Scroll the interior up one row.
    auto& s = ui.plat.screen;
    for (int r = w.row1; r < w.row2; ++r)
      for (int c = w.col1; c <= w.col2; ++c) s.At(r, c) = s.At(r + 1, c);
    FillCells(ui, w.row2, w.col1, w.Width(), ' ', TextAttr(w));
    w.printRow = w.Height();
  }
}

// Writes at the print position, cut at the right edge; moves the column on.
void WriteCut(Ui& ui, WindowRec& w, std::string_view text) {
  const int room = std::max(0, w.Width() - w.printCol + 1);
  const int row = w.row1 + w.printRow - 1;
  if (w.printRow >= 1 && w.printRow <= w.Height())
    PutText(ui, row, w.col1 + w.printCol - 1, text.substr(0, std::min<size_t>(room, text.size())), TextAttr(w));
  w.printCol += static_cast<int>(text.size());
}

void WriteWrapped(Ui& ui, WindowRec& w, std::string_view text) {
  for (char c : text) {
    if (w.printCol > w.Width()) NextRow(ui, w);
    WriteCut(ui, w, std::string_view(&c, 1));
  }
}

void WriteWordWrapped(Ui& ui, WindowRec& w, std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    size_t j = i;
    if (text[i] == ' ') {
      while (j < text.size() && text[j] == ' ') ++j;
    } else {
      while (j < text.size() && text[j] != ' ') ++j;
    }
    std::string_view piece = text.substr(i, j - i);
    const int room = w.Width() - w.printCol + 1;
    if (piece[0] != ' ' && static_cast<int>(piece.size()) > room && w.printCol > 1 &&
        static_cast<int>(piece.size()) <= w.Width())
      NextRow(ui, w);
    if (piece[0] == ' ' && w.printCol > w.Width()) {
      NextRow(ui, w);  // blanks at a line break are dropped
    } else {
      WriteWrapped(ui, w, piece);
    }
    i = j;
  }
}

}  // namespace

void PutText(Ui& ui, int row, int col, std::string_view text, Attr attr) {
  for (size_t i = 0; i < text.size(); ++i)
    ui.plat.screen.Put(row, col + static_cast<int>(i), static_cast<unsigned char>(text[i]), attr);
}

void FillCells(Ui& ui, int row, int col, int len, unsigned char ch, Attr attr) {
  for (int i = 0; i < len; ++i) ui.plat.screen.Put(row, col + i, ch, attr);
}

namespace {

// What the window covers, frame and shadow, for CloseWindow to put back.
void SaveUnder(Ui& ui, WindowRec& w) {
  w.saveRow1 = w.row1 - 1;
  w.saveCol1 = w.col1 - 1;
  w.saveRow2 = std::min(kScreenRows, w.row2 + 2);
  w.saveCol2 = std::min(kScreenCols, w.col2 + 3);
  for (int r = w.saveRow1; r <= w.saveRow2; ++r)
    for (int c = w.saveCol1; c <= w.saveCol2; ++c) w.saved.push_back(ui.plat.screen.At(r, c));
}

// The frame with its marks and title; the interior cleared.
void DrawFrame(Ui& ui, const WindowRec& w) {
  const unsigned char* f = FrameOf(w.border);
  const Attr fa = FrameAttr(w);
  const int top = w.row1 - 1, bottom = w.row2 + 1, left = w.col1 - 1, right = w.col2 + 1;
  ui.plat.screen.Put(top, left, w.movable ? '=' : f[0], fa);
  FillCells(ui, top, w.col1, w.Width(), f[1], fa);
  if (w.closable) ui.plat.screen.Put(top, w.col1, 0xB0, fa);
  ui.plat.screen.Put(top, right, f[2], fa);
  for (int r = w.row1; r <= w.row2; ++r) {
    ui.plat.screen.Put(r, left, f[3], fa);
    FillCells(ui, r, w.col1, w.Width(), ' ', TextAttr(w));
    ui.plat.screen.Put(r, right, f[5], fa);
  }
  ui.plat.screen.Put(bottom, left, f[6], fa);
  FillCells(ui, bottom, w.col1, w.Width(), f[7], fa);
  ui.plat.screen.Put(bottom, right, w.resizable ? '+' : f[8], fa);

  if (!w.title.empty()) {
    const std::string t = " " + w.title + " ";
    if (static_cast<int>(w.title.size()) + 2 < w.Width())
      PutText(ui, top, w.col1 + (w.Width() - static_cast<int>(t.size())) / 2, t, fa);
    else
      PutText(ui, top, w.col1, std::string_view(t).substr(0, w.Width()), fa);
  }
}

// Recolours what lies right of and below the frame.
void DrawShadow(Ui& ui, const WindowRec& w) {
  constexpr Attr kShadow = MakeAttr(8, 0);
  auto shade = [&](int r, int c) {
    if (r >= 1 && r <= kScreenRows && c >= 1 && c <= kScreenCols) ui.plat.screen.At(r, c).attr = kShadow;
  };
  for (int r = w.row1; r <= w.row2 + 1; ++r) {
    shade(r, w.col2 + 2);
    shade(r, w.col2 + 3);
  }
  for (int c = w.col1 + 1; c <= w.col2 + 3; ++c) shade(w.row2 + 2, c);
}

}  // namespace

int OpenWindowSlot(Ui& ui, int handle, const WindowSpec& spec) {
  if (handle < 1 || handle > kMaxWindows) return 0;
  int row1 = spec.rows.first, row2 = spec.rows.last, col1 = spec.cols.first, col2 = spec.cols.last;
  if (row1 > row2) std::swap(row1, row2);
  if (col1 > col2) std::swap(col1, col2);
  if (!(col1 > 1 && row1 > 2 && col2 < 80 && row2 < 25)) return 0;
  // A window numbered handle that is already open stays: it belongs to a
  // form beneath, and the new one nests over it in another slot.
  const int slot = NewWindowSlot(ui, handle);
  if (slot == 0) return 0;

  WindowRec& w = ui.windows[slot];
  w = WindowRec{};
  w.open = true;
  w.serial = ++ui.windowSerials;
  w.handle = handle;
  w.row1 = row1; w.col1 = col1; w.row2 = row2; w.col2 = col2;
  w.textFore = spec.text.fore; w.textBack = spec.text.back;
  w.frameFore = spec.frame.fore; w.frameBack = spec.frame.back;
  w.highlight = spec.highlight;
  w.movable = spec.movable; w.closable = spec.closable; w.resizable = spec.resizable; w.modal = spec.modal;
  w.border = spec.border;
  // Long enough for every dialog's own name ("MouseClick MUF Map"); the
  // frame cuts it to the window's width.
  w.title = std::string(spec.title.substr(0, kMaxWindowTitle));

  SaveUnder(ui, w);
  HideMouse(ui);
  DrawFrame(ui, w);
  DrawShadow(ui, w);
  ShowStatusLayer(ui);
  ui.stack.push_back(slot);
  ShowMouse(ui);
  return slot;
}

bool OpenWindow(Ui& ui, int handle, const WindowSpec& spec) { return OpenWindowSlot(ui, handle, spec) != 0; }

int FreeWindowHandle(const Ui& ui) {
  for (int h = 1; h <= kMaxWindows; ++h)
    if (!ui.windows[h].open) return h;
  return 0;
}

namespace {

// Forgets what belongs to the window in slot.
void FreeSlot(Ui& ui, int slot) {
  for (int b = 1; b <= kMaxButtons; ++b)
    if (ui.buttons[b].open && ui.buttons[b].window == slot) ui.buttons[b] = ButtonRec{};
  for (int f = 1; f <= kMaxFields; ++f)
    if (ui.fields[f].open && ui.fields[f].window == slot) {
      ui.fields[f] = FieldRec{};
      if (ui.focusField == f) ui.focusField = 0;
    }
  ui.windows[slot] = WindowRec{};
  ui.stack.erase(std::remove(ui.stack.begin(), ui.stack.end(), slot), ui.stack.end());
}

}  // namespace

void CloseSlot(Ui& ui, int slot) {
  if (!InSlot(ui, slot)) return;
  WindowRec& w = ui.windows[slot];
  HideMouse(ui);
  size_t i = 0;
  for (int r = w.saveRow1; r <= w.saveRow2; ++r)
    for (int c = w.saveCol1; c <= w.saveCol2; ++c) ui.plat.screen.At(r, c) = w.saved[i++];
  ShowStatusLayer(ui);
  ShowMouse(ui);
  FreeSlot(ui, slot);
}

bool SlotHolds(const Ui& ui, int slot, long serial) {
  return slot >= 1 && slot <= kMaxWindows && ui.windows[slot].open && ui.windows[slot].serial == serial;
}

void ClearScreen(Ui& ui, Attr attr) {
  // Whatever was open is gone with the screen: closing it later puts
  // nothing back.
  while (!ui.stack.empty()) FreeSlot(ui, ui.stack.back());
  ui.status.on = false;
  ui.plat.screen.Clear(attr);
}

void PaintBackground(Ui& ui, int row, int col, std::string_view text, Attr attr) {
  if (row < 1 || row > kScreenRows) return;
  constexpr Attr kShadow = MakeAttr(8, 0);
  for (size_t i = 0; i < text.size(); ++i) {
    const int c = col + static_cast<int>(i);
    if (c < 1 || c > kScreenCols) continue;
    Cell v{static_cast<unsigned char>(text[i]), attr};
    bool hidden = row == kScreenRows && ui.status.on;
    // Under the windows: each keeps the cell in what it put aside, and
    // its frame hides it or its shadow darkens it for the one above.
    for (const int slot : ui.stack) {
      WindowRec& w = ui.windows[slot];
      if (row < w.saveRow1 || row > w.saveRow2 || c < w.saveCol1 || c > w.saveCol2) continue;
      const size_t at = static_cast<size_t>((row - w.saveRow1) * (w.saveCol2 - w.saveCol1 + 1) + (c - w.saveCol1));
      w.saved[at] = v;
      if (row <= w.row2 + 1 && c <= w.col2 + 1) {
        hidden = true;
        break;
      }
      const bool right = row >= w.row1 && row <= w.row2 + 1 && c >= w.col2 + 2;
      const bool below = row == w.row2 + 2 && c >= w.col1 + 1;
      if (right || below) v.attr = kShadow;
    }
    if (!hidden) ui.plat.screen.At(row, c) = v;
  }
}

void ShowScreen(Ui& ui) { ui.plat.Present(true); }

void PutStatus(Ui& ui, int col, std::string_view text, Attr attr) {
  if (!ui.status.on) {
    ui.status.on = true;
    for (int c = 1; c <= kScreenCols; ++c) ui.status.cells[static_cast<size_t>(c - 1)] = ui.plat.screen.At(kScreenRows, c);
  }
  for (size_t i = 0; i < text.size(); ++i) {
    const int c = col + static_cast<int>(i);
    if (c >= 1 && c <= kScreenCols)
      ui.status.cells[static_cast<size_t>(c - 1)] = {static_cast<unsigned char>(text[i]), attr};
  }
  ShowStatusLayer(ui);
}

void CloseWindow(Ui& ui, int handle) {
  if (handle == 0) {
    while (!ui.stack.empty()) CloseSlot(ui, ui.stack.back());
    return;
  }
  if (const int slot = WindowSlot(ui, handle)) CloseSlot(ui, slot);
}

int CurrentWindow(const Ui& ui) { return ui.stack.empty() ? 0 : ui.windows[ui.stack.back()].handle; }

const WindowRec* TopWindow(const Ui& ui) { return ui.stack.empty() ? nullptr : &ui.windows[ui.stack.back()]; }

const WindowRec* FindWindow(const Ui& ui, int handle) {
  const int slot = WindowSlot(ui, handle);
  return slot ? &ui.windows[slot] : nullptr;
}

void SetPrintPositionIn(Ui& ui, int slot, int row, int col) {
  if (WindowRec* w = InSlot(ui, slot)) {
    w->printRow = row;
    w->printCol = col;
  }
}

void SetTextColorIn(Ui& ui, int slot, int fore, int back) {
  if (WindowRec* w = InSlot(ui, slot)) {
    w->textFore = fore;
    w->textBack = back;
  }
}

void PrintInWindowIn(Ui& ui, int slot, PrintMode mode, std::string_view text) {
  WindowRec* w = InSlot(ui, slot);
  if (!w) return;
  HideMouse(ui);
  switch (mode) {
    case PrintMode::Cut:
    case PrintMode::CutStay:
      WriteCut(ui, *w, text);
      break;
    case PrintMode::Wrap:
    case PrintMode::WrapStay:
      WriteWrapped(ui, *w, text);
      break;
    case PrintMode::Words:
    case PrintMode::WordsStay:
      WriteWordWrapped(ui, *w, text);
      break;
    case PrintMode::Centre: {
      const int len = static_cast<int>(text.size());
      if (len >= w->Width()) {
        w->printCol = 1;
      } else {
        // The screen column is what is rounded (halves to even), so the
        // window's own column takes part in the rounding.
        const double start = (w->col1 - 1) + std::floor(w->Width() / 2.0 + 0.9) - len / 2.0;
        w->printCol = static_cast<int>(std::nearbyint(start)) - w->col1 + 1;
        if (w->printCol < 1) w->printCol = 1;
      }
      WriteCut(ui, *w, text);
      break;
    }
    default:
      WriteCut(ui, *w, text);
      break;
  }
  if (static_cast<int>(mode) > 0) NextRow(ui, *w);
  ShowMouse(ui);
}

void PrintLabel(Ui& ui, const Label& label) {
  SetPrintPosition(ui, label.row, label.col);
  PrintInWindow(ui, label.mode, label.text);
}

void ClearWindowIn(Ui& ui, int slot) {
  if (WindowRec* w = InSlot(ui, slot)) {
    for (int r = w->row1; r <= w->row2; ++r) FillCells(ui, r, w->col1, w->Width(), ' ', TextAttr(*w));
    w->printRow = w->printCol = 1;
  }
}

void DrawWindowLineIn(Ui& ui, int slot, int row) {
  WindowRec* w = InSlot(ui, slot);
  if (!w || row < 1 || row > w->Height()) return;
  const int r = w->row1 + row - 1;
  const Attr fa = FrameAttr(*w);
  if (w->border == Border::None) {
    FillCells(ui, r, w->col1, w->Width(), 0xC4, fa);
    return;
  }
  const unsigned char* f = FrameOf(w->border);
  ui.plat.screen.Put(r, w->col1 - 1, f[9], fa);
  FillCells(ui, r, w->col1, w->Width(), f[10], fa);
  ui.plat.screen.Put(r, w->col2 + 1, f[11], fa);
}

void DrawWindowBoxIn(Ui& ui, int slot, int row1, int col1, int row2, int col2) {
  WindowRec* w = InSlot(ui, slot);
  if (!w) return;
  const Attr fa = FrameAttr(*w);
  const int r1 = w->row1 + row1 - 1, r2 = w->row1 + row2 - 1;
  const int c1 = w->col1 + col1 - 1, c2 = w->col1 + col2 - 1;
  ui.plat.screen.Put(r1, c1, 0xDA, fa);
  FillCells(ui, r1, c1 + 1, c2 - c1 - 1, 0xC4, fa);
  ui.plat.screen.Put(r1, c2, 0xBF, fa);
  for (int r = r1 + 1; r < r2; ++r) {
    ui.plat.screen.Put(r, c1, 0xB3, fa);
    ui.plat.screen.Put(r, c2, 0xB3, fa);
  }
  ui.plat.screen.Put(r2, c1, 0xC0, fa);
  FillCells(ui, r2, c1 + 1, c2 - c1 - 1, 0xC4, fa);
  ui.plat.screen.Put(r2, c2, 0xD9, fa);
}

void SetPrintPosition(Ui& ui, int row, int col) { SetPrintPositionIn(ui, CurrentSlot(ui), row, col); }
void SetTextColor(Ui& ui, int fore, int back) { SetTextColorIn(ui, CurrentSlot(ui), fore, back); }
void PrintInWindow(Ui& ui, PrintMode mode, std::string_view text) {
  PrintInWindowIn(ui, CurrentSlot(ui), mode, text);
}
void ClearWindow(Ui& ui) { ClearWindowIn(ui, CurrentSlot(ui)); }
void DrawWindowLine(Ui& ui, int row) { DrawWindowLineIn(ui, CurrentSlot(ui), row); }
void DrawWindowBox(Ui& ui, int row1, int col1, int row2, int col2) {
  DrawWindowBoxIn(ui, CurrentSlot(ui), row1, col1, row2, col2);
}

void DrawBox(Ui& ui, const Box& b) { DrawWindowBox(ui, b.row1, b.col1, b.row2, b.col2); }

void ShowMouse(Ui& ui) { ++ui.plat.mouseShown; }
void HideMouse(Ui& ui) { --ui.plat.mouseShown; }

}  // namespace tav
