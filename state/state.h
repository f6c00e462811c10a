#pragma once
// The program-wide records: what lives from start to exit, grouped by what
// the parts of the program share.
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "graphics/screen.h"
#include "platform/platform.h"
#include "profile/userprofile.h"
#include "rig/receiver.h"
#include "store/addressbase.h"
#include "store/logbook.h"
#include "store/tablestore.h"
#include "ui/helpers.h"
#include "ui/toolkit.h"
#include "util/datetime.h"

namespace tav {

// What the user last typed in the find dialogs' free-entry windows, offered
// again the next time during the program's run.
struct FreeEntryMemory {
  std::string country, language;
};

// What the propagation dialogs offer again during the program's run.
struct PropagationMemory {
  std::string sunspots;  // field 1 as last accepted; empty: this month's prediction
  std::string directionName;
  double directionLatitude = 0, directionLongitude = 0;  // north positive, WEST positive
  std::string dusk = "6", update = "1";
  std::string video;     // the grey-line map's; until set, the profile's
  bool videoSet = false;
};

inline constexpr const char* kVersionText = "1.12";

// The logbook as the forms share it: the open table and the working
// reception they hand each other. Writes go by row (Book()); a command that
// walks the table does so on a TableCursor of its own, so no command
// depends on where another left a position.
struct LogbookSession {
  TableStore store;
  int handle = 0;
  Reception work;  // the working record all log forms exchange

  Logbook Book() { return Logbook(store, handle); }
};

// How much of a find's count is done before its list shows, and how much
// between two looks at the keys afterwards (steps: a row read, a value
// passed over; a few hundredths of a second, a few milliseconds).
struct FindPace {
  long beforeShowing = 60000;
  long slice = 10000;
};

// What the dialogs offer again during the program's run.
struct Remembered {
  FreeEntryMemory findTyped;
  PropagationMemory propagation;
  AddressRecord address = AddressRecord::Blank();  // chosen in the station address list
};

// The UTC time and date texts as the clock tick last worked them out from
// the platform's clock.
struct Clock {
  std::string utcTime = "00:00";
  std::string utcDate = "01-01-00";
};

// The error trap's question for a device that failed part way (a printer):
// true when the operation is to be tried again, as the user put it back on
// line. Empty: nothing is tried again.
using ErrorTrap = std::function<bool(int code)>;

// What lives from start to exit, in the parts the forms share: main (or a
// test) creates one State, and a form takes the parts it uses.
struct State {
  State(Platform& p, std::filesystem::path dir) : plat(p), ui(p), workDir(std::move(dir)), receiver(*p.net) {}
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  Platform& plat;
  Ui ui;
  std::filesystem::path workDir;  // where the program keeps its own files
  // The user's state folder, where the last working folder is kept; empty:
  // nothing is remembered (tests).
  std::filesystem::path stateDir;
  // TAVORIN_RIG as the program was started with: the receiver's address,
  // which wins over the one set up in the setup form.
  std::string rigEnvironment;

  std::string versionText = kVersionText;
  std::string buildDateText = "December 21, 1994";

  Clock clock;
  UserProfile profile;
  LogbookSession logbook;
  Remembered remembered;
  // The receiver the log form reads and the lists tune (none until set up).
  Receiver receiver;

  GraphicsScreen graphics;
  int displayAdapter = 13;
  std::mt19937 random{std::random_device{}()};  // tests seed it

  FindPace findPace;  // tests and benchmarks set their own

  ErrorTrap errorTrap;  // the shell sets it at start-up
  std::string endReport;  // what the error trap showed, for after the screen is gone
};

}  // namespace tav
