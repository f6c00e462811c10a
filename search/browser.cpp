#include "search/browser.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "log/logbookwrite.h"
#include "log/logform.h"
#include "search/recordview.h"
#include "search/resultrows.h"
#include "search/searchkind.h"
#include "search/startsearch.h"
#include "state/state.h"
#include "ui/alerts.h"
#include "ui/dialog.h"
#include "util/basic.h"
#include "util/datetime.h"

namespace tav {
namespace {

constexpr int kFirstRowLine = 4;  // interior row of table row 1
constexpr int kTotalRow = 13, kTotalCol = 52;
constexpr int kCounterClear = 30;  // where a long counter may start at the most

class Browser {
 public:
  Browser(const LogDesk& desk, const FindPace& pace, const std::string& key, const std::string& key2, int kind,
          int startColumn)
      : desk_(desk), pace_(pace), ui_(desk.ui), cursor_(desk.logbook.store, desk.logbook.handle), h_(cursor_.Handle()) {
    end_.startColumn = startColumn;
    selecting_ = ToUpper(key2) == "REPORT";
    kind_ = kind;
    key_ = key;
    key2_ = kind == kind::kTime && !selecting_ ? key2 : std::string();
    offset_ = std::clamp(startColumn, 1, kMaxColumnOffset);
  }

  BrowseEnd Run() {
    found_ = StartSearch(ui_, desk_.logbook, pace_, h_, kind_, key_, key2_, rows_);
    if (kind_ == 0) {
      end_.kind = 0;
      return end_;
    }
    Dialog<bool> d(ui_, {.rows = {6, 20}, .cols = {5, 75}, .text = {1, 3}, .frame = {1, 3}, .modal = true,
                         .title = "Found in Search"});
    d_ = &d;
    Build();
    topMatch_ = cursorRow_ = 1;
    Draw();
    TakeRow();
    // The count goes on between keys and fills in the counter when done.
    const IdleWork counting(ui_, [this] { return CountOn(); });
    end_.kind = d.Execute() ? kind_ : 0;
    if (end_.kind) end_.chosen = chosen_;
    return end_;
  }

 private:
  long Current() const { return topMatch_ + cursorRow_ - 1; }
  bool Counted() const { return found_.Counted(); }
  // The matches as far as known: all once counted.
  long Known() const { return std::max(static_cast<long>(found_.Count()), topMatch_ + found_.rows - 1); }

  // A slice of the count; the counter and the bar show the total once it is
  // known (now, or when the list is on top again).
  bool CountOn() {
    if (!found_.finder || !d_->Running()) return false;
    if (!Counted()) {
      found_.finder->CountOn(pace_.slice);
      shownCounting_ = true;
    }
    if (shownCounting_ && d_->IsCurrent()) {
      shownCounting_ = !Counted();
      DrawCounter();
      SetVerticalBar();
    }
    return !Counted();
  }

  void Build() {
    Dialog<bool>& d = *d_;
    d.Draw({3, 2, 12, 70});
    d.Print(1, 2, "\xDA", PrintMode::CutStay);
    d.Print(2, 2, "\xB3", PrintMode::CutStay);
    d.Print(3, 2, "\xC3", PrintMode::CutStay);
    d.Print(1, 70, "\xBF", PrintMode::CutStay);
    d.Print(2, 70, "\xB3", PrintMode::CutStay);
    d.Print(3, 70, "\xB4", PrintMode::CutStay);
    vBar_ = d.AddVScroll(70, 2, 11);
    vBar_.OnClick([this](int place) {
      if (place == -1) OneUp();
      else if (place == -2) OneDown();
      else if (place >= kPageRows) PageDown();
      else if (place <= 1) PageUp();
      else BarClick(place);
    });
    hBar_ = d.AddHScroll(12, 3, 69);
    hBar_.OnClick([this](int place) {
      if (place == -1) SetOffset(offset_ - 1);
      else if (place == -2) SetOffset(offset_ + 1);
      else SetOffset(std::max(1, static_cast<int>(Cint((place - 1) * double(kMaxColumnOffset) / 64.0))));
    });
    d.Line(14);
    d.AddButton("Exit", 15, selecting_ ? 2 : 4).OnPress([this] {
      if (AskExit(ui_)) d_->End(false);
    });
    const Button edit = d.AddButton(selecting_ ? "Report" : "Edit", 15, selecting_ ? 12 : 14,
                                    selecting_ ? Look::Default : Look::Normal);
    edit.OnPress([this] { EditOrChoose(); });
    const Button view = d.AddButton("View", 15, 24, selecting_ ? Look::Normal : Look::Default);
    view.OnPress([this] { View(); });
    d.AddButton("Tag", 15, 34).OnPress([this] { ToggleTag(); });
    d.AddButton("Delete", 15, 43).OnPress([this] { DeleteRow(); });
    d.AddButton("Help", 15, 55);
    (selecting_ ? edit : view).Focus();
    d.OnKey(Event::Down, [this] { OneDown(); });
    d.OnKey(Event::Up, [this] { OneUp(); });
    d.OnKey(Event::PgDn, [this] { PageDown(); });
    d.OnKey(Event::PgUp, [this] { PageUp(); });
    d.OnKey(Event::Left, [this] { SetOffset(offset_ - 1); });
    d.OnKey(Event::Right, [this] { SetOffset(offset_ + 1); });
    d.OnKey(Event::Home, [this] { SetOffset(1); });
    d.OnKey(Event::End, [this] { SetOffset(kMaxColumnOffset); });
    d.OnKey(Event::Space, [this] { ToggleTag(); });
  }

