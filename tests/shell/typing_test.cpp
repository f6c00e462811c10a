// Typing into the real forms: "+" and "-" in every free-text field, and
// fields that give them no place.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "shell/menutable.h"
#include "tests/qsl/qsl_fixture.h"

namespace tav {
namespace {

const std::string kTab = key::kTab, kEnter = key::kEnter, kEsc = key::kEsc, kDown = key::kDownKey,
                  kEnd = key::kEndKey, kShiftTab = key::kShiftTabKey;
// Empties a field without a mask.
const std::string kClear = key::kHomeKey + key::kCtrlEndKey;

// A program state with one reception and one station address.
struct Forms : test::Qsl {
  Forms() {
    Reception r = test::ReceptionOf("Canada");
    Add(r);
    AddAddresses({test::MakeAddress({"Radio Canada International", "PO Box 6000", "Montreal"})});
    h.WriteProfile();
    LoadUserProfile(h.dir.path(), s.profile);
  }
  // The field with the cursor: its handle and text.
  int CursorField() const {
    const Ui& ui = h.UiAtEnd();
    return ui.focusField ? ui.fields[ui.focusField].handle : 0;
  }
  std::string CursorText() const {
    const Ui& ui = h.UiAtEnd();
    return ui.focusField ? ui.fields[ui.focusField].text : "<none>";
  }
};

struct Case {
  const char* form;
  const char* command;
  int clickRow, clickCol;         // a click first, when the row is not 0
  std::vector<std::string> keys;  // then these keys, to the field left empty
  int field;                      // its handle
  const char* typed;
  const char* expected;
};

void Check(const Case& c, const std::function<void(HeadlessPlatform&)>& before = {}) {
  Forms f;
  if (before) before(f.h.plat);
  if (c.clickRow) f.h.plat.Click(c.clickRow, c.clickCol);
  for (const std::string& k : c.keys) f.h.plat.Key(k);
  f.h.plat.Keys(c.typed);
  f.h.RunUntilScriptEnds([&] { RunCommand(f.s, c.command); });
  EXPECT_EQ(f.CursorField(), c.field) << c.form << "\n" << f.h.plat.Dump();
  EXPECT_EQ(f.CursorText(), c.expected) << c.form;
  EXPECT_EQ(f.h.plat.beeps, 0) << c.form;
}

const std::string kHome = key::kHomeKey, kCtrlEnd = key::kCtrlEndKey;

TEST(Typing, PlusAndMinusAreTypedIntoEveryFreeTextField) {
  // The last entry of a pick list: type the value.
  const std::vector<std::string> freeEntry = {kDown, kEnd, kEnter};
  // Log form fields are clicked at their screen places.
  const Case cases[] = {
      {"log mode", "NewLogEntry", 8, 26, {}, 5, "R-390A+", "R-390A+"},
      {"log country", "NewLogEntry", 8, 46, {}, 6, "Saint-Denis", "Saint-Denis"},
      {"log call", "NewLogEntry", 8, 68, {}, 7, "R-390A+", "R-390A+"},
      {"log station id", "NewLogEntry", 11, 13, {}, 8, "R-390A+", "R-390A+"},
      {"log language", "NewLogEntry", 11, 49, {}, 9, "R-390A+", "R-390A+"},
      {"log comment 1", "NewLogEntry", 14, 13, {}, 11, "+10 dB -3", "+10 dB -3"},
      {"log comment 6", "NewLogEntry", 19, 13, {}, 16, "R-390A+", "R-390A+"},
      {"log country entry", "NewLogEntry", 8, 46, freeEntry, 1, "Saint-Denis", "Saint-Denis"},
      {"log language entry", "NewLogEntry", 11, 49, freeEntry, 1, "Serbo-Croat", "Serbo-Croat"},
      {"find mode", "FindMode", 0, 0, {}, 1, "R-390A+", "R-390A+"},
      {"find country", "FindCountry", 0, 0, {}, 1, "Saint-Denis", "Saint-Denis"},
      {"find country entry", "FindCountry", 0, 0, freeEntry, 1, "Saint-Denis", "Saint-Denis"},
      {"find language", "FindLanguage", 0, 0, {}, 1, "R-390A+", "R-390A+"},
      {"find station id", "FindStationId", 0, 0, {}, 1, "R-390A+", "R-390A+"},
      {"find station call", "FindStationCall", 0, 0, {}, 1, "R-390A+", "R-390A+"},
      {"find comments", "FindComments", 0, 0, {}, 1, "+10 dB", "+10 dB"},
      {"address form", "AddressBase", 0, 0, {kTab, kTab, kTab, kTab, kEnter}, 1, "Saint-Denis", "Saint-Denis"},
      {"address search", "AddressBase", 0, 0, {kTab, kTab, kTab, kTab, kTab, kTab, kEnter}, 1, "R-390A+",
       "R-390A+"},
      {"setup name", "UserSetup", 0, 0, {kHome, kCtrlEnd}, 1, "Jean-Luc", "Jean-Luc"},
      {"setup address", "UserSetup", 0, 0, {kEnter, kEnter}, 3, "93200 Saint-Denis", "93200 Saint-Denis"},
      {"setup city", "UserSetup", 0, 0, {kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kHome, kCtrlEnd}, 7,
       "Saint-Denis", "Saint-Denis"},
      {"setup radio", "UserSetup", 0, 0, {kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter}, 8, "R-390A+",
       "R-390A+"},
      {"export text", "ExportAscii", 0, 0, {kShiftTab, kHome, kCtrlEnd}, 1, "LOG-1.ASC", "LOG-1.ASC"},
      {"export exchange", "ExportTavorin", 0, 0, {kShiftTab, kHome, kCtrlEnd}, 1, "LOG-1.DAT", "LOG-1.DAT"},
      {"import", "ImportTavorin", 0, 0, {}, 1, "LOG-1.DAT", "LOG-1.DAT"},
      {"muf graph direction", "MufGraph", 0, 0, {kHome, kCtrlEnd}, 3, "R-390A+", "R-390A+"},
      // Fields that take no sign: "+" and "-" are not typed.
      {"log frequency", "NewLogEntry", 0, 0, {}, 1, "95-0+0", "9500"},
      {"log date mask", "NewLogEntry", 5, 69, {key::kBackspace}, 4, "12-21-26", "12-21-26@"},
      {"log sinpo", "NewLogEntry", 11, 73, {}, 10, "45-444", "45444"},
      {"find frequency", "FindFrequency", 0, 0, {}, 1, "9-500", "9500"},
      {"setup longitude", "UserSetup", 0, 0,
       {kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, key::kBackspace}, 9, "-79.4", "79.4"},
  };
  for (const Case& c : cases) Check(c);
}

// The report writer wants an address and a reception chosen first.
TEST(Typing, ReportWriterFieldsTakePlusAndMinus) {
  const Case cases[] = {
      {"language", "WriteReport", 0, 0, {kShiftTab, kHome, kCtrlEnd}, 1, "Serbo-Croat", "Serbo-Croat"},
      {"comments", "WriteReport", 21, 66, {kHome, kCtrlEnd}, 1, "+10 dB", "+10 dB"},
      {"report file", "WriteReport", 19, 51, {kEsc}, 1, "R-1.TXT", "R-1.TXT"},
  };
  for (const Case& c : cases)
    Check(c, [](HeadlessPlatform& p) {
      p.Click(19, 66).Keys(kEnter);  // the address list's OK
      p.Click(21, 51).Keys(kEnter);  // the browser's "Report"
    });
}

}  // namespace
}  // namespace tav
