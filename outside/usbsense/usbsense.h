// UsbSense.dll, which not every terminal has: load it by name.
#pragma once

#include <cstdint>

// 1 while the USB port works as a host, 0 while it works as a device towards a PC.
extern "C" int32_t USBIsHost();
