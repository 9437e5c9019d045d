// The network as the rest of the platform and the simulation need it. Not for the terminal's software.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/thread.h"
#include "platform/net/socket.h"
#include "platform/posix/descriptor.h"

struct os::SocketEnd {
  posix::Descriptor descriptor;
  os::Thread watcher;  // may break the connection from outside
};

namespace posix {

struct Endpoint {
  std::string host;
  uint16_t port = 0;

  // From and to "HOST:PORT".
  static std::optional<Endpoint> Parse(std::string_view text);
  std::string Text() const;
};

// Where the selected unit's connections to `wanted` go: there, unless `sim net map` has said otherwise. Host names are
// compared in any letter case.
Endpoint MappedEndpoint(const Endpoint& wanted);

struct NetMapping {
  Endpoint from;
  Endpoint to;
};

// The mappings belong to the unit's surroundings: they outlive a reset. Without `to`, the mapping is removed.
// kReadFault: the stored mappings cannot be read, and are left as they were.
std::vector<NetMapping> NetMappings();
os::Status SetNetMapping(const Endpoint& from, const std::optional<Endpoint>& to);

// For tests: the next `call` in this process fails with `error` and does not reach the host.
void PlanSocketFault(os::SocketCall call, os::Error error);
// For the socket operations: the fault planned for this call, if there is one, which it takes.
std::optional<os::Error> TakePlannedSocketFault(os::SocketCall call);
// Tells the calling thread which call has failed, and returns the error.
os::Error SocketCallFailed(os::SocketCall call, os::Error error);

// Wraps a connected descriptor that does not block; it may be a pseudo-terminal.
os::Socket AdoptSocket(Descriptor descriptor);

// What a local socket carries: a stream of bytes, or messages that are sent and received each whole.
enum class LocalKind : uint8_t { kStream, kMessages };

// Each gives a descriptor that does not block. Local sockets are named by a folder of any length and a short name;
// listening replaces what was left under that name.
os::Result<Descriptor> ListenTcp(const Endpoint& at);
os::Result<Descriptor> ListenLocal(const std::string& folder, std::string_view name,
                                   LocalKind kind = LocalKind::kStream);
os::Result<Descriptor> ConnectLocal(const std::string& folder, std::string_view name,
                                    LocalKind kind = LocalKind::kStream);
// kWouldBlock: nobody is waiting.
os::Result<Descriptor> TryAccept(const Descriptor& listener);

// The port of a TCP listener, which the host chooses when it was given as 0.
uint16_t LocalPort(const Descriptor& listener);

// Small host files in which the surroundings are kept. A missing one is empty, and a new text takes its place at once.
// One that cannot be read looks empty to ReadHostText; a change reads it with ReadHostTextToChange, for which it is a
// kReadFault, so that what it holds is not written over.
std::string ReadHostText(const std::string& path);
os::Result<std::string> ReadHostTextToChange(const std::string& path);
os::Status ReplaceHostText(const std::string& path, std::string_view text);

}  // namespace posix
