#pragma once
// The receiver, through its control daemon's text protocol (rigctld;
// SDR++ and gqrx speak it too): one short command a line, answers a line
// each. A receiver that is missing, dead or gone is simply off: it is
// tried again when a command needs it, and nothing waits for it longer
// than a moment, so the screen and its clock go on.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/netlink.h"

namespace tav {

struct RigReading {
  long long hz = 0;
  std::string mode;  // as Hamlib names it ("AM", "AMS", ...)
};

// The frequency in kHz as the log writes it: "9500", "11780.5",
// "7055.123".
std::string KhzText(long long hz);

class Receiver {
 public:
  explicit Receiver(Network& net) : net_(net) {}

  // The daemon to use, "host:port" ("" for none); an address that is not
  // one leaves the receiver off. The first look is at the next Poll.
  void Use(const std::string& address);
  bool Configured() const { return !address_.empty(); }

  // Frequency and mode, connecting first when needed; nullopt when the
  // receiver is off or answers what is not the protocol (StatusText says
  // which).
  std::optional<RigReading> Read();
  // Tunes to hz in the Hamlib mode given; false as for Read.
  bool Tune(long long hz, std::string_view hamlibMode);
  // Tunes to a frequency in kHz as the log and the lists write it, in a
  // mode of the mode list ("" for AM).
  bool TuneTo(double khz, std::string_view listMode);

  // The clock tick's look at the frequency, which never waits: it sends
  // the question on one tick and takes the answer on a later one. A
  // receiver that is off is looked for again every few seconds.
  void Poll();

  // For the status line: "" with no receiver set, "Receiver: off",
  // "Rx 9500 kHz", or "Rx: bad answer" for a peer that does not speak the
  // protocol.
  std::string StatusText() const;

  // How long a command waits for the connection and for each answer; a
  // daemon on this machine or the local network answers in milliseconds.
  static constexpr int kConnectMs = 300;
  static constexpr int kAnswerMs = 500;
  // How often the clock tick looks again for a receiver that is off.
  std::chrono::milliseconds lookAgain{5000};

 private:
  enum class Status { Off, On, Garbled };
  std::optional<RigReading> ReadOnce();
  bool TuneOnce(long long hz, std::string_view hamlibMode);
  void StartConnect();
  bool Ensure();
  void Drop(Status why);
  // The answer lines of one command, or false (the link is dropped).
  bool Ask(const std::string& command);
  bool Answer(std::string& line);
  // Whether a line came; the link is dropped when none did.
  bool Took(LineLink::Read r);
  // The line as the receiver's frequency, or the link dropped.
  bool TakeFrequency(const std::string& line, long long& hz);
  bool AnswerFrequency(long long& hz);
  bool FinishPoll(int ms);

  Network& net_;
  std::string address_;
  std::unique_ptr<LineLink> link_;
  bool open_ = false;
  bool pollWanted_ = false;   // try to connect at the next Poll
  std::chrono::steady_clock::time_point offSince_;  // when Poll last found it off
  bool pollPending_ = false;  // an "f" of Poll's not yet answered
  bool closedUnanswered_ = false;  // the last command's link refused or closed before its answer
  std::chrono::steady_clock::time_point since_;
  Status status_ = Status::Off;
  long long hz_ = 0;
};

}  // namespace tav