  void Leave(bool chosen) { d_->End(chosen); }

  // ---- drawing

  void PutLine(int row, const std::string& line, Attr attr) {
    d_->Put(row, 3, line.substr(static_cast<size_t>(offset_ - 1), kShownWidth), attr);
  }

  void Draw() {
    const Attr normal = MakeAttr(1, 3), cursor = MakeAttr(0, 7);
    PutLine(1, TableTopRule(), normal);
    PutLine(2, TableHeading(), normal);
    PutLine(3, TableMiddleRule(), normal);
    for (int r = 1; r <= kPageRows; ++r) {
      if (r <= found_.rows) PutLine(r + kFirstRowLine - 1, TableLine(rows_[r]), r == cursorRow_ ? cursor : normal);
      else PutLine(r + kFirstRowLine - 1, EmptyTableLine(), normal);
    }
    DrawCounter();
    hBar_.SetPosition(static_cast<int>(Cint(offset_ * 64.0 / kMaxColumnOffset + 1)));
    SetVerticalBar();
  }

  void SetVerticalBar() {
    const long pos = Current() == 1 ? 1 : Cint(8.0 * static_cast<double>(Current()) / static_cast<double>(Known()));
    vBar_.SetPosition(static_cast<int>(std::clamp(pos, 1L, 8L)));
  }

  // "Total:[" and the current match of all at (13,52); while the count
  // goes on, the matches counted so far and "...". Numbers too long for the
  // row move the text left rather than over the frame.
  void DrawCounter() {
    const std::string text =
        "Total:[" + std::to_string(Current()) + "/" + std::to_string(Known()) + (Counted() ? "]" : "...]");
    const int width = d_->Width();
    const int col = std::min(kTotalCol, width + 1 - static_cast<int>(text.size()));
    d_->Put(kTotalRow, kCounterClear, std::string(static_cast<size_t>(width - kCounterClear + 1), ' '), MakeAttr(1, 3));
    d_->Put(kTotalRow, col, text, MakeAttr(0, 3));
  }

  void SetOffset(int offset) {
    offset_ = std::clamp(offset, 1, kMaxColumnOffset);
    end_.startColumn = offset_;
    Draw();
  }

  // ---- stepping along the list
  //
  // The list is the matches as the search found them, in index order. A
  // record whose tag is changed here keeps its place in it until the next
  // search (kept_), even where the change took it out of the search or, in
  // a tag list, to another part of the index: the walk passes over such a
  // record wherever it meets it and lists it at its kept place instead.

  bool Kept(const Bookmark& at) const { return keptIds_.contains(at.id); }

  // The entry of the list after (or before) the one at from: the next
  // match not kept, or the kept place that comes first. True with the
  // position on it, its record in the working record and its place in at.
  bool StepFrom(const Bookmark& from, bool forward, Bookmark& at) {
    const Bookmark* keptNear = nullptr;
    if (forward) {
      const auto k = kept_.upper_bound(from);
      if (k != kept_.end()) keptNear = &*k;
    } else {
      const auto k = kept_.lower_bound(from);
      if (k != kept_.begin()) keptNear = &*std::prev(k);
    }
    std::optional<Bookmark> match = from;
    do {
      match = forward ? found_.finder->After(*match) : found_.finder->Before(*match);
      if (match && keptNear && (forward ? *match > *keptNear : *match < *keptNear)) match.reset();
    } while (match && Kept(*match));
    if (match) at = *match;
    else if (keptNear) at = *keptNear;
    else return false;
    desk_.logbook.store.MoveToBookmark(h_, at);
    desk_.logbook.work = RetrieveReception(desk_.logbook.store, h_);
    return true;
  }

  // The cursor row's record current, found through its place whatever was
  // written to it since, and the row in the working record.
  void TakeRow() {
    desk_.logbook.store.MoveToBookmark(h_, rows_.Place(cursorRow_));
    RecordFromRow(rows_, cursorRow_, desk_.logbook.work);
  }

  void Keep(int row) {
    kept_.insert(rows_.Place(row));
    keptIds_.insert(rows_.Place(row).id);
  }

  // ---- moving the cursor

