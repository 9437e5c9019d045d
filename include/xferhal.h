/* XferHal.dll: the file link for applications, on the models that have it.
 *
 * Each function passes its arguments to the function of NexorLib that its comment names, or to that of the same name,
 * and returns its result; nexorlib.h describes both. On any other model, or without NexorLib, it returns
 * NXR_NOT_SUPPORTED. */
#ifndef XFERHAL_H_
#define XFERHAL_H_

#include "nexortypes.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { NXR_NOT_SUPPORTED = -6 };

/* Opens the session on a port, as client or server, and returns its handle. */
int32_t NXROpen(const char16_t* port, const char* address, const NXRCOMSET* settings, uint16_t mode, uint32_t window,
                uint32_t message);
/* Ends the session, and tells the peer `end_status`. */
int32_t NXRClose(int32_t handle, uint16_t end_status);
/* NXRFileSend: sends the terminal files of `list` to a folder of the PC. */
int32_t NXRSendFile(int32_t handle, uint16_t file_type, const char16_t* list, const char16_t* destination,
                    uint16_t transfer_kind);
/* NXRFileRecv: fetches the PC files of `list` into a folder of the terminal. */
int32_t NXRReceiveFile(int32_t handle, uint16_t file_type, const char16_t* list, const char16_t* destination,
                       uint16_t transfer_kind);
/* NXRFileAdd: appends a terminal file to a PC file. */
int32_t NXRAddFile(int32_t handle, const char16_t* source, const char16_t* destination);
/* NXRFileDelete: deletes PC files. */
int32_t NXRDeleteFile(int32_t handle, const char16_t* list);
/* NXRFileMove: moves or renames a PC file. */
int32_t NXRMoveFile(int32_t handle, const char16_t* source, const char16_t* destination);
/* NXRMakeDir: makes a folder on the PC. */
int32_t NXRMakeDirectory(int32_t handle, const char16_t* path, const NXRDATETIME* time, uint8_t attributes);
/* Looks for the first or the next PC file that fits `path`. */
int32_t NXRGetFileInfo(int32_t handle, uint16_t type, const char16_t* path, NXRFILEINFO* info);
/* The same. */
int32_t NXRGetFileInfoEx(int32_t handle, uint16_t type, const char16_t* path, NXRFILEINFO* info);
/* Gives a PC file a time stamp and attributes. */
int32_t NXRSetFileInfo(int32_t handle, const NXRFILEINFO* info);
/* The same. */
int32_t NXRSetFileInfoEx(int32_t handle, const NXRFILEINFO* info);
/* Asks for the size of a drive of the PC. */
int32_t NXRGetDiskInfo(int32_t handle, char16_t drive, NXRDISKINFO* info);
/* Reads or sets the PC's clock. */
int32_t NXRDateTime(int32_t handle, uint16_t type, NXRDATETIME* time);
/* NXRGetSysInfo: copies what the peer said of itself. */
int32_t NXRGetSystemInfo(int32_t handle, NXRSYSINFO* info);
/* NXRMsgSend: shows a text on the PC. */
int32_t NXRSendMessage(int32_t handle, const char16_t* text);
/* Sounds the PC's buzzer. */
int32_t NXRBeep(int32_t handle);
/* In client mode: serves the PC's requests. */
int32_t NXRIdle(int32_t handle, const char16_t* identification);
/* NXRCmdRecv: in server mode: serves the peer until it is idle. */
int32_t NXRReceiveCommand(int32_t handle, uint16_t* status, char16_t* text);
/* Copies the status. */
int32_t NXRReadStatus(int32_t handle, NXRSTATUS* status);
/* NXRReadErrStat: copies the error record and clears it. */
int32_t NXRReadErrorStatus(int32_t handle, NXRERRSTAT* error);

#ifdef __cplusplus
}
#endif

#endif /* XFERHAL_H_ */
