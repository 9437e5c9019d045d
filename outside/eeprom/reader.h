#pragma once

#include "outside/eeprom/eeprom.h"
#include "platform/base/bytes.h"
#include "platform/base/result.h"
#include "platform/loader/library.h"

namespace eeprom {

// Loads "eeprom.dll", fills `buffer` from the word `address` on and frees the library again. kModuleNotFound,
// kEntryNotFound: the library or its entry is missing. kReadFault: the read failed.
inline os::Status LoadAndRead(uint32_t address, os::MutableBytes buffer) {
  const os::Result<os::Library> library = os::Library::Load(kLibrary);
  if (!library) return os::Error::kModuleNotFound;
  const auto read = library->Find<decltype(E2pRead)>("E2pRead");
  if (!read) return os::Error::kEntryNotFound;
  if (read(address, 0, buffer.data(), static_cast<uint32_t>(buffer.size())) != 0) return os::Error::kReadFault;
  return os::kOk;
}

}  // namespace eeprom