  void OneDown() {
    if (Counted() && Current() >= Known()) return;  // on the last match already
    if (cursorRow_ < found_.rows) {
      ++cursorRow_;
    } else {
      Bookmark at;
      if (found_.rows < kPageRows) return;
      if (!StepFrom(rows_.Place(kPageRows), true, at)) {
        found_.finder->SetCount(Current());  // the end of the list: that is all
        DrawCounter();
        return;
      }
      rows_.ScrollUp();
      RowFromRecord(desk_.logbook.work, rows_, kPageRows);
      rows_.Place(kPageRows) = at;
      ++topMatch_;
    }
    TakeRow();
    Draw();
  }

  void OneUp() {
    if (Current() <= 1) return;
    if (cursorRow_ > 1) {
      --cursorRow_;
    } else {
      Bookmark at;
      if (!StepFrom(rows_.Place(1), false, at)) return;
      rows_.ScrollDown();
      RowFromRecord(desk_.logbook.work, rows_, 1);
      rows_.Place(1) = at;
      --topMatch_;
    }
    TakeRow();
    Draw();
  }

  void PageDown() {
    for (int i = 0; i < kPageRows && !(Counted() && Current() >= Known()); ++i) {
      const long before = Current();
      OneDown();
      if (Current() == before) break;
    }
  }

  void PageUp() {
    if (topMatch_ == 1) return;
    for (int i = 0; i < kPageRows && Current() > 1; ++i) OneUp();
  }

  // A click on the vertical bar's track between its ends.
  void BarClick(int p) {
    const int at = vBar_.Position();
    if (at < p) {
      OneDown();
      if (vBar_.Position() > p) OneUp();
    } else if (at > p) {
      OneUp();
    }
  }

  // ---- commands on the cursor row

  void ToggleTag() {
    TakeRow();
    std::string& tag = rows_[cursorRow_][kRowTexts - 1];
    const std::string was = tag;
    desk_.logbook.work.tag = was == "*" ? " " : "*";
    if (!desk_.Writer().Change([&] { desk_.logbook.Book().Update(Row(), desk_.logbook.work); })) {
      desk_.logbook.work.tag = was;
      return;
    }
    tag = desk_.logbook.work.tag;
    Keep(cursorRow_);
    Draw();
  }

  void SearchAgain() {
    kept_.clear();
    keptIds_.clear();
    rows_ = ResultRows{};
    found_ = FoundList{};
    found_ = StartSearch(ui_, desk_.logbook, pace_, h_, kind_, key_, key2_, rows_);
    if (kind_ == 0) {
      Leave(false);
      return;
    }
    topMatch_ = cursorRow_ = 1;
    Draw();
    TakeRow();
  }

  void EditOrChoose() {
    TakeRow();
    if (selecting_) {
      chosen_ = Row();
      Leave(true);
      return;
    }
    LogEntryForm(desk_, Row());
    SearchAgain();
  }

  void View() {
    TakeRow();
    const std::string tag = rows_[cursorRow_][kRowTexts - 1];
    if (ViewRecord(desk_.Writer(), rows_, cursorRow_) == RecordViewEnd::Edit) {
      LogEntryForm(desk_, Row());
      SearchAgain();
      return;
    }
    if (rows_[cursorRow_][kRowTexts - 1] != tag) Keep(cursorRow_);
    Draw();
  }

  void DeleteRow() {
    ui_.plat.Beep();
    if (!AskYesNo(ui_, {.text = "               DELETE||    Are you Sure you Want to DELETE|    this record?||",
                        .rows = {7, 13},
                        .cols = {16, 52},
                        .colors = {0, 4}}))
      return;
    TakeRow();
    if (!desk_.Writer().Change([&] { desk_.logbook.Book().Delete(Row()); })) return;
    SearchAgain();
  }

  // The reception under the cursor row.
  RowId Row() { return rows_.Place(cursorRow_).Row(); }

  const LogDesk& desk_;
  const FindPace& pace_;
  Ui& ui_;
  // The list's own walk along the logbook, which nothing opened from it
  // moves; it outlives the finder that walks on it.
  TableCursor cursor_;
  const int h_;
  BrowseEnd end_;
  bool selecting_ = false;
  int kind_ = 0;
  std::string key_, key2_;
  ResultRows rows_;
  FoundList found_;
  bool shownCounting_ = false;  // the counter shows a count still going on
  long topMatch_ = 1;
  int cursorRow_ = 1;
  int offset_ = 1;
  Dialog<bool>* d_ = nullptr;
  ScrollBar vBar_, hBar_;
  std::set<Bookmark> kept_;  // places of the records whose tag changed here
  std::set<long long> keptIds_;
  std::optional<RowId> chosen_;
};

}  // namespace

BrowseEnd BrowseResults(const LogDesk& desk, const FindPace& pace, const std::string& key, const std::string& key2,
                        int kind, int startColumn) {
  return Browser(desk, pace, key, key2, kind, startColumn).Run();
}

}  // namespace tav
