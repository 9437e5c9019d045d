#pragma once

#include <optional>
#include <type_traits>

#include "bluetooth/radiohal/slots.h"
#include "platform/loader/library.h"
#include "radiohal.h"

namespace radiohal {

// Carries the exports to the PairKit of this model, and keeps the reason of the last failure.
class Dispatcher {
 public:
  // Whether an operation only reads its records, or fills them too. One that only reads takes them as const.
  enum class Flow : uint8_t { kIn, kInAndOut };
  template <Flow flow, typename Record>
  using Taken = std::conditional_t<flow == Flow::kIn, const Record*, Record*>;

  void Attach();
  void Detach() { library_.reset(); }

  // For an operation whose arguments need no conversion.
  template <typename... Arguments>
  int32_t Forward(const Slot& slot, Arguments... arguments) {
    auto* operation = Find<int32_t(Arguments...)>(slot);
    return operation ? Conclude(operation(arguments...)) : Unsupported();
  }

  int32_t GetLocalInfo(BtLocalRecord* info) {
    return WithLocalRecord<Flow::kInAndOut>(slot::kGetLocalInfo, info, info);
  }
  int32_t SetLocalInfo(const BtLocalRecord* info) {
    return WithLocalRecord<Flow::kIn>(slot::kSetLocalInfo, info, nullptr);
  }

  template <Flow flow>
  int32_t WithDevice(const Slot& slot, BtDeviceRecord* record);
  // Set B has no ports.
  template <Flow flow>
  int32_t WithDeviceAndPort(const Slot& slot, BtDeviceRecord* record, const char16_t* port);
  int32_t TrustDevice(BtDeviceRecord* record, const char16_t* port);
  int32_t GetDeviceInfo(BtDeviceRecord* records, uint32_t count, const uint32_t* handles);
  int32_t GetDeviceName(BtDeviceRecord* record, const char16_t* key);
  int32_t GetServiceInfo(BtDeviceRecord* record);
  int32_t SearchDeviceInfo(BtDeviceRecord* records, uint32_t* count, const char16_t* key);

  int32_t WaitUntilReady();
  int32_t LastError() { return model_ ? model_->translate_error(last_error_) : Unsupported(); }

 private:
  bool legacy() const { return model_ && model_->set == kSetB; }

  template <typename Function>
  Function* Find(const Slot& slot) const {
    if (!model_ || !library_ || !(slot.sets & model_->set)) return nullptr;
    return library_->Find<Function>(legacy() ? slot.legacy_operation : slot.operation);
  }

  template <Flow flow>
  int32_t WithLocalRecord(const Slot& slot, const BtLocalRecord* in, BtLocalRecord* out);
  template <Flow flow, typename Local>
  int32_t WithLocalRecordAs(const Slot& slot, const BtLocalRecord* in, BtLocalRecord* out);

  template <Flow flow, typename... Rest>
  int32_t WithOneDevice(const Slot& slot, BtDeviceRecord* record, Rest... rest);
  template <Flow flow, typename Device, typename... Rest>
  int32_t WithOneDeviceAs(const Slot& slot, BtDeviceRecord* record, Rest... rest);
  template <typename Device, typename Call>
  int32_t WithDevices(BtDeviceRecord* records, uint32_t count, Call call);
  template <typename Device>
  int32_t SearchAs(BtDeviceRecord* records, uint32_t* count, const char16_t* key);
  int32_t GetDevicesByHandle(BtDeviceRecord* records, uint32_t count, const uint32_t* handles);

  // The export's result for the operation's.
  int32_t Conclude(int32_t result);
  int32_t Unsupported();

  const BtModelRow* model_ = nullptr;
  std::optional<os::Library> library_;
  int32_t last_error_ = BT_OK;
};

}  // namespace radiohal
