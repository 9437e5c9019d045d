/* NexorLib.dll: the synchronous interface, for applications that were written for the older PC link.
 *
 * A call blocks until its exchange with the PC is over; one call at a time. Unless it says otherwise it returns 1, or 0
 * with a VTX_ code for FStatus and GetVtxErrorCode. The `context` of a function is not used, and its twin with the
 * ending Ex does without it. */
#ifndef NEXORCOMPAT_H_
#define NEXORCOMPAT_H_

#include <stdint.h>
#include <uchar.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
  VTX_OK = 0,
  VTX_ERR_PARAM = 1,          /* a bad argument, or a device that the model lacks */
  VTX_ERR_NOTOPEN = 2,        /* there is no session */
  VTX_ERR_CNCT = 3,           /* the handshake failed, or Close saw no end within 10 s */
  VTX_ERR_NG = 4,             /* the PC refused the connection */
  VTX_ERR_HTFULL = 6,         /* the PC says that the terminal side is full */
  VTX_ERR_PCFULL = 7,         /* the PC says that it is full */
  VTX_ERR_FREAD = 8,          /* a file cannot be read, or a receive ended in an error */
  VTX_ERR_FWRITE = 9,         /* a received file cannot be written */
  VTX_ERR_CONNECTED = 101,    /* Connect while a session is open */
  VTX_ERR_NOTCONNECTED = 102, /* Close without a connection */
  VTX_ERR_SOCCONNECT = 107,   /* no answer in time, or the session ended in an error */
  VTX_ERR_RECTYPE = 110,      /* the PC sent something else than was expected, or more than 10,000 bytes */
  VTX_ERR_TIMEUNMATCH = 120   /* the PC's clock cannot be read, or the terminal's set */
};

typedef struct KpqLastError {
  char16_t call[32]; /* such as "connect" or "recv" */
  uint32_t system_error;
} KpqLastError;

/* Chooses the link for the next Connect: "LAN", "IRDA", "USB", or "COM1" with the codes of NXRCOMSET. Connect and Close
 * go back to "LAN". */
int32_t SelectDevice(void* context, const char16_t* device, uint16_t speed, uint16_t parity, uint16_t stop_bits);
int32_t SelectDeviceEx(const char16_t* device, uint16_t speed, uint16_t parity, uint16_t stop_bits);

/* Opens the session and shakes hands with the PC; on the LAN, SetRemoteIP comes first. While a session is open it
 * fails, and ends that one. */
int32_t Connect(void* context);
int32_t ConnectEx(void);

/* Ends the session. */
int32_t Close(void* context);
int32_t CloseEx(void);

/* Send a message: a `parameter` of at most 25 bytes and `length` bytes of data, at most 10,000. Dsend converts its text
 * to the system's code page first. An `end_code` other than 0 gives the PC its turn. */
int32_t Dsend(void* context, const char16_t* parameter, const char16_t* text, int16_t length, int16_t end_code);
int32_t DsendEx(const char16_t* parameter, const char16_t* text, int16_t length, int16_t end_code);
int32_t DsendB(void* context, const char16_t* parameter, const void* data, int16_t length, int16_t end_code);
int32_t DsendBEx(const char16_t* parameter, const void* data, int16_t length, int16_t end_code);

/* Receives one message, which the GetDrecv functions then give. */
int32_t Drecv(void* context);
int32_t DrecvEx(void);

/* Sends a terminal file. */
int32_t Fsend(void* context, const char16_t* path);
int32_t FsendEx(const char16_t* path);

/* Receives a file: `mode` 0 replaces `destination`, any other appends to it. `source` is not used. */
int32_t Frecv(void* context, const char16_t* destination, const char16_t* source, int16_t mode);
int32_t FrecvEx(const char16_t* destination, const char16_t* source, int16_t mode);

/* Tells the PC where the file goes and in which mode, and sends it. */
int32_t Fsend2(void* context, const char16_t* path, const char16_t* destination, int16_t mode);
int32_t Fsend2Ex(const char16_t* path, const char16_t* destination, int16_t mode);

