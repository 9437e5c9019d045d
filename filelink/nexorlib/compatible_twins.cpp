// The Ex twins of the compatibility API, which pass the library's own context.
#include "nexorcompat.h"

namespace {

char own_context;

}  // namespace

int32_t SelectDeviceEx(const char16_t* device, uint16_t speed, uint16_t parity, uint16_t stop_bits) {
  return SelectDevice(&own_context, device, speed, parity, stop_bits);
}
int32_t ConnectEx() { return Connect(&own_context); }
int32_t CloseEx() { return Close(&own_context); }
int32_t DsendEx(const char16_t* parameter, const char16_t* text, int16_t length, int16_t end_code) {
  return Dsend(&own_context, parameter, text, length, end_code);
}
int32_t DsendBEx(const char16_t* parameter, const void* data, int16_t length, int16_t end_code) {
  return DsendB(&own_context, parameter, data, length, end_code);
}
int32_t DrecvEx() { return Drecv(&own_context); }
int32_t FsendEx(const char16_t* path) { return Fsend(&own_context, path); }
int32_t FrecvEx(const char16_t* destination, const char16_t* source, int16_t mode) {
  return Frecv(&own_context, destination, source, mode);
}
int32_t Fsend2Ex(const char16_t* path, const char16_t* destination, int16_t mode) {
  return Fsend2(&own_context, path, destination, mode);
}
int32_t Frecv2Ex(const char16_t* destination, const char16_t* source, int16_t mode) {
  return Frecv2(&own_context, destination, source, mode);
}
int32_t IdleFsend2Ex() { return IdleFsend2(&own_context); }
int32_t IdleFrecv2Ex() { return IdleFrecv2(&own_context); }
int32_t GetCMPTimeEx(int16_t set) { return GetCMPTime(&own_context, set); }
int32_t PowerOnOffEx(int16_t on) { return PowerOnOff(&own_context, on); }
int32_t DBLookUpEx(int16_t table, const char16_t* key) { return DBLookUp(&own_context, table, key); }
int32_t DBUpdateEx(int16_t table, int16_t operation, const char16_t* key, int16_t length, const char16_t* data) {
  return DBUpdate(&own_context, table, operation, key, length, data);
}
int32_t ZWQEx(const char16_t* text) { return ZWQ(&own_context, text); }
int32_t FStatusEx(int16_t* code) { return FStatus(&own_context, code); }
void GetKpqLastErrorEx(KpqLastError* error) { GetKpqLastError(&own_context, error); }
const char16_t* GetDrecvSDataEx() { return GetDrecvSData(&own_context); }
void SetDrecvSDataEx(const char16_t* value) { SetDrecvSData(&own_context, value); }
const uint8_t* GetDrecvSDataBEx() { return GetDrecvSDataB(&own_context); }
const char16_t* GetDrecvSDataDivEx(int16_t count, int16_t* got) { return GetDrecvSDataDiv(&own_context, count, got); }
const uint8_t* GetDrecvSDataBDivEx(int16_t count, int16_t* got) { return GetDrecvSDataBDiv(&own_context, count, got); }
int32_t GetDrecvSDatalenEx() { return GetDrecvSDatalen(&own_context); }
void SetDrecvSDatalenEx(int32_t value) { SetDrecvSDatalen(&own_context, value); }
const char16_t* GetDrecvCparamEx() { return GetDrecvCparam(&own_context); }
void SetDrecvCparamEx(const char16_t* value) { SetDrecvCparam(&own_context, value); }
int32_t GetDrecvCparamlenEx() { return GetDrecvCparamlen(&own_context); }
void SetDrecvCparamlenEx(int32_t value) { SetDrecvCparamlen(&own_context, value); }
int32_t GetDrecvEotEx() { return GetDrecvEot(&own_context); }
void SetDrecvEotEx(int32_t value) { SetDrecvEot(&own_context, value); }
int16_t GetVtxErrorCodeEx() { return GetVtxErrorCode(&own_context); }
void SetVtxErrorCodeEx(int16_t value) { SetVtxErrorCode(&own_context, value); }
int16_t GetProcessCodeEx() { return GetProcessCode(&own_context); }
void SetProcessCodeEx(int16_t value) { SetProcessCode(&own_context, value); }
const char16_t* GetProcessCodeStrEx() { return GetProcessCodeStr(&own_context); }
void SetProcessCodeStrEx(const char16_t* value) { SetProcessCodeStr(&own_context, value); }
const char16_t* GetRemoteIPEx() { return GetRemoteIP(&own_context); }
void SetRemoteIPEx(const char16_t* value) { SetRemoteIP(&own_context, value); }
uint16_t GetRemotePortEx() { return GetRemotePort(&own_context); }
void SetRemotePortEx(uint16_t value) { SetRemotePort(&own_context, value); }
uint32_t GetConnectToutEx() { return GetConnectTout(&own_context); }
void SetConnectToutEx(uint32_t value) { SetConnectTout(&own_context, value); }
uint32_t GetSendToutEx() { return GetSendTout(&own_context); }
void SetSendToutEx(uint32_t value) { SetSendTout(&own_context, value); }
uint32_t GetRecvToutEx() { return GetRecvTout(&own_context); }
void SetRecvToutEx(uint32_t value) { SetRecvTout(&own_context, value); }
uint16_t GetLocalPortEx() { return GetLocalPort(&own_context); }
void SetLocalPortEx(uint16_t value) { SetLocalPort(&own_context, value); }
const char16_t* GetVtxTempPathEx() { return GetVtxTempPath(&own_context); }
void SetVtxTempPathEx(const char16_t* value) { SetVtxTempPath(&own_context, value); }
const char16_t* GetLocalIPEx() { return GetLocalIP(&own_context); }
void SetLocalIPEx(const char16_t* value) { SetLocalIP(&own_context, value); }
const char16_t* GetLocalNameEx() { return GetLocalName(&own_context); }
void SetLocalNameEx(const char16_t* value) { SetLocalName(&own_context, value); }
int32_t GetConnectRetryEx() { return GetConnectRetry(&own_context); }
void SetConnectRetryEx(int32_t value) { SetConnectRetry(&own_context, value); }
int32_t GetSendRetryEx() { return GetSendRetry(&own_context); }
void SetSendRetryEx(int32_t value) { SetSendRetry(&own_context, value); }
int32_t GetRecvRetryEx() { return GetRecvRetry(&own_context); }
void SetRecvRetryEx(int32_t value) { SetRecvRetry(&own_context, value); }
int32_t GetBlockSizeEx() { return GetBlockSize(&own_context); }
void SetBlockSizeEx(int32_t value) { SetBlockSize(&own_context, value); }
int32_t GetVtxReturnCodeEx() { return GetVtxReturnCode(&own_context); }
void SetVtxReturnCodeEx(int32_t value) { SetVtxReturnCode(&own_context, value); }
int32_t GetVtxStatusEx() { return GetVtxStatus(&own_context); }
void SetVtxStatusEx(int32_t value) { SetVtxStatus(&own_context, value); }
int32_t GetVtxSendToEx() { return GetVtxSendTo(&own_context); }
void SetVtxSendToEx(int32_t value) { SetVtxSendTo(&own_context, value); }
