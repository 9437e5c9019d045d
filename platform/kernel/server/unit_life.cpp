// Booting, resetting and stopping a unit, and moving its clock.
#include <poll.h>

#include <algorithm>
#include <cstdlib>

#include "platform/kernel/debug.h"
#include "platform/kernel/server/kernel.h"

namespace kernel {
namespace {

constexpr std::array<const char*, 3> kServices{"screen", "devices", "shell"};
constexpr size_t kScreen = 0;
constexpr size_t kDeviceManager = 1;

// A boot loop: so many resets in a row, each so soon after its boot, with nothing asked of the unit from outside.
constexpr uint32_t kBootLoopResets = 16;
constexpr os::Duration kBootLoopUptime = 60s;

// Limits in real time.
constexpr os::Duration kLongestBoot = 90s;
constexpr os::Duration kLongestStandstill = 120s;
constexpr os::Milliseconds kLongestDeath = 10s;
constexpr os::Duration kLimitCheckInterval = 250ms;

// A debugger can hold up the death of its process, so this does not wait for ever.
void AwaitDeath(const ProcessObject& process) {
  pollfd ended{process.watch.get(), POLLIN};
  poll(&ended, 1, kLongestDeath.count());
}

}  // namespace

void Kernel::Boot() {
  time_.CountBoot();
  boot_began_ = HostTime();
  shell_ready_->set = false;
  next_service_ = window_manager_ready_->set ? kDeviceManager : kScreen;
  StartNextService();
}

void Kernel::StartNextService() {
  starting_service_ = nullptr;
  while (!starting_service_ && next_service_ < kServices.size()) {
    const size_t service = next_service_++;
    window_manager_ready_->set = service > kScreen;
    std::vector<std::string> arguments;
    if (service == kScreen && options_.headless) arguments.emplace_back("--headless");
    const auto process = StartService(kServices[service], arguments);
    if (process.error() == os::Error::kFileNotFound) continue;
    if (!process) Stop(fmt::format("cannot start {}: {}", kServices[service], os::Describe(process.error())));
    AddProcess(starting_service_ = *process);
    if (service == kScreen) screen_ = *process;
  }
  shell_ready_->set = !starting_service_;
  objects_.ReleaseWaiters();
}

void Kernel::ServiceReady(const ProcessPointer& service) {
  if (service == starting_service_) StartNextService();
}

void Kernel::Reset(os::ResetKind kind, bool asked_by_member) {
  os::DebugPrint("kernel: {}\r\n", kind == os::ResetKind::kReboot ? "reboot" : "soft reset");
  unprompted_resets_ = asked_by_member && time_.uptime() < kBootLoopUptime ? unprompted_resets_ + 1 : 0;
  if (unprompted_resets_ >= kBootLoopResets) Stop(fmt::format("boot loop: {} resets in a row", unprompted_resets_));
  EndProcesses(window_manager_ready_->set ? screen_ : nullptr);
  Boot();
}

void Kernel::EndProcesses(const ProcessPointer& spared) {
  std::vector<ProcessPointer> victims;
  for (const auto& [id, process] : processes_) {
    if (process != spared) victims.push_back(process);
  }
  // Programs go before the services, or they could see those fail and act on it.
  std::ranges::stable_sort(victims, {}, &ProcessObject::is_service);
  for (const ProcessPointer& process : victims) {
    process->ended_by_reset = !process->exit_code || process->is_service;
    process->Kill(0);
  }
  for (const ProcessPointer& process : victims) {
    AwaitDeath(*process);
    ProcessEnded(process->id);
  }
}

void Kernel::Stop(std::string_view reason) {
  // Those who wait for a program are to hear of the stop, not of a reset.
  for (auto& [id, connection] : connections_) connection.awaited_exit = nullptr;
  EndProcesses(nullptr);
  os::DebugPrint("kernel: stopped: {}\r\n", reason);
  // Whoever learns of the stop may boot again at once.
  unit_lock_ = {};
  const Response notice = Failed(os::Error::kNotReady, fmt::format("the unit has stopped: {}", reason));
  while (auto late = listener_.Accept(0ms)) late->Send({os::BytesOf<Reply>(notice), notice.tail}, {}, 0ms).Ignore();
  for (auto& [id, connection] : connections_) Respond(connection, notice);
  std::_Exit(EXIT_SUCCESS);
}

void Kernel::BeginAdvance(const Incoming& request) {
  const auto span = os::RecordFrom<os::Duration>(request.tail);
  const os::Instant now = time_.clock().now;
  if (!span || *span < 0ms || *span > std::chrono::years(100)) throw Malformed();
  request.from.advance = {.target = now + *span, .least_boot = request.a, .patience = os::Milliseconds(request.b)};
}

// Returns how long the kernel may sleep; nothing for as long as it likes.
std::optional<os::Duration> Kernel::MoveClock() {
  const bool booting = starting_service_ != nullptr;
  const bool wanted = booting || std::ranges::any_of(connections_, [](auto& entry) { return !!entry.second.advance; });
  time_.SetWatching(wanted);
  if (!wanted) return std::nullopt;

  const Timekeeper::Survey survey = SurveyUnit();
  if (booting && HostTime() - boot_began_ > kLongestBoot) {
    Stop(fmt::format("{} does not finish starting", starting_service_->Name()));
  }

  // The screen starts on threads that the clock does not see, so a boot skips its waits only after that.
  std::optional<os::Instant> limit;
  if (booting && starting_service_ != screen_) limit = os::Instant::max();
  const os::Instant now = survey.now;
  for (auto& [id, connection] : connections_) {
    if (!connection.advance) continue;
    if (TryToFinishAdvance(connection, survey)) return 0ms;
    const os::Instant target = connection.advance->target;
    if (target > now) limit = std::min(limit.value_or(target), target);
  }

  const os::Instant next = std::min(survey.next_deadline, limit.value_or(os::Instant::max()));
  if (survey.quiet && limit && next != os::Instant::max()) {
    time_.JumpTo(next);
    return 0ms;
  }
  return time_.clock().flowing ? std::min(next - now, kLimitCheckInterval) : kLimitCheckInterval;
}

// A process that is starting or ending has no thread to show for it, but is busy all the same.
Timekeeper::Survey Kernel::SurveyUnit() {
  Timekeeper::Survey survey = time_.TakeSurvey(events_.get());
  for (const auto& [id, process] : processes_) {
    if (process->threads != 0 && !process->exit_code) continue;
    survey.quiet = false;
    survey.busy_process = id;
  }
  return survey;
}

bool Kernel::TryToFinishAdvance(Connection& connection, const Timekeeper::Survey& survey) {
  Advance& advance = *connection.advance;
  if (advance.target == os::Instant::max()) return false;
  const bool booted = advance.least_boot == 0 || (!starting_service_ && time_.boot_count() >= advance.least_boot);
  const bool reached = survey.now >= advance.target;
  const bool progress = (starting_service_ && !booted) || (!reached && (survey.quiet || time_.clock().flowing));
  if (progress) advance.last_progress = HostTime();
  const os::Duration standstill = HostTime() - advance.last_progress;

  if (booted && reached && (survey.quiet || standstill > advance.patience)) {
    const std::string busy = survey.quiet ? "" : NameOf(survey.busy_process);
    Respond(connection, {{.a = time_.boot_count()}, {busy.begin(), busy.end()}});
  } else if (standstill > kLongestStandstill) {
    const std::string reason = booted ? fmt::format("{} stays busy", NameOf(survey.busy_process)) : "no reset has come";
    Respond(connection, Failed(os::Error::kTimeout, reason));
  } else {
    return false;
  }
  connection.advance.reset();
  return true;
}

std::string Kernel::NameOf(ProcessId id) const {
  const ProcessPointer process = FindProcess(id);
  return process ? process->Name() : "a program";
}

}  // namespace kernel
