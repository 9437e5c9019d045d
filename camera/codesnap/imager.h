// The library's state from IMGInit to IMGDeinit. Functions with an int32_t result give IMG_OK or an IMG_ERR_ code.
#pragma once

#include <atomic>
#include <memory>
#include <variant>

#include "camera/codesnap/decoder.h"
#include "camera/codesnap/settings.h"
#include "camera/common/cam_control.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/mutex.h"

namespace codesnap {

// Where a read puts what it finds.
struct Outputs {
  std::variant<char16_t*, uint8_t*> data;  // text, or raw bytes
  char16_t* code_id;
  char16_t* symbology;
  char16_t* modifier;
  uint32_t* length;

  bool complete() const;
  void Clear() const;
};

class Imager {
 public:
  // Fills `imager` only with IMG_OK.
  static int32_t Create(std::unique_ptr<Imager>& imager);

  Imager(os::Mutex instance, Capabilities capabilities, Decoder decoder);

  int32_t GetSymbology(Symbology symbology, int32_t* enable, int32_t* minimum, int32_t* maximum);
  int32_t SetSymbology(Symbology symbology, SymbologySettings wanted);
  int32_t inverse() const { return inverse_.value_or(0); }
  void SetInverse(int32_t value) { inverse_ = value; }

  int32_t LoadSettings(const char16_t* path);
  int32_t SaveSettings(const char16_t* path) const;

  int32_t StartPreview(const camera::CamPreviewRequest& request, int32_t markers);
  void NotePreviewStopped() { markers_shown_ = false; }
  int32_t GetDecodePreview(int32_t* on, int32_t* x, int32_t* y, int32_t* size) const;
  int32_t SetDecodePreview(int32_t on, const camera::CamPreviewRequest& request);

  int32_t ReadFromCamera(uint32_t timeout_ms, const Outputs& outputs, IMGDecodeCallback callback);
  // From any thread.
  void StopReading() { stop_requested_ = true; }
  int32_t ReadFromImage(const uint8_t* pixels, int32_t width, int32_t height, int32_t bits_per_pixel,
                        const Outputs& outputs);

  Settings& settings() { return settings_; }
  Decoder& decoder() { return decoder_; }
  Stepping& camera_stepping() { return camera_stepping_; }
  Stepping& image_stepping() { return image_stepping_; }

 private:
  int32_t CheckAvailable(Symbology symbology);
  uint32_t Mask() const;
  // Hands the symbol over, unless its symbology or its length rules it out.
  int32_t Deliver(const Symbol& symbol, const Outputs& outputs) const;

  Attempt WatchFrames(os::Deadline deadline, IMGDecodeCallback callback);
  Attempt DecodeFrame(const Decoder::Supervisor& supervise);
  bool ShowFrame() const;
  void Indicate(bool read) const;

  const os::Mutex instance_;
  Capabilities capabilities_;
  Decoder decoder_;
  Settings settings_;
  std::optional<int32_t> inverse_;  // until it is set, inverse symbols are read
  Stepping camera_stepping_;
  Stepping image_stepping_;

  os::Buffer frame_;
  bool markers_shown_ = false;
  bool decode_preview_on_ = false;
  camera::CamPreviewRequest decode_preview_{};
  std::atomic<bool> stop_requested_ = false;
};

}  // namespace codesnap
