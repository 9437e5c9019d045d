// BtOpsTable: for each export, the PairKit operation behind it and the sets that have it.
#pragma once

#include "bluetooth/radiohal/models.h"

namespace radiohal {

struct Slot {
  const char* operation;
  uint8_t sets = kSetC;
  const char* legacy_operation = operation;  // its name in set B
};

namespace slot {

inline constexpr uint8_t kAllSets = kSetA | kSetB | kSetC;

inline constexpr Slot kInitialize{"PairKit_Initialize", kAllSets};
inline constexpr Slot kDeInitialize{"PairKit_DeInitialize", kAllSets};
inline constexpr Slot kGetLocalInfo{"PairKit_GetLocalInfo", kAllSets};
inline constexpr Slot kSetLocalInfo{"PairKit_SetLocalInfo", kAllSets};
inline constexpr Slot kInquiry{"PairKit_Inquiry", kAllSets};
inline constexpr Slot kGetDeviceInfo{"PairKit_GetDeviceInfo", kAllSets};
inline constexpr Slot kGetServiceInfo{"PairKit_GetServiceInfo", kAllSets};
inline constexpr Slot kSelectDevice{"PairKit_SelectDevice", kAllSets};
inline constexpr Slot kSetPassKey{"PairKit_SetPassKey", kAllSets};
inline constexpr Slot kTrustDevice{"PairKit_TrustDevice", kAllSets, "PairKit_CreateBond"};
inline constexpr Slot kGetWakeOnStatus{"PairKit_GetWakeOnStatus", kSetA | kSetC};
inline constexpr Slot kSetWakeOnStatus{"PairKit_SetWakeOnStatus", kSetA | kSetC};
inline constexpr Slot kGetDeviceHandle{"PairKit_GetDeviceHandle", kSetB};
inline constexpr Slot kRegisterLocalInfo{"PairKit_RegisterLocalInfo", kAllSets, "PairKit_RegistLocalInfo"};
inline constexpr Slot kRegisterDeviceInfo{"PairKit_RegisterDeviceInfo", kAllSets, "PairKit_RegistDeviceInfo"};
inline constexpr Slot kSearchDeviceInfo{"PairKit_SearchDeviceInfo", kAllSets};
inline constexpr Slot kDeleteDeviceInfo{"PairKit_DeleteDeviceInfo", kAllSets};
inline constexpr Slot kGetDefaultDeviceInfo{"PairKit_GetDefaultDeviceInfo", kAllSets};
inline constexpr Slot kSetDefaultDevice{"PairKit_SetDefaultDevice", kAllSets};
inline constexpr Slot kGetLibraryStatus{"PairKit_GetLibraryStatus"};
inline constexpr Slot kGetDeviceName{"PairKit_GetDeviceName"};
inline constexpr Slot kGetConnectionParameter{"PairKit_GetConnectionParameter"};
inline constexpr Slot kSetConnectionParameter{"PairKit_SetConnectionParameter"};
inline constexpr Slot kGetAFHStatus{"PairKit_GetAFHStatus"};
inline constexpr Slot kSetAFHStatus{"PairKit_SetAFHStatus"};
inline constexpr Slot kGetConnectionStatus{"PairKit_GetConnectionStatus"};
inline constexpr Slot kConnectSerial{"PairKit_ConnectSerial"};
inline constexpr Slot kDisconnectSerial{"PairKit_DisconnectSerial"};
inline constexpr Slot kSendSerialData{"PairKit_SendSerialData"};
inline constexpr Slot kReceiveSerialData{"PairKit_ReceiveSerialData"};
inline constexpr Slot kGetPANStatus{"PairKit_GetPANStatus"};
inline constexpr Slot kSetPANStatus{"PairKit_SetPANStatus"};
inline constexpr Slot kConnectPAN{"PairKit_ConnectPAN"};
inline constexpr Slot kDisconnectPAN{"PairKit_DisconnectPAN"};
inline constexpr Slot kConnectHeadset{"PairKit_ConnectHeadset"};
inline constexpr Slot kDisconnectHeadset{"PairKit_DisconnectHeadset"};
inline constexpr Slot kGetSoundPath{"PairKit_GetSoundPath"};
inline constexpr Slot kSetSoundPath{"PairKit_SetSoundPath"};
inline constexpr Slot kGetHeadsetGain{"PairKit_GetHeadsetGain"};
inline constexpr Slot kSetHeadsetGain{"PairKit_SetHeadsetGain"};
inline constexpr Slot kGetHeadsetServerStatus{"PairKit_GetHeadsetServerStatus"};
inline constexpr Slot kSetHeadsetServerStatus{"PairKit_SetHeadsetServerStatus"};
inline constexpr Slot kGetOBEXFolder{"PairKit_GetOBEXFolder"};
inline constexpr Slot kSetOBEXFolder{"PairKit_SetOBEXFolder"};
inline constexpr Slot kSendOBEXFile{"PairKit_SendOBEXFile"};

}  // namespace slot
}  // namespace radiohal
