#include "system/hwbridge/key_relay.h"

namespace hwbridge {
namespace {

struct ChannelNames {
  std::u16string_view mutex;
  std::u16string_view request;
  std::u16string_view answer;
};

// In the order of KeyRelay::Request and KeyRelay::Notice.
constexpr std::array kChannels{
    ChannelNames{u"KeyRelaySetKeyModeMutex", u"KeyRelaySetKeyModeEvent", u"KeyRelaySetKeyModeReturnEvent"},
    ChannelNames{u"KeyRelaySetKeyModeEnableBitStateMutex", u"KeyRelaySetKeyModeEnableBitStateEvent",
                 u"KeyRelaySetKeyModeEnableBitStateReturnEvent"},
    ChannelNames{u"KeyRelayGetDefaultKeyMutex", u"KeyRelayGetDefaultKeyEvent", u"KeyRelayGetDefaultKeyReturnEvent"},
    ChannelNames{u"KeyRelaySetFnOperationMutex", u"KeyRelaySetFnOperationEvent", u"KeyRelaySetFnOperationReturnEvent"},
};
constexpr std::array kNotices{u"KeyRelaySetUserDefineKeyStateEvent", u"KeyRelaySetAutoFixPageStateEvent"};

os::Result<os::Event> CreateEvent(std::u16string_view name) {
  return os::Event::Create(name, os::ResetMode::kAutomatic);
}

}  // namespace

std::optional<KeyRelay> KeyRelay::Create() {
  os::Result<os::Mapping> block = os::Mapping::Create(u"KeyRelayInfo", sizeof(KeyRelayInfo));
  if (!block || block->bytes().size() < sizeof(KeyRelayInfo)) return std::nullopt;
  KeyRelay relay(*std::move(block));

  for (const ChannelNames& names : kChannels) {
    os::Result<os::Mutex> turn = os::Mutex::Create(names.mutex);
    os::Result<os::Event> asked = CreateEvent(names.request);
    os::Result<os::Event> answered = CreateEvent(names.answer);
    if (!turn || !asked || !answered) return std::nullopt;
    relay.channels_.push_back({*std::move(turn), *std::move(asked), *std::move(answered)});
  }
  for (const char16_t* name : kNotices) {
    os::Result<os::Event> notice = CreateEvent(name);
    if (!notice) return std::nullopt;
    relay.notices_.push_back(*std::move(notice));
  }
  return relay;
}

}  // namespace hwbridge
