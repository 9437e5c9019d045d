#include "bluetooth/radiohal/dispatcher.h"

namespace slot = radiohal::slot;
using Flow = radiohal::Dispatcher::Flow;

namespace {

radiohal::Dispatcher hal;

bool Attach() {
  hal.Attach();
  return true;
}

void Detach() { hal.Detach(); }

}  // namespace

const os::LibraryEntries os::kLibraryEntries{.attach = Attach, .detach = Detach};

int32_t BTInitialize() { return hal.Forward(slot::kInitialize); }
int32_t BTDeInitialize() { return hal.Forward(slot::kDeInitialize); }
int32_t BTGetLibraryStatus(int32_t* status) { return hal.Forward(slot::kGetLibraryStatus, status); }
int32_t BTGetConnectionStatus(int32_t* status) { return hal.Forward(slot::kGetConnectionStatus, status); }
int32_t BTWaitForBtReady() { return hal.WaitUntilReady(); }
int32_t BTGetLastError() { return hal.LastError(); }

int32_t BTGetLocalInfo(BtLocalRecord* info) { return hal.GetLocalInfo(info); }
int32_t BTSetLocalInfo(const BtLocalRecord* info) { return hal.SetLocalInfo(info); }
int32_t BTRegisterLocalInfo() { return hal.Forward(slot::kRegisterLocalInfo); }
int32_t BTGetWakeOnStatus(int32_t* enabled) { return hal.Forward(slot::kGetWakeOnStatus, enabled); }
int32_t BTSetWakeOnStatus(int32_t enabled) { return hal.Forward(slot::kSetWakeOnStatus, enabled); }
int32_t BTGetConnectionParameter(int32_t* mode, int32_t* scan_type) {
  return hal.Forward(slot::kGetConnectionParameter, mode, scan_type);
}
int32_t BTSetConnectionParameter(int32_t mode, int32_t scan_type) {
  return hal.Forward(slot::kSetConnectionParameter, mode, scan_type);
}
int32_t BTGetAFHStatus(int32_t* status, uint8_t* map) { return hal.Forward(slot::kGetAFHStatus, status, map); }
int32_t BTSetAFHStatus(int32_t status, const uint8_t* map) { return hal.Forward(slot::kSetAFHStatus, status, map); }

int32_t BTInquiry(int32_t* count, int32_t duration_ms) { return hal.Forward(slot::kInquiry, count, duration_ms); }
int32_t BTGetDeviceInfo(BtDeviceRecord* records, uint32_t count, const uint32_t* handles) {
  return hal.GetDeviceInfo(records, count, handles);
}
int32_t BTGetDeviceName(BtDeviceRecord* record, const char16_t* address) { return hal.GetDeviceName(record, address); }
int32_t BTGetDeviceHandle(uint32_t* handle, const char16_t* key) {
  return hal.Forward(slot::kGetDeviceHandle, handle, key);
}
int32_t BTGetServiceInfo(BtDeviceRecord* record) { return hal.GetServiceInfo(record); }
int32_t BTSetPassKey(const char16_t* pin) { return hal.Forward(slot::kSetPassKey, pin); }
int32_t BTTrustDevice(BtDeviceRecord* record, const char16_t* port) { return hal.TrustDevice(record, port); }

int32_t BTRegisterDeviceInfo(BtDeviceRecord* record) {
  return hal.WithDevice<Flow::kIn>(slot::kRegisterDeviceInfo, record);
}
int32_t BTSearchDeviceInfo(BtDeviceRecord* records, uint32_t* count, const char16_t* key) {
  return hal.SearchDeviceInfo(records, count, key);
}
int32_t BTDeleteDeviceInfo(BtDeviceRecord* record) {
  return hal.WithDevice<Flow::kIn>(slot::kDeleteDeviceInfo, record);
}
int32_t BTGetDefaultDeviceInfo(BtDeviceRecord* record, const char16_t* port) {
  return hal.WithDeviceAndPort<Flow::kInAndOut>(slot::kGetDefaultDeviceInfo, record, port);
}
int32_t BTSetDefaultDevice(BtDeviceRecord* record, const char16_t* port) {
  return hal.WithDeviceAndPort<Flow::kIn>(slot::kSetDefaultDevice, record, port);
}
int32_t BTSelectDevice(BtDeviceRecord* record, const char16_t* port) {
  return hal.WithDeviceAndPort<Flow::kIn>(slot::kSelectDevice, record, port);
}

int32_t BTConnectSerial(int32_t type, uint32_t timeout_ms, uint32_t read_timeout_ms) {
  return hal.Forward(slot::kConnectSerial, type, timeout_ms, read_timeout_ms);
}
int32_t BTDisconnectSerial() { return hal.Forward(slot::kDisconnectSerial); }
int32_t BTSendSerialData(const void* data, uint32_t size, uint32_t* written) {
  return hal.Forward(slot::kSendSerialData, data, size, written);
}
int32_t BTReceiveSerialData(void* data, uint32_t size, uint32_t* read) {
  return hal.Forward(slot::kReceiveSerialData, data, size, read);
}

int32_t BTGetPANStatus(int32_t* enabled) { return hal.Forward(slot::kGetPANStatus, enabled); }
int32_t BTSetPANStatus(int32_t enabled) { return hal.Forward(slot::kSetPANStatus, enabled); }
int32_t BTConnectPAN(uint32_t timeout_ms) { return hal.Forward(slot::kConnectPAN, timeout_ms); }
int32_t BTDisconnectPAN() { return hal.Forward(slot::kDisconnectPAN); }

int32_t BTConnectHeadset() { return hal.Forward(slot::kConnectHeadset); }
int32_t BTDisconnectHeadset() { return hal.Forward(slot::kDisconnectHeadset); }
int32_t BTGetSoundPath(int32_t* path) { return hal.Forward(slot::kGetSoundPath, path); }
int32_t BTSetSoundPath(int32_t path) { return hal.Forward(slot::kSetSoundPath, path); }
int32_t BTGetHeadsetGain(int32_t* speaker, int32_t* microphone) {
  return hal.Forward(slot::kGetHeadsetGain, speaker, microphone);
}
int32_t BTSetHeadsetGain(int32_t speaker, int32_t microphone) {
  return hal.Forward(slot::kSetHeadsetGain, speaker, microphone);
}
int32_t BTGetHeadsetServerStatus(int32_t* running) { return hal.Forward(slot::kGetHeadsetServerStatus, running); }
int32_t BTSetHeadsetServerStatus(int32_t running) { return hal.Forward(slot::kSetHeadsetServerStatus, running); }

int32_t BTGetOBEXFolder(char16_t* folder, uint32_t capacity) {
  return hal.Forward(slot::kGetOBEXFolder, folder, capacity);
}
int32_t BTSetOBEXFolder(const char16_t* folder) { return hal.Forward(slot::kSetOBEXFolder, folder); }
int32_t BTSendOBEXFile(const char16_t* file, int32_t type) { return hal.Forward(slot::kSendOBEXFile, file, type); }
