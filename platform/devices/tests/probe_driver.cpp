/*
 * A driver whose behaviour is set by its registry key and by the request codes. Init makes an
 * Instance and returns its address as the device's context; Open wraps that in an Opened, whose
 * address is the context of its requests until Close frees it. Blocked requests wait on the
 * instance's release event, shared by its opens, and on their own open's closing event, which
 * PreClose sets. Written bytes belong to the instance too, so another open can read them.
 */
#include <atomic>
#include <cstdlib>
#include <deque>

#include "platform/base/text.h"
#include "platform/devices/device.h"
#include "platform/devices/driver.h"
#include "platform/devices/hardware.h"
#include "platform/devices/tests/probe.h"
#include "platform/devices/tests/probe_board.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/system.h"
#include "platform/kernel/thread.h"
#include "platform/power/power.h"
#include "platform/registry/registry.h"

namespace probe {
namespace {

struct Instance {
  std::string name;
  bool exclusive;
  bool silent;
  uint32_t power_states;
  os::Event resumed;
  // Counted for every instance, but it leads to a refusal only for an exclusive one.
  std::atomic<int> opens = 0;
  os::Event released{};
  os::Buffer written;

  void Note(std::string_view what) const {
    if (!silent) os::DebugPrint("<{} {}>\n", name, what);
  }
};

struct Opened {
  Instance& instance;
  // Manual, so that it stays set and wakes all requests blocked on this open, not just one.
  os::Event closing{os::ResetMode::kManual};
};

// A deque, because adding to its end leaves the existing elements in place: their addresses are
// out as device contexts. Nothing is removed, not even after Deinit or a declined Init.
std::deque<Instance> instances;

Instance& InstanceOf(uintptr_t context) { return *reinterpret_cast<Instance*>(context); }
Opened& OpenedOf(uintptr_t context) { return *reinterpret_cast<Opened*>(context); }

void Invert(os::MutableBytes bytes) {
  for (uint8_t& byte : bytes) byte = ~byte;
}

// Returns 1 if a release ended the wait, and 0 if the open is closing or the wait itself failed,
// as it does for a cancelled thread.
int32_t Block(const Opened& opened) {
  opened.instance.Note("blocks");
  const os::WaitResult woken = os::WaitAny({opened.instance.released, opened.closing});
  opened.instance.Note("returns");
  return woken.Is(0);
}

// An instance without power states refuses both power codes, as a driver that knows nothing of
// power would.
int32_t ControlPower(const Instance& instance, const os::ControlRequest& request) {
  if (instance.power_states == 0) return os::Refuse(os::Error::kNotSupported);
  if (request.code() == os::kControlPowerCapabilities) {
    return request.Answer(os::PowerCapabilities{.states = static_cast<uint8_t>(instance.power_states)});
  }
  // The requested state is the first byte of the output, which must therefore not be empty.
  instance.Note(fmt::format("D{}", request.output()[0]));
  return true;
}

int32_t Control(const Opened& opened, const os::ControlRequest& request) {
  switch (request.code()) {
    case kNothing: return 1 + (request.input().data() ? 0 : 2) + (request.output().data() ? 0 : 4);
    case kInvert:
      Invert(request.input());
      Invert(request.output());
      return true;
    case kInvertLoan: {
      // The size is a lower bound that the borrowing checks; a loan that is too small or unknown
      // gives an error, which goes back to the caller.
      const auto loan = os::BorrowBuffer(request.Input<Loan>()->token, request.Input<Loan>()->least_size);
      if (!loan) return os::Refuse(loan.error());
      Invert(*loan);
      return true;
    }
    case kAnswerAsTold: {
      const auto told = *request.Input<os::ControlResult>();
      request.SetReturned(told.returned);
      // The error is passed on whatever the value says, so a caller can have -7 together with an
      // error code of its own.
      os::SetLastError(told.error);
      return told.value;
    }
    case kForward: return os::ControlDevice(u"TST2:", kInvert, request.input(), request.output()).value;
    case kBlock: return Block(opened);
    case kRelease: opened.instance.released.Set(); return true;
    case kCrash: std::abort();
    case kCrashInThread:
      return os::Thread::Start("crash",
                               [] {
                                 os::DebugWrite("<crashing>\n");
                                 std::abort();
                               })
          ->Join();
    // The region ends after byte 3, and 16 bits at offset 3 would take bytes 3 and 4.
    case kReadOutside: return os::Region::Map(kRegisters, 4)->Read(os::Register16{3});
    case kRunInterrupts: RunInterrupts(request.input(), request.output()); return true;
    case os::kControlPowerCapabilities:
    case os::kControlSetPower: return ControlPower(opened.instance, request);
    default: return os::Refuse(os::Error::kNotSupported);
  }
}

// The new key gets a Dll and nothing else, so it has no Order. Run a second time, this finds
// nothing to delete and writes the same value.
void Rename(const std::u16string& key) {
  os::DeleteKey(os::LocalMachine(key)).Ignore();
  os::WriteString(os::LocalMachine(key + u"Renamed"), u"Dll", u"Renamed.dll").Ignore();
}

}  // namespace
}  // namespace probe

