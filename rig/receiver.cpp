#include "rig/receiver.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "rig/rigaddress.h"
#include "rig/rigmodes.h"

namespace tav {
namespace {

using std::chrono::steady_clock;

// A connection or a Poll question left unanswered this long is a dead peer.
constexpr auto kGiveUp = std::chrono::seconds(3);
// Above any receiver's range: a number this big is not a frequency.
constexpr long long kMaxHz = 1'000'000'000'000LL;

bool IsFrequency(std::string_view line, long long& hz) {
  // rigctld answers whole hertz; some programs add ".000000".
  const size_t dot = line.find('.');
  const std::string_view whole = line.substr(0, dot);
  if (dot != std::string_view::npos && line.substr(dot + 1).find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), hz);
  return error == std::errc() && end == whole.data() + whole.size() && hz > 0 && hz < kMaxHz;
}

// The daemon's report of a failure where a value was asked: the daemon is
// there but the receiver behind it does not answer.
bool IsReport(std::string_view line) { return line.rfind("RPRT ", 0) == 0; }

bool IsModeToken(std::string_view line) {
  if (line.empty() || line.size() > 12) return false;
  for (const char c : line)
    if (!std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool IsPassband(std::string_view line) {
  long long v = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), v);
  return error == std::errc() && end == line.data() + line.size();
}

}  // namespace

std::string KhzText(long long hz) {
  std::string t = std::to_string(hz / 1000);
  if (const long long rest = hz % 1000) {
    std::string frac = std::to_string(rest);
    frac.insert(0, 3 - frac.size(), '0');
    frac.erase(frac.find_last_not_of('0') + 1);
    t += "." + frac;
  }
  return t;
}

void Receiver::Use(const std::string& address) {
  Drop(Status::Off);
  address_ = address;
  pollWanted_ = Configured();
}

void Receiver::Drop(Status why) {
  offSince_ = steady_clock::now();
  link_.reset();
  open_ = false;
  pollPending_ = false;
  status_ = why;
}

void Receiver::StartConnect() {
  const std::optional<RigAddress> a = ParseRigAddress(address_);
  if (a) link_ = net_.Connect(a->host, a->port);
  since_ = steady_clock::now();
}

bool Receiver::Ensure() {
  if (open_) return true;
  if (!link_) StartConnect();
  const LineLink::State st = link_ ? link_->WaitOpen(kConnectMs) : LineLink::State::Failed;
  if (st != LineLink::State::Open) {
    // Refused or reset is tried once more; a connection still not made in
    // its time is not waited for twice.
    closedUnanswered_ = link_ && st == LineLink::State::Failed;
    Drop(Status::Off);
    return false;
  }
  open_ = true;
  return true;
}

bool Receiver::Took(LineLink::Read r) {
  switch (r) {
    case LineLink::Read::Line: return true;
    case LineLink::Read::TooLong: Drop(Status::Garbled); return false;
    case LineLink::Read::Closed: closedUnanswered_ = true; Drop(Status::Off); return false;
    case LineLink::Read::Pending: Drop(Status::Off); return false;
  }
  return false;
}

// One command at a time, each after the last one's answer: a daemon that
// does not set TCP_NODELAY (rigctld) holds a second answer back until the
// first is acknowledged, which costs tens of milliseconds.
bool Receiver::Ask(const std::string& command) {
  if (link_->Send(command + "\n")) return true;
  closedUnanswered_ = true;
  Drop(Status::Off);
  return false;
}

bool Receiver::Answer(std::string& line) { return Took(link_->ReadLine(line, kAnswerMs)); }

bool Receiver::TakeFrequency(const std::string& line, long long& hz) {
  if (!IsFrequency(line, hz)) {
    Drop(IsReport(line) ? Status::Off : Status::Garbled);
    return false;
  }
  hz_ = hz;
  status_ = Status::On;
  return true;
}

bool Receiver::AnswerFrequency(long long& hz) {
  std::string line;
  return Answer(line) && TakeFrequency(line, hz);
}

