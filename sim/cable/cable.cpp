/*
 * Leads a serial port either to another unit or to a host program on a pseudo-terminal. Start
 * makes the port and gives it AwaitFarEnd, which the port calls on its own thread whenever it
 * needs a connection. That call prefers an open pseudo-terminal and otherwise meets the other unit
 * through a socket in a shared host folder. The verbs change which of these applies and then
 * replug the port, so that a port still waiting starts again with the new choice. The
 * pseudo-terminal's descriptors are shared between the verbs and that thread, under section_.
 */
#include "sim/cable/cable.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <termios.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "platform/net/host_side.h"
#include "platform/registry/registry.h"

namespace sim {
namespace {

constexpr std::string_view kUsbCable = "usbcable";
constexpr std::u16string_view kCradlePort = u"COM1:";
constexpr std::u16string_view kUsbPort = u"COM5:";

// The USB function driver is loaded when the cable is plugged in, after the built-in drivers.
constexpr auto kUsbActiveKey = os::LocalMachine(u"Drivers\\Active\\90");
constexpr std::u16string_view kUsbDriverKey = u"Drivers\\Function\\SerialUSB";

constexpr std::string_view kFolderSetting = "folder";
constexpr std::string_view kMeetingSocket = "cable.socket";

// The end that comes first listens, and the second connects. A lock on the folder decides which is which.
struct Meeting {
  posix::Descriptor socket;
  bool listening;
};

// The lock makes "try to connect, else listen" one step. Without it, two ends that arrive together
// could both find nobody and both listen. It lasts until `turn` closes on return, so the wait for
// the second end happens outside it.
std::optional<Meeting> Meet(const std::string& folder, posix::LocalKind kind) {
  const posix::Descriptor turn(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (flock(turn.get(), LOCK_EX) != 0) return std::nullopt;
  if (auto connection = posix::ConnectLocal(folder, kMeetingSocket, kind)) {
    std::error_code ignored;
    // The meeting is complete, so its name goes: the next end to come finds nobody and listens
    // afresh. The connection just made does not depend on the name.
    std::filesystem::remove(std::filesystem::path(folder) / kMeetingSocket, ignored);
    return Meeting{*std::move(connection), false};
  }
  if (auto listener = posix::ListenLocal(folder, kMeetingSocket, kind)) return Meeting{*std::move(listener), true};
  return std::nullopt;
}

}  // namespace

Cable::Cable(std::string_view name) : Model(name) {
  AddVerb({"join DIR", "leads the cable to the unit that names the same host folder",
           [this](const auto& words) { return Join(words.HostPath(0)); }, board::Needs::kAnyUnit});
  AddVerb({"pty", "leads the cable to a pseudo-terminal until the next reset, and prints its path",
           [this](const auto&) { return OpenPseudoTerminal(); }});
  AddVerb({"pull", "pulls the plug for a moment, which ends a connection", [this](const auto&) {
             port_->Replug();
             return std::string();
           }});
  AddVerb(
      {"status", "prints the carrier, the port's queues and its settings", [this](const auto&) { return Describe(); }});
}

void Cable::Start() {
  const std::u16string_view port_name = IsUsb() ? kUsbPort : kCradlePort;
  port_ = std::make_shared<CablePort>(port_name, *this, [this] { return AwaitFarEnd(); });
  if (!os::AddDevice(port_name, port_)) Record("the port's name is taken");
}

void Cable::DriversLoaded() {
  if (!IsUsb()) return;
  if (!os::WriteString(kUsbActiveKey, u"Key", kUsbDriverKey) || !os::WriteString(kUsbActiveKey, u"Name", kUsbPort)) {
    Record("the port cannot be announced");
  }
}

std::optional<os::Socket> Cable::AwaitOtherEnd() const {
  // Each coded message starts with a head that the receiver reads from the first byte, so the
  // cradle's cable needs a socket that keeps message boundaries. The USB cable carries plain
  // bytes, for which a stream will do.
  const auto kind = IsUsb() ? posix::LocalKind::kStream : posix::LocalKind::kMessages;
  auto meeting = Meet(Recall(kFolderSetting).value_or(HostFolder()), kind);
  if (!meeting) return std::nullopt;
  if (!meeting->listening) return posix::AdoptSocket(std::move(meeting->socket));
  // A readable listener may still yield no connection, in which case the loop waits again. It ends
  // without one when the wait fails.
  while (os::Wait(posix::Readable(meeting->socket.get()))) {
    if (auto connection = posix::TryAccept(meeting->socket)) return posix::AdoptSocket(*std::move(connection));
  }
  return std::nullopt;
}

bool Cable::IsUsb() const { return name() == kUsbCable; }

// A host program on the pseudo-terminal has no line of ours: its bytes go as they are.
std::optional<CablePort::Line> Cable::AwaitFarEnd() {
  {
    // The lock covers only the look at the pseudo-terminal. AwaitOtherEnd can wait without limit,
    // and Join and OpenPseudoTerminal need this lock meanwhile.
    const os::Lock lock(section_);
    if (pseudo_terminal_) {
      // The line gets a duplicate, so closing the line leaves the pseudo-terminal open for the
      // next connection.
      return CablePort::Line{posix::AdoptSocket(posix::Descriptor(fcntl(pseudo_terminal_.get(), F_DUPFD_CLOEXEC, 0))),
                             false};
    }
  }
  auto other = AwaitOtherEnd();
  if (!other) return std::nullopt;
  return CablePort::Line{*std::move(other), !IsUsb()};
}

std::string Cable::Join(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw board::Refusal{fmt::format("{}: {}", folder, error.message())};
  Remember(kFolderSetting, folder);
  {
    // This must come before the replug, whose new thread would otherwise still find the old
    // pseudo-terminal and take it instead of the folder.
    const os::Lock lock(section_);
    pseudo_terminal_ = {};
    program_side_ = {};
  }
  // There is no port before Start has run. The remembered folder is then used at the first
  // connection.
  if (port_) port_->Replug();
  return {};
}

std::string Cable::OpenPseudoTerminal() {
  posix::Descriptor cable_side(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  std::array<char, 64> path{};
  termios mode{};
  if (!cable_side || unlockpt(cable_side.get()) != 0 || ptsname_r(cable_side.get(), path.data(), path.size()) != 0 ||
      tcgetattr(cable_side.get(), &mode) != 0) {
    throw board::Refusal{"the host has no pseudo-terminal to give"};
  }
  // Raw mode stops the terminal from echoing and translating, such as turning a newline into a
  // carriage return and newline.
  cfmakeraw(&mode);
  tcsetattr(cable_side.get(), TCSANOW, &mode);
  {
    const os::Lock lock(section_);
    program_side_ = posix::Descriptor(open(path.data(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    pseudo_terminal_ = std::move(cable_side);
  }
  port_->Replug();
  return path.data();
}

std::string Cable::Describe() const {
  const os::SerialSettings settings = port_->settings();
  const os::SerialQueues queues = port_->queues();
  // The parity's value picks its letter, so the text ends like "19200 8N1".
  return fmt::format("carrier {}, queues {} in {} out, {} {}{}{}", port_->carrier() ? "on" : "off", queues.input,
                     queues.output, settings.speed, settings.data_bits, "NOE"[static_cast<size_t>(settings.parity)],
                     settings.stop_bits);
}

const board::Registration<Cable> kCable{"cable", "the serial cable in COM1:"};
// The name alone makes this one the USB cable: IsUsb compares against it.
const board::Registration<Cable> kUsb{kUsbCable, "the USB cable, which shows as COM5:"};

}  // namespace sim
