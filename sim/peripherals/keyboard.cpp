// The keyboard driver KeyRelay, as far as it takes requests through its shared block.
#include <fmt/core.h>

#include <array>
#include <atomic>

#include "platform/base/text.h"
#include "platform/devices/board.h"
#include "platform/kernel/event.h"
#include "platform/kernel/mapping.h"
#include "platform/kernel/thread.h"
#include "platform/registry/registry.h"

namespace sim {
namespace {

constexpr os::KeyPath kSettings = os::LocalMachine(u"HARDWARE\\DEVICEMAP\\KEYBD");

// The words of the block, by their offsets.
enum Field : size_t {
  kMode = 0,
  kLock = 4,
  kRequestedMode = 8,
  kEnabledModes = 12,
  kRequestedModes = 16,
  kFnButtons = 20,
  kInputChangeFlag = 24,
  kTriggers = 28,
  kDefaultFound = 36,
  kDefaultMode = 40,
  kDefaultKey = 44,
  kDefaultDefinition = 48,
};
constexpr uint32_t kBlockSize = 112;

// Mode n is enabled by bit n - 1.
constexpr uint32_t kNumericMode = 1;
constexpr uint32_t kLastMode = 7;
constexpr uint32_t kAllModes = (1 << kLastMode) - 1;
constexpr uint32_t kFnOperations = 10;

// The virtual key that each key sends, by its code; 0 where the keypad has none.
constexpr std::array<uint8_t, 32> kKeypad{
    0,    0x26, 0x28, 0x70, '3', '2', '1', 0x71, '6', '5', '4',  0,    '9',  '8',  '7',  0,
    0xBE, '0',  0x0D, 0xBD, 0,   0,   0,   0,    0,   0,   0x08, 0x1B, 0x84, 0x87, 0x83, 0,
};

class Keyboard final : public board::Model {
 public:
  explicit Keyboard(std::string_view name) : Model(name) {
    AddVerb({"status", "prints the key mode and what is locked", [this](const board::Arguments&) {
               return fmt::format("mode {}, lock {}, Fn {}, triggers {}", Word(kMode).load(), Word(kLock).load(),
                                  Word(kFnButtons).load(), Word(kTriggers).load());
             }});
  }

  void Start() override {
    block_ = *os::Mapping::Create(u"KeyRelayInfo", kBlockSize);
    Word(kMode) = kNumericMode;
    Word(kEnabledModes) = kAllModes;
    for (const Field field : {kFnButtons, kInputChangeFlag, kTriggers}) Word(field) = 1;

    Listen(u"SetKeyMode", &Keyboard::SetKeyMode);
    Listen(u"SetKeyModeEnableBitState", &Keyboard::SetEnabledModes);
    Listen(u"GetDefaultKey", &Keyboard::GetDefaultKey);
    Listen(u"SetFnOperation", &Keyboard::ReloadFnOperations);
    Listen(u"SetUserDefineKeyState", &Keyboard::ReloadUserKeys, false);
    Listen(u"SetAutoFixPageState", &Keyboard::ReloadAutoFix, false);
    thread_ = *os::Thread::Start("keyboard", [this] { Serve(); });
  }

 private:
  struct Request {
    os::Event asked;
    os::Event answered;
    void (Keyboard::*handle)();
  };

  static uint32_t Setting(std::u16string_view name) { return os::ReadDword(kSettings, name).value_or(0); }

  std::atomic<uint32_t>& Word(Field field) const {
    return *reinterpret_cast<std::atomic<uint32_t>*>(&block_->bytes()[field]);
  }

  void Listen(const std::u16string& name, void (Keyboard::*handle)(), bool answered = true) {
    const auto event = [&](const char16_t* suffix) {
      return *os::Event::Create(u"KeyRelay" + name + suffix, os::ResetMode::kAutomatic);
    };
    requests_.push_back({event(u"Event"), answered ? event(u"ReturnEvent") : os::Event(), handle});
  }

  void Serve() {
    std::vector<os::Waitable> events;
    events.reserve(requests_.size());
    for (const Request& request : requests_) events.push_back(request.asked);
    while (const os::WaitResult woken = os::WaitAny(events)) {
      const Request& request = requests_[woken.index];
      (this->*request.handle)();
      request.answered.Set();
    }
  }

  void SetKeyMode() {
    const uint32_t mode = Word(kRequestedMode);
    Record(fmt::format("key mode {}, lock {}", mode, Word(kLock).load()));
    if (mode >= kNumericMode && mode <= kLastMode && (Word(kEnabledModes) & 1 << (mode - 1))) Word(kMode) = mode;
    Word(kRequestedMode) = Word(kMode).load();
  }

  void SetEnabledModes() {
    Word(kEnabledModes) = Word(kRequestedModes).load();
    Record(fmt::format("enabled modes 0x{:X}", Word(kEnabledModes).load()));
  }

  // A definition is the number of keys that are sent, then their virtual keys, as 32-bit words.
  void GetDefaultKey() {
    const uint32_t key = Word(kDefaultKey);
    const bool found = Word(kDefaultMode) == kNumericMode && key < kKeypad.size() && kKeypad[key] != 0;
    Word(kDefaultFound) = found;
    if (!found) return;
    const std::array<uint32_t, 16> definition{1, kKeypad[key]};
    os::CopyBytes(block_->bytes().subspan(kDefaultDefinition), os::BytesOf(definition));
  }

  void ReloadFnOperations() {
    uint32_t disabled = 0;
    for (uint32_t digit = 0; digit < kFnOperations; ++digit) {
      if (Setting(os::ToWide(fmt::format("DisableFn{}", digit))) != 0) disabled |= 1 << digit;
    }
    Record(fmt::format("disabled Fn operations 0x{:X}", disabled));
  }

  void ReloadUserKeys() { Record(fmt::format("user keys {}", Setting(u"UserDefineKeyState"))); }

  void ReloadAutoFix() {
    Record(fmt::format("auto fix {} after {} ms", Setting(u"AutoFixPageState"), Setting(u"AutoFixPageTime")));
  }

  std::optional<os::Mapping> block_;
  std::vector<Request> requests_;
  os::Thread thread_;
};

const board::Registration<Keyboard> kRegistration{"keyboard", "the keyboard's driver"};

}  // namespace
}  // namespace sim
