// The PC at the other end of the file link. It is written from the protocol alone, and shares no code with the
// terminal's engine.
#include <fmt/core.h>

#include "platform/base/text.h"
#include "platform/net/host_side.h"
#include "platform/net/infrared.h"
#include "sim/cable/cable.h"
#include "sim/pc/conversation.h"

namespace sim::pc {
namespace {

using Words = board::Arguments;

// In the order of the words in Serve, which casts the index of the word to this type.
enum class Link : uint8_t { kLan, kCom1, kUsb, kIrda, kPlainIrda };

constexpr std::string_view kDefaultEndpoint = "127.0.0.1:50021";
constexpr std::string_view kIrCommService = "IrDA:IrCOMM";
constexpr auto kDiscoveryPause = 100ms;

// The words of `serve`, one a line: a PC goes on serving when the terminal is reset.
constexpr std::string_view kServingSetting = "serving";

// The verbs leave their settings, commands and planned faults in desk_, where the conversations on
// the serving thread pick them up. That thread takes one terminal after another, so the desk
// outlives a single session and a command can be queued before a terminal is there.
class Pc : public board::Model {
 public:
  explicit Pc(std::string_view name) : Model(name) {
    const auto verb = [this](std::string usage, std::string help, std::string (Pc::*run)(const Words&)) {
      AddVerb({std::move(usage), std::move(help), [this, run](const Words& words) { return (this->*run)(words); }});
    };
    verb("serve lan|com1|usb|irda|irda-plain DIR [HOST:PORT]",
         "serves a host folder as \"C:\"; on the LAN it prints where it listens (127.0.0.1:50021 unless given)",
         &Pc::Serve);
    verb("stop", "stops serving", &Pc::Stop);
    verb("line SPEED FORMAT", "sets the PC's serial port, as 9600 7E2; it is 19200 8N1 unless set", &Pc::SetLine);
    verb("role host|caller",
         "a host waits for the terminal to open the conversation; a caller opens it (set before serve)", &Pc::SetRole);
    verb("do COMMAND [ARG...]", "queues a request for when the terminal is idle; `do help` lists them", &Pc::Queue);
    verb("blocks LENGTH", "sets the length of the file-data frames that it sends, 3 to 65000", &Pc::SetFrameLength);
    verb("fault bad-sum|wrong-number|end|early-answer|silence|disconnect|deaf-once|garbled-id [BLOCK]",
         "plans one fault, at that block of a file or else at the start of a session", &Pc::PlanFault);
    verb("frames", "prints the latest frames, and forgets them", &Pc::TakeFrames);
    verb("data", "prints the bytes of the data blocks that have come, in hexadecimal, and forgets them", &Pc::TakeData);
  }

  // Takes up serving again with the words that Serve remembered, through the same path as the
  // verb. An empty setting means that the PC was not serving. Nobody waits for a reply here, so a
  // refusal goes into the history instead.
  void DriversLoaded() override {
    const std::string setting = Recall(kServingSetting).value_or("");
    if (setting.empty()) return;
    const auto lines = os::Split(setting, '\n');
    const std::vector<std::string> words(lines.begin(), lines.end());
    try {
      Serve(Words(words, kServingSetting, "/"));
    } catch (const board::Refusal& refusal) {
      Record(refusal.reason);
    }
  }

 private:
  std::string Serve(const Words& words) {
    const auto link = static_cast<Link>(words.Choice(0, {"lan", "com1", "usb", "irda", "irda-plain"}));
    const std::string folder = words.HostPath(1);
    // Checked before Stop, so that a mistyped folder leaves a running service alone.
    if (std::error_code ignored; !std::filesystem::is_directory(folder, ignored)) {
      throw board::Refusal{fmt::format("{} is no folder", folder)};
    }
    const os::Lock lock(section_);
    // Ends the old service first, which frees its port for the same endpoint. Stop takes section_
    // a second time, so the section has to let its owner in again.
    Stop(words);
    std::string endpoint = link == Link::kLan ? Listen(words.size() > 2 ? words.Text(2) : kDefaultEndpoint) : "";
    // The thread gets copies of the link and the folder and makes its own Drive. The attributes
    // stamped on files therefore last from one session to the next, but not beyond this service.
    auto thread = os::Thread::Start("pc", [this, link, folder] { ServeSessions(link, Drive(folder)); });
    if (!thread) throw board::Refusal{"there is no room for another thread"};
    serving_ = *std::move(thread);
    // Only now, since Stop has just emptied the setting. The endpoint is the one really in use, so
    // the PC listens at the same port after a reset.
    Remember(kServingSetting, fmt::format("{}\n{}\n{}", words.Text(0), folder, endpoint));
    return endpoint;
  }

  std::string Listen(std::string_view text) {
    auto endpoint = posix::Endpoint::Parse(text);
    auto listener = endpoint ? posix::ListenTcp(*endpoint) : os::socket_error::kBadAddress;
    if (!listener) throw board::Refusal{fmt::format("cannot listen on {}", text)};
    listener_ = *std::move(listener);
    endpoint->port = posix::LocalPort(listener_);
    return endpoint->Text();
  }

  std::string Stop(const Words& /*words*/) {
    const os::Lock lock(section_);
    // The thread goes before the listener, because AwaitTcp waits on listener_. With the setting
    // emptied as well, a reset does not start the service again.
    serving_ = {};
    listener_ = {};
    Remember(kServingSetting, "");
    return {};
  }

  std::string SetLine(const Words& words) {
    const auto format = LineFormat::Parse(static_cast<uint32_t>(words.Number(0)), words.Text(1));
    if (!format) throw board::Refusal{"the line is a speed of 1200 to 115200 bit/s and 7 or 8, N, O or E, 1 or 2"};
    // A session on the serial port takes up the change while it runs, since its Coding asks the
    // desk for the format.
    desk_.SetLineFormat(*format);
    return {};
  }

