#include "bluetooth/radiohal/dispatcher.h"

#include <memory>
#include <new>

#include "bluetooth/radiohal/records.h"
#include "platform/kernel/clock.h"
#include "platform/registry/registry.h"

namespace radiohal {
namespace {

constexpr size_t kPlatformNameSize = 520;

// A failure of our own: its last error, and the status that a device record gets.
struct Fault {
  int32_t error;
  int32_t status;
};

// The codes that differ between the generations.
struct Conventions {
  int32_t general_failure;
  int32_t general_failure_mask;
  Fault no_memory;
  Fault bad_record;
};

constexpr Conventions kConventionsA{
    BT_FAILED, 0xFFFFF, {BT_NO_MEMORY, BT_NO_MEMORY}, {BT_BAD_ARGUMENT, BT_BAD_ARGUMENT}};
constexpr Conventions kConventionsB{1, ~0, {12, 26}, {18, 774}};
constexpr Conventions kConventionsC{BT_FAILED, 0xFFFF, kConventionsA.no_memory, kConventionsA.bad_record};

const Conventions& ConventionsOf(const BtModelRow& model) {
  if (model.set == kSetA) return kConventionsA;
  return model.set == kSetB ? kConventionsB : kConventionsC;
}

// What an operation did with the device records that it was given.
struct Outcome {
  int32_t result;
  uint32_t filled;
};

// Before translation. A record of set B has none, so it is whatever the caller's record holds by then.
int32_t StatusOf(const _btdeviceinfo& device, const BtDeviceRecord& /*record*/) { return device.status; }
int32_t StatusOf(const BtLegacyDeviceInfo& /*device*/, const BtDeviceRecord& record) { return record.status; }

constexpr auto kReadyPollPeriod = 1000ms;
constexpr auto kFirstPollDelayA = 4ms;
constexpr int kReadyPollsA = 6;
constexpr int kReadyPolls = 10;

}  // namespace

void Dispatcher::Attach() {
  const auto name = os::ReadPlatformName(kPlatformNameSize);
  if (!name) return;
  model_ = FindModel(*name, os::ReadDword(os::LocalMachine(u"Platform"), u"Build").value_or(0));
  if (auto library = os::Library::Load(u"\\Windows\\PairKit.dll")) library_ = *std::move(library);
}

int32_t Dispatcher::Unsupported() {
  last_error_ = BT_UNSUPPORTED;
  return BT_UNSUPPORTED;
}

int32_t Dispatcher::Conclude(int32_t result) {
  if (result == BT_OK) return BT_OK;
  last_error_ = result;
  const Conventions& codes = ConventionsOf(*model_);
  if ((result & codes.general_failure_mask) == codes.general_failure) return BT_FAILED;
  return BT_ERROR;
}

template <Dispatcher::Flow flow, typename Local>
int32_t Dispatcher::WithLocalRecordAs(const Slot& slot, const BtLocalRecord* in, BtLocalRecord* out) {
  auto* operation = Find<int32_t(Taken<flow, Local>)>(slot);
  if (!operation) return Unsupported();
  if (!in) return Conclude(operation(nullptr));
  const Conventions& codes = ConventionsOf(*model_);
  Local local{};
  if (!Convert(*in, local)) return Conclude(codes.bad_record.error);
  const int32_t result = operation(&local);
  return Conclude(out && !Convert(local, *out) ? codes.general_failure : result);
}

template <Dispatcher::Flow flow>
int32_t Dispatcher::WithLocalRecord(const Slot& slot, const BtLocalRecord* in, BtLocalRecord* out) {
  return legacy() ? WithLocalRecordAs<flow, BtLegacyLocalInfo>(slot, in, out)
                  : WithLocalRecordAs<flow, _btlocalinfo>(slot, in, out);
}

template int32_t Dispatcher::WithLocalRecord<Dispatcher::Flow::kIn>(const Slot&, const BtLocalRecord*, BtLocalRecord*);
template int32_t Dispatcher::WithLocalRecord<Dispatcher::Flow::kInAndOut>(const Slot&, const BtLocalRecord*,
                                                                          BtLocalRecord*);

// Gives `call` the caller's records in the library's form, and converts back those that it says it has filled.
template <typename Device, typename Call>
int32_t Dispatcher::WithDevices(BtDeviceRecord* records, uint32_t count, Call call) {
  if (!records) return Conclude(call(nullptr).result);
  const Conventions& codes = ConventionsOf(*model_);
  const auto fail = [&](Fault fault) {
    last_error_ = fault.error;
    if (count > 0) records[0].status = fault.status;
    return BT_ERROR;
  };
  const std::unique_ptr<Device[]> devices(new (std::nothrow) Device[count]());
  if (!devices) return fail(codes.no_memory);
  for (uint32_t i = 0; i < count; ++i) {
    if (!Convert(records[i], devices[i])) return fail(codes.bad_record);
  }

  const Outcome outcome = call(devices.get());
  for (uint32_t i = 0; i < std::min(outcome.filled, count); ++i) {
    records[i].status = model_->translate_error(StatusOf(devices[i], records[i]));
    if (!Convert(devices[i], records[i])) return Conclude(codes.general_failure);
  }
  return Conclude(outcome.result);
}

template <Dispatcher::Flow flow, typename Device, typename... Rest>
int32_t Dispatcher::WithOneDeviceAs(const Slot& slot, BtDeviceRecord* record, Rest... rest) {
  auto* operation = Find<int32_t(Taken<flow, Device>, Rest...)>(slot);
  if (!operation) return Unsupported();
  return WithDevices<Device>(record, 1, [&](Device* device) {
    const int32_t result = operation(device, rest...);
    if (device && flow == Flow::kIn) {
      record->status = model_->translate_error(legacy() ? result : StatusOf(*device, *record));
    }
    return Outcome{result, flow == Flow::kInAndOut};
  });
}

template <Dispatcher::Flow flow, typename... Rest>
int32_t Dispatcher::WithOneDevice(const Slot& slot, BtDeviceRecord* record, Rest... rest) {
  return legacy() ? WithOneDeviceAs<flow, BtLegacyDeviceInfo>(slot, record, rest...)
                  : WithOneDeviceAs<flow, _btdeviceinfo>(slot, record, rest...);
}

template <Dispatcher::Flow flow>
int32_t Dispatcher::WithDevice(const Slot& slot, BtDeviceRecord* record) {
  return WithOneDevice<flow>(slot, record);
}

template <Dispatcher::Flow flow>
int32_t Dispatcher::WithDeviceAndPort(const Slot& slot, BtDeviceRecord* record, const char16_t* port) {
  if (!model_ || legacy()) return WithOneDevice<flow>(slot, record);
  return WithOneDevice<flow>(slot, record, TranslatePort(model_->ports, port));
}

template int32_t Dispatcher::WithDevice<Dispatcher::Flow::kIn>(const Slot&, BtDeviceRecord*);
template int32_t Dispatcher::WithDeviceAndPort<Dispatcher::Flow::kIn>(const Slot&, BtDeviceRecord*, const char16_t*);
template int32_t Dispatcher::WithDeviceAndPort<Dispatcher::Flow::kInAndOut>(const Slot&, BtDeviceRecord*,
                                                                            const char16_t*);

int32_t Dispatcher::TrustDevice(BtDeviceRecord* record, const char16_t* port) {
  if (!model_) return Unsupported();
  return WithOneDevice<Flow::kIn>(slot::kTrustDevice, record, TranslatePort(model_->ports, port));
}

int32_t Dispatcher::GetDeviceInfo(BtDeviceRecord* records, uint32_t count, const uint32_t* handles) {
  if (legacy()) return GetDevicesByHandle(records, count, handles);
  auto* operation = Find<int32_t(_btdeviceinfo*, uint32_t)>(slot::kGetDeviceInfo);
  if (!operation) return Unsupported();
  return WithDevices<_btdeviceinfo>(records, count, [&](_btdeviceinfo* devices) {
    return Outcome{operation(devices, count), count};
  });
}

int32_t Dispatcher::GetDevicesByHandle(BtDeviceRecord* records, uint32_t count, const uint32_t* handles) {
  auto* operation = Find<int32_t(BtLegacyDeviceInfo*, uint32_t)>(slot::kGetDeviceInfo);
  if (!operation) return Unsupported();
  if (!records || !handles) return Conclude(kConventionsB.bad_record.error);
  return WithDevices<BtLegacyDeviceInfo>(records, count, [&](BtLegacyDeviceInfo* devices) {
    Outcome outcome{BT_OK, count};
    for (uint32_t i = 0; i < count; ++i) {
      records[i].status = operation(&devices[i], handles[i]);
      if (records[i].status != BT_OK) outcome.result = records[i].status;
    }
    return outcome;
  });
}

int32_t Dispatcher::GetDeviceName(BtDeviceRecord* record, const char16_t* key) {
  if (!legacy()) return WithOneDevice<Flow::kInAndOut>(slot::kGetDeviceName, record, key);
  uint32_t handle = 0;
  if (const int32_t result = Forward(slot::kGetDeviceHandle, &handle, key)) return result;
  return GetDevicesByHandle(record, 1, &handle);
}

int32_t Dispatcher::GetServiceInfo(BtDeviceRecord* record) {
  if (!legacy() || !record) return WithOneDevice<Flow::kInAndOut>(slot::kGetServiceInfo, record);
  auto* operation = Find<int32_t(BtLegacyDeviceInfo*)>(slot::kGetServiceInfo);
  if (!operation) return Unsupported();
  return WithDevices<BtLegacyDeviceInfo>(record, 1, [&](BtLegacyDeviceInfo* device) {
    record->status = operation(device);
    return Outcome{record->status, 1};
  });
}

template <typename Device>
int32_t Dispatcher::SearchAs(BtDeviceRecord* records, uint32_t* count, const char16_t* key) {
  auto* operation = Find<int32_t(Device*, uint32_t*, const char16_t*)>(slot::kSearchDeviceInfo);
  if (!operation) return Unsupported();
  return WithDevices<Device>(records, records && count ? *count : 0, [&](Device* devices) {
    const int32_t result = operation(devices, count, key);
    return Outcome{result, result == BT_OK && count ? *count : 0};
  });
}

int32_t Dispatcher::SearchDeviceInfo(BtDeviceRecord* records, uint32_t* count, const char16_t* key) {
  return legacy() ? SearchAs<BtLegacyDeviceInfo>(records, count, key) : SearchAs<_btdeviceinfo>(records, count, key);
}

int32_t Dispatcher::WaitUntilReady() {
  if (!model_) return Unsupported();
  if (model_->set == kSetA) os::Sleep(kFirstPollDelayA);
  for (int poll = 0; poll < (model_->set == kSetA ? kReadyPollsA : kReadyPolls); ++poll) {
    // The older sets have no status, and are ready once they answer at all.
    int32_t status = model_->set == kSetC ? BT_LIBRARY_UNINITIALISED : BT_LIBRARY_READY;
    BtLocalRecord local{};
    const int32_t result = model_->set == kSetC ? Forward(slot::kGetLibraryStatus, &status) : GetLocalInfo(&local);
    if (result == BT_UNSUPPORTED || (result == BT_OK && status == BT_LIBRARY_READY)) return result;
    os::Sleep(kReadyPollPeriod);
  }
  return BT_FAILED;
}

}  // namespace radiohal
