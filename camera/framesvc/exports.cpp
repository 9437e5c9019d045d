#include "camera/framesvc/driver.h"

extern "C" {
os::driver::Init CAM_Init;
os::driver::Deinit CAM_Deinit;
os::driver::Open CAM_Open;
os::driver::Close CAM_Close;
os::driver::Read CAM_Read;
os::driver::Write CAM_Write;
os::driver::Seek CAM_Seek;
os::driver::IOControl CAM_IOControl;
os::driver::PowerDown CAM_PowerDown;
os::driver::PowerUp CAM_PowerUp;
}

namespace {

// There is one camera and one client, so neither context needs to say more than that it exists.
constexpr uintptr_t kContext = 1;

std::unique_ptr<camera::Driver> the_driver;

}  // namespace

uintptr_t CAM_Init(const char16_t* /*active_key*/) {
  if (the_driver) return 0;
  the_driver = camera::Driver::Load();
  return the_driver ? kContext : 0;
}

int32_t CAM_Deinit(uintptr_t /*device*/) {
  the_driver.reset();
  return true;
}

uintptr_t CAM_Open(uintptr_t /*device*/, uint32_t /*access*/, uint32_t /*share*/) {
  return the_driver->Open() ? kContext : os::Refuse(os::Error::kSharingViolation);
}

int32_t CAM_Close(uintptr_t /*open*/) {
  the_driver->Close();
  return true;
}

uint32_t CAM_Read(uintptr_t /*open*/, uint8_t* /*buffer*/, uint32_t /*size*/) { return 0; }
uint32_t CAM_Write(uintptr_t /*open*/, const uint8_t* /*bytes*/, uint32_t /*size*/) { return 0; }
uint32_t CAM_Seek(uintptr_t /*open*/, int32_t /*distance*/, uint32_t /*origin*/) { return 0; }

int32_t CAM_IOControl(uintptr_t /*open*/, uint32_t code, uint8_t* input, uint32_t input_size, uint8_t* output,
                      uint32_t output_size, uint32_t* returned) {
  return the_driver->Control({code, input, input_size, output, output_size, returned});
}

void CAM_PowerDown(uintptr_t /*device*/) { the_driver->PowerDown(); }
void CAM_PowerUp(uintptr_t /*device*/) { the_driver->PowerUp(); }
