// WZC.dll: starts the service and answers its device.
#include <memory>
#include <utility>

#include "platform/base/text.h"
#include "platform/devices/stream_device.h"
#include "platform/wzc/controls.h"
#include "platform/wzc/service.h"

namespace os::wzc {
namespace {

constexpr uint32_t kKeyCount = 4;

bool IsWellFormed(const Network& record) {
  return record.length == sizeof record && record.ssid.length != 0 && record.ssid.length <= record.ssid.bytes.size() &&
         record.key_index < kKeyCount && record.key_length <= record.key_material.size();
}

Status SetList(Service& service, const ControlRequest& request) {
  ByteReader reader(request.input());
  const auto header = reader.Read<ListHeader>();
  const Result<MutableBytes> name = BorrowBuffer(header.name_token);
  if (!name) return name.status();
  const std::u16string adapter = WideFromBytes(*name);
  if (!service.IsBound(adapter)) return Error::kNotFound;

  ByteWriter stored;
  for (uint32_t index = 0; index < header.count; ++index) {
    auto record = reader.Read<Network>();
    const uint32_t token = std::exchange(record.eapol.data_token, 0);
    if (!reader.ok() || !IsWellFormed(record)) return Error::kInvalidData;
    stored.Write(record);
    if (record.eapol.data_size == 0) continue;

    const Result<MutableBytes> data = BorrowBuffer(token, record.eapol.data_size);
    if (!data) return data.status();
    stored.Append(data->first(record.eapol.data_size));
  }

  const Status written = WriteValue(kListsKey, adapter, RegistryValue::Binary(stored.bytes()));
  if (!written) return written;
  service.ListChanged(adapter);
  request.Answer(kPreferredListField);  // unless the caller gave no room for it
  return kOk;
}

Status Serve(Service& service, const ControlRequest& request) {
  switch (request.code()) {
    case kControlQueryContext: return request.Answer(service.context()) ? kOk : Error::kInsufficientBuffer;
    case kControlSetContext: {
      const std::optional<Context> context = request.Input<Context>();
      if (!context) return Error::kInvalidParameter;
      service.SetContext(*context);
      return kOk;
    }
    case kControlSetList: return SetList(service, request);
    default: return Error::kNotSupported;
  }
}

Status StartService() {
  Result<ndis::Uio> uio = ndis::Uio::Open();
  if (!uio) return uio.status();
  Result<MessageQueue> queue = MessageQueue::Create({}, {.messages = 0, .message_size = sizeof(ndis::Notification)});
  if (!queue) return queue.status();

  const auto service = std::make_shared<Service>(std::move(*uio), std::move(*queue));
  if (const Status started = service->Start(); !started) return started;
  return AddControlDevice(kDevice, [service](const ControlRequest& request) {
    const Status status = Serve(*service, request);
    return status ? 1 : Refuse(status.error());
  });
}

}  // namespace
}  // namespace os::wzc

extern "C" uintptr_t Init(const char16_t* /*active_key*/) { return os::wzc::StartService().ok(); }
