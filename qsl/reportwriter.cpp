#include "qsl/reportwriter.h"

#include <array>

#include "log/logbookwrite.h"
#include "platform/files.h"
#include "store/addressbase.h"
#include "qsl/addresslist.h"
#include "qsl/emailreport.h"
#include "qsl/reportdialogs.h"
#include "qsl/reportfiles.h"
#include "qsl/reporttemplate.h"
#include "search/browser.h"
#include "state/ownfiles.h"
#include "state/state.h"
#include "platform/cp437.h"
#include "ui/alerts.h"
#include "ui/dialog.h"
#include "util/basic.h"
#include "util/datetime.h"
#include "util/runerror.h"

namespace tav {
namespace {

// Clicks in a row on the language field that open the template list.
constexpr int kClicksForList = 10;

// The report to the printer. A printer that fails on the way gets the error
// trap's printer question; "YES" tries again where it stopped.
void PrintDocument(Platform& plat, const ErrorTrap& trap, const std::string& text) {
  auto retry = [&] {
    if (!trap || !trap(err::kDeviceFault)) throw RunError(err::kDeviceFault);
  };
  while (!plat.PrinterWrite(text)) retry();
  while (!plat.PrinterEndJob()) retry();
}

std::string LeftTrim(const std::string& s) {
  const size_t start = s.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : s.substr(start);
}

class Writer {
 public:
  Writer(const LogDesk& desk, const FindPace& pace, const UserProfile& profile, const ErrorTrap& trap)
      : desk_(desk), ui_(desk.ui), logbook_(desk.logbook), pace_(pace), profile_(profile), trap_(trap) {}

  void Run() {
    {
      Dialog<bool> d(ui_, {.rows = {3, 24}, .cols = {2, 79}, .text = {15, 2}, .frame = {14, 2}, .highlight = 15,
                           .border = Border::Double});
      d_ = &d;
      Build();
      d.Execute();
    }
    logbook_.work = Reception::Blank();
  }

 private:
  void Build() {
    Dialog<bool>& d = *d_;
    d.Draw({1, 1, 12, 78});
    d.Print(1, 15, " Log Book ", PrintMode::Cut);
    // The heading sits on the window's top frame line.
    d.Put(0, 31, " Report Writer ", MakeAttr(15, 2));
    d.Draw({13, 1, 22, 45});
    d.Print(13, 15, " Station Address ", PrintMode::Cut);
    static constexpr Label kLabels[] = {
        {2, 2, "Frequency(khz):"}, {2, 28, "Band(m):"},     {2, 42, "Mode:"},          {2, 57, "Call:"},
        {3, 2, "StartTime(utc):"}, {3, 27, "Country:"},     {3, 53, "Language:"},      {4, 4, "EndTime(utc):"},
        {4, 23, "Date:"},          {4, 37, "SINPO:"},       {4, 49, "Report Sent:"},   {4, 64, "Report Recv:"},
        {5, 2, "StationID:"},      {6, 2, "Comments:"},     {14, 48, "Language:"},
    };
    for (const Label& l : kLabels) d.Print(l);
    d.Draw({13, 57, 15, 70});
    // The focus goes round the buttons and on to the language.
    d.AddButton("Submit", 17, 50, Look::Default).OnPress([this] { Submit(); });
    d.AddButton("Address", 17, 65).OnPress([this] { ChooseAddress(); });
    d.AddButton("Log", 19, 50).OnPress([this] { ChooseReception(); });
    d.AddButton("Comments", 19, 65).OnPress([this] { EditComments(); });
    d.AddButton("Cancel", 21, 50).OnPress([this] {
      if (AskCancel(ui_)) d_->End(false);
    });
    d.AddButton("Help", 21, 65);
    language_ = d.AddField({.text = "ENGLISH", .row = 14, .col = 58, .colors = {0, 2}, .visible = 13, .maxLen = 12,
                            .allowed = AnyCharacters(),
                            .freeText = true});
    language_.OnEnter([] {});
    language_.OnPick([this] { OpenTemplateList(); }, kClicksForList);
    DrawArrows();
  }

  void DrawArrows() {
    d_->Put(14, 57, "\x19", MakeAttr(4, 2));
    d_->Put(14, 70, "\x19", MakeAttr(4, 2));
  }

  std::string Language() { return language_.Text(); }

