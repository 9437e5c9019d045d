// Key locks, the Fn key and the input mode.
#include <atomic>

#include "system/devicecore/system_library.h"

using namespace devicecore;

namespace {

constexpr Models kWithFnKey{1, 2, 4, 5, 7, 8, 9};
constexpr Models kWithFnOperations{7, 9};
constexpr Models kWithKeyModes{1, 2, 4, 7, 8, 9};
constexpr int32_t kFnOperations = 10;
constexpr Alias kInputModes[]{{10, 6}, {11, 7}};

// Models 5 and 6 lock keys one by one.
constexpr int32_t kAllKeysOfModel5 = 0x0FFFFFF8;
constexpr int32_t kAllKeysOfModel6 = 0xFFF;

// Its library cannot tell this from single keys that were locked.
std::atomic<bool> all_keys_of_model_5_locked = false;

}  // namespace

int32_t SysSetFnKeyLock(int32_t lock) { return Forward(kWithFnKey, "DSVSetFnButtons", Inverse(lock)); }
int32_t SysGetFnKeyLock() { return Ask(kWithFnKey, "DSVGetFnButtons", Inverse); }
int32_t SysSetEnableTriggerKey(int32_t state) {
  return Forward(kWithKeyModes, "DSVSetTriggerKeyInterruptState", state);
}
int32_t SysGetEnableTriggerKey() { return Forward(kWithKeyModes, "DSVGetTriggerKeyInterruptState"); }
int32_t SysSetEnableKeyMode(int32_t bits) { return Forward(kWithKeyModes, "DSVSetKeyModeEnableBitState", bits); }
int32_t SysGetEnableKeyMode() { return Forward(kWithKeyModes, "DSVGetKeyModeEnableBitState"); }

int32_t SysSetFnKeyOperation(int32_t bits) {
  if (!On(kWithFnOperations) || !HasEntry("DSVSetFnOperation")) return SYS_NOT_SUPPORTED;
  int32_t result = SYS_SUCCESS;
  for (int32_t key = 0; key < kFnOperations && result != 0; ++key) {
    result = Call("DSVSetFnOperation", key, Inverse(bits & (1 << key)));
  }
  if (result == 0) {
    for (int32_t key = 0; key < kFnOperations; ++key) Call("DSVSetFnOperation", key, 1);
  }
  return result;
}

int32_t SysGetFnKeyOperation() {
  if (!On(kWithFnOperations) || !HasEntry("DSVGetFnOperation")) return SYS_NOT_SUPPORTED;
  int32_t bits = 0;
  for (int32_t key = 0; key < kFnOperations; ++key) bits |= Inverse(Call("DSVGetFnOperation", key)) << key;
  return bits;
}

int32_t SysSetInputMode(int32_t mode) {
  return Forward(kWithFnKey, "DSVSetInputChangeButtons", ToTheirs(kInputModes, mode));
}

int32_t SysGetInputMode() { return ToOurs(kInputModes, Forward(kWithFnKey, "DSVGetInputChangeButtons")); }

int32_t SysSetAllKeyLock(int32_t lock) {
  if (!On({5, 6})) return Forward(kAllModels, "DSVSetKeyLock", lock);
  if (lock != 0 && lock != 1) return SYS_BAD_ARGUMENT;

  const int32_t result = SysSetOneKeyLock(lock == 0 ? 0 : On({5}) ? kAllKeysOfModel5 : kAllKeysOfModel6);
  if (On({5}) && result != SYS_NOT_SUPPORTED) all_keys_of_model_5_locked = lock == 1;
  return result;
}

int32_t SysGetAllKeyLock() {
  if (On({5})) return all_keys_of_model_5_locked;
  return Ask(kAllModels, "DSVGetKeyLock", [](int32_t lock) { return On({6}) ? lock == kAllKeysOfModel6 : lock; });
}

int32_t SysSetOneKeyLock(int32_t bits) {
  return On({5}) ? Call("DSVSetKeyInputDisableEx", bits) : Forward({6}, "DSVSetKeyLock", bits);
}

int32_t SysGetOneKeyLock() { return On({5}) ? Call("DSVGetKeyInputDisableEx") : Forward({6}, "DSVGetKeyLock"); }
