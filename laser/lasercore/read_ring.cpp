#include "laser/lasercore/read_ring.h"

#include <algorithm>

namespace laser {
namespace {

constexpr int32_t kCapacity = std::tuple_size_v<decltype(OBRReadRing::records)>;

int32_t BoundedLength(int32_t length) { return std::clamp<int32_t>(length, 0, OBR_DATA_SIZE); }

}  // namespace

int32_t CopyRead(const ReadData& from, int32_t length, uint8_t* to) {
  std::copy_n(from.begin(), BoundedLength(length), to);
  return BoundedLength(length);
}

ReadRing::ReadRing(const OBRReadRing& dump) : ring_(dump) {
  for (OBRRingRecord& record : ring_.records) record.length = BoundedLength(record.length);
  ring_.read_index = std::clamp(ring_.read_index, 0, kCapacity - 1);
  ring_.count = std::clamp(ring_.count, 0, kCapacity);
  ring_.position = BoundedLength(ring_.position);
}

void ReadRing::TakeRead(uint8_t* data, int32_t& code, int32_t& length) {
  code = OBR_NONE;
  length = 0;
  if (ring_.count == 0) return;
  code = Record(0).code;
  length = CopyRead(Record(0).data, Record(0).length, data);
  Advance();
}

CharacterAnswer ReadRing::TakeCharacter() {
  while (ring_.count > 0 && ring_.position >= Record(0).length) Advance();
  if (ring_.count == 0) return {0, OBR_NONE};
  const CharacterAnswer answer{Record(0).data[ring_.position++], Record(0).code};
  if (ring_.position == Record(0).length) Advance();
  return answer;
}

int32_t ReadRing::Bytes() const {
  int32_t bytes = 0;
  for (int32_t age = 0; age < ring_.count; ++age) bytes += Record(age).length;
  return bytes;
}

const OBRRingRecord& ReadRing::Record(int32_t age) const { return ring_.records[(ring_.read_index + age) % kCapacity]; }

void ReadRing::Advance() {
  ring_.read_index = (ring_.read_index + 1) % kCapacity;
  --ring_.count;
  ring_.position = 0;
}

}  // namespace laser