/* Asks the PC for `source`, receives it as Frecv does, and then the PC's closing message. */
int32_t Frecv2(void* context, const char16_t* destination, const char16_t* source, int16_t mode);
int32_t Frecv2Ex(const char16_t* destination, const char16_t* source, int16_t mode);

/* Wait for the PC to name a terminal file, and send or receive that. */
int32_t IdleFsend2(void* context);
int32_t IdleFsend2Ex(void);
int32_t IdleFrecv2(void* context);
int32_t IdleFrecv2Ex(void);

/* Reads the PC's clock as the message "YYYYMMDD_hhmmss". With `set` 1 the terminal's clock is set to it. */
int32_t GetCMPTime(void* context, int16_t set);
int32_t GetCMPTimeEx(int16_t set);

/* Switches the wireless card on (1), or off (0) after 3 s. Returns the system function's result, or 0. */
int32_t PowerOnOff(void* context, int16_t on);
int32_t PowerOnOffEx(int16_t on);

/* Kept for old applications: they send nothing and return 0. */
int32_t DBLookUp(void* context, int16_t table, const char16_t* key);
int32_t DBLookUpEx(int16_t table, const char16_t* key);
int32_t DBUpdate(void* context, int16_t table, int16_t operation, const char16_t* key, int16_t length,
                 const char16_t* data);
int32_t DBUpdateEx(int16_t table, int16_t operation, const char16_t* key, int16_t length, const char16_t* data);
int32_t ZWQ(void* context, const char16_t* text);
int32_t ZWQEx(const char16_t* text);

/* Gives the status code of the last call and clears it. Returns 1. */
int32_t FStatus(void* context, int16_t* code);
int32_t FStatusEx(int16_t* code);

/* Gives the socket call that failed last, and clears the record. */
void GetKpqLastError(void* context, KpqLastError* error);
void GetKpqLastErrorEx(KpqLastError* error);

/* The last message as wide text and as bytes. The buffers are the library's, and end with a NUL. */
const char16_t* GetDrecvSData(void* context);
const char16_t* GetDrecvSDataEx(void);
void SetDrecvSData(void* context, const char16_t* value);
void SetDrecvSDataEx(const char16_t* value);
const uint8_t* GetDrecvSDataB(void* context);
const uint8_t* GetDrecvSDataBEx(void);

/* The same piece by piece: the next `count` characters or bytes, or the rest; `got` is how many. */
const char16_t* GetDrecvSDataDiv(void* context, int16_t count, int16_t* got);
const char16_t* GetDrecvSDataDivEx(int16_t count, int16_t* got);
const uint8_t* GetDrecvSDataBDiv(void* context, int16_t count, int16_t* got);
const uint8_t* GetDrecvSDataBDivEx(int16_t count, int16_t* got);

/* Its length in bytes, its parameter, that one's length in bytes, and 1 if it had an end code. The setters of a message
 * do nothing. */
int32_t GetDrecvSDatalen(void* context);
int32_t GetDrecvSDatalenEx(void);
void SetDrecvSDatalen(void* context, int32_t value);
void SetDrecvSDatalenEx(int32_t value);
const char16_t* GetDrecvCparam(void* context);
const char16_t* GetDrecvCparamEx(void);
void SetDrecvCparam(void* context, const char16_t* value);
void SetDrecvCparamEx(const char16_t* value);
int32_t GetDrecvCparamlen(void* context);
int32_t GetDrecvCparamlenEx(void);
void SetDrecvCparamlen(void* context, int32_t value);
void SetDrecvCparamlenEx(int32_t value);
int32_t GetDrecvEot(void* context);
int32_t GetDrecvEotEx(void);
void SetDrecvEot(void* context, int32_t value);
void SetDrecvEotEx(int32_t value);

/* The status code of the last call, which stays. The setter does nothing. */
int16_t GetVtxErrorCode(void* context);
int16_t GetVtxErrorCodeEx(void);
void SetVtxErrorCode(void* context, int16_t value);
void SetVtxErrorCodeEx(int16_t value);

