#pragma once
// A line-by-line conversation with a TCP service (a receiver's control
// daemon), without ever waiting longer than the caller allows: the screen
// and its clock go on while a peer is slow, dead or gone. Network is the
// seam a test replaces to stand in for the peer.
#include <memory>
#include <string>
#include <string_view>

namespace tav {

class LineLink {
 public:
  virtual ~LineLink() = default;
  enum class State { Connecting, Open, Failed };
  // Waits up to ms for the connection to be made (0: only looks).
  virtual State WaitOpen(int ms) = 0;
  // Sends the whole text at once; false when the peer is gone.
  virtual bool Send(std::string_view text) = 0;
  enum class Read { Line, Pending, Closed, TooLong };
  // The next line without its end (LF, or CR LF), waiting up to ms for it.
  // A line longer than the link keeps is TooLong: the peer is not speaking
  // the protocol.
  virtual Read ReadLine(std::string& line, int ms) = 0;
};

class Network {
 public:
  virtual ~Network() = default;
  // Starts a connection to host:port; it is made (or fails) while the
  // caller waits on WaitOpen. Null when the name cannot be resolved.
  virtual std::unique_ptr<LineLink> Connect(const std::string& host, int port);
};

// The system's sockets.
Network& SystemNetwork();

}  // namespace tav
