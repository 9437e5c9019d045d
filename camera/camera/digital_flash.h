// Stills that are merged from a burst, for dark scenes. Results are CAM_OK or a CAM_ERR_ code.
#pragma once

#include "camera/camera/session.h"

namespace camera {

class DigitalFlash {
 public:
  // Nothing while the digital flash is switched off.
  static std::optional<DigitalFlash> IfOn(Session& session);

  // The camera is off afterwards.
  int32_t ToMemory(uint8_t* buffer, int32_t size, int32_t format) const;
  // The preview goes on afterwards.
  int32_t ToFile(const char16_t* path, int32_t format, int32_t size) const;

 private:
  DigitalFlash(Session& session, CamDigitalFlashSettings settings) : session_(session), settings_(settings) {}

  Session& session_;
  CamDigitalFlashSettings settings_;
};

}  // namespace camera
