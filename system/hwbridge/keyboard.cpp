// The keyboard exports: requests to the keyboard driver, and the settings that it reads from the registry.
#include <fmt/core.h>

#include <algorithm>

#include "hwbridge.h"
#include "platform/base/text.h"
#include "system/hwbridge/bridge.h"
#include "system/hwbridge/registry_table.h"

using namespace hwbridge;

namespace {

using Request = KeyRelay::Request;
using Notice = KeyRelay::Notice;

constexpr os::KeyPath kKeyboardKey = os::LocalMachine(u"HARDWARE\\DEVICEMAP\\KEYBD");
constexpr char16_t kUserKeyState[] = u"UserDefineKeyState";
constexpr char16_t kResetUserKeyState[] = u"ResetUserDefineKeyState";
constexpr char16_t kAutoFixState[] = u"AutoFixPageState";
constexpr char16_t kAutoFixTime[] = u"AutoFixPageTime";
constexpr uint32_t kDefaultAutoFixTime = 700;
constexpr uint32_t kKeys = 32;
constexpr uint32_t kFnOperations = 10;

enum KeyboardMode : uint32_t { kNumeric = 1, kKana, kUpperAlpha, kLowerAlpha, kFunction, kLock, kImeInput, kFnAction };

// By key mode, from kNumeric on.
constexpr std::array kModeSubkeys{u"Numeric",  u"Kana", u"UpperAlpha", u"LowerAlpha",
                                  u"Function", u"Lock", u"ImeInput",   u"FnAction"};

// By input change number.
constexpr std::array kInputModes{kNumeric, kNumeric, kFunction, kLock, kUpperAlpha, kLowerAlpha, kImeInput};

bool IsKeyMode(uint32_t mode) { return mode >= kNumeric && mode <= kFnAction; }

// Where the user's definition of a key is kept.
class UserKey {
 public:
  UserKey(uint32_t mode, uint32_t key)
      : path_(std::u16string(kKeyboardKey.path) + u'\\' + kModeSubkeys[mode - kNumeric]),
        name_(os::ToWide(fmt::format("KeyNo{:02}", static_cast<int32_t>(key)))),
        type_(mode == kFnAction ? os::ValueType::kDword : os::ValueType::kBinary) {}

  bool Write(const void* definition) const {
    RegValueEntry row{name_.c_str(), type_, static_cast<int32_t>(size())};
    if (type_ == os::ValueType::kBinary) row.buffer.resize(size());
    std::memcpy(Data(row).data(), definition, size());
    return WriteRegValues(KeyMode::kCreate, os::LocalMachine(path_), {&row, 1}) == 1;
  }

  bool Read(void* definition) const {
    RegValueEntry row{name_.c_str(), type_};
    if (ReadRegValues(os::LocalMachine(path_), {&row, 1}) == 0) return false;
    if (type_ == os::ValueType::kBinary) row.buffer.resize(size());
    std::memcpy(definition, Data(row).data(), size());
    return true;
  }

  void Delete() const { DeleteRegValues(os::LocalMachine(path_), std::array{name_.c_str()}); }

 private:
  size_t size() const { return type_ == os::ValueType::kBinary ? sizeof(KeyDefinition) : sizeof(uint32_t); }

  static os::MutableBytes Data(RegValueEntry& row) {
    return row.type == os::ValueType::kBinary ? os::MutableBytes(row.buffer) : os::MutableBytesOf(row.value);
  }

  std::u16string path_;
  std::u16string name_;
  os::ValueType type_;
};

std::u16string FnDisableValue(uint32_t index) { return os::ToWide(fmt::format("DisableFn{}", index)); }

int32_t Succeed(const KeyRelayInfo& /*info*/) { return 1; }

template <typename Ask, typename Read = decltype(Succeed)*>
int32_t Exchange(Request request, Ask ask, Read read = Succeed) {
  const std::optional<KeyRelay>& relay = TheBridge().key_relay;
  return relay ? relay->Exchange(request, ask, read) : 0;
}

void Notify(Notice notice) {
  if (const std::optional<KeyRelay>& relay = TheBridge().key_relay) relay->Notify(notice);
}

uint32_t Load(KeyRelayInfo::Word KeyRelayInfo::*field) {
  const std::optional<KeyRelay>& relay = TheBridge().key_relay;
  return relay ? (relay->info().*field).load() : 0;
}

bool Store(KeyRelayInfo::Word KeyRelayInfo::*field, uint32_t value) {
  const std::optional<KeyRelay>& relay = TheBridge().key_relay;
  if (relay) relay->info().*field = value;
  return relay.has_value();
}

}  // namespace

