// Finding devices and their services, and bonding with them.
#pragma once

#include "bluetooth/pairkit/ports.h"
#include "bttypes.h"

namespace pairkit {

// The kit keeps what an inquiry has found.
class Discovery {
 public:
  int32_t Inquire(int32_t* count, int32_t duration_ms);
  int32_t GetDevices(_btdeviceinfo* records, uint32_t count) const;

 private:
  bool inquiry_done_ = false;
};

int32_t GetDeviceName(_btdeviceinfo* record, const char16_t* address);
int32_t GetServiceInfo(_btdeviceinfo* record);
// Asks the device for the RFCOMM channel of a port's service.
int32_t FindChannel(const _btdeviceinfo& device, const Port& port, uint32_t& channel);

int32_t SetPassKey(const char16_t* pin);
int32_t TrustDevice(const _btdeviceinfo* record, const char16_t* port);

}  // namespace pairkit
