// In the medium's folder a station with the id N has up to three entries: "N.offer", locked for as long as it listens,
// with its mode and its service's name; the socket "N.socket"; and "N.away" while it is turned away.
#include "platform/net/infrared.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/base/text.h"
#include "platform/kernel/event.h"
#include "platform/net/host_side.h"
#include "platform/posix/unit.h"

namespace os {
namespace {

using namespace socket_error;

// Set while the terminal is turned away. SetInRange changes it and the watchers of the terminal's
// connections wait for it.
constexpr std::u16string_view kTurnedAwayEvent = u"SYSTEM/IrdaOutOfRange";
constexpr std::string_view kOfferEnding = ".offer";
constexpr std::string_view kAwayEnding = ".away";

// A station's one service always has this selector.
constexpr uint32_t kSelector = 5;

std::string JoinedFile() { return posix::UnitFolder() + "/irda-medium"; }
std::string SocketName(uint32_t device) { return fmt::format("{}.socket", device); }
char ModeLetter(IrdaMode mode) { return mode == IrdaMode::kNineWire ? '9' : 'P'; }

// Until it joins others, a unit has a medium to itself.
std::string UnitMedium() {
  // The file holds just the folder's path. If it cannot be read it looks empty, and the unit falls
  // back to its own medium.
  const std::string joined = posix::ReadHostText(JoinedFile());
  std::string folder = joined.empty() ? posix::UnitFolder() + "/irda" : joined;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

uint32_t StationId(std::string_view name) {
  // The same unit folder and name give the same id, so separate objects for one station find the
  // same entries. The empty name is the terminal's.
  return static_cast<uint32_t>(std::hash<std::string>{}(posix::UnitFolder() + std::string(name)));
}

bool TakeLock(const posix::Descriptor& file) {
  // With no length given, the lock covers the whole file. It belongs to the open file and not to
  // the process, so a second listener in the same process is kept out too, and it ends when the
  // descriptor is closed.
  flock lock{.l_type = F_WRLCK, .l_whence = SEEK_SET};
  return fcntl(file.get(), F_OFD_SETLK, &lock) == 0;
}

bool IsLocked(const posix::Descriptor& file) {
  flock lock{.l_type = F_RDLCK, .l_whence = SEEK_SET};
  // Asks whether a read lock would be possible; the kernel writes F_UNLCK when nothing stands
  // against it. A descriptor that failed to open makes fcntl fail, so a missing offer counts as
  // unlocked.
  return fcntl(file.get(), F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

// The terminal's end of a connection is broken when the terminal is turned away.
Result<Socket> MakeSocket(Result<posix::Descriptor> connection, bool is_terminal) {
  if (!connection) return connection.error();
  auto end = std::make_shared<SocketEnd>(SocketEnd{.descriptor = *std::move(connection)});
  // Manual reset lets one Set wake the watchers of all connections, and breaks a connection made
  // while the event is still set.
  if (auto event = Event::Create(kTurnedAwayEvent, ResetMode::kManual); event && is_terminal) {
    auto watcher = Thread::Start(
        "irda range", [turned_away = std::make_shared<Event>(*std::move(event)), host = end->descriptor.get()] {
          // shutdown ends both directions and wakes a blocked reader, but leaves the descriptor
          // open, as closing it is up to SocketEnd.
          if (turned_away->Wait()) shutdown(host, SHUT_RDWR);
        });
    if (!watcher) return posix::SocketCallFailed(SocketCall::kSocket, kNoSocket);
    end->watcher = *std::move(watcher);
  }
  return Socket(std::move(end));
}

}  // namespace

struct IrdaListener::State {
  posix::Descriptor socket;
  // Held for its lock alone: closing it withdraws the offer.
  posix::Descriptor offer;
  bool is_terminal;
};

Result<Socket> IrdaListener::TryAccept() const {
  return MakeSocket(posix::TryAccept(state_->socket), state_->is_terminal);
}

IrdaListener::operator Waitable() const { return posix::Readable(state_->socket.get()); }

struct IrdaStation::Offer {
  char mode;
  std::string service;
};

IrdaStation::IrdaStation() : medium_(UnitMedium()), id_(StationId("")), is_terminal_(true) {}
IrdaStation::IrdaStation(std::string_view name) : medium_(UnitMedium()), id_(StationId(name)), is_terminal_(false) {}

Result<IrdaListener> IrdaStation::Listen(std::string_view service, IrdaMode mode) const {
  const std::string path = FileOf(id_, kOfferEnding);
  // The service's name is taken when the socket is bound to it.
  const auto taken = [] { return posix::SocketCallFailed(SocketCall::kBind, kAddressInUse); };
  // Asked before anything is touched, because ListenLocal replaces a socket of the same name and
  // would cut off a station that is still listening.
  if (IsLocked(posix::Descriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC)))) return taken();
  auto socket = posix::ListenLocal(medium_, SocketName(id_));
  if (!socket) return socket.error();
  // The lock comes last: whoever sees it finds the offer complete and the socket listening.
  if (!posix::ReplaceHostText(path, fmt::format("{}{}", ModeLetter(mode), service))) {
    return posix::SocketCallFailed(SocketCall::kBind, kNetworkDown);
  }
  // Opened only now, since ReplaceHostText puts a new file under this path; a lock on an earlier
  // descriptor would sit on the file that was replaced. Writing must be allowed for a write lock.
  posix::Descriptor offer(open(path.c_str(), O_RDWR | O_CLOEXEC));
  if (!TakeLock(offer)) return taken();
  return IrdaListener(
      std::make_shared<IrdaListener::State>(IrdaListener::State{*std::move(socket), std::move(offer), is_terminal_}));
}

std::vector<uint32_t> IrdaStation::Discover() const {
  std::vector<uint32_t> devices;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(medium_, ignored)) {
    if (entry.path().extension() != kOfferEnding) continue;
    // A name that is not a number is given this station's own id, which the next line leaves out.
    const auto device = static_cast<uint32_t>(ParseNumber(entry.path().stem().string()).value_or(id_));
    // OfferOf also drops offers left behind by stations that no longer listen, as their lock is
    // gone.
    if (device != id_ && OfferOf(device)) devices.push_back(device);
  }
  // A folder is listed in no particular order.
  std::ranges::sort(devices);
  return devices;
}

Result<uint32_t> IrdaStation::Query(uint32_t device, std::string_view class_name, std::string_view attribute) const {
  if (const auto planned = posix::TakePlannedSocketFault(SocketCall::kGetOption)) {
    return posix::SocketCallFailed(SocketCall::kGetOption, *planned);
  }
  const auto offer = OfferOf(device);
  if (!offer) return posix::SocketCallFailed(SocketCall::kGetOption, offer.error());
  // The service's name serves as the class name, and the selector is the one attribute that can be
  // asked for.
  if (offer->service != class_name || attribute != kIrdaSelectorAttribute) {
    return posix::SocketCallFailed(SocketCall::kGetOption, Error::kNotFound);
  }
  return kSelector;
}

Result<Socket> IrdaStation::Connect(uint32_t device, std::string_view service, IrdaMode mode) const {
  const auto offer = OfferOf(device);
  if (!offer) return posix::SocketCallFailed(SocketCall::kConnect, offer.error());
  // A service can be named directly or by the selector that Query returns, as the prefix followed
  // by 5.
  const bool named = service == offer->service || service == fmt::format("{}{}", kIrdaSelectorPrefix, kSelector);
  if (!named || offer->mode != ModeLetter(mode))
    return posix::SocketCallFailed(SocketCall::kConnect, kConnectionRefused);
  return MakeSocket(posix::ConnectLocal(medium_, SocketName(device)), is_terminal_);
}

Status IrdaStation::Join(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return Error::kPathNotFound;
  if (const Status stored = posix::ReplaceHostText(JoinedFile(), folder); !stored) return stored;
  // Comes after the new folder is stored, so that the marker is cleared in the medium just joined.
  // Station objects made earlier keep their old medium.
  return SetInRange(true);
}

Status IrdaStation::SetInRange(bool in_range) {
  // Made afresh to take up the current medium; whichever station the caller has, it is the
  // terminal that moves.
  const IrdaStation terminal;
  const std::string marker = terminal.FileOf(terminal.id_, kAwayEnding);
  if (in_range) {
    unlink(marker.c_str());
  } else if (const Status marked = posix::ReplaceHostText(marker, ""); !marked) {
    return marked;
  }
  // The marker is changed first, so by the time old connections break, new ones are already
  // refused. If the event cannot be opened, the marker alone takes effect.
  if (const auto turned_away = Event::Open(kTurnedAwayEvent)) in_range ? turned_away->Reset() : turned_away->Set();
  return kOk;
}

bool IrdaStation::InRange() const { return access(FileOf(id_, kAwayEnding).c_str(), F_OK) != 0; }

Result<IrdaStation::Offer> IrdaStation::OfferOf(uint32_t device) const {
  // Either end being away is enough, so a station that is turned away discovers nobody.
  if (!InRange() || access(FileOf(device, kAwayEnding).c_str(), F_OK) == 0) return kUnreachable;
  const posix::Descriptor file(open(FileOf(device, kOfferEnding).c_str(), O_RDONLY | O_CLOEXEC));
  if (!IsLocked(file)) return kUnreachable;
  const std::string text(AsText(posix::ReadAll(file.get()).value_or(os::Buffer())));
  // An offer that could not be read arrives here as empty text too, and front() needs at least one
  // character.
  if (text.empty()) return kUnreachable;
  // "9OBEX" is mode '9' and service "OBEX", the reverse of what Listen writes.
  return Offer{text.front(), text.substr(1)};
}

std::string IrdaStation::FileOf(uint32_t device, std::string_view ending) const {
  return fmt::format("{}/{}{}", medium_, device, ending);
}

}  // namespace os
