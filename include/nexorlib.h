/* NexorLib.dll: the file link to a PC or another terminal, over a serial or USB port, IrDA or the LAN.
 *
 * The NXR functions are asynchronous. There is one session at a time, and it runs one request at a time. A request
 * returns at once; its progress and its end show in NXRSTATUS and are posted to the window given to NXROpen. The thread
 * that called NXROpen must dispatch its messages while the session is open, or the link's time-outs do not run.
 *
 * A "list" is one or more names joined by "::", with wildcards, at most 1,023 bytes in all; a name has 1 to 255 bytes.
 * Unless a function says otherwise it returns NXR_OK, or NXR_STATE_ERROR or NXR_PARAMETER_ERROR with the reason in
 * NXRERRSTAT. The synchronous interface of the same library is in nexorcompat.h. */
#ifndef NEXORLIB_H_
#define NEXORLIB_H_

#include "nexortypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Opens the session, holds off the automatic power-off, and returns the handle. NXR_MSG_DONE follows when the link is
 * up, NXR_MSG_ERROR when it cannot be made.
 *   port     "COM1" to "COM9" (client only; `settings` are needed), "IRDA", "USB", or "LAN" (client only; `address` is
 *            the PC's), as far as the model has them
 *   mode     NXR_CLIENT or NXR_SERVER
 *   window   where `message` is posted, with an NXR_MSG value as wParam; 0 for nowhere */
int32_t NXROpen(const char16_t* port, const char* address, const NXRCOMSET* settings, uint16_t mode, uint32_t window,
                uint32_t message);

/* Ends the session and tells the peer `end_status` (0: normal). A running request is stopped and fails first.
 * NXR_MSG_DONE follows when the port is closed. */
int32_t NXRClose(int32_t handle, uint16_t end_status);

/* Send the terminal files of `list` to a folder of the PC, and fetch the PC files of `list` into a folder of the
 * terminal. `destination` ends with "\". `file_type` is NXR_FOLDER_ONLY or NXR_WITH_SUBFOLDERS, `transfer_kind`
 * NXR_KEEP_READ_ONLY or NXR_OVERWRITE_READ_ONLY. */
int32_t NXRFileSend(int32_t handle, uint16_t file_type, const char16_t* list, const char16_t* destination,
                    uint16_t transfer_kind);
int32_t NXRFileRecv(int32_t handle, uint16_t file_type, const char16_t* list, const char16_t* destination,
                    uint16_t transfer_kind);

/* Appends the terminal file `source` to the PC file `destination`. */
int32_t NXRFileAdd(int32_t handle, const char16_t* source, const char16_t* destination);

/* Deletes the PC files of `list`, with the file type and the transfer kind of the last transfer. */
int32_t NXRFileDelete(int32_t handle, const char16_t* list);

/* Moves or renames a PC file. A `destination` that ends with "\" is a folder. */
int32_t NXRFileMove(int32_t handle, const char16_t* source, const char16_t* destination);

/* Makes a folder on the PC. `path` ends with "\". */
int32_t NXRMakeDir(int32_t handle, const char16_t* path, const NXRDATETIME* time, uint8_t attributes);

/* Look for the first (NXR_FIRST) or the next (NXR_NEXT) PC file that fits `path`. `info` must last until the request
 * has ended; without a match it is all zeros. */
int32_t NXRGetFileInfo(int32_t handle, uint16_t type, const char16_t* path, NXRFILEINFO* info);
int32_t NXRGetFileInfoEx(int32_t handle, uint16_t type, const char16_t* path, NXRFILEINFO* info);

/* Give the PC file that `info` names its time stamp and attributes. */
int32_t NXRSetFileInfo(int32_t handle, const NXRFILEINFO* info);
int32_t NXRSetFileInfoEx(int32_t handle, const NXRFILEINFO* info);

/* Asks for the size of the PC's drive with that letter. `info` must last until the request has ended. */
int32_t NXRGetDiskInfo(int32_t handle, char16_t drive, NXRDISKINFO* info);

/* Reads the PC's clock into `time` (NXR_READ_CLOCK; it must last until the request has ended), or sets the clock from
 * it (NXR_SET_CLOCK). */
int32_t NXRDateTime(int32_t handle, uint16_t type, NXRDATETIME* time);

/* Copies at once what the peer said of itself when the link came up. */
int32_t NXRGetSysInfo(int32_t handle, NXRSYSINFO* info);

/* Show a text of at most 1,024 bytes on the PC, and sound its buzzer. */
int32_t NXRMsgSend(int32_t handle, const char16_t* text);
int32_t NXRBeep(int32_t handle);

/* Sends a data block: a `name` of at most 25 characters, at most 2,000 bytes, and five fields that are the caller's to
 * define. */
int32_t NXRDataSend(int32_t handle, const char* name, const void* data, uint16_t length, uint8_t code0, uint8_t code1,
                    uint8_t code2, uint32_t value, uint8_t code3);

/* Takes the data block that the PC has sent (NXR_MSG_DONE with NXR_SUB_PC_DATA) and lets the PC have its answer. `name`
 * holds 26 bytes and `data` 2,000; any of the pointers may be null. NXR_STATE_ERROR, with no record, when the answer
 * has not gone out within the receive wait. */
int32_t NXRDataRecvEnd(int32_t handle, char* name, void* data, uint16_t* length, uint8_t* code0, uint8_t* code1,
                       uint8_t* code2, uint32_t* value, uint8_t* code3);

/* In client mode: tells the PC that the terminal is idle, with an `identification` of at most 12 characters or null,
 * and serves its requests until it ends the session (NXR_MSG_ENDED_BY_PC). */
int32_t NXRIdle(int32_t handle, const char16_t* identification);

/* In server mode: serves the peer until it says that it is idle. `status` is 1 until then, and 2 once `text` (26
 * characters) holds its identification; NXR_MSG_DONE follows, and requests may be made. */
int32_t NXRCmdRecv(int32_t handle, uint16_t* status, char16_t* text);

/* Copies the status. NXR_STATE_ERROR, with no record, for a wrong handle. */
int32_t NXRReadStatus(int32_t handle, NXRSTATUS* status);

/* Copies the error record and clears it. The handle is not looked at. */
int32_t NXRReadErrStat(int32_t handle, NXRERRSTAT* error);

#ifdef __cplusplus
}
#endif

#endif /* NEXORLIB_H_ */
