/*
 * Serves a whole unit from one loop: MoveClock says how long to sleep, ServeEvents sleeps in epoll
 * and hands each event to its handler, and Dispatch turns a message into a reply. A connection
 * begins unattached; Join ties it to a process and AddThread to a thread of one, and only the
 * latter may make the object calls. An empty Outcome means no direct reply: waits are answered
 * through the callback given to the object table, and awaited exits from ProcessEnded. Each
 * handler must return without blocking, since nobody else is served meanwhile.
 */
#include "platform/kernel/server/kernel.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/base/text.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/process.h"

namespace kernel {
namespace {

// Beyond this many launches the oldest is forgotten, and its exit code can then be asked for only
// while it still runs.
constexpr size_t kLaunchesRemembered = 256;

}  // namespace

Kernel::Kernel(posix::Listener listener, posix::Descriptor unit_lock, posix::BootOptions options)
    : listener_(std::move(listener)),
      unit_lock_(std::move(unit_lock)),
      options_(options),
      events_(epoll_create1(EPOLL_CLOEXEC)),
      time_(!options.clock_stopped),
      objects_([this](const ObjectTable::WaitEnd& end) {
        // A thread's id is its connection's id, so the waiter is found directly. at() throws once
        // the connection has gone, so Disconnect must drop the wait before it erases the
        // connection.
        Respond(connections_.at(end.thread), {{end.error, end.index, end.abandoned}});
      }) {
  Watch(listener_.descriptor(), Source::kListener, 0);
  Watch(time_.doorbell(), Source::kDoorbell, 0);
  // The table holds named objects weakly, so these two last only because the kernel keeps its own
  // pointers to them.
  objects_.Name(window_manager_ready_, std::u16string(os::kWindowManagerReadyEvent));
  objects_.Name(shell_ready_, std::u16string(os::kShellReadyEvent));
}

void Kernel::Run() {
  Boot();
  for (;;) ServeEvents(MoveClock());
}

Kernel::Response Kernel::Failed(os::Error error, std::string_view reason) {
  return {{error}, {reason.begin(), reason.end()}};
}

void Kernel::Watch(int descriptor, Source source, uint32_t id) const {
  // The upper half carries the source and the lower half the id: kConnection is 2, so connection 7
  // becomes 0x0000000200000007. Without EPOLLET, a descriptor that still has something to read is
  // reported again, which lets ServeConnection take one message per event.
  epoll_event event{.events = EPOLLIN, .data{.u64 = uint64_t{static_cast<uint32_t>(source)} << 32 | id}};
  epoll_ctl(events_.get(), EPOLL_CTL_ADD, descriptor, &event);
}

void Kernel::ServeEvents(std::optional<os::Duration> timeout) {
  // Rounded up, because 0.4 ms cut down to 0 would make the loop spin until the time had come. No
  // timeout becomes -1, which waits until something happens.
  const int milliseconds = timeout ? static_cast<int>(std::chrono::ceil<os::Milliseconds>(*timeout).count()) : -1;
  std::array<epoll_event, 32> events;
  const int count = epoll_wait(events_.get(), events.data(), events.size(), milliseconds);
  // An event may name a connection or a process that an earlier one has removed.
  for (const epoll_event& event : std::span(events).first(std::max(count, 0))) {
    const auto id = static_cast<uint32_t>(event.data.u64);
    switch (static_cast<Source>(event.data.u64 >> 32)) {
      case Source::kListener: AcceptConnection(); break;
      case Source::kDoorbell: time_.SilenceDoorbell(); break;
      case Source::kConnection: ServeConnection(id); break;
      case Source::kProcess: ProcessEnded(id); break;
      case Source::kStartOutput: ForwardStartOutput(id); break;
    }
  }
}

void Kernel::AcceptConnection() {
  auto channel = listener_.Accept(0ms);
  if (!channel) return;
  // Ids count up instead of being reused, so a stale event in the same batch cannot reach a
  // newcomer.
  const ConnectionId id = ++last_connection_;
  Watch(channel->descriptor(), Source::kConnection, id);
  connections_.emplace(id, Connection{id, *std::move(channel)});
}

void Kernel::ServeConnection(ConnectionId id) {
  const auto found = connections_.find(id);
  if (found == connections_.end()) return;
  auto message = found->second.channel.TryReceive();
  // A timeout means only that nothing was there to read; any other error ends the connection.
  if (message.error() == os::Error::kTimeout) return;
  if (!message) return Disconnect(id);

  try {
    os::ByteReader reader(message->bytes);
    // Braces evaluate from left to right, so the fixed part is read before the rest becomes the
    // tail.
    const Incoming request{reader.Read<Request>(), found->second, reader.TakeRest(), message->descriptors};
    if (!reader.ok()) throw Malformed();
    const Outcome outcome = Dispatch(request);
    // A reset takes its caller's connection with it.
    if (outcome && connections_.contains(id)) Respond(connections_.at(id), *outcome);
  } catch (const Malformed&) {
    // The peer is looked up first, because Disconnect leaves `found` dangling. A peer outside the
    // unit merely loses its connection, as Expel finds no process to kill.
    Expel(found->second.channel.PeerProcessId(), "a malformed request to the kernel");
    Disconnect(id);
  }
}

Kernel::Outcome Kernel::Dispatch(const Incoming& request) {
  switch (request.call) {
    case Call::kStatus: return Done(time_.boot_count(), os::CurrentProcessId());
    case Call::kJoin: return Join(request);
    case Call::kAddThread: return AddThread(request);
    case Call::kLaunch: return Launch(request);
    case Call::kAwaitExit: return AwaitExit(request);
    case Call::kAdvance: BeginAdvance(request); return std::nullopt;
    case Call::kSkipWaits: request.from.advance = {.target = os::Instant::max()}; return Done();
    case Call::kSetFlow: time_.SetFlow(request.a != 0); return Done();
    case Call::kReset:
      // Whether a member asks is worked out before the reset, which may remove the connection
      // behind `request.from`. The boot count is read afterwards.
      Reset(static_cast<os::ResetKind>(request.a), request.from.process != nullptr);
      return Done(time_.boot_count());
    case Call::kOff: Stop("switched off");
    case Call::kCut: Stop("power cut");
    default: return DispatchThreadCall(request);
  }
}

// A client has one request under way at most, so there is always room, unless it has gone or does not read its replies.
void Kernel::Respond(Connection& connection, const Response& response) {
  const os::Status sent =
      connection.channel.Send({os::BytesOf<Reply>(response), response.tail}, response.descriptors, 0ms);
  // Expel leaves the connection in place, so references held by callers stay valid; ProcessEnded
  // removes it later.
  if (sent.error() == os::Error::kTimeout)
    Expel(connection.channel.PeerProcessId(), "not reading the kernel's replies");
}

void Kernel::Disconnect(ConnectionId id) {
  const Connection& connection = connections_.at(id);
  // Only a thread has a slot. ThreadEnded drops the thread's own wait, and may then answer others
  // that waited for a mutex it held.
  if (connection.thread_slot) {
    time_.RemoveThread(*connection.thread_slot);
    --connection.process->threads;
    objects_.ThreadEnded(id);
  }
  connections_.erase(id);
}

Kernel::Response Kernel::Join(const Incoming& request) {
  if (request.from.process) throw Malformed();
  const ProcessId id = request.from.channel.PeerProcessId();
  if (!processes_.contains(id)) {
    const auto adopted = AdoptProcess(id, os::WideFromBytes(request.tail));
    if (!adopted) return Failed(adopted.error());
    AddProcess(*adopted);
    unprompted_resets_ = 0;
  }
  const ProcessPointer& process = request.from.process = processes_.at(id);
  process->joined = true;
  os::ByteWriter texts;
  posix::WriteText(texts, process->path);
  posix::WriteText(texts, process->command_line);
  // The order matters to the receiver: the page, the doorbell, and a third only while the start
  // pipe is still held.
  std::vector<int> descriptors{time_.page_descriptor(), time_.doorbell()};
  // From here on the program writes to the unit's console itself, and its start pipe ends.
  if (process->start_output) descriptors.push_back(STDERR_FILENO);
  return {{}, texts.Take(), std::move(descriptors)};
}

Kernel::Response Kernel::AddThread(const Incoming& request) {
  const ProcessPointer process = FindProcess(request.from.channel.PeerProcessId());
  // The connection must be unattached and its peer a known process, with exactly two descriptors,
  // which then pass to the timekeeper.
  if (!process || request.from.process || request.descriptors.size() != 2) throw Malformed();
  const auto slot = time_.AddThread(process->id, std::move(request.descriptors[0]), std::move(request.descriptors[1]));
  if (!slot) return Failed(os::Error::kNotEnoughMemory);
  request.from.process = process;
  request.from.thread_slot = slot;
  ++process->threads;
  return Done(*slot, request.from.id);
}

os::Result<ProcessPointer> Kernel::StartRequestedProgram(const Incoming& request) {
  os::ByteReader texts(request.tail);
  const std::u16string path = posix::ReadWideText(texts);
  std::u16string command_line = posix::ReadWideText(texts);
  if (!texts.ok()) throw Malformed();
  auto process = StartProgram(path, std::move(command_line));
  if (process) AddProcess(*process);
  return process;
}

Kernel::Response Kernel::Launch(const Incoming& request) {
  const auto process = StartRequestedProgram(request);
  if (!process) {
    // The path is read again from the start of the tail, since the first reading was local to
    // StartRequestedProgram.
    os::ByteReader texts(request.tail);
    return Failed(process.error(), fmt::format("cannot start {}: {}", os::ToUtf8(posix::ReadWideText(texts)),
                                               os::Describe(process.error())));
  }
  if (launched_.size() == kLaunchesRemembered) launched_.pop_back();
  launched_.push_front(*process);
  unprompted_resets_ = 0;
  return Done((*process)->id);
}

Kernel::Outcome Kernel::AwaitExit(const Incoming& request) {
  // The launched list comes first because processes_ forgets a process when it ends. Newest stands
  // first, so if the host reuses a process id the latest launch is found.
  const auto launched = std::ranges::find(launched_, request.a, &ProcessObject::id);
  const ProcessPointer process = launched != launched_.end() ? *launched : FindProcess(request.a);
  if (!process) return Failed(os::Error::kInvalidParameter, fmt::format("the unit has no process {}", request.a));
  if (process->ended || request.b == 0) return Done(process->ExitCode(), process->ended_by_reset);
  request.from.awaited_exit = process;
  return std::nullopt;
}

void Kernel::AddProcess(const ProcessPointer& process) {
  processes_.emplace(process->id, process);
  Watch(process->watch.get(), Source::kProcess, process->id);
  if (process->start_output) Watch(process->start_output.get(), Source::kStartOutput, process->id);
}

ProcessPointer Kernel::FindProcess(ProcessId id) const {
  const auto found = processes_.find(id);
  return found == processes_.end() ? nullptr : found->second;
}

void Kernel::Expel(ProcessId id, std::string_view reason) {
  const ProcessPointer process = FindProcess(id);
  // A process stays in processes_ between its kill and its end, so a second offence in that time
  // is ignored.
  if (!process || process->killed) return;
  os::DebugPrint("kernel: {} is ended for {}\r\n", process->Name(), reason);
  process->Kill(os::kCrashed);
}

void Kernel::ForwardStartOutput(ProcessId id) {
  const ProcessPointer process = FindProcess(id);
  if (process && process->start_output) process->ForwardStartOutput();
}

void Kernel::ProcessEnded(ProcessId id) {
  const ProcessPointer process = FindProcess(id);
  if (!process) return;
  // The local pointer keeps the process alive from here on, while FindProcess no longer finds it.
  processes_.erase(id);
  if (process->start_output) process->ForwardStartOutput();
  process->start_output = {};
  if (const int signal = process->Reap()) {
    os::DebugPrint("kernel: {} crashed with signal {} ({})\r\n", process->Name(), signal, strsignal(signal));
  } else if (!process->joined && !process->killed && process->ExitCode() != 0) {
    os::DebugPrint("kernel: {} could not start: {}\r\n", process->Name(), process->StartFailure());
  }

  for (auto next = connections_.begin(); next != connections_.end();) {
    // The iterator moves on before Disconnect erases the element it pointed to.
    Connection& connection = (next++)->second;
    if (connection.process == process) {
      Disconnect(connection.id);
    } else if (connection.awaited_exit == process) {
      connection.awaited_exit = nullptr;
      Respond(connection, Done(process->ExitCode(), process->ended_by_reset));
    }
  }
  // Handles go after the threads. The other way round, a dead thread's pending wait would end as
  // an invalid handle and be answered.
  objects_.ProcessEnded(id);
  if (process->is_service && !process->ended_by_reset) Stop(fmt::format("{} has ended; see the log", process->Name()));
}

}  // namespace kernel
