#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include "platform/keys.h"
#include "tests/log/log_fixture.h"
#include "util/basic.h"
#include "util/listfile.h"
#include "util/runerror.h"

namespace tav {
namespace {

using test::StartedProgram;

// Countries with the awkward parts of the format: Windows line ends, blanks
// around fields, a quoted comma, an unquoted entry and two entries on a line.
const char* const kCountries =
    "5\r\n"
    "  \"Canada\"  \r\n"
    "\"Bonaire, Sint Eustatius and Saba\"\r\n"
    "---------------\r\n"
    "\"Unknown\" , \"Other...\"\r\n";

class PickLists : public ::testing::Test {
 protected:
  PickLists() { p.WriteWorkFile("CTRYLST.ARR", kCountries); }
  // Keys that bring the cursor to a field of a new entry.
  void ToCountry() { p.plat.Keys("9500\r\t\t\t\t"); }
  StartedProgram p;
};

TEST_F(PickLists, CountryChoicesSeparatorAndCancel) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    const char* field;
  } cases[] = {
      {"first entry", {"\r"}, "Canada"},
      {"a name with a comma is cut to the column, without the blank at the cut",
       {key::kDownKey, "\r"}, "Bonaire, Sint"},
      {"the separator shows the list again", {key::kDownKey, key::kDownKey, "\r", key::kDownKey, "\r"},
       "Bonaire, Sint"},
      {"Unknown is an ordinary choice", {key::kPgDnKey, key::kUpKey, "\r"}, "Unknown"},
      {"Esc keeps the field", {key::kEsc}, "Fiji"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartedProgram run;
    run.WriteWorkFile("CTRYLST.ARR", kCountries);
    run.plat.Keys("9500\r\t\t\t\tFiji").Key(key::kDownKey);
    for (const auto& k : c.keys) run.plat.Key(k);
    run.RunNewEntry();
    EXPECT_TRUE(run.FormOnTop());
    EXPECT_EQ(run.Field(6), c.field);
    EXPECT_EQ(run.Cursor(), 7);
    EXPECT_EQ(run.plat.Text(8, 60, 1), "↓");
  }
}

TEST_F(PickLists, LastCountryEntryOpensTheWindowWithTheRecordsCountry) {
  p.InsertAndSelect(test::SampleRecord());  // COUNTRY "Canada"
  p.ClickField(6);
  p.plat.Key(key::kDownKey).Key(key::kEndKey).Keys("\r");
  p.RunEditing();
  // Interior rows 13-15, columns 36-61.
  EXPECT_EQ(p.plat.Text(12, 35, 28), "╔════════ Country ═════════╗");
  EXPECT_EQ(p.plat.Text(14, 35, 28), "║ Country:│Canada        │ ║");
  EXPECT_EQ(p.plat.Attr(14, 46), MakeAttr(15, 6));
  EXPECT_EQ(p.plat.Attr(12, 35), MakeAttr(14, 6));
  EXPECT_EQ(p.Cursor(), 1);  // the free-entry window's field

  StartedProgram typed;
  typed.InsertAndSelect(test::SampleRecord());
  typed.WriteWorkFile("CTRYLST.ARR", kCountries);
  typed.ClickField(6);
  typed.plat.Key(key::kDownKey).Key(key::kEndKey).Keys("\r\b\b\b\b\b\bPeru\t");
  typed.RunEditing();
  EXPECT_TRUE(typed.FormOnTop());
  EXPECT_EQ(typed.Field(6), "Peru");
  EXPECT_EQ(typed.s.logbook.work.country, "Peru");
  EXPECT_EQ(typed.Cursor(), 7);
}

TEST_F(PickLists, ModeOffersTwelveAndLanguageTwentyOne) {
  std::string modes = "15\n";
  for (int i = 1; i <= 15; ++i) modes += "\"Mode" + std::to_string(i) + "\"\n";
  p.WriteWorkFile("MODLST.ARR", modes);
  p.plat.Keys("9500\r\t\t\t").Key(key::kDownKey).Key(key::kEndKey).Keys("\r");
  p.RunNewEntry();
  EXPECT_EQ(p.Field(5), "Mode12");
  EXPECT_EQ(p.Cursor(), 6);

  // The shipped language list: entry 19 is the separator, 21 the free entry.
  StartedProgram lang;
  lang.plat.Keys("9500\r\t\t\t\t\t\t\t").Key(key::kDownKey).Key(key::kEndKey).Key(key::kUpKey).Key(key::kUpKey);
  lang.plat.Keys("\r").Key(key::kEndKey).Key(key::kUpKey).Key(key::kUpKey).Key(key::kUpKey).Keys("\r");
  lang.RunNewEntry();
  EXPECT_EQ(lang.Field(9), "Vietnamese");
  EXPECT_EQ(lang.Cursor(), 10);

  StartedProgram other;
  other.plat.Keys("9500\r\t\t\t\t\t\t\t").Key(key::kDownKey).Key(key::kEndKey).Keys("\r");
  other.RunNewEntry();
  // Interior rows 15-17, columns 37-64.
  EXPECT_EQ(other.plat.Text(14, 36, 30), "╔═════════ Language ═════════╗");
  EXPECT_EQ(other.plat.Text(16, 36, 30), "║ Language:│               │ ║");
  EXPECT_EQ(other.Cursor(), 1);  // the free-entry window's field
}

// A list file that falls short or is missing is named with what is wrong;
// the form goes on with what was typed.
TEST_F(PickLists, BadListFilesAreNamedAndTheFormGoesOn) {
  struct Case {
    const char* name;
    const char* content;  // nullptr: no file at all
    const char* says;
  } cases[] = {
      {"count larger than the entries", "4\n\"Canada\"\n\"Chad\"\n", "it ends before its entries do."},
      {"empty file", "", "it is empty."},
      {"missing file", nullptr, "the file was not found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartedProgram run;
    std::optional<test::EnvGuard> noShipped;
    if (c.content) run.WriteWorkFile("CTRYLST.ARR", c.content);
    else noShipped.emplace("TAVORIN_DATA_DIR", run.s.workDir.string());
    run.plat.Keys("9500\r\t\t\t\t").Key(key::kDownKey);
    run.RunNewEntry();
    EXPECT_TRUE(run.ScreenShows("CTRYLST.ARR cannot be used:")) << run.plat.Dump();
    EXPECT_TRUE(run.ScreenShows(c.says)) << run.plat.Dump();
    StartedProgram on;
    if (c.content) on.WriteWorkFile("CTRYLST.ARR", c.content);
    on.plat.Keys("9500\r\t\t\t\t").Key(key::kDownKey).Keys("\r");  // OK to the alert
    on.RunNewEntry();
    EXPECT_EQ(on.Field(1), "     9500");
  }
}

TEST_F(PickLists, AnEmptyListChangesNothing) {
  p.WriteWorkFile("CTRYLST.ARR", "0\n");
  ToCountry();
  p.plat.Keys("Fiji").Key(key::kDownKey).Keys("\r");
  p.RunNewEntry();
  EXPECT_EQ(p.Field(6), "Fiji");
  EXPECT_EQ(p.Cursor(), 7);
}

TEST_F(PickLists, RepeatedClicksOpenTheListOrTheSinpoDialog) {
  for (int i = 0; i < 6; ++i) p.ClickField(6);
  p.RunNewEntry();
  EXPECT_TRUE(p.FormOnTop());  // six clicks: not yet

  StartedProgram seven;
  seven.WriteWorkFile("CTRYLST.ARR", kCountries);
  for (int i = 0; i < 7; ++i) seven.ClickField(6);
  seven.plat.Keys("\r");
  seven.RunNewEntry();
  EXPECT_EQ(seven.Field(6), "Canada");
  EXPECT_EQ(seven.Cursor(), 6);  // the cursor stays in the field

  StartedProgram sinpo;
  for (int i = 0; i < 7; ++i) sinpo.ClickField(10);
  sinpo.RunNewEntry();
  EXPECT_TRUE(sinpo.SinpoOnTop());
}

TEST_F(PickLists, SinpoByDownKey) {
  p.plat.Keys("9500\r\t\t\t\t\t\t\t\t45").Key(key::kDownKey);
  p.plat.Key(key::kDownKey).Keys(" \t");
  p.RunNewEntry();
  EXPECT_TRUE(p.SinpoOnTop());

  StartedProgram done;
  done.plat.Keys("9500\r\t\t\t\t\t\t\t\t").Key(key::kDownKey);
  for (const char* k : {" ", "\t", " ", "\t", " ", "\t", " ", "\t", " ", "\t", "\r"}) done.plat.Keys(k);
  done.RunNewEntry();
  EXPECT_EQ(done.Field(10), "11111");
  EXPECT_EQ(done.Cursor(), 11);
  EXPECT_EQ(done.plat.Text(11, 78, 1), "↓");
}

// The form stores the first 14 characters of a picked country: two entries
// that agree in them could not be told apart in the logbook.
TEST(ShippedCountryList, EntriesStayDistinctInTheCountryColumn) {
  const auto list = ReadListFile(std::filesystem::path(TAVORIN_TEST_SOURCE_DIR) / "data/CTRYLST.ARR");
  ASSERT_GT(list.size(), 3u);
  std::map<std::string, std::string> stored;
  for (size_t i = 0; i + 3 < list.size(); ++i) {
    const std::string key = TrimRight(list[i].substr(0, 14));
    const auto [at, fresh] = stored.emplace(key, list[i]);
    EXPECT_TRUE(fresh) << "\"" << at->second << "\" and \"" << list[i] << "\" both store \"" << key << "\"";
  }
}

}  // namespace
}  // namespace tav
