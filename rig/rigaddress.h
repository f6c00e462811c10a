#pragma once
// Where the receiver's control daemon (rigctld, or an SDR program speaking
// its protocol) listens: the setting kept in the working folder, and
// TAVORIN_RIG, which wins over it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fileio.h"

namespace tav {

inline constexpr const char* kReceiverFile = "RECEIVER.DAT";
inline constexpr int kRigctldPort = 4532;

struct RigAddress {
  std::string host;
  int port = kRigctldPort;
  bool operator==(const RigAddress&) const = default;
};

// "host:port", "host" (rigctld's own port), "[::1]:port"; nullopt for
// anything else (a port out of range, blanks, an empty host).
std::optional<RigAddress> ParseRigAddress(std::string_view text);

// The setting as saved ("" when there is none or it cannot be read).
std::string LoadReceiverSetting(const std::filesystem::path& workDir);
// Saves the setting (an empty text removes it); throws
// std::filesystem::filesystem_error when the folder cannot be written.
void SaveReceiverSetting(const std::filesystem::path& workDir, const std::string& text, FileIo& io);

// The address in force: the environment's when it names one, else the
// saved setting's.
std::string ReceiverInForce(const std::string& saved, const std::string& environment);

}  // namespace tav
