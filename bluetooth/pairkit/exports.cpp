#include "bluetooth/pairkit/library.h"
#include "bluetooth/pairkit/local_radio.h"
#include "bluetooth/pairkit/pan.h"
#include "bluetooth/pairkit/stored_devices.h"
#include "bluetooth/store/device_store.h"
#include "pairkit.h"
#include "platform/loader/library.h"

using namespace pairkit;

namespace {

Library& Kit() { return Library::Instance(); }
const Selection& Selected(Port::Id port) { return Kit().selections()[port]; }

template <typename Operation, typename... Arguments>
int32_t Guarded(Operation operation, Arguments&&... arguments) {
  const int32_t refusal = Kit().Guard();
  return refusal != BT_OK ? refusal : std::invoke(operation, arguments...);
}

template <typename Operation, typename... Arguments>
int32_t GuardedObex(Operation operation, Arguments&&... arguments) {
  return Kit().obex_off() ? BT_OBEX_OFF : Guarded(operation, arguments...);
}

int32_t PutOut(uint32_t value, int32_t* place) {
  if (!place) return BT_BAD_ARGUMENT;
  *place = static_cast<int32_t>(value);
  return BT_OK;
}

// Neither the kit's callbacks nor the library's own threads may outlive its code.
void Detach() { Kit().Abandon(); }

}  // namespace

const os::LibraryEntries os::kLibraryEntries{.detach = Detach};

int32_t PairKit_Initialize() { return Kit().Initialize(); }
int32_t PairKit_DeInitialize() { return Kit().DeInitialize(); }
int32_t PairKit_GetLibraryStatus(int32_t* status) { return PutOut(Kit().status(), status); }
int32_t PairKit_GetConnectionStatus(int32_t* status) { return Guarded(PutOut, Kit().connections().word(), status); }

int32_t PairKit_GetLocalInfo(_btlocalinfo* info) { return Guarded(GetLocalInfo, info); }
int32_t PairKit_SetLocalInfo(const _btlocalinfo* info) { return Guarded(SetLocalInfo, info); }
int32_t PairKit_RegisterLocalInfo() { return Guarded(RegisterLocalInfo); }
int32_t PairKit_GetWakeOnStatus(int32_t* enabled) { return Guarded(GetWakeOn, enabled); }
int32_t PairKit_SetWakeOnStatus(int32_t enabled) { return Guarded(SetWakeOn, enabled); }
int32_t PairKit_GetConnectionParameter(int32_t* mode, int32_t* scan_type) {
  return Guarded(GetConnectionParameter, mode, scan_type);
}
int32_t PairKit_SetConnectionParameter(int32_t mode, int32_t scan_type) {
  return Guarded(SetConnectionParameter, mode, scan_type);
}
int32_t PairKit_GetAFHStatus(int32_t* status, uint8_t* map) { return Guarded(GetAfhStatus, status, map); }
int32_t PairKit_SetAFHStatus(int32_t status, const uint8_t* map) { return Guarded(SetAfhStatus, status, map); }

int32_t PairKit_Inquiry(int32_t* count, int32_t duration_ms) {
  return Guarded(&Discovery::Inquire, Kit().discovery(), count, duration_ms);
}
int32_t PairKit_GetDeviceInfo(_btdeviceinfo* records, uint32_t count) {
  return Guarded(&Discovery::GetDevices, Kit().discovery(), records, count);
}
int32_t PairKit_GetDeviceName(_btdeviceinfo* record, const char16_t* address) {
  return Guarded(GetDeviceName, record, address);
}
int32_t PairKit_GetServiceInfo(_btdeviceinfo* record) { return Guarded(GetServiceInfo, record); }
int32_t PairKit_SetPassKey(const char16_t* pin) { return Guarded(SetPassKey, pin); }
int32_t PairKit_TrustDevice(const _btdeviceinfo* record, const char16_t* port) {
  return Guarded(TrustDevice, record, port);
}

