#include "platform/ndis/miniport.h"

#include <algorithm>
#include <charconv>

#include "platform/base/text.h"

namespace os::ndis {

PacketPool::PacketPool(size_t count, size_t buffer_size)
    : buffer_size_(buffer_size), packets_(count, Packet{.buffers = {Buffer(buffer_size)}}) {
  for (Packet& packet : packets_) free_.push_back(&packet);
}

Packet* PacketPool::Take() {
  if (free_.empty()) return nullptr;
  Packet* packet = free_.back();
  free_.pop_back();
  packet->buffers.front().resize(buffer_size_);
  return packet;
}

std::optional<uint32_t> Keywords::ReadInteger(std::u16string_view name, Base base) const {
  const Result<RegistryValue> value = key_.Read(name);
  if (!value) return std::nullopt;
  if (const Result<uint32_t> dword = value->AsDword()) return *dword;

  const std::string digits = ToUtf8(value->AsString().value_or(u""));
  const char* const end = digits.data() + digits.size();
  int64_t number = 0;
  const auto [stop, error] = std::from_chars(digits.data(), end, number, static_cast<int>(base));
  if (error != std::errc() || stop != end) return std::nullopt;
  return static_cast<uint32_t>(number);
}

Timer* TimerSet::Earliest() const {
  const auto earliest = std::ranges::min_element(timers_, {}, &Timer::due_);
  return earliest == timers_.end() ? nullptr : *earliest;
}

Instant TimerSet::NextDue() const {
  const Timer* timer = Earliest();
  return timer ? timer->due_ : Instant::max();
}

void TimerSet::RunFirstDue() {
  Timer* timer = Earliest();
  if (!timer || timer->due_ > Now()) return;
  timer->due_ = timer->period_ ? Now() + *timer->period_ : Instant::max();
  timer->expired_();
}

Timer::Timer(TimerSet& set, std::function<void()> expired) : set_(set), expired_(std::move(expired)) {
  set_.timers_.push_back(this);
}

Timer::~Timer() { std::erase(set_.timers_, this); }

void Timer::Arm(Duration delay, std::optional<Duration> period) {
  due_ = Now() + delay;
  period_ = period;
}

Status Wrapper::RegisterMiniport(const Characteristics& characteristics) {
  if (characteristics.major_version != 5 || characteristics.minor_version != 1) return Status::kBadVersion;
  registered_ = characteristics;
  return Status::kSuccess;
}

}  // namespace os::ndis
