/*
 * Parses the control daemon's address and keeps its setting as the first line of the working
 * folder's file. Saving goes through AtomicFile, and an empty text deletes the file.
 * ReceiverInForce lets a non-empty environment value override the saved one.
 */
#include "rig/rigaddress.h"

#include <charconv>
#include <fstream>
#include <system_error>

namespace tav {

std::optional<RigAddress> ParseRigAddress(std::string_view text) {
  if (text.empty()) return std::nullopt;
  RigAddress a;
  std::string_view rest;
  // A leading bracket ends the host at ']', so "[::1]:4532" gives host "::1" and rest ":4532".
  if (!text.empty() && text.front() == '[') {
    const size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    a.host = std::string(text.substr(1, close - 1));
    rest = text.substr(close + 1);
  } else {
    // Otherwise the host ends at the first colon; a bare "host" leaves rest empty and keeps the
    // default port.
    const size_t colon = text.find(':');
    a.host = std::string(text.substr(0, colon));
    if (colon != std::string_view::npos) rest = text.substr(colon);
  }
  // A colon only in brackets (an IPv6 address), else the port is unclear.
  const bool bracketed = text.front() == '[';
  if (a.host.empty() || a.host.find_first_of(bracketed ? " \t[]" : " \t[]:") != std::string::npos) return std::nullopt;
  if (!rest.empty()) {
    if (rest.front() != ':' || rest.size() == 1) return std::nullopt;
    const std::string_view digits = rest.substr(1);
    // The digits must all be used, so "4532x" and "-1" are refused, as is a port outside 1 to
    // 65535.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), a.port);
    if (error != std::errc() || end != digits.data() + digits.size() || a.port < 1 || a.port > 65535)
      return std::nullopt;
  }
  return a;
}

std::string LoadReceiverSetting(const std::filesystem::path& workDir) {
  std::ifstream in(workDir / kReceiverFile);
  std::string line;
  std::getline(in, line);
  // Drops the carriage return that a CRLF line ending leaves.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void SaveReceiverSetting(const std::filesystem::path& workDir, const std::string& text, FileIo& io) {
  const std::filesystem::path path = workDir / kReceiverFile;
  if (text.empty()) {
    std::error_code ec;
    // The error_code overload does not throw, so a file that is already gone does not count as a
    // failure.
    std::filesystem::remove(path, ec);
    return;
  }
  AtomicFile f(path, io);
  f.Write(text + "\n");
  f.Commit();
}

std::string ReceiverInForce(const std::string& saved, const std::string& environment) {
  if (!environment.empty()) return environment;
  return saved;
}

}  // namespace tav
