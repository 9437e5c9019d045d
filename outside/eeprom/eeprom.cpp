/*
 * Turns a plain C call into one control request to the EEPROM device and returns the device's
 * verdict as a number.
 */
#include "outside/eeprom/eeprom.h"

#include "platform/devices/device.h"

uint32_t E2pRead(uint32_t address, uint32_t bank, void* buffer, uint32_t length) {
  using eeprom::ReadResult;
  if (bank != 0) return static_cast<uint32_t>(ReadResult::kBadAddress);
  if (buffer == nullptr) return static_cast<uint32_t>(ReadResult::kBadSize);

  os::Loans loans;
  // The request carries a token instead of the pointer, so `loans` has to live until ControlDevice
  // has returned.
  const eeprom::EepromReadRequest request{length, loans.Lend({static_cast<uint8_t*>(buffer), length}), address};
  // The call's own status is ignored; this initial value is what the caller gets if the device
  // writes no verdict.
  ReadResult result = ReadResult::kDeviceError;
  os::ControlDevice(eeprom::kDevice, eeprom::kControlRead, os::BytesOf(request), os::MutableBytesOf(result), loans)
      .Ignore();
  return static_cast<uint32_t>(result);
}
