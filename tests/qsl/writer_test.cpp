/*
 * Runs the report writer on a small working folder and checks what it writes, prints and marks.
 * Each test first queues its clicks and keys: it writes a template, chooses the address in the
 * list and the reception in the browser, and submits. Run then plays the queue, and the test
 * inspects the output file, the platform's print capture, the screen and the logbook. The Writer
 * fixture stores one reception from Canada with call CKZN and one address whose ninth entry holds
 * an e-mail address.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/files.h"
#include "platform/printer.h"
#include "platform/subprocess.h"
#include "qsl/reportwriter.h"
#include "tests/qsl/qsl_fixture.h"
#include "tests/support/cups_rig.h"
#include "tests/support/tempdir.h"

namespace tav {
namespace {

using test::MakeAddress;
// Tab moves from the first button to the second, so kYes answers YES to the mark question and
// picks Overwrite when a file exists; Enter alone takes the first.
const std::string kTab = key::kTab, kEsc = key::kEsc, kEnter = key::kEnter, kYes = "\t\r";

// The writer window: interior rows 3-24, columns 2-79 on the screen.
struct Writer : test::Qsl {
  // With one reception and one address stored, Enter in the list or the browser can only choose
  // those.
  Writer() {
    Reception r = test::ReceptionOf("Canada", "12-21-94");
    r.call = "CKZN";
    r.comment1 = "Interval signal, then news";
    Add(r);
    // The ninth entry is where the .EML test's To address comes from.
    AddAddresses({MakeAddress({"Radio Canada International", "PO Box 6000", "Montreal", "", "", "", "", "",
                               "Reports by e-mail: qsl@rcinet.ca"})});
  }
  // Written into the working folder, where the writer's language list and its lookup find it.
  void Template(const std::string& name, const std::string& text) { std::ofstream(h.dir.path() / name) << text; }
  // A missing file reads as an empty string, since the read's result is not checked.
  std::string File(const std::string& name) {
    std::string text;
    ReadWholeFile(h.dir.path() / name, text);
    return text;
  }
  // Buttons and the language field by their places on the form.
  void Submit() { h.plat.Click(19, 51); }
  // The click opens the address list.
  void ChooseAddress() { h.plat.Click(19, 66).Keys(kEnter); }         // the list's OK
  void ChooseLog() { h.plat.Click(21, 51).Keys(kEnter); }             // the browser's "Report"
  void Comments() { h.plat.Click(21, 66); }
  // Submit to a file: Esc in "Send report to:" opens the file dialog.
  void SubmitToFile(const std::string& name, bool markSent = false) {
    Submit();
    h.plat.Keys(kEsc + name + kEnter);
    // The last answer is to whether the reception is marked sent: Tab and Enter for YES, Enter for
    // NO.
    h.plat.Keys(markSent ? kYes : kEnter);
  }
  // Plays the queued script through ReportWriter on the fixture's desk, find pace, profile and
  // error trap.
  void Run() {
    h.RunUntilScriptEnds([&] { ReportWriter(DeskOf(s), s.findPace, s.profile, s.errorTrap); });
  }
  bool Shows(const std::string& text) const { return h.plat.Dump().find(text) != std::string::npos; }
  // Reads the first record by FindDate through a connection of its own; it is the fixture's only
  // reception. Tests close the program's connections first so the value read is the one on disk.
  std::string ReportSentStored() {
    TableStore store;
    store.OpenTable(h.dir.path() / "Tavorin.Dat", "Base", 1, LogRecordLayout());
    store.SetIndex(1, "FindDate");
    Record r;
    store.Retrieve(1, r);
    return r[Col(LogCol::ReportSent)];
  }
};

// End to end: ':@FREQ@' stays, the line's trailing blanks go, the empty line stays, and address
// and comment keep their widths of 43 and 50.
TEST(ReportWriter, FillsTheTemplateLineByLineIntoTheFileAndMarksTheReceptionSent) {
  Writer w;
  w.Template("ENGLISH.QSL",
             "Dear @call@ team,\n"
             "Frequency:@FREQ@ kHz\n"
             "On @FREQ@ kHz at @START_TIME@   \n"
             "\n"
             "@STATION_ADDRESS_1@|\n"
             "@COMMENT_LINE_1@\n");
  w.ChooseAddress();
  w.ChooseLog();
  w.SubmitToFile("R1.TXT", true);
  w.Run();
  EXPECT_EQ(w.File("R1.TXT"),
            "Dear CKZN team,\n"
            "Frequency:@FREQ@ kHz\n"
            "On 9500 kHz at 12:00\n"
            "\n" +
                PadTo("Radio Canada International", 43) + "|\n" + PadTo("Interval signal, then news", 50) + "\n");
  // The form shows the chosen reception's frequency and the address's first line.
  EXPECT_EQ(w.h.plat.Text(4, 18, 4), "9500");
  EXPECT_EQ(w.h.plat.Text(16, 3, 26), "Radio Canada International");
  // The form shows the mark the logbook now holds.
  EXPECT_EQ(w.h.plat.Text(6, 62, 1), "Y");

  // The mark is on disk: a new connection after the program reads it.
  w.s.logbook.store.CloseAll();
  EXPECT_EQ(w.ReportSentStored(), "Y");
}

TEST(ReportWriter, NoToTheMarkLeavesTheReceptionUnsent) {
  Writer w;
  w.Template("ENGLISH.QSL", "@CALL@\n");
  w.ChooseAddress();
  w.ChooseLog();
  w.SubmitToFile("R1.TXT", false);
  w.Run();
  // Enter alone at the mark question answers NO: the file is still written, but the logbook keeps
  // N.
  EXPECT_EQ(w.File("R1.TXT"), "CKZN\n");
  w.s.logbook.store.CloseAll();
  EXPECT_EQ(w.ReportSentStored(), "N");
}

// Both names, whatever their letter case, appear in the language list as ALPHA and beta. Choosing
// the second switches the form at once, so the file uses beta's text and the field shows its name.
TEST(ReportWriter, ANewlyChosenTemplateIsUsedAtOnce) {
  Writer w;
  w.Template("ALPHA.QSL", "alpha @CALL@\n");
  w.Template("beta.qsl", "beta @CALL@\n");
  w.ChooseAddress();
  w.ChooseLog();
  w.h.plat.Key(key::kShiftTabKey).Key(key::kDownKey);  // into the language field, the list
  w.h.plat.Key(key::kDownKey).Keys(kEnter);            // ALPHA, beta
  w.SubmitToFile("R1.TXT");
  w.Run();
  EXPECT_EQ(w.File("R1.TXT"), "beta CKZN\n");
  EXPECT_EQ(w.h.plat.Text(16, 59, 4), "beta");
}

TEST(ReportWriter, EscInTheCommentEditorKeepsTheCommentsOfAnEarlierOk) {
  Writer w;
  w.Template("ENGLISH.QSL", "@COMMENT_LINE_1@ @COMMENT_LINE_2@|\n");
  w.ChooseAddress();
  w.ChooseLog();
  w.Comments();
  // Thirty backspaces clear the 26 characters of the reception's first comment with room to spare.
  for (int i = 0; i < 30; ++i) w.h.plat.Key(key::kBackspace);
  // The carriage return moves on to the second comment line.
  w.h.plat.Keys("Clear signal\rfirst visit");
  w.h.plat.Click(19, 24);  // OK
  w.Comments();
  // Esc leaves the editor without taking the new text, so the comments from the earlier OK are the
  // ones written and shown.
  w.h.plat.Keys("second visit").Keys(kEsc);
  w.SubmitToFile("R1.TXT");
  w.Run();
  EXPECT_EQ(w.File("R1.TXT"), "Clear signal first visit|\n");
  EXPECT_EQ(w.h.plat.Text(8, 12, 12), "Clear signal");
}

TEST(ReportWriter, AnEmlFileForAStationWithAnEmailAddressIsAMessage) {
  Writer w;
  // The last template line holds code page 437 bytes, and the message must carry them as UTF-8.
  w.Template("ENGLISH.QSL", "Dear @CALL@ team,\n\nSINPO @SINPO@ \x82t\x82\n");
  w.ChooseAddress();
  w.ChooseLog();
  w.SubmitToFile("RCI.EML");
  w.Run();
  // Python's email package parses the file with its default policy. The script prints To, Subject,
  // whether Date is present, the charset, and the body with CRLF turned into LF.
  const char* script = R"(
import sys, email, email.policy
m = email.message_from_bytes(open(sys.argv[1], 'rb').read(), policy=email.policy.default)
print(m['To']); print(m['Subject']); print(m['Date'] is not None, m.get_content_charset())
sys.stdout.write(m.get_content().replace('\r\n', '\n'))
)";
  const ProgramRun run = RunProgram({"python3", "-c", script, (w.h.dir.path() / "RCI.EML").string()}, "", true);
  ASSERT_EQ(run.exitCode, 0);
  // The Subject is built from the reception's frequency in kHz and its date.
  EXPECT_EQ(run.output, "qsl@rcinet.ca\nReception report 9500 kHz 12-21-94\nTrue utf-8\nDear CKZN team,\n\nSINPO 45444 été\n");
}

TEST(ReportWriter, EscInFileExistsSkipsAndTheFileStays) {
  Writer w;
  w.Template("ENGLISH.QSL", "@CALL@\n");
  // The existing file is in lower case, and the name typed next is in upper case.
  std::ofstream(w.h.dir.path() / "r1.txt") << "keep me";
  w.ChooseAddress();
  w.ChooseLog();
  w.Submit();
  // Esc, the name and Enter name the file in the dialog. The File Exists question then gets Esc,
  // which skips writing and returns to the dialog.
  w.h.plat.Keys(kEsc + "R1.TXT" + kEnter + kEsc);  // File Exists: Esc
  w.h.plat.Keys(kEsc);                             // leave the file dialog
  w.Run();
  EXPECT_EQ(w.File("r1.txt"), "keep me");
  EXPECT_FALSE(w.Shows("Report to File"));

  Writer o;
  o.Template("ENGLISH.QSL", "@CALL@\n");
  std::ofstream(o.h.dir.path() / "r1.txt") << "old";
  o.ChooseAddress();
  o.ChooseLog();
  o.Submit();
  // Tab and Enter take Overwrite, then Enter answers NO to marking.
  o.h.plat.Keys(kEsc + "R1.TXT" + kEnter + kYes + kEnter);  // Overwrite, then NO to the mark
  o.Run();
  // The file found under the name, whatever its letter case, is replaced.
  EXPECT_EQ(o.File("r1.txt"), "CKZN\n");
  // No second file appears under the typed upper-case name.
  EXPECT_FALSE(std::filesystem::exists(o.h.dir.path() / "R1.TXT"));
}

TEST(ReportWriter, MissingPiecesAndAMissingTemplateAreSaidAndTheWriterStays) {
  Writer w;
  // Submit comes before any address or reception is chosen.
  w.Submit();
  w.Run();
  EXPECT_TRUE(w.Shows("Your missing some information that is needed")) << w.h.plat.Dump();

  Writer m;
  m.ChooseAddress();
  m.ChooseLog();
  m.h.plat.Key(key::kShiftTabKey);
  // Seven backspaces clear ENGLISH, the language the form starts with.
  for (int i = 0; i < 7; ++i) m.h.plat.Key(key::kBackspace);
  m.h.plat.Keys("KLINGON");
  m.Submit();
  m.h.plat.Keys(kEnter);  // OK on the alert
  m.Run();
  // Once Enter closes the alert, its text is gone, but the form keeps the typed language and the
  // chosen address.
  EXPECT_FALSE(m.Shows("KLINGON.QSL"));
  EXPECT_EQ(m.h.plat.Text(16, 59, 7), "KLINGON");
  EXPECT_EQ(m.h.plat.Text(16, 3, 26), "Radio Canada International");

  Writer a;
  a.ChooseAddress();
  a.ChooseLog();
  a.h.plat.Key(key::kShiftTabKey);
  for (int i = 0; i < 7; ++i) a.h.plat.Key(key::kBackspace);
  a.h.plat.Keys("KLINGON");
  a.Submit();
  a.Run();
  // Without Enter the alert stays up, naming the template file that was not found.
  EXPECT_TRUE(a.Shows("KLINGON.QSL")) << a.h.plat.Dump();
}

TEST(ReportWriter, WithoutAnyTemplateTheListSaysSo) {
  test::TempDir empty;
  // TAVORIN_DATA_DIR names an empty folder, and no template is written into the working folder, so
  // the language list has nothing to offer.
  test::EnvGuard data("TAVORIN_DATA_DIR", empty.path().string());
  Writer w;
  w.h.plat.Key(key::kShiftTabKey).Key(key::kDownKey);
  w.Run();
  EXPECT_TRUE(w.Shows("No report templates")) << w.h.plat.Dump();
}

TEST(ReportWriter, APrinterOffLineGetsTheErrorAlertUntilAbort) {
  Writer w;
  w.Template("ENGLISH.QSL", "@CALL@\n");
  // The platform's printer reports not ready, so every readiness test fails.
  w.h.plat.printerReady = false;
  w.ChooseAddress();
  w.ChooseLog();
  w.Submit();
  w.h.plat.Keys(kEnter + kEnter);  // PRINTER, OK to the ready question
  w.h.plat.Keys(kEnter);           // OK: test again, still off line
  w.Run();
  // After the second OK the alert is shown again, and nothing reaches the print capture.
  EXPECT_TRUE(w.Shows("Your printer is turned off")) << w.h.plat.Dump();
  EXPECT_EQ(w.h.plat.printed, "");

  // With the printer ready, the same answers print one job holding the expanded line.
  Writer p;
  p.Template("ENGLISH.QSL", "Dear @CALL@ team,\n");
  p.ChooseAddress();
  p.ChooseLog();
  p.Submit();
  p.h.plat.Keys(kEnter + kEnter + kEnter);  // PRINTER, OK, NO to the mark
  p.Run();
  EXPECT_EQ(p.h.plat.printed, "Dear CKZN team,\n");
  EXPECT_EQ(p.h.plat.printJobs, 1);
}

TEST(ReportWriter, APrinterFileThatIsTheLogbookIsRefused) {
  Writer w;
  w.Template("ENGLISH.QSL", "@CALL@\n");
  const std::string logbook = w.File("Tavorin.Dat");
  PrinterSetting setting;
  setting.kind = PrinterSetting::Kind::File;
  // The printer's output file is the logbook under another letter case. The writer refuses it, and
  // the logbook's bytes stay as they were.
  setting.path = (w.h.dir.path() / "tavorin.dat").string();
  Printer file(setting);
  // realPrinter points at a local Printer that lives until the end of the test.
  w.h.plat.realPrinter = &file;
  w.ChooseAddress();
  w.ChooseLog();
  w.Submit();
  w.h.plat.Keys(kEnter);  // PRINTER
  w.Run();
  EXPECT_TRUE(w.Shows("Tavorin.Dat is Tavorin's own file")) << w.h.plat.Dump();
  EXPECT_EQ(w.h.plat.printed, "");
  EXPECT_EQ(w.File("Tavorin.Dat"), logbook);
}

TEST(ReportWriter, ASpoolerThatRefusesTheReportGetsTheTrapsPrinterQuestion) {
  Writer w;
  w.Template("ENGLISH.QSL", "@CALL@\n");
  int asked = 0;
  // The trap is asked with code 25 each time the spooler refuses, and true says to try again.
  w.s.errorTrap = [&](int code) {
    ++asked;
    EXPECT_EQ(code, 25);
    return true;  // "YES": the printer is back
  };
  // The first two job ends fail, so the trap is asked twice. The third try goes through, still
  // counted as one job with the text printed once.
  w.h.plat.endJobFailures = 2;
  w.ChooseAddress();
  w.ChooseLog();
  w.Submit();
  w.h.plat.Keys(kEnter + kEnter + kEnter);  // PRINTER, OK, NO to the mark
  w.Run();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(w.h.plat.printJobs, 1);
  EXPECT_EQ(w.h.plat.printed, "CKZN\n");
}

// The report through the system's print spooler: a private CUPS scheduler
// with a cups-pdf queue, the PDF read back.
TEST(ReportWriter, PrintsThroughTheSpoolerIntoAPdf) {
  // The test is skipped, with the reason given, when the CUPS rig cannot run here.
  if (const std::string why = test::CupsRig::Unavailable(); !why.empty()) GTEST_SKIP() << why;
  test::CupsRig rig;
  ASSERT_TRUE(rig.ready()) << rig.ErrorLog();
  const std::string expected = "Dear CKZN team,\nWe heard you on 9500 kHz, SINPO 45444.\n";
  // The key line goes first in the template; DecodeWithKeyLine uses it to read the PDF's text back
  // for comparison with the condensed expected text.
  const std::string key = test::KeyLineFor(expected);
  Writer w;
  w.Template("ENGLISH.QSL", key + "\nDear @CALL@ team,\nWe heard you on @FREQ@ kHz, SINPO @SINPO@.\n");
  // A Printer built from a default setting, which here sends to the spooler.
  Printer spooler({});
  w.h.plat.realPrinter = &spooler;
  w.ChooseAddress();
  w.ChooseLog();
  w.Submit();
  w.h.plat.Keys(kEnter + kEnter + kEnter);  // PRINTER, OK, NO to the mark
  w.Run();
  EXPECT_EQ(test::DecodeWithKeyLine(rig.NextPdfText(), key), test::Condensed(expected)) << rig.ErrorLog();
}

}  // namespace
}  // namespace tav