int32_t PairKit_RegisterDeviceInfo(const _btdeviceinfo* record) {
  return Guarded(bluetooth::store::RegisterDevice, record);
}
int32_t PairKit_SearchDeviceInfo(_btdeviceinfo* records, uint32_t* count, const char16_t* key) {
  return Guarded(SearchDevices, records, count, key);
}
int32_t PairKit_DeleteDeviceInfo(const _btdeviceinfo* record) { return Guarded(DeleteDevice, record); }
int32_t PairKit_GetDefaultDeviceInfo(_btdeviceinfo* record, const char16_t* port) {
  return Guarded(GetDefaultDevice, record, port);
}
int32_t PairKit_SetDefaultDevice(const _btdeviceinfo* record, const char16_t* port) {
  return Guarded(SetDefaultDevice, record, port);
}
int32_t PairKit_SelectDevice(const _btdeviceinfo* record, const char16_t* port) {
  return Guarded(&BtSelectedPorts::Select, Kit().selections(), record, port);
}

int32_t PairKit_ConnectSerial(int32_t type, uint32_t timeout_ms, uint32_t read_timeout_ms) {
  return Guarded(&SerialLink::Connect, Kit().serial(), Selected(Port::kSerial), type, timeout_ms, read_timeout_ms);
}
int32_t PairKit_DisconnectSerial() { return Guarded(&SerialLink::Disconnect, Kit().serial()); }
int32_t PairKit_SendSerialData(const void* data, uint32_t size, uint32_t* written) {
  return Guarded(&SerialLink::Send, Kit().serial(), data, size, written);
}
int32_t PairKit_ReceiveSerialData(void* data, uint32_t size, uint32_t* read) {
  return Guarded(&SerialLink::Receive, Kit().serial(), data, size, read);
}

int32_t PairKit_GetPANStatus(int32_t* enabled) { return Guarded(GetPanStatus, enabled); }
int32_t PairKit_SetPANStatus(int32_t enabled) { return Guarded(SetPanStatus, enabled); }
int32_t PairKit_ConnectPAN(uint32_t timeout_ms) {
  return Guarded(ConnectPan, Kit().connections(), Selected(Port::kPan), timeout_ms);
}
int32_t PairKit_DisconnectPAN() { return Guarded(DisconnectPan, Kit().connections()); }

int32_t PairKit_ConnectHeadset() { return Guarded(&Headset::Connect, Kit().headset(), Selected(Port::kHeadset)); }
int32_t PairKit_DisconnectHeadset() { return Guarded(&Headset::Disconnect, Kit().headset()); }
int32_t PairKit_GetSoundPath(int32_t* path) { return Guarded(&Headset::GetSoundPath, Kit().headset(), path); }
int32_t PairKit_SetSoundPath(int32_t path) { return Guarded(&Headset::SetSoundPath, Kit().headset(), path); }
int32_t PairKit_GetHeadsetGain(int32_t* speaker, int32_t* microphone) {
  return Guarded(&Headset::GetGain, Kit().headset(), speaker, microphone);
}
int32_t PairKit_SetHeadsetGain(int32_t speaker, int32_t microphone) {
  return Guarded(&Headset::SetGain, Kit().headset(), speaker, microphone);
}
int32_t PairKit_GetHeadsetServerStatus(int32_t* running) {
  return Guarded(&Headset::GetServerStatus, Kit().headset(), running);
}
int32_t PairKit_SetHeadsetServerStatus(int32_t running) {
  return Guarded(&Headset::SetServerStatus, Kit().headset(), running);
}

int32_t PairKit_GetOBEXFolder(char16_t* folder, uint32_t capacity) {
  return GuardedObex(GetObexFolder, folder, capacity);
}
int32_t PairKit_SetOBEXFolder(const char16_t* folder) { return GuardedObex(SetObexFolder, folder); }
int32_t PairKit_SendOBEXFile(const char16_t* file, int32_t type) {
  return GuardedObex(SendObexFile, Kit().connections(), Selected(Port::kObex), file, type);
}