  void ShowReception() {
    const ReportData& r = data_;
    Dialog<bool>& d = *d_;
    d.SetTextColors(0, 2);
    d.Print(2, 17, LeftTrim(r.field(1)));
    d.Print(2, 36, r.field(2).substr(0, 5));
    d.Print(2, 47, PadTo(r.field(3), 9));
    d.Print(2, 62, PadTo(r.field(4), 15));
    d.Print(3, 17, PadTo(r.field(5), 5));
    d.Print(3, 35, PadTo(r.field(8), 14));
    d.Print(3, 62, PadTo(r.field(9), 15));
    d.Print(4, 17, PadTo(r.field(6), 5));
    d.Print(4, 28, PadTo(r.field(7), 8));
    d.Print(4, 43, PadTo(r.field(11), 5));
    d.Print(4, 61, PadTo(r.field(18), 1));
    d.Print(4, 76, PadTo(r.field(19), 1));
    d.Print(5, 12, PadTo(r.field(10), 35));
    for (int k = 0; k < 6; ++k) d.Print(6 + k, 11, r.field(12 + k).substr(0, 65));
    d.SetTextColors(15, 2);
  }

  void BlankComments() {
    for (int row = 6; row <= 11; ++row) d_->Print(row, 11, std::string(65, ' '));
  }

  void ShowAddress() {
    for (int k = 0; k < 8; ++k) d_->Print(14 + k, 2, PadTo(data_.address[static_cast<size_t>(k)], 43));
  }

  void OpenTemplateList() {
    const std::string chosen = ChooseTemplateLanguage(ui_, desk_.workDir);
    if (!chosen.empty()) language_.SetText(chosen);
    DrawArrows();
  }

  void ChooseAddress() {
    const std::optional<AddressRecord> chosen = StationAddressList(ui_, logbook_.store, desk_.workDir);
    if (!chosen) return;
    for (int k = 1; k <= 8; ++k) data_.address[static_cast<size_t>(k - 1)] = chosen->line(k);
    addressComments_ = {chosen->line(9), chosen->line(10)};
    ShowAddress();
  }

  void EditComments() {
    for (int k = 0; k < 6; ++k) comments_[static_cast<size_t>(k)] = data_.field(12 + k);
    CommentEditor(ui_, comments_);
    FieldsFromReception(logbook_.work, data_);
    for (int k = 0; k < 6; ++k) data_.field(12 + k) = comments_[static_cast<size_t>(k)];
    data_.field(20) = Language();
    BlankComments();
    ShowReception();
  }

  void ChooseReception() {
    const int log = logbook_.handle;
    try {
      logbook_.store.CreateIndex(log, "FindRS", false, {"ReportSent", "Date"});
    } catch (const RunError& e) {
      if (e.code() != err::kIndexExists) throw;
    }
    logbook_.store.SetIndex(log, "FindRS");
    logbook_.store.MoveFirst(log);
    const BrowseEnd end = BrowseResults(desk_, pace_, "N", "REPORT", 10, 1);
    if (end.kind != 10 || !end.chosen) return;
    chosenRow_ = end.chosen;
    FieldsFromReception(logbook_.work, data_);
    data_.field(20) = Language();
    BlankComments();
    ShowReception();
  }

  void Submit() {
    data_.field(20) = Language();
    if (Trim(data_.field(1)).empty() || Trim(data_.address[0]).empty() || Trim(Language()).empty()) {
      ShowAlert(ui_, {.style = PrintMode::Centre,
                      .text = "WARNING||Your missing some information that is needed|"
                              "to continue to write the report. Please check|"
                              "to make sure you have slected a Stations Address,|"
                              "Log, and Language that you want to print out.|",
                      .rows = {7, 15}, .cols = {8, 60}, .buttons = {"OK"}, .colors = {15, 1}});
      return;
    }
    // A language the field accepts may have no template: say which file is
    // missing and keep everything the user chose.
    const std::filesystem::path tmpl = FindTemplate(desk_.workDir, Language());
    if (tmpl.empty()) {
      ShowAlert(ui_, {.style = PrintMode::Centre,
                      .text = "The report template|" + TemplateFileName(Language()) + "|was not found.|",
                      .rows = {7, 11}, .cols = {16, 52}, .buttons = {"OK"}, .colors = {0, 4}});
      return;
    }
    const int where = ShowAlert(ui_, {.style = PrintMode::Centre, .text = "Send report to:|", .rows = {7, 9}, .cols = {16, 48},
                                      .buttons = {"PRINTER", "FILE"}, .colors = {0, 5}});
    if (where == 1) {
      if (!PrinterReadyAsked()) return;
      WriteReport(tmpl, "");
      AskMarkSent();
    } else {
      ReportFileDialog(ui_, desk_.workDir, [&](const std::string& name) {
        if (WriteReport(tmpl, name)) AskMarkSent();
      });
    }
    // The form shows what the logbook now holds (the mark just set).
    if (chosenRow_) ShowReception();
  }

