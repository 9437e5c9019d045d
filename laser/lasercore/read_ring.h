#pragma once

#include "laser/lasercore/driver_protocol.h"

namespace laser {

// Copies a read to the caller and returns its length, whatever length the driver claims.
int32_t CopyRead(const ReadData& from, int32_t length, uint8_t* to);

// The reads that the driver still held when the session was closed.
class ReadRing {
 public:
  ReadRing() = default;
  explicit ReadRing(const OBRReadRing& dump);

  // Without a read, the code is OBR_NONE and the rest 0.
  void TakeRead(uint8_t* data, int32_t& code, int32_t& length);
  CharacterAnswer TakeCharacter();

  int32_t reads() const { return ring_.count; }
  int32_t Bytes() const;

 private:
  const OBRRingRecord& Record(int32_t age) const;
  void Advance();

  OBRReadRing ring_{};
};

}  // namespace laser
