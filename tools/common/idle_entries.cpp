// The stream entries of the correction drivers. Their work is done by the time they are loaded, so none has an effect.
#include <cstdint>

extern "C" {

// A refusal, so that the device manager unloads the library again.
uintptr_t RFX_Init(const char16_t* /*active_key*/) { return 0; }
int32_t RFX_Deinit(uintptr_t /*device*/) { return 0; }
uintptr_t RFX_Open(uintptr_t /*device*/, uint32_t /*access*/, uint32_t /*share*/) { return 0; }
int32_t RFX_Close(uintptr_t /*open*/) { return 0; }
uint32_t RFX_Read(uintptr_t /*open*/, uint8_t* /*buffer*/, uint32_t /*size*/) { return 0; }
uint32_t RFX_Write(uintptr_t /*open*/, const uint8_t* /*bytes*/, uint32_t /*size*/) { return 0; }
uint32_t RFX_Seek(uintptr_t /*open*/, int32_t /*distance*/, uint32_t /*origin*/) { return UINT32_MAX; }
int32_t RFX_IOControl(uintptr_t /*open*/, uint32_t /*code*/, uint8_t* /*input*/, uint32_t /*input_size*/,
                      uint8_t* /*output*/, uint32_t /*output_size*/, uint32_t* /*returned*/) {
  return 1;
}
void RFX_PowerDown(uintptr_t /*device*/) {}
void RFX_PowerUp(uintptr_t /*device*/) {}
}
