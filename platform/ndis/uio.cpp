/*
 * Turns typed calls about a network adapter into control codes for a device, and its results back
 * into answers. Adapter names travel as UTF-16 text, lent to the device by token or, for a rebind,
 * sent as the input itself. Query and Set share one path, which puts a header before the data and
 * copies the data back after success. The binding, statistics and notification calls exchange
 * fixed records instead.
 */
#include "platform/ndis/uio.h"

#include <array>

#include "platform/base/text.h"
#include "platform/ndis/controls.h"

namespace os::ndis {
namespace {

// One nul ends a name; two end a list of names, which is the form Rebind sends.
Buffer Terminated(std::u16string_view name, size_t nuls) {
  return ByteWriter().Append(TextBytes(name)).Zeros(nuls * sizeof(char16_t)).Take();
}

Error ErrorOf(const ControlResult& failed) {
  // A failure that brought no error code still has to be reported as one.
  return failed.error == Error::kNone ? Error::kGeneralFailure : failed.error;
}

// The device's own refusals, and a failure to reach it, carry an ordinary error.
Status StatusOf(Error error) {
  // Values above kPending are the adapter's own statuses and pass unchanged; lower ones become
  // kFailure.
  return Number(error) > static_cast<uint32_t>(Status::kPending) ? static_cast<Status>(error) : Status::kFailure;
}

std::u16string TextAt(Bytes answer, uint32_t offset, uint32_t size) {
  ByteReader reader(answer);
  reader.Skip(offset);
  return WideFromBytes(reader.Take(size));
}

template <typename Description>
Result<Description> Describe(const Device& device, uint32_t code, std::u16string_view adapter) {
  Buffer name = Terminated(adapter, 1);
  Loans loans;
  // The loan refers to `name`, so both must live until Control has returned.
  Description description{.name_token = loans.Lend(name)};
  const ControlResult result = device.Control(code, {}, MutableBytesOf(description), loans);
  if (!result) return ErrorOf(result);
  return description;
}

}  // namespace

Result<Uio> Uio::Open() {
  Result<Device> device = Device::Open(kUioDevice);
  if (!device) return device.error();
  return Uio(std::move(*device));
}

Result<Binding> Uio::QueryBinding(uint32_t index) const {
  std::array<uint8_t, kBindingAnswerSize> answer{};
  const ControlResult result = device_.Control(kControlQueryBinding, BytesOf(BindingRecord{.index = index}), answer);
  if (!result) return ErrorOf(result);
  const auto record = ByteReader(answer).Read<BindingRecord>();
  return Binding{TextAt(answer, record.name_offset, record.name_size),
                 TextAt(answer, record.description_offset, record.description_size)};
}

Answer Uio::Query(std::u16string_view adapter, Oid oid, MutableBytes data) const {
  return Request(kControlQueryOid, adapter, oid, data);
}

Answer Uio::Set(std::u16string_view adapter, Oid oid, Bytes data) const {
  // Request writes into the data it is given, and the caller's bytes are const.
  Buffer copy(data.begin(), data.end());
  return Request(kControlSetOid, adapter, oid, copy);
}

Answer Uio::Request(uint32_t code, std::u16string_view adapter, Oid oid, MutableBytes data) const {
  Buffer name = Terminated(adapter, 1);
  Loans loans;
  Buffer record = ByteWriter().Write(OidHeader{oid, loans.Lend(name)}).Append(data).Take();
  const ControlResult result = device_.Exchange(code, record, {}, loans);
  // `returned` counts the header too: 12 bytes are 4 of data. Raising it to at least 8 first keeps
  // a failure that returned 0 from wrapping around.
  const auto size = static_cast<uint32_t>(std::max<size_t>(result.returned, kOidHeaderSize) - kOidHeaderSize);
  if (!result) return {.status = StatusOf(result.error), .needed = size};
  // Copies the whole buffer, not just `size` bytes; those the adapter left alone keep the caller's
  // values.
  CopyBytes(data, Bytes(record).subspan(kOidHeaderSize));
  return {.size = size};
}

Result<Statistics> Uio::QueryStatistics(std::u16string_view adapter) const {
  return Describe<Statistics>(device_, kControlStatistics, adapter);
}

Result<AdapterInformation> Uio::QueryInformation(std::u16string_view adapter) const {
  return Describe<AdapterInformation>(device_, kControlAdapterInformation, adapter);
}

os::Status Uio::RequestNotifications(const MessageQueue& queue, uint32_t types) const {
  const ControlResult result =
      device_.Control(kControlRequestNotifications, BytesOf(NotificationRequest{queue.token(), types}));
  return result ? kOk : ErrorOf(result);
}

os::Status Rebind(const Device& ndis, std::u16string_view adapter) {
  const ControlResult result = ndis.Control(kControlRebind, Terminated(adapter, 2));
  return result ? kOk : ErrorOf(result);
}

}  // namespace os::ndis
