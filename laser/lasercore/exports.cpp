// The exports for the session, the reads, the settings file and maintenance.
#include "laser/lasercore/maintenance.h"
#include "laser/lasercore/reader.h"
#include "lasercore.h"
#include "platform/loader/library.h"

using namespace laser;

const os::LibraryEntries os::kLibraryEntries{.attach = [] {
  Reader().Load();
  return true;
}};

int32_t OBROpen(uint32_t window, uint32_t option_word) { return Reader().Open(window, option_word); }
int32_t OBRClose() { return Reader().Close(); }
int32_t OBRStartScanning(int32_t mode) { return Reader().AskWord(LaserControlCode::kStartScanning, os::BytesOf(mode)); }
int32_t OBRStopScanning() { return Reader().Tell(LaserControlCode::kStopScanning); }

int32_t OBRGets(uint8_t* data, int32_t* code, int32_t* length) { return Reader().NextRead(data, *code, *length); }
int32_t OBRGetc(int32_t* code) { return Reader().NextCharacter(*code); }
int32_t OBRGetStat(int32_t* bytes, int32_t* reads) { return Reader().CountWaiting(*bytes, *reads); }
int32_t OBRClearBuff() { return Reader().ClearBuffer(); }
int32_t OBRGetLastEventStatus(int32_t* status) { return Reader().LastEvent(*status); }

int32_t OBRGetAllOptions(OBROptionBlock* options) { return Reader().GetOptions(*options); }
int32_t OBRSetAllOptions(const OBROptionBlock* options) { return Reader().SetOptions(*options); }
int32_t OBRSetDefaultSymbology() { return Reader().RevertToSaved(); }

int32_t OBRLoadConfigFile() { return Reader().LoadFile(); }
int32_t OBRSaveConfigFile() { return Reader().SaveFile(); }
int32_t OBRSettingDataToConfigFile(const void* image, uint32_t size) {
  return Reader().WriteImage({static_cast<const uint8_t*>(image), size});
}
int32_t OBRConfigFileToSettingData(void* image, uint32_t size) {
  return Reader().ReadImage({static_cast<uint8_t*>(image), size});
}
int32_t OBRTableToConfigFile(const OBROptionBlock* options) { return Reader().WriteImage(os::BytesOf(*options)); }
int32_t OBRConfigFileToTable(OBROptionBlock* options) { return Reader().ReadTable(*options); }

int32_t OBRSaveCalibration() { return SaveCalibration(Reader()); }
int32_t OBRIntLogRequest() { return Reader().TellAnyTime(LaserControlCode::kWriteLog); }
int32_t OBRSetScanTestMode(int32_t mode) {
  return Reader().TellAnyTime(LaserControlCode::kSetScanTestMode, os::BytesOf(mode));
}
int32_t OBRGetScanTestMode(int32_t* mode) { return GetScanTestMode(Reader(), *mode); }
int32_t OBRGetCalibration(uint8_t* data) { return GetCalibration(Reader(), data); }
int32_t OBRLaserOn() { return SwitchLaser(Reader(), LaserControlCode::kLaserOn); }
int32_t OBRLaserOff() { return SwitchLaser(Reader(), LaserControlCode::kLaserOff); }
int32_t OBRScanTest(int32_t count, void* samples) { return ScanTest(Reader(), count, samples); }
int32_t OBRSetCustomise(const void* block, uint32_t size) {
  return Reader().AskWord(LaserControlCode::kSetCustomise, {static_cast<const uint8_t*>(block), size});
}
int32_t OBRGetCustomise(void* block, uint32_t size) {
  return Reader().Request(LaserControlCode::kGetCustomise, {}, {static_cast<uint8_t*>(block), size});
}
int32_t OBRSetSwingParameter(int32_t p1, int32_t p2, int32_t p3, int32_t p4, int32_t p5) {
  return Reader().Tell(LaserControlCode::kSetSwing, os::BytesOf(SwingParameters{p1, p2, p3, p4, p5, 0}));
}
int32_t OBRGetSwingParameter(int32_t* p1, int32_t* p2, int32_t* p3, int32_t* p4, int32_t* p5) {
  return GetSwingParameters(Reader(), {p1, p2, p3, p4, p5});
}
int32_t OBRSetMarginCheckControl(uint8_t control) {
  return Reader().Tell(LaserControlCode::kSetMarginCheck, os::BytesOf(control));
}
int32_t OBRGetMarginCheckControl(uint8_t* control) { return GetMarginCheck(Reader(), *control); }
int32_t OBRSetReadTwiceMode(int32_t mode) { return Reader().Tell(LaserControlCode::kSetReadTwice, os::BytesOf(mode)); }
int32_t OBRGetReadTwiceMode(int32_t* mode) {
  return Reader().Request(LaserControlCode::kGetReadTwice, {}, os::MutableBytesOf(*mode));
}
int32_t OBRDecode(const void* start, const void* end, uint8_t* data, int16_t* length) {
  return Decode(Reader(), static_cast<const uint8_t*>(start), static_cast<const uint8_t*>(end), data, *length);
}