  // The ready question, then the printer test until the printer is ready or
  // the user aborts.
  bool PrinterReadyAsked() {
    if (const std::string file = ui_.plat.PrinterFile(); !file.empty() && RefuseOwnFile(ui_, desk_.workDir, file))
      return false;
    if (ShowAlert(ui_, {.style = PrintMode::Centre, .text = " Make sure your printer is|turned on and online.|", .rows = {7, 10},
                        .cols = {16, 52}, .buttons = {"OK", "ABORT"}, .colors = {0, 5}}) == 2)
      return false;
    while (!ui_.plat.PrinterReady()) {
      if (ShowAlert(ui_, {.style = PrintMode::Centre,
                          .text = " Your printer is turned off| or off line.| Please place it online| to print.|",
                          .rows = {7, 12}, .cols = {16, 52}, .buttons = {"OK", "ABORT"}, .colors = {0, 5},
                          .title = "ERROR"}) == 2)
        return false;
    }
    return true;
  }

  // file "" is the printer. False when the file could not be written (the
  // user has been told; any earlier file is as it was).
  bool WriteReport(const std::filesystem::path& tmpl, const std::string& file) {
    Window writing(ui_, {.rows = {10, 11}, .cols = {8, 30}, .text = {20, 9}, .frame = {0, 9}, .highlight = 4,
                         .border = Border::Double});
    writing.Print(1, 2, file.empty() ? "Printing ..." : "Writing to " + file);
    ShowScreen(ui_);
    const ReportContext context{data_, profile_, SystemDate(ui_.plat.Now())};
    const std::vector<std::string> lines = ExpandTemplate(ReadTemplateText(tmpl), context);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    if (file.empty()) {
      PrintDocument(ui_.plat, trap_, text);
    } else {
      std::vector<std::string> where(data_.address.begin(), data_.address.end());
      where.insert(where.end(), addressComments_.begin(), addressComments_.end());
      const std::string to = FindEmailAddress(where);
      const ZoneTime now = ui_.plat.ZonedNow();
      const std::string utf8 = IsEmailFileName(file) && !to.empty()
                                   ? EmailMessage(to, data_.field(1), data_.field(7),
                                                  MailDate(now.local, now.OffsetMinutes()), lines)
                                   : Cp437ToUtf8(text);
      try {
        WriteTextFile(ResolveFile(desk_.workDir, file), utf8, *ui_.plat.files);
      } catch (const FileProblem& p) {
        writing.Close();
        ShowFileProblem(ui_, p);
        return false;
      }
    }
    return true;
  }

  void AskMarkSent() {
    // Only a reception chosen here can be marked; without one the working
    // record is no reception of the logbook.
    if (!chosenRow_) return;
    if (!AskYesNo(ui_, {.style = PrintMode::Centre, .text = "Mark this Report as 'Y'es for sent?|", .rows = {7, 9},
                        .cols = {8, 50}, .colors = {0, 6}}))
      return;
    const std::string was = logbook_.work.reportSent;
    logbook_.work.reportSent = "Y";
    if (!desk_.Writer().Change([&] {
          logbook_.Book().Update(*chosenRow_, logbook_.work);
          logbook_.store.Flush();
        })) {
      logbook_.work.reportSent = was;
      return;
    }
    data_.field(18) = logbook_.work.reportSent;
  }

  const LogDesk& desk_;
  Ui& ui_;
  LogbookSession& logbook_;
  const FindPace& pace_;
  const UserProfile& profile_;
  const ErrorTrap& trap_;
  Dialog<bool>* d_ = nullptr;
  EditField language_;
  ReportData data_;
  std::array<std::string, 6> comments_;
  std::array<std::string, 2> addressComments_;
  std::optional<RowId> chosenRow_;  // the reception chosen through the browser
};

}  // namespace

void ReportWriter(const LogDesk& desk, const FindPace& pace, const UserProfile& profile, const ErrorTrap& trap) {
  Writer(desk, pace, profile, trap).Run();
}

}  // namespace tav