  std::string SetRole(const Words& words) {
    desk_.calls = words.Choice(0, {"host", "caller"}) == 1;
    return {};
  }

  std::string Queue(const Words& words) {
    const auto* row = Conversation::FindCommand(words.Text(0));
    if (row == nullptr) {
      std::string usages;
      for (const auto& known : Conversation::Commands()) usages.append(usages.empty() ? "" : "\n").append(known.usage);
      // Looked up only after the table, so a command with the name "help" would come first.
      if (words.Text(0) == "help") return usages;
      throw board::Refusal{fmt::format("the PC has no command \"{}\"; `do help` lists them", words.Text(0))};
    }
    const std::string usage = fmt::format("do {}", row->usage);
    // The command's own name does not count as an argument.
    const size_t count = words.size() - 1;
    if (count < row->least_arguments || count > row->most_arguments) throw board::Refusal{"usage: " + usage};
    Desk::Command command;
    for (size_t index = 0; index < words.size(); ++index) command.push_back(words.Text(index));
    // Wrong arguments are refused here, while the user is still at the verb, and not later in a
    // session. The check looks into `command`, so it must come before the move below.
    if (row->check != nullptr) row->check(Words(std::span(command).subspan(1), usage, {}));
    desk_.Queue(std::move(command));
    return {};
  }

  std::string SetFrameLength(const Words& words) {
    const auto length = static_cast<size_t>(words.Number(0));
    // Two bytes of a block are its number and marker. At a length of 2 no data would fit, and
    // SendBlocks would never come to the end of a file.
    if (length < 3 || length > Desk::kLongestFrame) throw board::Refusal{"the length is 3 to 65000"};
    desk_.frame_length = length;
    return {};
  }

  std::string PlanFault(const Words& words) {
    const size_t fault = words.Choice(
        0, {"bad-sum", "wrong-number", "end", "early-answer", "silence", "disconnect", "deaf-once", "garbled-id"});
    // The words stand in the order of Fault, as the index is cast to it. Without a block the fault
    // waits for the start of a session. The desk holds one fault, so a new plan replaces one that
    // has not struck.
    desk_.Plan(static_cast<Fault>(fault), words.size() > 1 ? static_cast<uint32_t>(words.Number(1)) : Desk::kAtStart);
    return {};
  }

  std::string TakeFrames(const Words& /*words*/) { return desk_.log.Take(); }
  std::string TakeData(const Words& /*words*/) { return os::ToHex(desk_.TakeData()); }

  void ServeSessions(Link link, Drive drive) {
    while (auto socket = AwaitTerminal(link)) {
      // The line is dropped only once the history is complete.
      std::optional<Line::Coding> coding;
      // Only the serial port has a speed and a format to keep to; on the other links the bytes go
      // to the socket as they are.
      if (link == Link::kCom1) coding.emplace(board::Find<Cable>("cable"), [this] { return desk_.line_format(); });
      Conversation conversation(*std::move(socket), desk_, drive, *this, std::move(coding));
      Record(conversation.Run());
    }
  }

  // No socket means that serving is over, and it ends the loop in ServeSessions. The role is read
  // afresh for every infrared session.
  std::optional<os::Socket> AwaitTerminal(Link link) const {
    if (os::ThreadCancelled()) return std::nullopt;
    if (link == Link::kLan) return AwaitTcp();
    if (link == Link::kCom1) return board::Find<Cable>("cable").AwaitOtherEnd();
    if (link == Link::kUsb) return board::Find<Cable>("usbcable").AwaitOtherEnd();
    const auto mode = link == Link::kIrda ? os::IrdaMode::kNineWire : os::IrdaMode::kPlain;
    // Over infrared the role also decides who connects: a PC that opens the conversation listens
    // for the terminal, and one that waits for it to speak looks for the terminal itself.
    return desk_.calls ? AwaitInfrared(mode) : FindInfrared(mode);
  }

  std::optional<os::Socket> AwaitTcp() const {
    while (os::Wait(posix::Readable(listener_.get()))) {
      // The connection may be gone again by the time it is accepted; the loop then waits for the
      // next.
      if (auto connection = posix::TryAccept(listener_)) return posix::AdoptSocket(*std::move(connection));
    }
    return std::nullopt;
  }

  std::optional<os::Socket> AwaitInfrared(os::IrdaMode mode) const {
    const auto listener = os::IrdaStation(name()).Listen(kIrCommService, mode);
    // If the service cannot be offered at all, this returns at once and serving ends.
    while (listener && os::Wait(*listener)) {
      if (auto socket = listener->TryAccept()) return *std::move(socket);
    }
    return std::nullopt;
  }

  std::optional<os::Socket> FindInfrared(os::IrdaMode mode) const {
    // Pauses before each search, the first included. A device that does not take the connection is
    // passed over for the next, and the search repeats until one does or the sleep is cut short.
    while (os::Sleep(kDiscoveryPause)) {
      const os::IrdaStation station(name());
      for (const uint32_t device : station.Discover()) {
        if (auto socket = station.Connect(device, kIrCommService, mode)) return *std::move(socket);
      }
    }
    return std::nullopt;
  }

  Desk desk_;
  // Guards the change of listener and thread in Serve and Stop. The desk has a lock of its own.
  os::CriticalSection section_;
  posix::Descriptor listener_;
  // Declared last and so destroyed first, while the desk and the listener that the thread uses
  // still exist.
  os::Thread serving_;
};

const board::Registration<Pc> kPc{"pc", "the PC at the other end of the file link"};

}  // namespace
}  // namespace sim::pc
