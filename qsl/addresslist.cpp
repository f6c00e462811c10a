#include "qsl/addresslist.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "store/addressbase.h"
#include "qsl/addressform.h"
#include "platform/files.h"
#include "ui/notice.h"
#include "ui/alerts.h"
#include "ui/dialog.h"
#include "util/basic.h"
#include "util/datetime.h"

namespace tav {
namespace {

class AddressList {
 public:
  AddressList(Ui& ui, TableStore& store, const std::filesystem::path& workDir)
      : ui_(ui), store_(store), workDir_(workDir) {}

  // The address shown when the user chose it with "OK".
  std::optional<AddressRecord> Run() {
    handle_ = store_.FreeHandle();
    OpenAddressBase(store_, workDir_, handle_);
    struct CloseBase {
      TableStore& store;
      int handle;
      ~CloseBase() {
        if (store.IsOpen(handle)) store.CloseTable(handle);
      }
    } closeBase{store_, handle_};
    try {
      n_ = store_.RecordCount(handle_);
      p_ = 1;
      Dialog<std::optional<AddressRecord>> d(ui_, {.rows = {7, 21}, .cols = {10, 65}, .text = {0, 3}, .frame = {0, 3}, .highlight = 15,
                           .modal = true, .border = Border::Single, .title = " QSL Address's "});
      d_ = &d;
      Build();
      Show();
      return d.Execute();
    } catch (const RunError& e) {
      // What fails here is the address base, not the logbook: the list
      // stops (its window closed on the way out) and says so, the program
      // goes on.
      throw AddressBaseProblem(workDir_, e);
    }
  }

  // False, with the reason shown, when the address base may not be
  // written; asked before a form is filled in for nothing.
  bool Writable(std::string why = {}) {
    if (why.empty()) why = store_.WriteProblem(handle_);
    if (why.empty()) return true;
    ShowNotice(ui_, {ResolveFile(workDir_, kAddressFile).filename().string() + " cannot be changed:", why + ".", "",
                     "You can browse and search the addresses."},
               {15, 4});
    return false;
  }

  // A change to the address base; false, with the reason shown, when the
  // file refuses it.
  bool Change(const std::function<void()>& write) {
    try {
      write();
      return true;
    } catch (const RunError& e) {
      if (e.code() != err::kPermissionDenied) throw;
    }
    return Writable("permission denied");
  }

 private:
  void Build() {
    Dialog<std::optional<AddressRecord>>& d = *d_;
    d.Line(14);
    d.Draw({1, 3, 12, 47});
    bar_ = d.AddVScroll(47, 2, 11, 1);
    bar_.OnClick([this](int place) {
      if (place == -1) Previous();
      else if (place == -2) Next();
      else if (n_ > 0) {
        GoTo(AddressForPlace(place, n_));
        Show();
      }
    });
    d.AddButton("OK", 15, 4, Look::Default).OnPress([this] { d_->End(shown_); });
    d.AddButton("Exit", 15, 14).OnPress([this] {
      if (AskExit(ui_)) d_->End(std::nullopt);
    });
    d.AddButton("Help", 15, 26);
    d.AddButton("Edit", 13, 4).OnPress([this] {
      if (HaveAddress("edit")) Edit();
    });
    d.AddButton("Add", 13, 15).OnPress([this] { Add(); });
    d.AddButton("Delete", 13, 25).OnPress([this] {
      if (HaveAddress("delete")) Delete();
    });
    d.AddButton("Search", 13, 38).OnPress([this] {
      if (HaveAddress("search")) Search();
    });
    d.Print(2, 49, "Address");
    d.Print(10, 49, "Comments");
    for (Event e : {Event::Up, Event::Left}) d.OnKey(e, [this] { Previous(); });
    for (Event e : {Event::Down, Event::Right}) d.OnKey(e, [this] { Next(); });
    for (Event e : {Event::Home, Event::PgUp}) d.OnKey(e, [this] { First(); });
    for (Event e : {Event::End, Event::PgDn}) d.OnKey(e, [this] { Last(); });
  }

  // The current row into the shared buffer and onto the form.
  void Show() {
    AddressRecord& a = shown_;
    if (n_ > 0) {
      Record r;
      store_.Retrieve(handle_, r);
      a = AddressRecord::FromRecord(r);
    } else {
      a = AddressRecord::Blank();
    }
    Dialog<std::optional<AddressRecord>>& d = *d_;
    d.SetTextColors(15, 3);
    for (int k = 1; k <= 10; ++k) d.Print(k + 1, 4, a.line(k));
    d.SetTextColors(1, 3);
    // On the last row: a print that moved on to the next row would scroll.
    d.Print(15, 40, "[" + std::to_string(n_ > 0 ? p_ : 0) + "/" + std::to_string(n_) + "]  ", PrintMode::WrapStay);
    d.SetTextColors(0, 3);
    bar_.SetPosition(AddressScrollPlace(p_, n_));
  }

  // Makes the p-th address in index order current.
  void GoTo(long long p) {
    p_ = std::clamp<long long>(p, 1, std::max<long long>(n_, 1));
    store_.MoveFirst(handle_);
    for (long long i = 1; i < p_; ++i) store_.MoveNext(handle_);
  }

