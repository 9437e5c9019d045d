// MR4800Setup.dll: the setup library of the service pack.
#include "cabsetup.h"
#include "directdsv.h"
#include "platform/kernel/thread.h"
#include "tools/common/packages.h"
#include "tools/mr4800setup/setup.h"

namespace {

using tools::Notice;

constexpr auto kTimeToRead = 5000ms;

tools::ServicePackSetup setup(tools::kInventory);

int32_t ContinueUnless(std::optional<Notice> refusal, ui::Handle parent) {
  if (!refusal) return SETUP_CONTINUE;
  Show(*refusal, parent);
  return SETUP_CANCEL;
}

// The box has a thread of its own, since the reset does not wait for an answer.
void AnnounceAndReset(ui::Handle parent) {
  const auto box = os::Thread::Start("setup-message", [parent] { Show(Notice::kInstallDone, parent); });
  os::Sleep(kTimeToRead);
  DSVSoftReset();
}

}  // namespace

int32_t Install_Init(uint32_t parent, int32_t /*first_call*/, int32_t /*previously_installed*/,
                     const char16_t* /*folder*/) {
  return ContinueUnless(setup.BeginInstallation(), ui::Handle(parent));
}

int32_t Install_Exit(uint32_t parent, const char16_t* /*folder*/, uint16_t /*failed_folders*/,
                     uint16_t /*failed_files*/, uint16_t /*failed_keys*/, uint16_t /*failed_values*/,
                     uint16_t /*failed_shortcuts*/) {
  if (!setup.FinishInstallation()) {
    Show(Notice::kInstallFailed, ui::Handle(parent));
  } else if (tools::SetupMayReset()) {
    AnnounceAndReset(ui::Handle(parent));
  }
  return SETUP_DONE;
}

int32_t Uninstall_Init(uint32_t parent, const char16_t* /*folder*/) {
  return ContinueUnless(setup.BeginRemoval(), ui::Handle(parent));
}

int32_t Uninstall_Exit(uint32_t parent) {
  if (const auto outcome = setup.FinishRemoval()) Show(*outcome, ui::Handle(parent));
  return SETUP_DONE;
}
