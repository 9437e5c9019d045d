#include "wlan/qm47bg/requests.h"

#include <algorithm>
#include <cstddef>

#include "wlan/qm47bg/card.h"

namespace wlan {
namespace {

constexpr size_t kKeyLengthHint = 40;  // what a short OID_802_11_ADD_KEY is told to provide, besides the key
constexpr size_t kLongestRequestElements = 1024;
constexpr size_t kShortestTest = 28;
constexpr size_t kTestData = 8;
constexpr size_t kEepromRequestHeader = 12;

enum class TestType : uint32_t { kAuthenticationEvent = 1, kLevelTrigger = 2 };

// The record at the buffer's start, with no more of its key material than its key length says.
template <typename KeyRecord>
std::optional<KeyRecord> KeyRecordIn(const ndis::Request& request) {
  constexpr size_t kHeader = offsetof(KeyRecord, material);
  const uint32_t key_length = WordAt(request, offsetof(KeyRecord, key_length));
  if (key_length > request.buffer.size() - kHeader) return std::nullopt;
  KeyRecord key{};
  os::CopyBytes(os::MutableBytesOf(key), request.buffer.first(kHeader + key_length));
  return key;
}

bool Holds(ndis::Request& request, size_t size) { return Need(request, size) == Status::kSuccess; }

}  // namespace

Status Need(ndis::Request& request, size_t size) {
  if (request.buffer.size() >= size) return Status::kSuccess;
  request.needed = size;
  return Status::kInvalidLength;
}

Status Need(ndis::Request& request, std::span<const LeastLength> table) {
  const auto row = std::ranges::find(table, request.oid, &LeastLength::oid);
  return row == table.end() ? Status::kSuccess : Need(request, row->size);
}

Status AnswerWith(ndis::Request& request, os::Bytes value) {
  if (!Holds(request, value.size())) return Status::kBufferTooShort;
  request.transferred = os::CopyBytes(request.buffer, value);
  return Status::kSuccess;
}

uint32_t WordAt(const ndis::Request& request, size_t offset) {
  os::ByteReader reader(request.buffer);
  reader.Skip(offset);
  return reader.U32();
}

Reading<Ssid> ReadSsid(ndis::Request& request) {
  if (!Holds(request, sizeof(Ssid))) return Status::kInvalidLength;
  const auto ssid = os::ByteReader(request.buffer).Read<Ssid>();
  if (ssid.length > ssid.bytes.size()) return Status::kInvalidData;
  return Ssid::From(ssid.text());
}

Reading<ndis::WepKey> ReadWepKey(ndis::Request& request) {
  if (!Holds(request, offsetof(ndis::WepKey, material))) return Status::kInvalidLength;
  const std::optional<ndis::WepKey> key = KeyRecordIn<ndis::WepKey>(request);
  if (!key || KeyNumber(key->index) >= kWepKeyCount) return Status::kInvalidData;
  return *key;
}

Reading<ndis::Key> ReadKey(ndis::Request& request) {
  if (request.buffer.size() < offsetof(ndis::Key, material)) return Need(request, kKeyLengthHint);
  if (WordAt(request, offsetof(ndis::Key, length)) > request.buffer.size()) {
    request.needed = WordAt(request, offsetof(ndis::Key, key_length)) + kKeyLengthHint;
    return Status::kInvalidData;
  }
  const std::optional<ndis::Key> key = KeyRecordIn<ndis::Key>(request);
  if (!key || key->key_length > key->material.size()) return Status::kInvalidData;
  return *key;
}

Reading<os::Bytes> ReadRequestElements(ndis::Request& request) {
  if (!Holds(request, sizeof(ndis::AssociationInformation))) return Status::kInvalidLength;
  const auto information = os::ByteReader(request.buffer).Read<ndis::AssociationInformation>();
  os::ByteReader reader(request.buffer);
  reader.Skip(information.request_ie_offset);
  const os::Bytes elements = reader.Take(information.request_ie_length);
  if (!reader.ok() || elements.size() > kLongestRequestElements) return Status::kInvalidData;
  return elements;
}

Reading<os::Bytes> ReadTestIndication(ndis::Request& request) {
  if (!Holds(request, kShortestTest)) return Status::kInvalidLength;
  const os::Bytes data = request.buffer.subspan(kTestData);
  switch (static_cast<TestType>(WordAt(request, 4))) {
    case TestType::kAuthenticationEvent: return data.first(std::min<size_t>(WordAt(request, 0), data.size()));
    case TestType::kLevelTrigger: return data.first(sizeof(int32_t));
    default: return Status::kInvalidData;
  }
}

Reading<os::Bytes> ReadEepromRequest(ndis::Request& request) {
  if (!Holds(request, kEepromRequestHeader)) return Status::kInvalidLength;
  const size_t length = static_cast<uint16_t>(WordAt(request, 4));
  if (!Holds(request, kEepromRequestHeader + length)) return Status::kInvalidLength;
  if (kEepromCommandHeader + length > kLargestMessage) return Status::kInvalidData;
  return os::Bytes(request.buffer.first(kEepromRequestHeader + length));
}

Reading<Message> ReadRawCommand(ndis::Request& request) {
  if (!Holds(request, sizeof(CmdHeader))) return Status::kInvalidLength;
  const size_t size = os::ByteReader(request.buffer).Read<CmdHeader>().size;
  if (size < sizeof(CmdHeader) || size > kLargestMessage || !Holds(request, size)) return Status::kInvalidLength;
  return Message(os::Buffer(request.buffer.begin(), request.buffer.begin() + size));
}

}  // namespace wlan