using namespace probe;

extern "C" {

uintptr_t TST_Init(const char16_t* active_key) {
  const auto active = *os::RegistryKey::Open(os::LocalMachine(active_key));
  const auto key = *os::RegistryKey::Open(os::LocalMachine(*active.ReadString(u"Key")));
  // Presence is what counts: a switch set to 0 is still on.
  const auto has = [&](std::u16string_view name) { return key.Read(name).ok(); };
  Instance& instance = instances.emplace_back(os::ToUtf8(active.ReadString(u"Name").value_or(u"nameless")),
                                              has(kExclusive), has(kSilent), key.ReadDword(kPowerStates).value_or(0),
                                              *os::Event::Create(kResumedEvent, os::ResetMode::kManual));
  instance.Note("init");
  if (has(kHasBoard)) ClaimBoard();
  if (has(kRenames)) Rename(*key.ReadString(kRenames));
  // Deleting succeeds only while the value exists, so the system is reset once and the next Init
  // passes this line.
  if (key.DeleteValue(kResetsOnce)) os::ResetSystem(os::ResetKind::kReboot);
  // Declining comes last, after the note and any claims have been made.
  return has(kDeclines) ? 0 : reinterpret_cast<uintptr_t>(&instance);
}

int32_t TST_Deinit(uintptr_t device) {
  InstanceOf(device).Note("deinit");
  return true;
}

uintptr_t TST_Open(uintptr_t device, uint32_t, uint32_t) {
  Instance& instance = InstanceOf(device);
  if (instance.exclusive && instance.opens != 0) return os::Refuse(os::Error::kSharingViolation);
  ++instance.opens;
  // The caller gets the address as its handle; TST_Close takes ownership back and deletes it.
  return reinterpret_cast<uintptr_t>(new Opened{instance});
}

int32_t TST_PreClose(uintptr_t open) {
  OpenedOf(open).closing.Set();
  return true;
}

int32_t TST_Close(uintptr_t open) {
  const std::unique_ptr<Opened> opened(&OpenedOf(open));
  Instance& instance = opened->instance;
  // As hardware that needs a moment to stop.
  if (instance.exclusive && !os::Sleep(20ms)) return false;
  // Counted down after the sleep, so an exclusive device refuses other opens until it has come to
  // rest.
  --instance.opens;
  if (instance.power_states == 0) instance.Note("close");
  return true;
}

int32_t TST_IOControl(uintptr_t open, uint32_t code, uint8_t* input, uint32_t input_size, uint8_t* output,
                      uint32_t output_size, uint32_t* returned) {
  return Control(OpenedOf(open), {code, input, input_size, output, output_size, returned});
}

uint32_t TST_Read(uintptr_t open, uint8_t* buffer, uint32_t size) {
  // Takes the bytes out whole: what does not fit into `buffer` is dropped, and the next read
  // reports the end of the file. After writing "abc", a read of 8 gives 3 and the next one
  // UINT32_MAX.
  const os::Buffer written = std::exchange(OpenedOf(open).instance.written, {});
  if (!written.empty()) return static_cast<uint32_t>(os::CopyBytes({buffer, size}, written));
  os::SetLastError(os::Error::kEndOfFile);
  return UINT32_MAX;
}

uint32_t TST_Write(uintptr_t open, const uint8_t* bytes, uint32_t size) {
  OpenedOf(open).instance.written.assign(bytes, bytes + size);
  return size;
}

void TST_PowerDown(uintptr_t device) { InstanceOf(device).Note("down"); }

void TST_PowerUp(uintptr_t device) {
  InstanceOf(device).Note("up");
  // The event has a name, so programs can wait for it; all instances share it.
  os::SetEventAfterResume(InstanceOf(device).resumed);
}

// Unprefixed names for the same functions. An alias must name a symbol of this file as the linker
// sees it, which extern "C" provides. PreClose has none, and tests of closing without it rely on
// that.
[[gnu::alias("TST_Init")]] os::driver::Init Init;
[[gnu::alias("TST_Open")]] os::driver::Open Open;
[[gnu::alias("TST_Close")]] os::driver::Close Close;
[[gnu::alias("TST_IOControl")]] os::driver::IOControl IOControl;
}