  void Previous() {
    if (n_ == 0) return;
    p_ = std::max<long long>(p_ - 1, 1);
    store_.MovePrevious(handle_);
    if (store_.AtStart(handle_)) store_.MoveFirst(handle_);
    Show();
  }
  void Next() {
    if (n_ == 0) return;
    p_ = std::min(p_ + 1, n_);
    store_.MoveNext(handle_);
    if (store_.AtEnd(handle_)) store_.MoveLast(handle_);
    Show();
  }
  void First() {
    if (n_ == 0) return;
    p_ = 1;
    store_.MoveFirst(handle_);
    Show();
  }
  void Last() {
    if (n_ == 0) return;
    p_ = n_;
    store_.MoveLast(handle_);
    Show();
  }

  // Edit, Delete and Search need an address to act on.
  bool HaveAddress(const char* what) {
    if (n_ > 0) return true;
    ShowAlert(ui_, {.style = PrintMode::Centre, .text = std::string("The address base is empty:|there is no address to ") + what + ".|",
                    .rows = {7, 10}, .cols = {16, 52}, .colors = {0, 3}});
    return false;
  }

  void Add() {
    if (!Writable()) return;
    AddressRecord a = AddressRecord::Blank();
    if (AddressForm(ui_, false, a) && Change([&] { store_.Insert(handle_, a.ToRecord()); })) {
      store_.MoveFirst(handle_);
      p_ = 1;
    }
    n_ = store_.RecordCount(handle_);
    GoTo(p_);
    Show();
  }

  void Edit() {
    if (!Writable()) return;
    AddressRecord a = shown_;
    if (AddressForm(ui_, true, a) && Change([&] { store_.Update(handle_, a.ToRecord()); })) {
      // The first line may have changed: find the address's new place.
      const Record wanted = a.ToRecord();
      long long at = 1;
      Record r;
      for (store_.MoveFirst(handle_); !store_.AtEnd(handle_); store_.MoveNext(handle_), ++at) {
        store_.Retrieve(handle_, r);
        if (r == wanted) break;
      }
      GoTo(at);
    }
    Show();
  }

  void Delete() {
    if (!Writable()) return;
    ui_.plat.Beep();
    if (!AskYesNo(ui_, {.text = "               DELETE||  WARNING!! You are about to DELETE|"
                                "    this record, ARE YOU SURE ??|",
                        .rows = {7, 12}, .cols = {16, 52}, .colors = {0, 4}}) ||
        !Change([&] { store_.Delete(handle_); }))
      return;
    n_ = store_.RecordCount(handle_);
    GoTo(1);
    Show();
  }

  void Search() {
    {
      Dialog<bool> d(ui_, {.rows = {20, 22}, .cols = {5, 64}, .text = {14, 5}, .frame = {14, 5}, .highlight = 14,
                           .border = Border::Double, .title = "Search"});
      d.Print(2, 3, "Search For:");
      d.Draw({1, 14, 3, 58});
      const std::string any = AnyCharacters();
      const EditField field = d.AddField({.text = searchText_, .row = 2, .col = 15, .colors = {14, 5}, .visible = 44,
                                          .maxLen = 43, .allowed = any, .freeText = true});
      // Whatever ends the typing takes the text.
      d.Preview([&d](const UiEvent&) {
        d.End(true);
        return true;
      });
      d.Execute();
      searchText_ = field.Text();
    }
    if (Trim(searchText_).empty()) return;

    // Every address once, from the one after the current, wrapping round,
    // the current one last.
    std::vector<AddressRecord> all;
    Record r;
    for (store_.MoveFirst(handle_); !store_.AtEnd(handle_); store_.MoveNext(handle_)) {
      store_.Retrieve(handle_, r);
      all.push_back(AddressRecord::FromRecord(r));
    }
    const long long count = static_cast<long long>(all.size());
    for (long long i = 1; i <= count; ++i) {
      const long long at = (p_ - 1 + i) % count;
      if (AddressMatches(all[static_cast<size_t>(at)], searchText_)) {
        GoTo(at + 1);
        Show();
        return;
      }
    }
    GoTo(p_);
    ShowNothingFound(ui_);
  }

  Ui& ui_;
  TableStore& store_;
  const std::filesystem::path& workDir_;
  Dialog<std::optional<AddressRecord>>* d_ = nullptr;
  AddressRecord shown_ = AddressRecord::Blank();  // the current row as the list shows it
  ScrollBar bar_;
  int handle_ = 0;
  long long p_ = 1, n_ = 0;
  std::string searchText_;
};

}  // namespace

int AddressScrollPlace(long long p, long long n) {
  if (p <= 1 || n <= 0) return 1;
  return static_cast<int>(std::clamp<long>(Cint(static_cast<double>(p) * 8.0 / static_cast<double>(n)), 1, 8));
}

long long AddressForPlace(int k, long long n) {
  if (k <= 1) return 1;
  if (k >= 8) return n;
  return std::clamp<long long>(Cint(static_cast<double>(n) * k / 8.0), 1, n);
}

std::optional<AddressRecord> StationAddressList(Ui& ui, TableStore& store, const std::filesystem::path& workDir) {
  return AddressList(ui, store, workDir).Run();
}

}  // namespace tav
