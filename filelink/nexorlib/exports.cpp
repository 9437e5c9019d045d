// The library's entries and the NXR functions.
#include <algorithm>

#include "filelink/nexorlib/library.h"
#include "nexorlib.h"

namespace {

using nexor::JobCode;
using nexor::Narrow;

std::optional<nexor::Library> library;

bool Attach() {
  library.emplace();
  return true;
}

void Detach() {
  library->session.Abandon();
  library.reset();
}

nexor::LinkControl& Control() { return library->session.control(); }
nexor::NxrRequests& Requests() { return library->requests; }

template <typename T>
void Store(T* place, T value) {
  if (place != nullptr) *place = value;
}

}  // namespace

const os::LibraryEntries os::kLibraryEntries{.attach = Attach, .detach = Detach};

nexor::Library& nexor::TheLibrary() { return *library; }

int32_t NXROpen(const char16_t* port, const char* address, const NXRCOMSET* settings, uint16_t mode, uint32_t window,
                uint32_t message) {
  return library->session.Open({.port = Narrow(port),
                                .address = address != nullptr ? address : "",
                                .serial = settings != nullptr ? std::optional(*settings) : std::nullopt,
                                .mode = mode,
                                .window = ui::Handle(window),
                                .message = message,
                                .tcp_port = library->compatible.parameters.remote_port});
}

int32_t NXRClose(int32_t handle, uint16_t end_status) { return library->session.Close(handle, end_status); }

int32_t NXRFileSend(int32_t handle, uint16_t file_type, const char16_t* list, const char16_t* destination,
                    uint16_t transfer_kind) {
  return Requests().Transfer(handle, JobCode::kSend, file_type, list, destination, transfer_kind);
}

int32_t NXRFileRecv(int32_t handle, uint16_t file_type, const char16_t* list, const char16_t* destination,
                    uint16_t transfer_kind) {
  return Requests().Transfer(handle, JobCode::kReceive, file_type, list, destination, transfer_kind);
}

int32_t NXRFileAdd(int32_t handle, const char16_t* source, const char16_t* destination) {
  return Requests().Append(handle, source, destination);
}

int32_t NXRFileDelete(int32_t handle, const char16_t* list) { return Requests().Delete(handle, list); }

int32_t NXRFileMove(int32_t handle, const char16_t* source, const char16_t* destination) {
  return Requests().Move(handle, source, destination);
}

int32_t NXRMakeDir(int32_t handle, const char16_t* path, const NXRDATETIME* time, uint8_t attributes) {
  return Requests().MakeFolder(handle, path, time, attributes);
}

int32_t NXRGetFileInfo(int32_t handle, uint16_t type, const char16_t* path, NXRFILEINFO* info) {
  return Requests().GetFileInfo(handle, type, path, info);
}

int32_t NXRGetFileInfoEx(int32_t handle, uint16_t type, const char16_t* path, NXRFILEINFO* info) {
  return Requests().GetFileInfo(handle, type, path, info);
}

int32_t NXRSetFileInfo(int32_t handle, const NXRFILEINFO* info) { return Requests().SetFileInfo(handle, info); }
int32_t NXRSetFileInfoEx(int32_t handle, const NXRFILEINFO* info) { return Requests().SetFileInfo(handle, info); }

int32_t NXRGetDiskInfo(int32_t handle, char16_t drive, NXRDISKINFO* info) {
  return Requests().GetDiskInfo(handle, drive, info);
}

int32_t NXRDateTime(int32_t handle, uint16_t type, NXRDATETIME* time) {
  return Requests().DateTime(handle, type, time);
}
int32_t NXRGetSysInfo(int32_t handle, NXRSYSINFO* info) { return Requests().GetSystemInfo(handle, info); }
int32_t NXRMsgSend(int32_t handle, const char16_t* text) { return Requests().SendMessage(handle, text); }
int32_t NXRBeep(int32_t handle) { return Requests().Beep(handle); }

int32_t NXRDataSend(int32_t handle, const char* name, const void* data, uint16_t length, uint8_t code0, uint8_t code1,
                    uint8_t code2, uint32_t value, uint8_t code3) {
  return Requests().SendData(handle, {code0, code1, code2, value, code3}, name != nullptr ? name : "", data, length);
}

int32_t NXRDataRecvEnd(int32_t handle, char* name, void* data, uint16_t* length, uint8_t* code0, uint8_t* code1,
                       uint8_t* code2, uint32_t* value, uint8_t* code3) {
  if (handle == NXR_HANDLE) {
    const auto [header, bytes] = Control().LastBlock();
    if (name != nullptr) std::ranges::copy(header.name, name);
    if (data != nullptr) os::CopyBytes({static_cast<uint8_t*>(data), bytes.size()}, bytes);
    Store(length, static_cast<uint16_t>(bytes.size()));
    Store(code0, header.code0);
    Store(code1, header.code1);
    Store(code2, header.code2);
    Store(value, header.value);
    Store(code3, header.code3);
  }
  return Control().AcknowledgeBlock() && handle == NXR_HANDLE ? NXR_OK : NXR_STATE_ERROR;
}

int32_t NXRIdle(int32_t handle, const char16_t* identification) {
  return Control().Idle(handle, Narrow(identification));
}

int32_t NXRCmdRecv(int32_t handle, uint16_t* status, char16_t* text) {
  return Requests().WaitForCommand(handle, status, text);
}

int32_t NXRReadStatus(int32_t handle, NXRSTATUS* status) {
  if (handle != NXR_HANDLE) return NXR_STATE_ERROR;
  Store(status, Control().ReadStatus());
  return NXR_OK;
}

int32_t NXRReadErrStat(int32_t /*handle*/, NXRERRSTAT* error) {
  Store(error, Control().TakeErrorRecord());
  return NXR_OK;
}
