// XferHal: forwards the file link's functions to NexorLib, on the models that it knows.
#include "xferhal.h"

#include <algorithm>
#include <optional>

#include "platform/loader/library.h"
#include "platform/registry/registry.h"

namespace {

constexpr size_t kPlatformNameSize = 512;

// Every known model is served alike.
constexpr std::u16string_view kModelCodes[] = {u"QL463", u"QL458", u"QL436", u"QL412",
                                               u"QL489", u"QM025", u"QM047", u"QL477"};

bool model_known = false;
std::optional<os::Library> nexor_lib;

bool Attach() {
  const auto name = os::ReadPlatformName(kPlatformNameSize);
  if (!name) return true;
  model_known =
      std::ranges::any_of(kModelCodes, [&](std::u16string_view code) { return name->find(code) != name->npos; });
  if (auto library = os::Library::Load(u"\\windows\\nexorlib.dll")) nexor_lib = *std::move(library);
  return true;
}

void Detach() { nexor_lib.reset(); }

template <typename... Arguments>
int32_t Forward(const char* name, Arguments... arguments) {
  auto* function = model_known && nexor_lib ? nexor_lib->Find<int32_t(Arguments...)>(name) : nullptr;
  return function != nullptr ? function(arguments...) : NXR_NOT_SUPPORTED;
}

}  // namespace

const os::LibraryEntries os::kLibraryEntries{.attach = Attach, .detach = Detach};

int32_t NXROpen(const char16_t* port, const char* address, const NXRCOMSET* settings, uint16_t mode, uint32_t window,
                uint32_t message) {
  return Forward("NXROpen", port, address, settings, mode, window, message);
}

int32_t NXRClose(int32_t handle, uint16_t end_status) { return Forward("NXRClose", handle, end_status); }

int32_t NXRSendFile(int32_t handle, uint16_t file_type, const char16_t* list, const char16_t* destination,
                    uint16_t transfer_kind) {
  return Forward("NXRFileSend", handle, file_type, list, destination, transfer_kind);
}

int32_t NXRReceiveFile(int32_t handle, uint16_t file_type, const char16_t* list, const char16_t* destination,
                       uint16_t transfer_kind) {
  return Forward("NXRFileRecv", handle, file_type, list, destination, transfer_kind);
}

int32_t NXRAddFile(int32_t handle, const char16_t* source, const char16_t* destination) {
  return Forward("NXRFileAdd", handle, source, destination);
}

int32_t NXRDeleteFile(int32_t handle, const char16_t* list) { return Forward("NXRFileDelete", handle, list); }

int32_t NXRMoveFile(int32_t handle, const char16_t* source, const char16_t* destination) {
  return Forward("NXRFileMove", handle, source, destination);
}

int32_t NXRMakeDirectory(int32_t handle, const char16_t* path, const NXRDATETIME* time, uint8_t attributes) {
  return Forward("NXRMakeDir", handle, path, time, attributes);
}

int32_t NXRGetFileInfo(int32_t handle, uint16_t type, const char16_t* path, NXRFILEINFO* info) {
  return Forward("NXRGetFileInfo", handle, type, path, info);
}

int32_t NXRGetFileInfoEx(int32_t handle, uint16_t type, const char16_t* path, NXRFILEINFO* info) {
  return Forward("NXRGetFileInfoEx", handle, type, path, info);
}

int32_t NXRSetFileInfo(int32_t handle, const NXRFILEINFO* info) { return Forward("NXRSetFileInfo", handle, info); }

int32_t NXRSetFileInfoEx(int32_t handle, const NXRFILEINFO* info) { return Forward("NXRSetFileInfoEx", handle, info); }

int32_t NXRGetDiskInfo(int32_t handle, char16_t drive, NXRDISKINFO* info) {
  return Forward("NXRGetDiskInfo", handle, drive, info);
}

int32_t NXRDateTime(int32_t handle, uint16_t type, NXRDATETIME* time) {
  return Forward("NXRDateTime", handle, type, time);
}

int32_t NXRGetSystemInfo(int32_t handle, NXRSYSINFO* info) { return Forward("NXRGetSysInfo", handle, info); }

int32_t NXRSendMessage(int32_t handle, const char16_t* text) { return Forward("NXRMsgSend", handle, text); }

int32_t NXRBeep(int32_t handle) { return Forward("NXRBeep", handle); }

int32_t NXRIdle(int32_t handle, const char16_t* identification) { return Forward("NXRIdle", handle, identification); }

int32_t NXRReceiveCommand(int32_t handle, uint16_t* status, char16_t* text) {
  return Forward("NXRCmdRecv", handle, status, text);
}

int32_t NXRReadStatus(int32_t handle, NXRSTATUS* status) { return Forward("NXRReadStatus", handle, status); }

int32_t NXRReadErrorStatus(int32_t handle, NXRERRSTAT* error) { return Forward("NXRReadErrStat", handle, error); }
