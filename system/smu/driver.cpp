// The entries of "SMU1:", the driver of the power-management controller.
#include "platform/devices/driver.h"

#include "platform/loader/library.h"
#include "system/smu/context.h"

extern "C" {
os::driver::Init Init;
os::driver::PreDeinit PreDeinit;
os::driver::Deinit Deinit;
os::driver::Open Open;
os::driver::PreClose PreClose;
os::driver::Close Close;
os::driver::Read Read;
os::driver::Write Write;
os::driver::Seek Seek;
os::driver::IOControl IOControl;
os::driver::PowerDown PowerDown;
os::driver::PowerUp PowerUp;
void GetDriverVersion(uint32_t* major, uint32_t* minor, uint32_t* revision);
void DumpDriverVersion();
}

namespace {

constexpr uint32_t kMajor = 1;
constexpr uint32_t kMinor = 6;
constexpr uint32_t kRevision = 0;

std::optional<smu::SmuContext> context;

}  // namespace

const os::LibraryEntries os::kLibraryEntries{.detach = [] { context.reset(); }};

uintptr_t Init(const char16_t* /*active_key*/) {
  std::optional<smu::PowerBoard> board = smu::PowerBoard::Open(smu::Settings::Load());
  if (!board) {
    smu::kLog.Error("Init failed");
    return 0;
  }
  context.emplace(*std::move(board));
  return 1;
}

int32_t PreDeinit(uintptr_t /*device*/) { return 1; }
int32_t Deinit(uintptr_t /*device*/) { return 1; }
uintptr_t Open(uintptr_t /*device*/, uint32_t /*access*/, uint32_t /*share*/) { return 1; }
int32_t PreClose(uintptr_t /*open*/) { return 1; }
int32_t Close(uintptr_t /*open*/) { return 1; }
uint32_t Read(uintptr_t /*open*/, uint8_t* /*buffer*/, uint32_t /*size*/) { return 1; }
uint32_t Write(uintptr_t /*open*/, const uint8_t* /*bytes*/, uint32_t /*size*/) { return 1; }
uint32_t Seek(uintptr_t /*open*/, int32_t /*distance*/, uint32_t /*origin*/) { return 1; }

int32_t IOControl(uintptr_t /*open*/, uint32_t code, uint8_t* input, uint32_t input_size, uint8_t* output,
                  uint32_t output_size, uint32_t* returned) {
  return context->Control({code, input, input_size, output, output_size, returned});
}

void PowerDown(uintptr_t /*device*/) {
  smu::kLog.Info("PowerDown");
  context->PowerDown();
}

void PowerUp(uintptr_t /*device*/) {
  smu::kLog.Info("PowerUp");
  context->PowerUp();
}

void GetDriverVersion(uint32_t* major, uint32_t* minor, uint32_t* revision) {
  *major = kMajor;
  *minor = kMinor;
  *revision = kRevision;
}

void DumpDriverVersion() {
  constexpr std::string_view kRule = "---------------------------------------\r\n";
  os::DebugWrite(kRule);
  os::DebugWrite("smu.dll\r\n");
  os::DebugPrint("Version : {}.{}.{}\r\n", kMajor, kMinor, kRevision);
  os::DebugPrint("Build   : {}, {}\r\n", __DATE__, __TIME__);
  os::DebugWrite(kRule);
}
