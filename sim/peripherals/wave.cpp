// The wave driver "WAV1:", as far as it plays sounds that are forced to the loudspeaker.
#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "platform/devices/board.h"
#include "platform/kernel/lock.h"
#include "platform/kernel/mapping.h"
#include "platform/kernel/thread.h"
#include "sim/peripherals/power_switch.h"

namespace sim {
namespace {

constexpr int64_t kFramesPerSecond = 48000;

using Frame = std::array<int16_t, 2>;

class Wave final : public board::Model {
 public:
  explicit Wave(std::string_view name) : Model(name) {
    AddVerb({"frames FIRST COUNT", "prints frames of the last sound as LEFT,RIGHT",
             [this](const board::Arguments& arguments) { return Print(arguments.Number(0), arguments.Number(1)); }});
  }

  void Start() override {
    AddPowerSwitch(u"WAV1:", [this](bool on) { Record(on ? "on" : "off"); });
    offered_ = *os::Event::Create(u"AudioPlayAudioForceSpeakerSetEvent", os::ResetMode::kAutomatic);
    taken_ = *os::Event::Create(u"AudioPlayAudioForceSpeakerGetEvent", os::ResetMode::kAutomatic);
    played_ = *os::Event::Create(u"AudioPlayAudioForceSpeakerReturnEvent", os::ResetMode::kAutomatic);
    thread_ = *os::Thread::Start("wave", [this] {
      while (offered_.Wait()) {
        const os::Duration length = TakeSound();
        taken_.Set();
        os::Sleep(length);
        played_.Set();
      }
    });
  }

 private:
  os::Duration TakeSound() {
    const os::Result<os::Mapping> mapping = os::Mapping::Open(u"AudioInfo");
    os::ByteReader info(mapping ? mapping->bytes() : os::Bytes());
    const uint32_t value = info.U32();
    os::ByteReader samples(info.Take(info.U32()));
    if (!info.ok()) {
      Record("refused a sound that is not all there");
      return {};
    }

    const os::Lock lock(section_);
    sound_.resize(samples.remaining() / sizeof(Frame));
    int peak = 0;
    for (Frame& frame : sound_) {
      frame = samples.Read<Frame>();
      peak = std::max({peak, std::abs(frame[0]), std::abs(frame[1])});
    }
    Record(fmt::format("played {} frames with peak {}, value {}", sound_.size(), peak, value));
    return os::Duration(1s) * std::ssize(sound_) / kFramesPerSecond;
  }

  std::string Print(uint64_t first, uint64_t count) {
    const os::Lock lock(section_);
    if (first > sound_.size() || count > sound_.size() - first) {
      throw board::Refusal{fmt::format("the last sound had {} frames", sound_.size())};
    }
    std::vector<std::string> texts;
    for (const auto [left, right] : std::span(sound_).subspan(first, count)) {
      texts.push_back(fmt::format("{},{}", left, right));
    }
    return fmt::format("{}", fmt::join(texts, " "));
  }

  os::CriticalSection section_;
  std::vector<Frame> sound_;
  os::Event offered_;
  os::Event taken_;
  os::Event played_;
  os::Thread thread_;
};

const board::Registration<Wave> kRegistration{"wave", "the loudspeaker's driver"};

}  // namespace
}  // namespace sim
