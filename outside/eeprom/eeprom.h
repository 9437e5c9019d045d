// eeprom.dll and the device "EEP1:": the words that the factory has written into this unit.
#pragma once

#include <cstdint>

// Reads `length` bytes, low byte first, from the 16-bit word `address` on. Returns 0 for success. `bank` is 0.
extern "C" uint32_t E2pRead(uint32_t address, uint32_t bank, void* buffer, uint32_t length);

namespace eeprom {

inline constexpr char16_t kLibrary[] = u"eeprom.dll";

// Addresses.
inline constexpr uint32_t kUserCode = 8;
inline constexpr uint32_t kChannelCount = 10;
inline constexpr uint32_t kSymbologies = 18;
inline constexpr uint32_t kDeviceId = 22;
inline constexpr uint32_t kFittings = 32;
inline constexpr uint32_t kChannelConfig = 96;

// The device's one request. Its output is a ReadResult.
inline constexpr char16_t kDevice[] = u"EEP1:";
inline constexpr uint32_t kControlRead = 0x80022000;

struct EepromReadRequest {
  uint32_t size;    // in bytes
  uint32_t buffer;  // the token of a lent buffer
  uint32_t address;
};
static_assert(sizeof(EepromReadRequest) == 12);

enum class ReadResult : uint32_t { kDone = 0, kBadAddress = 1, kDeviceError = 2, kBadSize = 3 };

}  // namespace eeprom