// A question Poll left open is answered first, so that the answers that
// follow are the command's own.
bool Receiver::FinishPoll(int ms) {
  if (!pollPending_) return true;
  std::string line;
  const LineLink::Read r = link_->ReadLine(line, ms);
  if (r == LineLink::Read::Pending && ms == 0) return false;
  pollPending_ = false;
  long long hz = 0;
  return Took(r) && TakeFrequency(line, hz);
}

// A connection the daemon refused, reset or closed without an answer
// (restarted since the last command; rigctld now and then resets a client
// that comes just after another left) is made afresh once; a receiver
// that does not answer in time is not asked twice.
std::optional<RigReading> Receiver::Read() {
  std::optional<RigReading> r = ReadOnce();
  if (!r && closedUnanswered_) r = ReadOnce();
  return r;
}

bool Receiver::Tune(long long hz, std::string_view hamlibMode) {
  return TuneOnce(hz, hamlibMode) || (closedUnanswered_ && TuneOnce(hz, hamlibMode));
}

std::optional<RigReading> Receiver::ReadOnce() {
  closedUnanswered_ = false;
  if (!Configured() || !Ensure() || !FinishPoll(kAnswerMs)) return std::nullopt;
  RigReading r;
  std::string mode, passband;
  if (!Ask("f") || !AnswerFrequency(r.hz) || !Ask("m") || !Answer(mode) || !Answer(passband)) return std::nullopt;
  if (!IsModeToken(mode) || !IsPassband(passband)) {
    Drop(Status::Garbled);
    return std::nullopt;
  }
  r.mode = mode;
  return r;
}

bool Receiver::TuneOnce(long long hz, std::string_view hamlibMode) {
  closedUnanswered_ = false;
  if (!Configured() || !Ensure() || !FinishPoll(kAnswerMs)) return false;
  std::string setFrequency, setMode;
  // Passband 0: the receiver's own width for the mode.
  if (!Ask("F " + std::to_string(hz)) || !Answer(setFrequency) || !Ask("M " + std::string(hamlibMode) + " 0") ||
      !Answer(setMode))
    return false;
  for (const std::string* reply : {&setFrequency, &setMode})
    if (!IsReport(*reply)) {
      Drop(Status::Garbled);
      return false;
    }
  // A receiver that refuses a mode it lacks is still tuned.
  if (setFrequency != "RPRT 0") return false;
  hz_ = hz;
  status_ = Status::On;
  return true;
}

bool Receiver::TuneTo(double khz, std::string_view listMode) {
  if (!(khz > 0) || khz * 1000 >= static_cast<double>(kMaxHz)) return false;
  return Tune(std::llround(khz * 1000), HamlibModeOf(listMode));
}

void Receiver::Poll() {
  if (!Configured()) return;
  if (!open_) {
    // A peer that answered nonsense waits for a command: it is not a
    // receiver, and asking again each few seconds would not change that.
    if (!link_ && !pollWanted_ && (status_ == Status::Garbled || steady_clock::now() - offSince_ < lookAgain)) return;
    if (!link_) {
      pollWanted_ = false;
      StartConnect();
      if (!link_) return Drop(Status::Off);
    }
    const LineLink::State st = link_->WaitOpen(0);
    if (st == LineLink::State::Failed) return Drop(Status::Off);
    if (st == LineLink::State::Connecting) {
      if (steady_clock::now() - since_ > kGiveUp) Drop(Status::Off);
      return;
    }
    open_ = true;
  }
  if (pollPending_) {
    if (!FinishPoll(0) && open_ && steady_clock::now() - since_ > kGiveUp) Drop(Status::Off);
    if (pollPending_ || !open_) return;
  }
  if (!link_->Send("f\n")) return Drop(Status::Off);
  pollPending_ = true;
  since_ = steady_clock::now();
}

std::string Receiver::StatusText() const {
  if (!Configured()) return "";
  switch (status_) {
    case Status::On: return "Rx " + KhzText(hz_) + " kHz";
    case Status::Garbled: return "Rx: bad answer";
    case Status::Off: break;
  }
  return "Receiver: off";
}

}  // namespace tav