/* The process code (1), whose low byte goes with every block. Setting it also sets the text. */
int16_t GetProcessCode(void* context);
int16_t GetProcessCodeEx(void);
void SetProcessCode(void* context, int16_t value);
void SetProcessCodeEx(int16_t value);

/* The text of at most 32 characters that stands for it in the handshake. */
const char16_t* GetProcessCodeStr(void* context);
const char16_t* GetProcessCodeStrEx(void);
void SetProcessCodeStr(void* context, const char16_t* value);
void SetProcessCodeStrEx(const char16_t* value);

/* The PC's dotted address. */
const char16_t* GetRemoteIP(void* context);
const char16_t* GetRemoteIPEx(void);
void SetRemoteIP(void* context, const char16_t* value);
void SetRemoteIPEx(const char16_t* value);

/* Its TCP port (50021), unless the registry has "PORT". */
uint16_t GetRemotePort(void* context);
uint16_t GetRemotePortEx(void);
void SetRemotePort(void* context, uint16_t value);
void SetRemotePortEx(uint16_t value);

/* How long Connect waits, in seconds (60). Setting 0 changes nothing. */
uint32_t GetConnectTout(void* context);
uint32_t GetConnectToutEx(void);
void SetConnectTout(void* context, uint32_t value);
void SetConnectToutEx(uint32_t value);

/* How long a send or a receive waits, in seconds (30): the two are one value. Setting 0 changes nothing. */
uint32_t GetSendTout(void* context);
uint32_t GetSendToutEx(void);
void SetSendTout(void* context, uint32_t value);
void SetSendToutEx(uint32_t value);
uint32_t GetRecvTout(void* context);
uint32_t GetRecvToutEx(void);
void SetRecvTout(void* context, uint32_t value);
void SetRecvToutEx(uint32_t value);

/* Kept, but not used. */
uint16_t GetLocalPort(void* context);
uint16_t GetLocalPortEx(void);
void SetLocalPort(void* context, uint16_t value);
void SetLocalPortEx(uint16_t value);
const char16_t* GetVtxTempPath(void* context);
const char16_t* GetVtxTempPathEx(void);
void SetVtxTempPath(void* context, const char16_t* value);
void SetVtxTempPathEx(const char16_t* value);

/* Kept for old applications: the setters do nothing, and the getters give null or 0, the block size 2048. */
const char16_t* GetLocalIP(void* context);
const char16_t* GetLocalIPEx(void);
void SetLocalIP(void* context, const char16_t* value);
void SetLocalIPEx(const char16_t* value);
const char16_t* GetLocalName(void* context);
const char16_t* GetLocalNameEx(void);
void SetLocalName(void* context, const char16_t* value);
void SetLocalNameEx(const char16_t* value);
int32_t GetConnectRetry(void* context);
int32_t GetConnectRetryEx(void);
void SetConnectRetry(void* context, int32_t value);
void SetConnectRetryEx(int32_t value);
int32_t GetSendRetry(void* context);
int32_t GetSendRetryEx(void);
void SetSendRetry(void* context, int32_t value);
void SetSendRetryEx(int32_t value);
int32_t GetRecvRetry(void* context);
int32_t GetRecvRetryEx(void);
void SetRecvRetry(void* context, int32_t value);
void SetRecvRetryEx(int32_t value);
int32_t GetBlockSize(void* context);
int32_t GetBlockSizeEx(void);
void SetBlockSize(void* context, int32_t value);
void SetBlockSizeEx(int32_t value);
int32_t GetVtxReturnCode(void* context);
int32_t GetVtxReturnCodeEx(void);
void SetVtxReturnCode(void* context, int32_t value);
void SetVtxReturnCodeEx(int32_t value);
int32_t GetVtxStatus(void* context);
int32_t GetVtxStatusEx(void);
void SetVtxStatus(void* context, int32_t value);
void SetVtxStatusEx(int32_t value);
int32_t GetVtxSendTo(void* context);
int32_t GetVtxSendToEx(void);
void SetVtxSendTo(void* context, int32_t value);
void SetVtxSendToEx(int32_t value);

#ifdef __cplusplus
}
#endif

#endif /* NEXORCOMPAT_H_ */
