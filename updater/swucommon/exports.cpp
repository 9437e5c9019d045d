#include "platform/loader/library.h"
#include "swucommon.h"
#include "updater/swucommon/update_settings.h"

namespace {

using updater::CSwuConfig;
using updater::SwuRoute;

updater::UpdateSettings& Settings() {
  static updater::UpdateSettings settings;
  return settings;
}

// A folder that cannot be made shows in the first call that needs it.
bool Attach() {
  Settings().GetFolderPath();
  return true;
}

}  // namespace

const os::LibraryEntries os::kLibraryEntries{.attach = Attach};

int32_t SwuReadConfig() { return Settings().ReadConfig(); }
int32_t SwuReadLocalConfig() { return Settings().ReadLocalConfig(); }
int32_t SwuWriteConfig() { return Settings().SaveConfig(); }

int32_t SwuGetFirstDownloadConfig(const char16_t* route, const char16_t* address, const char16_t* user,
                                  const char16_t* password, const char16_t* device, const char16_t* root_path,
                                  const char16_t* com_setting) {
  return Settings().DownloadFirstConfig({route, address, user, password, device, root_path, com_setting});
}

int32_t SwuGetNeedUpdate(int32_t* needed) { return Settings().ReadConfig() && Settings().GetNeedUpdate(needed); }
int32_t SwuGetNeedUpdateEx(int32_t* needed) { return Settings().GetNeedUpdate(needed); }

int32_t SwuGetErrorMessage(char16_t* buffer, int32_t count) { return Settings().GetErrorMessage(buffer, count); }

int32_t SwuSetStoreCode(const char16_t* text) { return Settings().SetIdentity(&CSwuConfig::store_code, text); }
int32_t SwuSetHTCode(const char16_t* text) { return Settings().SetIdentity(&CSwuConfig::ht_no, text); }

int32_t SwuGetCommunicationRoute(char16_t* buffer) { return Settings().ReadAndGet(&SwuRoute::type, buffer); }
int32_t SwuGetCommunicationRouteEx(char16_t* buffer, int32_t route) {
  return Settings().Get(&SwuRoute::type, buffer, route);
}
int32_t SwuSetCommunicationRoute(const char16_t* text) { return Settings().ReadSetAndSave(&SwuRoute::type, text); }
int32_t SwuSetCommunicationRouteEx(const char16_t* text, int32_t route) {
  return Settings().Set(&SwuRoute::type, text, route);
}

int32_t SwuGetHostXferDevice(char16_t* buffer) { return Settings().ReadAndGet(&SwuRoute::host_xfer_device, buffer); }
int32_t SwuGetHostXferDeviceEx(char16_t* buffer, int32_t route) {
  return Settings().Get(&SwuRoute::host_xfer_device, buffer, route);
}
int32_t SwuSetHostXferDevice(const char16_t* text) {
  return Settings().ReadSetAndSave(&SwuRoute::host_xfer_device, text);
}
int32_t SwuSetHostXferDeviceEx(const char16_t* text, int32_t route) {
  return Settings().Set(&SwuRoute::host_xfer_device, text, route);
}

int32_t SwuGetFtpLoginPassword(char16_t* buffer) {
  return Settings().ReadAndGet(&SwuRoute::ftp_login_password, buffer);
}
int32_t SwuGetFtpLoginPasswordEx(char16_t* buffer, int32_t route) {
  return Settings().Get(&SwuRoute::ftp_login_password, buffer, route);
}
int32_t SwuSetFtpLoginPassword(const char16_t* text) {
  return Settings().ReadSetAndSave(&SwuRoute::ftp_login_password, text);
}
int32_t SwuSetFtpLoginPasswordEx(const char16_t* text, int32_t route) {
  return Settings().Set(&SwuRoute::ftp_login_password, text, route);
}

int32_t SwuGetFtpLoginUser(char16_t* buffer) { return Settings().ReadAndGet(&SwuRoute::ftp_login_user, buffer); }
int32_t SwuGetFtpLoginUserEx(char16_t* buffer, int32_t route) {
  return Settings().Get(&SwuRoute::ftp_login_user, buffer, route);
}
int32_t SwuSetFtpLoginUser(const char16_t* text) { return Settings().ReadSetAndSave(&SwuRoute::ftp_login_user, text); }
int32_t SwuSetFtpLoginUserEx(const char16_t* text, int32_t route) {
  return Settings().Set(&SwuRoute::ftp_login_user, text, route);
}

