#include "platform/kernel/client/membership.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <mutex>

#include "platform/base/text.h"
#include "platform/kernel/client/call.h"
#include "platform/kernel/client/ordering.h"
#include "platform/kernel/client/thread_context.h"
#include "platform/posix/unit.h"

namespace kernel {
namespace {

struct Selection {
  std::string folder;
  std::mutex mutex;
  std::vector<std::function<void()>> on_deselected;
  std::atomic<bool> role_known = false;
  std::atomic<const Membership*> membership = nullptr;
};

// Never destroyed, since threads and other libraries' destructors use the platform until the very end.
Selection& TheSelection() {
  static auto& selection = *[] {
    const char* folder = getenv("HANDHELD_UNIT");
    return new Selection{.folder = folder && *folder ? std::filesystem::absolute(folder).string() : ""};
  }();
  return selection;
}

// Nothing is ever sent on the lifeline, so its only news is that the kernel has gone. Having the host deliver that as
// SIGKILL ends the process even if all its threads are stuck.
void DieWithKernel(const posix::Channel& lifeline) {
  fcntl(lifeline.descriptor(), F_SETOWN, getpid());
  fcntl(lifeline.descriptor(), F_SETSIG, SIGKILL);
  fcntl(lifeline.descriptor(), F_SETFL, O_ASYNC);
  if (lifeline.TryReceive().error() == os::Error::kBrokenPipe) raise(SIGKILL);
}

const Membership* Join(const std::string& folder, std::u16string_view program_name) {
  if (folder.empty()) return nullptr;
  auto lifeline = posix::Channel::Connect(folder, kService);
  if (!lifeline) return nullptr;
  Answer answer = Ask(*lifeline, {Call::kJoin}, os::TextBytes(program_name));
  if (!answer || answer.descriptors.size() < 2) return nullptr;
  // A program that the kernel started writes its errors to a pipe until now, and to the unit's console from here on.
  if (answer.descriptors.size() == 3) dup2(answer.descriptors[2].get(), STDERR_FILENO);
  void* page = mmap(nullptr, sizeof(SharedPage), PROT_READ | PROT_WRITE, MAP_SHARED, answer.descriptors[0].get(), 0);
  if (page == MAP_FAILED) return nullptr;

  // The host tells of the answer only after it has queued it, and that news must not be mistaken for the kernel's end.
  // An answer on a second connection shows that the kernel is past that point.
  if (const auto second = posix::Channel::Connect(folder, kService)) Ask(*second, {Call::kStatus});
  DieWithKernel(*lifeline);

  os::ByteReader texts(answer.tail);
  return new Membership{*std::move(lifeline), std::move(answer.descriptors[1]), static_cast<SharedPage*>(page),
                        posix::ReadWideText(texts), posix::ReadWideText(texts)};
}

}  // namespace

const Membership* Membership::Current() {
  Selection& selection = TheSelection();
  if (!selection.role_known) {
    {
      const std::lock_guard lock(selection.mutex);
      if (selection.role_known) return selection.membership;
      selection.membership = Join(selection.folder, os::ToWide(program_invocation_short_name));
      selection.role_known = true;
    }
    ThreadContext::Current();  // The kernel takes a member without threads for one that is still starting.
  }
  return selection.membership;
}

}  // namespace kernel

namespace posix {

using kernel::Call;

const std::string& BuildFolder() {
  static const auto& folder = *[] {
    Dl_info platform{};
    dladdr(reinterpret_cast<void*>(&BuildFolder), &platform);
    return new std::string(std::filesystem::weakly_canonical(platform.dli_fname).parent_path().parent_path());
  }();
  return folder;
}

const std::string& UnitFolder() { return kernel::TheSelection().folder; }

void SelectUnit(const std::string& folder) {
  kernel::Selection& selection = kernel::TheSelection();
  assert(!selection.membership);
  selection.role_known = true;
  for (const auto& forget : std::exchange(selection.on_deselected, {})) forget();
  selection.folder = folder;
}

void OnUnitDeselected(std::function<void()> forget) {
  kernel::Selection& selection = kernel::TheSelection();
  const std::lock_guard lock(selection.mutex);
  selection.on_deselected.push_back(std::move(forget));
}

bool JoinUnit(std::u16string_view program_name) {
  kernel::Selection& selection = kernel::TheSelection();
  selection.membership = kernel::Join(selection.folder, program_name);
  selection.role_known = true;
  kernel::ThreadContext::Renew();
  return IsMember();
}

bool IsMember() { return kernel::Membership::Current() != nullptr; }

uint32_t BootCount() {
  const auto* membership = kernel::Membership::Current();
  return membership ? membership->page->boot_count.load() : 0;
}

void ExemptThreadFromClock() { kernel::ThreadContext::Current().ExemptFromClock(); }

std::string AwaitQuiet(int patience_ms, const std::string& unit_folder) {
  const auto channel = Channel::Connect(unit_folder, kernel::kService);
  if (!channel) return {};
  const kernel::Answer answer = kernel::AskPatiently(
      *channel, {.call = Call::kAdvance, .b = static_cast<uint32_t>(patience_ms)}, os::BytesOf(os::Duration::zero()));
  if (!answer) return {};
  if (answer.tail.empty()) kernel::NoteAllAtRest();
  return std::string(os::AsText(answer.tail));
}

void ReportReady() { kernel::Ask({Call::kReportReady}); }

void CutPower() {
  if (const auto channel = Channel::Connect(UnitFolder(), kernel::kService)) kernel::Ask(*channel, {Call::kCut});
  raise(SIGKILL);
  std::abort();
}

void RequestPowerOff() { kernel::Ask({Call::kOff}); }

void ExpelProcess(uint32_t id, std::string_view reason) {
  kernel::Ask({.call = Call::kExpel, .a = id}, os::TextBytes(reason));
}

}  // namespace posix
