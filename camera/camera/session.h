// This process's hold on "CAM1:", from CAMOpen to CAMClose. Results are CAM_OK, a CAM_ERR_ code, or what was asked for.
#pragma once

#include "camera/common/cam_control.h"
#include "platform/devices/device.h"

namespace camera {

class Session {
 public:
  explicit Session(os::Device device) : device_(std::move(device)) {}

  // Each gives the OUT word.
  int32_t Send(Control code) const { return Exchange(code, {}); }
  template <os::Record T>
  int32_t Send(Control code, T record) const {
    return Exchange(code, os::MutableBytesOf(record));
  }
  // For a code that answers in its record.
  template <os::Record T>
  int32_t Fetch(Control code, T* record) const {
    return record ? Exchange(code, os::MutableBytesOf(*record)) : CAM_ERR_ARGUMENT;
  }

  int32_t StartPreview(CamPreviewRequest request);
  int32_t StopPreview();
  // The last one asked for; without a window when there is none.
  CamPreviewRequest preview() const { return preview_; }

  int32_t CaptureToFile(const char16_t* path, int32_t format, int32_t size) const;
  int32_t CaptureToFiles(const char16_t* path, int32_t format, int32_t count, int32_t rate) const;
  int32_t CaptureToMemory(uint8_t* buffer, int32_t size, int32_t format) const;
  int32_t CaptureForDecode(uint8_t* buffer, int32_t size, int32_t format, int32_t next) const;
  int32_t CaptureBurst(uint8_t* buffer, int32_t size, int32_t format, int32_t count, int32_t still,
                       CamCaptureInfo* info) const;

  int32_t ReadRegister(int32_t device, uint8_t number, uint8_t* value) const;
  int32_t WriteRegister(int32_t device, uint8_t number, uint8_t value) const;

 private:
  int32_t Exchange(Control code, os::MutableBytes record, const os::Loans& loans = {}) const;
  int32_t CaptureThroughMapping(Control code, uint8_t* buffer, CamMemoryCaptureRequest request) const;

  os::Device device_;
  CamPreviewRequest preview_{};
};

}  // namespace camera