int32_t SwuGetFtpServerAddress(char16_t* buffer) {
  return Settings().ReadAndGet(&SwuRoute::ftp_server_address, buffer);
}
int32_t SwuGetFtpServerAddressEx(char16_t* buffer, int32_t route) {
  return Settings().Get(&SwuRoute::ftp_server_address, buffer, route);
}
int32_t SwuSetFtpServerAddress(const char16_t* text) {
  return Settings().ReadSetAndSave(&SwuRoute::ftp_server_address, text);
}
int32_t SwuSetFtpServerAddressEx(const char16_t* text, int32_t route) {
  return Settings().Set(&SwuRoute::ftp_server_address, text, route);
}

int32_t SwuGetHTTPServerURL(char16_t* buffer) { return Settings().ReadAndGet(&SwuRoute::http_server_url, buffer); }
int32_t SwuGetHTTPServerURLEx(char16_t* buffer, int32_t route) {
  return Settings().Get(&SwuRoute::http_server_url, buffer, route);
}
int32_t SwuSetHTTPServerURL(const char16_t* text) {
  return Settings().ReadSetAndSave(&SwuRoute::http_server_url, text);
}
int32_t SwuSetHTTPServerURLEx(const char16_t* text, int32_t route) {
  return Settings().Set(&SwuRoute::http_server_url, text, route);
}

int32_t SwuGetHostXferComSetting(char16_t* buffer) {
  return Settings().ReadAndGet(&SwuRoute::host_xfer_com_setting, buffer);
}
int32_t SwuGetHostXferComSettingEx(char16_t* buffer, int32_t route) {
  return Settings().Get(&SwuRoute::host_xfer_com_setting, buffer, route);
}
int32_t SwuSetHostXferComSetting(const char16_t* text) {
  return Settings().ReadSetAndSave(&SwuRoute::host_xfer_com_setting, text);
}
int32_t SwuSetHostXferComSettingEx(const char16_t* text, int32_t route) {
  return Settings().Set(&SwuRoute::host_xfer_com_setting, text, route);
}

int32_t SwuGetHostXferRoutePath(char16_t* buffer) {
  return Settings().ReadAndGet(&SwuRoute::host_xfer_route_path, buffer);
}
int32_t SwuGetHostXferRoutePathEx(char16_t* buffer, int32_t route) {
  return Settings().Get(&SwuRoute::host_xfer_route_path, buffer, route);
}
int32_t SwuSetHostXferRoutePath(const char16_t* text) {
  return Settings().ReadSetAndSave(&SwuRoute::host_xfer_route_path, text);
}
int32_t SwuSetHostXferRoutePathEx(const char16_t* text, int32_t route) {
  return Settings().Set(&SwuRoute::host_xfer_route_path, text, route);
}

int32_t SwuGetHostXferServerAddress(char16_t* buffer) {
  return Settings().ReadAndGet(&SwuRoute::host_xfer_server_address, buffer);
}
int32_t SwuGetHostXferServerAddressEx(char16_t* buffer, int32_t route) {
  return Settings().Get(&SwuRoute::host_xfer_server_address, buffer, route);
}
int32_t SwuSetHostXferServerAddress(const char16_t* text) {
  return Settings().ReadSetAndSave(&SwuRoute::host_xfer_server_address, text);
}
int32_t SwuSetHostXferServerAddressEx(const char16_t* text, int32_t route) {
  return Settings().Set(&SwuRoute::host_xfer_server_address, text, route);
}

int32_t SwuGetSharedLoginPasswordEx(char16_t* buffer, int32_t route) {
  return Settings().Get(&SwuRoute::shared_login_password, buffer, route);
}
int32_t SwuSetSharedLoginPasswordEx(const char16_t* text, int32_t route) {
  return Settings().Set(&SwuRoute::shared_login_password, text, route);
}

int32_t SwuGetSharedLoginUserEx(char16_t* buffer, int32_t route) {
  return Settings().Get(&SwuRoute::shared_login_user, buffer, route);
}
int32_t SwuSetSharedLoginUserEx(const char16_t* text, int32_t route) {
  return Settings().Set(&SwuRoute::shared_login_user, text, route);
}

int32_t SwuGetSharedServerAddressEx(char16_t* buffer, int32_t route) {
  return Settings().Get(&SwuRoute::shared_server_address, buffer, route);
}
int32_t SwuSetSharedServerAddressEx(const char16_t* text, int32_t route) {
  return Settings().Set(&SwuRoute::shared_server_address, text, route);
}

int32_t SwuGetFtpServerName() { return Settings().RefuseUnsupported(); }
int32_t SwuSetFtpServerName() { return Settings().RefuseUnsupported(); }
int32_t SwuGetSaveBackupDataPath() { return Settings().RefuseUnsupported(); }
int32_t SwuSetSaveBackupDataPath() { return Settings().RefuseUnsupported(); }
int32_t SwuGetInstallFileInformation() { return Settings().RefuseUnsupported(); }
