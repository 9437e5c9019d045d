/* SwuCommon.dll: the software updater's configuration and its check for updates, without its windows.
 *
 * Unless a function says otherwise it returns 1, or 0 with the reason in SwuGetErrorMessage. The functions are for one
 * thread at a time. Those that reach the server return when it has answered, and dispatch the calling thread's messages
 * meanwhile.
 *
 * Most settings have two pairs of functions. The plain ones first do what SwuReadConfig does and then work on the
 * download route; a plain Set saves the configuration. The Ex ones work on the configuration that is loaded, on the
 * route that `route` names, and neither read nor save. A Get writes the whole text: `buffer` holds SWU_TEXT_SIZE
 * characters, or more if the caller has set a longer text. */
#ifndef SWUCOMMON_H_
#define SWUCOMMON_H_

#include <stdint.h>
#include <uchar.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Any other value than 0 names the download route. */
enum { SWU_UPLOAD_ROUTE = 0, SWU_DOWNLOAD_ROUTE = 1 };

/* The longest text of a configuration file, with its NUL. */
enum { SWU_TEXT_SIZE = 1025 };

/* Loads the terminal's configuration, sends a pending update log, takes the catalog list and the checks over from the
 * server's configuration, and saves the result. */
int32_t SwuReadConfig(void);

/* Loads the terminal's configuration and nothing more. */
int32_t SwuReadLocalConfig(void);

/* Saves the loaded configuration. */
int32_t SwuWriteConfig(void);

/* Replaces the terminal's configuration file with the server's, and leaves it alone after a failure. What the route
 * does not need may be null.
 *   route   "HTTP" (needs `address`), "FTP" or "SHARE" (`address`, `user`, `password`), or "HostXfer" (`device`,
 *           `root_path`)
 *   device  "COM1" (needs `com_setting`), "LAN" (`address`), "IrDA" or "USB" */
int32_t SwuGetFirstDownloadConfig(const char16_t* route, const char16_t* address, const char16_t* user,
                                  const char16_t* password, const char16_t* device, const char16_t* root_path,
                                  const char16_t* com_setting);

/* Fetch the catalogs and set `needed` to 1 if a module needs an update, else to 0. The plain one reads the
 * configuration first. */
int32_t SwuGetNeedUpdate(int32_t* needed);
int32_t SwuGetNeedUpdateEx(int32_t* needed);

/* Copies the last error's message and returns 0 if it fits into `count` characters with its NUL. Otherwise it copies
 * nothing and returns the message's length. */
int32_t SwuGetErrorMessage(char16_t* buffer, int32_t count);

/* Set the store code and the terminal number of the loaded configuration, without saving it. */
int32_t SwuSetStoreCode(const char16_t* text);
int32_t SwuSetHTCode(const char16_t* text);

/* The route's type: "HTTP", "FTP", "SHARE" or "HostXfer". A Set takes any text that begins with one of them, in any
 * letter case. Any other text, and a Get for a route without a type, give 0 and no message. */
int32_t SwuGetCommunicationRoute(char16_t* buffer);
int32_t SwuGetCommunicationRouteEx(char16_t* buffer, int32_t route);
int32_t SwuSetCommunicationRoute(const char16_t* text);
int32_t SwuSetCommunicationRouteEx(const char16_t* text, int32_t route);

/* HTTP: the server and its folder, without "http://". */
int32_t SwuGetHTTPServerURL(char16_t* buffer);
int32_t SwuGetHTTPServerURLEx(char16_t* buffer, int32_t route);
int32_t SwuSetHTTPServerURL(const char16_t* text);
int32_t SwuSetHTTPServerURLEx(const char16_t* text, int32_t route);

/* FTP: the server, which may go on with "/" and a folder, and the login; anonymous without a user. */
int32_t SwuGetFtpServerAddress(char16_t* buffer);
int32_t SwuGetFtpServerAddressEx(char16_t* buffer, int32_t route);
int32_t SwuSetFtpServerAddress(const char16_t* text);
int32_t SwuSetFtpServerAddressEx(const char16_t* text, int32_t route);
int32_t SwuGetFtpLoginUser(char16_t* buffer);
int32_t SwuGetFtpLoginUserEx(char16_t* buffer, int32_t route);
int32_t SwuSetFtpLoginUser(const char16_t* text);
int32_t SwuSetFtpLoginUserEx(const char16_t* text, int32_t route);
int32_t SwuGetFtpLoginPassword(char16_t* buffer);
int32_t SwuGetFtpLoginPasswordEx(char16_t* buffer, int32_t route);
int32_t SwuSetFtpLoginPassword(const char16_t* text);
int32_t SwuSetFtpLoginPasswordEx(const char16_t* text, int32_t route);

/* SHARE: "server/share", which may go on with a folder, and the login. */
int32_t SwuGetSharedServerAddressEx(char16_t* buffer, int32_t route);
int32_t SwuSetSharedServerAddressEx(const char16_t* text, int32_t route);
int32_t SwuGetSharedLoginUserEx(char16_t* buffer, int32_t route);
int32_t SwuSetSharedLoginUserEx(const char16_t* text, int32_t route);
int32_t SwuGetSharedLoginPasswordEx(char16_t* buffer, int32_t route);
int32_t SwuSetSharedLoginPasswordEx(const char16_t* text, int32_t route);

/* HostXfer: the port, "COM1", "IrDA", "LAN" or "USB", set like the route's type. A Get for a route without one returns
 * 1 and writes nothing. */
int32_t SwuGetHostXferDevice(char16_t* buffer);
int32_t SwuGetHostXferDeviceEx(char16_t* buffer, int32_t route);
int32_t SwuSetHostXferDevice(const char16_t* text);
int32_t SwuSetHostXferDeviceEx(const char16_t* text, int32_t route);

/* HostXfer: the speed of COM1, "NXR_B1200", "NXR_B2400", "NXR_B19K", "NXR_B38K", "NXR_B57K" or "NXR_B115K". */
int32_t SwuGetHostXferComSetting(char16_t* buffer);
int32_t SwuGetHostXferComSettingEx(char16_t* buffer, int32_t route);
int32_t SwuSetHostXferComSetting(const char16_t* text);
int32_t SwuSetHostXferComSettingEx(const char16_t* text, int32_t route);

/* HostXfer: the PC's address on the LAN, and its folder. */
int32_t SwuGetHostXferServerAddress(char16_t* buffer);
int32_t SwuGetHostXferServerAddressEx(char16_t* buffer, int32_t route);
int32_t SwuSetHostXferServerAddress(const char16_t* text);
int32_t SwuSetHostXferServerAddressEx(const char16_t* text, int32_t route);
int32_t SwuGetHostXferRoutePath(char16_t* buffer);
int32_t SwuGetHostXferRoutePathEx(char16_t* buffer, int32_t route);
int32_t SwuSetHostXferRoutePath(const char16_t* text);
int32_t SwuSetHostXferRoutePathEx(const char16_t* text, int32_t route);

/* Not supported: they return 0. */
int32_t SwuGetFtpServerName(void);
int32_t SwuSetFtpServerName(void);
int32_t SwuGetSaveBackupDataPath(void);
int32_t SwuSetSaveBackupDataPath(void);
int32_t SwuGetInstallFileInformation(void);

#ifdef __cplusplus
}
#endif

#endif /* SWUCOMMON_H_ */
