#include "netcfg/airprobe/model/net_events.h"

#include "netcfg/airprobe/model/station_list.h"
#include "platform/base/text.h"
#include "platform/netui/netui.h"

namespace netcfg {
namespace {

constexpr std::u16string_view kSlotsValue = u"QueueData";
constexpr std::u16string_view kNewestValue = u"NewIndex";
constexpr std::u16string_view kOldestValue = u"OldIndex";

}  // namespace

NetEventRing NetEventRing::Load() {
  static_assert(sizeof slots_ == 3810);
  const auto newest = os::ReadDword(kSurveyKey, kNewestValue);
  const auto oldest = os::ReadDword(kSurveyKey, kOldestValue);
  if (!newest || !oldest) return {};
  const bool one_line = static_cast<int32_t>(*oldest) == kNone && *newest == 0;
  if (!one_line && (*newest >= kSlotCount || *oldest >= kSlotCount)) return {};

  NetEventRing ring;
  ring.newest_ = static_cast<int32_t>(*newest);
  ring.oldest_ = static_cast<int32_t>(*oldest);
  os::CopyBytes(os::MutableBytesOf(ring.slots_), os::ReadValue(kSurveyKey, kSlotsValue).value_or({}).data);
  for (Slot& slot : ring.slots_) slot.back() = 0;
  return ring;
}

void NetEventRing::Save() const {
  if (os::WriteValue(kSurveyKey, kSlotsValue, os::RegistryValue::Binary(os::BytesOf(slots_))) &&
      os::WriteDword(kSurveyKey, kNewestValue, static_cast<uint32_t>(newest_))) {
    os::WriteDword(kSurveyKey, kOldestValue, static_cast<uint32_t>(oldest_)).Ignore();
  }
}

void NetEventRing::Add(std::u16string_view line) {
  if (newest_ != kNone && oldest_ == kNone) oldest_ = 0;
  newest_ = (newest_ + 1) % kSlotCount;
  if (newest_ == oldest_) oldest_ = (oldest_ + 1) % kSlotCount;
  os::StoreText(slots_[newest_], line);
}

std::u16string NetEventRing::Text() const {
  if (newest_ == kNone) return {};
  std::u16string text;
  for (int32_t slot = oldest_ == kNone ? 0 : oldest_; slot != newest_; slot = (slot + 1) % kSlotCount) {
    text.append(os::FieldText(slots_[slot])).append(u"\r\n");
  }
  return text.append(os::FieldText(slots_[newest_]));
}

NetEventLog::NetEventLog() : queue_(os::MessageQueue::Create(netui::kEventQueue, netui::kEventQueueLimits)) {
  if (!queue_) return;
  const auto read = [this] {
    while (const os::Result<os::Buffer> event = queue_->Read()) Take(*event);
  };
  reader_ = os::Thread::Start("event log", read).value_or(os::Thread());
}

NetEventLog::~NetEventLog() {
  reader_ = {};
  ring_.Save();
}

void NetEventLog::WatchStatus(ui::Handle window) {
  const os::Lock lock(section_);
  status_window_ = window;
}

void NetEventLog::WatchLog(ui::Handle window) {
  const os::Lock lock(section_);
  log_window_ = window;
}

std::u16string NetEventLog::Status() {
  const os::Lock lock(section_);
  return status_;
}

std::u16string NetEventLog::LogText() {
  const os::Lock lock(section_);
  return ring_.Text();
}

void NetEventLog::Take(os::Bytes event) {
  os::ByteReader reader(event);
  const bool is_status = reader.Read<netui::EventType>() == netui::EventType::kStatus;
  const std::u16string field = os::WideFromBytes(reader.TakeRest());
  if (!reader.ok()) return;

  const os::Lock lock(section_);
  if (is_status) {
    status_ = os::FieldText(field);
  } else {
    ring_.Add(os::FieldText(field));
  }
  if (const ui::Handle window = is_status ? status_window_ : log_window_) window.Post({kChangedMessage});
}

}  // namespace netcfg
