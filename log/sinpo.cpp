#include "log/sinpo.h"

#include "log/decor.h"
#include "log/formfields.h"
#include "state/state.h"
#include "util/datetime.h"

namespace tav {
namespace {

constexpr int kText = 1, kBack = 3;

struct Heading {
  const char* text;
  int col;
  const char* second;
  int secondCol;
  int optionCol;
  PrintMode mode;
};

const Heading kHeadings[5] = {
    {"S-Signal", 2, "Strenght", 4, 1, PrintMode::Wrap},
    {"I-Interfernce", 18, nullptr, 0, 17, PrintMode::Wrap},
    {"N-Background", 33, "Noise", 35, 32, PrintMode::Wrap},
    {"P-Propagation", 48, nullptr, 0, 47, PrintMode::Wrap},
    {"O-Overall", 64, nullptr, 0, 63, PrintMode::Cut},
};

const char* const kSignalTexts[5] = {"1-Nil", "2-Poor", "3-Fair", "4-Good", "5-Execllent"};
const char* const kNuisanceTexts[5] = {"1-Extreme", "2-Severe", "3-Moderate", "4-Light", "5-Nil"};
const char* const kOverallTexts[5] = {"1-Unusable", "2-Poor", "3-Fair", "4-Good", "5-Execllent"};

// The dialog: five columns of five options, each column one clearable
// radio group, and OK, CANCEL and HELP. The focus walks the options by
// column and value: a step of 5 goes on to the next column at the same
// value (Tab, Right), a step of 1 to the next value (Down), and past the
// last option on to the buttons.
class SinpoForm {
 public:
  SinpoForm(Ui& ui, const EditField& field) : ui_(ui), field_(field), before_(field.Text()) {}

  void Run() {
    std::string result = before_;
    {
      Dialog<bool> d(ui_, {.rows = {14, 23}, .cols = {2, 78}, .text = {kText, kBack}, .frame = {0, kBack},
                             .modal = true});
      d_ = &d;
      Build();
      if (d.Execute()) result = Rating();
    }
    field_.SetMask("#####", result);
  }

 private:
  void Build() {
    Dialog<bool>& d = *d_;
    PrintOnTopFrame(d, 35, "SINPO");
    d.Line(9);
    for (int k = 1; k <= 5; ++k) {
      const Heading& h = kHeadings[k - 1];
      d.Print(1, h.col, h.text, h.mode);
      d.SetTextColors(14, kBack);
      d.Print(1, h.col, std::string(1, h.text[0]), h.mode);
      d.SetTextColors(kText, kBack);
      if (h.second) d.Print(2, h.secondCol, h.second, h.mode);
      const char* const* texts = k == 1 ? kSignalTexts : k == 5 ? kOverallTexts : kNuisanceTexts;
      std::vector<RadioItem> items;
      for (int v = 1; v <= 5; ++v) items.push_back({texts[v - 1], 3 + v, h.optionCol});
      // The dialog starts with the options of the rating in the field on;
      // anything but a rating leaves the column empty.
      const char c = k <= static_cast<int>(before_.size()) ? before_[static_cast<size_t>(k - 1)] : ' ';
      const int on = c >= '1' && c <= '5' ? c - '1' : -1;
      columns_[static_cast<size_t>(k - 1)] = d.AddRadio(items, on, {.clearable = true});
    }
    buttons_[0] = d.AddButton("OK", 10, 24);
    buttons_[1] = d.AddButton("CANCEL", 10, 32, false);
    buttons_[2] = d.AddButton("HELP", 10, 44);
    // OK takes a full rating only; otherwise the dialog stays.
    buttons_[0].OnPress([this] {
      if (Rating().size() == 5) d_->End(true);
    });
    const int first = columns_[0].Selected();
    Option(first < 0 ? 0 : first).Focus();
    for (Event e : {Event::Tab, Event::Right}) d.OnKey(e, [this] { Move(5); });
    for (Event e : {Event::ShiftTab, Event::Left}) d.OnKey(e, [this] { Move(-5); });
    d.OnKey(Event::Down, [this] { Move(1); });
    d.OnKey(Event::Up, [this] { Move(-1); });
  }

  // Option i of 0-24, column by column.
  Widget Option(int i) const { return columns_[static_cast<size_t>(i / 5)].Member(i % 5); }

  void Move(int step) {
    const Widget at = d_->Focused();
    for (int i = 0; i < 25; ++i)
      if (Option(i) == at) {
        const int to = i + step;
        if (to >= 25) buttons_[0].Focus();
        else if (to < 0) buttons_[2].Focus();
        else Option(to).Focus();
        return;
      }
    for (int b = 0; b < 3; ++b)
      if (buttons_[static_cast<size_t>(b)] == at) {
        const int to = b + (step > 0 ? 1 : -1);
        if (to > 2) Option(0).Focus();
        else if (to < 0) Option(24).Focus();
        else buttons_[static_cast<size_t>(to)].Focus();
        return;
      }
  }

  // The values of the options that are on, column by column.
  std::string Rating() const {
    std::string r;
    for (const RadioGroup& g : columns_)
      if (g.Selected() >= 0) r += static_cast<char>('1' + g.Selected());
    return r;
  }

  Ui& ui_;
  const EditField field_;
  const std::string before_;
  Dialog<bool>* d_ = nullptr;
  std::array<RadioGroup, 5> columns_;
  std::array<Button, 3> buttons_;
};

}  // namespace

void SinpoDialog(Ui& ui, const EditField& field) { SinpoForm(ui, field).Run(); }

}  // namespace tav
