/*
 * Controls a unit by sending requests to its kernel process over a Channel, with a new connection
 * for each operation. Boot prepares the folder, makes sure that no kernel answers, takes the
 * unit's lock, opens the kernel's listening socket and hands both to a detached process, then
 * waits for the first boot. Waiting for a boot and moving the clock are the same request, sent by
 * AdvanceClock. Ask turns a refusal or a lost kernel into a ControlError.
 */
#include "platform/posix/unit_control.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/base/text.h"
#include "platform/files/host_side.h"
#include "platform/kernel/client/call.h"
#include "platform/kernel/client/ordering.h"
#include "platform/kernel/system.h"
#include "platform/posix/unit.h"
#include "platform/posix/unit_folder.h"

namespace posix {
namespace {

using kernel::Call;

// How long a program that stays busy may hold up the end of a boot or an advance.
constexpr uint32_t kPatienceMs = 10'000;

Channel ConnectToKernel(const std::string& folder) {
  auto channel = Channel::Connect(folder, kernel::kService);
  if (!channel) throw ControlError(fmt::format("no unit is running in {}", folder));
  return *std::move(channel);
}

// A failed answer with a tail carries the kernel's own reason; one without means that the kernel
// went away.
kernel::Answer Ask(const Channel& channel, kernel::Request request, os::Bytes tail = {}) {
  kernel::Answer answer = kernel::AskPatiently(channel, request, tail);
  if (answer) return answer;
  throw ControlError(answer.tail.empty() ? "the unit has stopped" : std::string(os::AsText(answer.tail)));
}

// Asks for the clock to move by `span` once boot number `least_boot` or a later one is ready, and
// returns the boot number from the answer. A zero span only waits.
uint32_t AdvanceClock(const std::string& folder, os::Duration span, uint32_t least_boot) {
  const kernel::Answer answer =
      Ask(ConnectToKernel(folder), {.call = Call::kAdvance, .a = least_boot, .b = kPatienceMs}, os::BytesOf(span));
  // Otherwise it names a program that stayed busy.
  if (answer.tail.empty()) kernel::NoteAllAtRest();
  return answer.a;
}

void Stop(const std::string& folder, Call how) {
  const Channel channel = ConnectToKernel(folder);
  // The id is asked for and watched before the stop, as a stopping kernel answers nothing more.
  // The socket's peer id would not do: it names the process that called listen, which is the one
  // that ran StartKernel.
  const Descriptor kernel = WatchProcess(Ask(channel, {Call::kStatus}).b);
  // Not Ask, which would throw if the kernel ended before it answered.
  kernel::AskPatiently(channel, {how});
  // An empty descriptor means that the process has ended already, so there is nothing to wait for.
  if (kernel) os::Wait(Readable(kernel.get()));
}

// The kernel holds this lock for as long as it lives.
Descriptor LockUnit(const std::string& folder) {
  Descriptor file(open((folder + kUnitLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
  // Start and length stay zero, which stands for the whole file however long it is.
  flock whole_file{.l_type = F_WRLCK};
  if (!file) throw ControlError(fmt::format("cannot write to {}", folder));
  // This kind of lock belongs to the open file, not to the process. The daemon inherits it and
  // keeps it after the caller has closed its own descriptor. The call does not wait when another
  // holds the lock.
  if (fcntl(file.get(), F_OFD_SETLK, &whole_file) != 0) {
    throw ControlError(fmt::format("the unit in {} is running already", folder));
  }
  return file;
}

// Starts a program in a session of its own, as nobody's child, with `descriptors` as its 0, 1, 2 and so on.
void StartDaemon(const std::vector<const char*>& arguments, std::vector<int> descriptors) {
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    // The middle process exits at once, which leaves the program without a parent here to reap it.
    // Not being the session's leader, it cannot pick up a controlling terminal either.
    if (fork() != 0) _exit(0);
    const int count = static_cast<int>(descriptors.size());
    // All are first copied to numbers above the targets, or dup2 could overwrite one that is still
    // to be placed: with the listener at 4 and the lock at 3, putting 4 on 3 would close the lock.
    // The copies also lose close-on-exec.
    for (int& descriptor : descriptors) descriptor = fcntl(descriptor, F_DUPFD, count);
    for (int target = 0; target < count; ++target) dup2(descriptors[target], target);
    // Keeps the caller's other open files, and the high copies just made, out of the new program.
    close_range(count, ~0U, 0);
    execv(arguments[0], const_cast<char* const*>(arguments.data()));
    _exit(1);
  }
  if (child < 0) throw ControlError("cannot start the kernel");
  // Reaps the middle process, which ends at once; the program itself runs on.
  waitpid(child, nullptr, 0);
}

void StartKernel(const UnitControl& unit, BootOptions options) {
  // The lock comes before Listen, which unlinks the socket's name and would cut a running unit off
  // from new callers. Both descriptors close here on return, and the daemon's copies live on.
  const Descriptor lock = LockUnit(unit.folder());
  // Listening here lets the caller connect at once, without having to find out when the kernel is up.
  const auto listener = Listener::Listen(unit.folder(), kernel::kService);
  if (!listener) throw ControlError(fmt::format("cannot make a socket in {}", unit.folder()));
  const Descriptor nothing(open("/dev/null", O_RDONLY | O_CLOEXEC));
  const Descriptor console(open(unit.ConsoleFile().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, DEFFILEMODE));

  const std::string program = BuildFolder() + "/libexec/kernel";
  // The place in the list below becomes the descriptor's number in the kernel, so the listener
  // must stay fourth and the lock fifth.
  static_assert(kernel::kListenerDescriptor == 3 && kernel::kUnitLockDescriptor == 4);
  StartDaemon({program.c_str(), unit.folder().c_str(), options.headless ? "headless" : "window",
               options.clock_stopped ? "stopped" : "flowing", nullptr},
              {nothing.get(), console.get(), console.get(), listener->descriptor(), lock.get()});
}

}  // namespace

UnitControl::UnitControl(const std::string& folder) {
  std::error_code error;
  // The folder need not exist yet, since Prepare can make it.
  folder_ = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, error), error);
  if (error) throw ControlError(fmt::format("{}: {}", folder, error.message()));
  // One spelling for each folder matters because MemberEnvironment compares it as text. The root
  // keeps its slash.
  if (folder_.size() > 1 && folder_.ends_with('/')) folder_.pop_back();
}

// A kernel that is stopping answers nothing more, so this also waits for such a stop to be over.
bool UnitControl::IsRunning() const {
  const auto channel = Channel::Connect(folder_, kernel::kService);
  return channel && kernel::AskPatiently(*channel, {Call::kStatus});
}

void UnitControl::Prepare() const { PrepareUnitFolder(folder_); }

void UnitControl::Boot(BootOptions options) const {
  Prepare();
  // Also lets a kernel that is still stopping finish, as its lock would otherwise make StartKernel
  // fail.
  if (IsRunning()) throw ControlError(fmt::format("the unit in {} is running already", folder_));
  StartKernel(*this, options);
  AwaitBoot(1);
}

void UnitControl::Reset() const {
  // The answer gives the number of the boot to wait for. Waiting for 1 would be met by the boot
  // that is already over.
  AwaitBoot(Ask(ConnectToKernel(folder_), {.call = Call::kReset, .a = uint32_t(os::ResetKind::kSoft)}).a);
}

void UnitControl::Off() const { Stop(folder_, Call::kOff); }
void UnitControl::Cut() const { Stop(folder_, Call::kCut); }

uint32_t UnitControl::AwaitBoot(uint32_t count) const { return AdvanceClock(folder_, os::Duration::zero(), count); }

uint32_t UnitControl::Start(std::u16string_view path, std::u16string_view command_line) const {
  os::ByteWriter tail;
  // Each text carries its own size, so the two can follow one another, but the order is part of
  // the request.
  WriteText(tail, path);
  WriteText(tail, command_line);
  return Ask(ConnectToKernel(folder_), {Call::kLaunch}, tail.bytes()).a;
}

std::optional<uint32_t> UnitControl::Run(std::u16string_view path, std::u16string_view command_line) const {
  return ExitCode(Start(path, command_line), true);
}

std::optional<uint32_t> UnitControl::ExitCode(uint32_t process_id, bool wait) const {
  const kernel::Answer answer = Ask(ConnectToKernel(folder_), {.call = Call::kAwaitExit, .a = process_id, .b = wait});
  if (answer.b != 0) return std::nullopt;
  return answer.a;
}

// Boots count from 1, so whichever boot the unit is in will do.
void UnitControl::Advance(os::Duration span) const { AdvanceClock(folder_, span, 1); }

void UnitControl::SetClockFlow(bool flowing) const {
  Ask(ConnectToKernel(folder_), {.call = Call::kSetFlow, .a = flowing});
}

Channel UnitControl::SkipWaits() const {
  // Held in a variable and returned, unlike the connections elsewhere, because the effect lasts
  // only as long as this one is open.
  Channel channel = ConnectToKernel(folder_);
  Ask(channel, {Call::kSkipWaits});
  return channel;
}

std::string UnitControl::Log() const {
  const Descriptor file(open(LogFile().c_str(), O_RDONLY | O_CLOEXEC));
  // A log that cannot be opened, such as one not yet written, counts as empty; one that opens but
  // fails to read throws.
  if (!file) return {};
  const auto log = ReadAll(file.get());
  if (!log) throw ControlError(fmt::format("cannot read {}: {}", LogFile(), std::strerror(errno)));
  return std::string(os::AsText(*log));
}

std::string UnitControl::LogFile() const { return folder_ + kLogFile; }
std::string UnitControl::ConsoleFile() const { return folder_ + kConsoleFile; }

std::vector<std::string> UnitControl::MemberEnvironment() const {
  // Selecting makes the process an outsider, so a member that asks about its own unit must not get
  // that far.
  if (UnitFolder() != folder_) SelectUnit(folder_);
  std::string search_path = LibrarySearchPath();
  if (const char* inherited = getenv("LD_LIBRARY_PATH")) search_path += fmt::format(":{}", inherited);
  return {"HANDHELD_UNIT=" + folder_, "LD_LIBRARY_PATH=" + search_path};
}

}  // namespace posix