int32_t HwBridge_SetFnButtons(uint32_t buttons) { return Store(&KeyRelayInfo::fn_buttons, buttons); }
uint32_t HwBridge_GetFnButtons() { return Load(&KeyRelayInfo::fn_buttons); }
int32_t HwBridge_SetTriggerKeyInterruptState(uint32_t state) { return Store(&KeyRelayInfo::trigger_key_state, state); }
uint32_t HwBridge_GetTriggerKeyInterruptState() { return Load(&KeyRelayInfo::trigger_key_state); }
uint32_t HwBridge_GetKeyLock() { return Load(&KeyRelayInfo::key_lock); }
uint32_t HwBridge_GetKeyModeEnableBitState() { return Load(&KeyRelayInfo::enable_bits); }

int32_t HwBridge_SetInputChangeButtons(uint32_t input_change) {
  if (input_change >= kInputModes.size()) return 0;
  const uint32_t mode = kInputModes[input_change];
  const auto ask = [&](KeyRelayInfo& info) {
    info.requested_key_mode = mode;
    return true;
  };
  return Exchange(Request::kKeyMode, ask, [&](KeyRelayInfo& info) {
    if (info.requested_key_mode != mode) return 0;
    info.input_change_flag = input_change == 0;
    return 1;
  });
}

uint32_t HwBridge_GetInputChangeButtons() {
  const uint32_t mode = Load(&KeyRelayInfo::key_mode);
  if (mode == kNumeric) return Load(&KeyRelayInfo::input_change_flag) ? 0 : 1;
  const auto found = std::ranges::find(kInputModes, mode);
  return found == kInputModes.end() ? 0 : found - kInputModes.begin();
}

int32_t HwBridge_SetKeyLock(uint32_t lock) {
  return Exchange(Request::kKeyMode, [&](KeyRelayInfo& info) {
    info.requested_key_mode = info.key_mode.load();
    info.key_lock = lock;
    return true;
  });
}

int32_t HwBridge_SetKeyModeEnableBitState(uint32_t bits) {
  return Exchange(Request::kEnableBits, [&](KeyRelayInfo& info) {
    info.requested_enable_bits = bits;
    return true;
  });
}

int32_t HwBridge_GetDefaultKey(uint32_t mode, uint32_t key, void* definition) {
  const auto ask = [&](KeyRelayInfo& info) {
    info.default_key_mode = mode;
    info.default_key_number = key;
    return true;
  };
  return Exchange(Request::kDefaultKey, ask, [&](const KeyRelayInfo& info) {
    const auto found = static_cast<int32_t>(info.default_key_found);
    if (found) std::memcpy(definition, info.default_key.data(), info.default_key.size());
    return found;
  });
}

int32_t HwBridge_SetFnOperation(uint32_t index, uint32_t operation) {
  if (index >= kFnOperations) return 0;
  return Exchange(Request::kFnOperation, [&](const KeyRelayInfo& /*info*/) {
    return WriteNumber(KeyMode::kCreate, kKeyboardKey, FnDisableValue(index).c_str(), operation % 2 == 0);
  });
}

uint32_t HwBridge_GetFnOperation(uint32_t index) {
  return index < kFnOperations && ReadNumber(kKeyboardKey, FnDisableValue(index).c_str()) == 0;
}

int32_t HwBridge_SetUserDefineKey(uint32_t mode, uint32_t key, const void* definition) {
  return IsKeyMode(mode) && key < kKeys && UserKey(mode, key).Write(definition);
}

int32_t HwBridge_GetUserDefineKey(uint32_t mode, uint32_t key, void* definition) {
  return IsKeyMode(mode) && UserKey(mode, key).Read(definition);
}

int32_t HwBridge_DeleteUserDefineKey(uint32_t mode, uint32_t key) {
  if (!IsKeyMode(mode)) return 0;
  UserKey(mode, key).Delete();
  return 1;
}

int32_t HwBridge_SetUserDefineKeyState(uint32_t state) {
  const bool written = WriteNumber(KeyMode::kExisting, kKeyboardKey, kUserKeyState, state);
  Notify(Notice::kUserDefineKeyState);
  return written;
}

int32_t HwBridge_SetResetUserDefineKeyState(uint32_t state) {
  return WriteNumber(KeyMode::kExisting, kKeyboardKey, kResetUserKeyState, state);
}

uint32_t HwBridge_GetUserDefineKeyState() { return ReadNumber(kKeyboardKey, kUserKeyState); }
uint32_t HwBridge_GetResetUserDefineKeyState() { return ReadNumber(kKeyboardKey, kResetUserKeyState); }

int32_t HwBridge_SetAutoFixPageState(uint32_t state, uint32_t time) {
  RegValueEntry rows[]{{.name = kAutoFixState, .value = state}, {.name = kAutoFixTime, .value = time}};
  const size_t written = WriteRegValues(KeyMode::kExisting, kKeyboardKey, rows);
  Notify(Notice::kAutoFixPageState);
  return written > 0;
}

uint32_t HwBridge_GetAutoFixPageState(uint32_t* time) {
  RegValueEntry rows[]{{.name = kAutoFixState}, {.name = kAutoFixTime, .value = kDefaultAutoFixTime}};
  ReadRegValues(kKeyboardKey, rows);
  if (time) *time = rows[1].value;
  return rows[0].value;
}
