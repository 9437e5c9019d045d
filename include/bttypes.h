/* The records and codes that the Bluetooth libraries have in common. */
#ifndef BTTYPES_H_
#define BTTYPES_H_

#include <stdint.h>
#include <uchar.h>

enum {
  BT_NAME_SIZE = 82,    /* 81 characters and the NUL */
  BT_ADDRESS_SIZE = 18, /* "00:11:22:AA:BB:CC" and the NUL */
  BT_MAX_PROFILES = 16,
  BT_AFH_MAP_SIZE = 10
};

/* The programs written for the terminal know the two records by these names. */
/* NOLINTBEGIN(bugprone-reserved-identifier) */

/* A remote device: 252 bytes. */
typedef struct _btdeviceinfo {
  int32_t status; /* this record's own result, where a call fills several */
  char16_t name[BT_NAME_SIZE];
  char16_t address[BT_ADDRESS_SIZE];
  int32_t major_class;   /* bits 8 to 12 of the class of device */
  int32_t minor_class;   /* bits 2 to 7 */
  int32_t service_class; /* bits 13 to 23 */
  int32_t profile_count;
  uint16_t profiles[BT_MAX_PROFILES]; /* service class UUIDs */
} _btdeviceinfo;

/* The local radio: 224 bytes. */
typedef struct _btlocalinfo {
  char16_t name[BT_NAME_SIZE];
  char16_t address[BT_ADDRESS_SIZE];
  int32_t device_mode; /* the stack's discoverability word: 0, 1, 4 or 5 */
  int32_t major_class;
  int32_t minor_class;
  int32_t service_class;
  int32_t authentication; /* 1: on */
  int32_t encryption;     /* 1: on, which it never is without authentication */
} _btlocalinfo;

/* NOLINTEND(bugprone-reserved-identifier) */

/* Any other code is the stack's, with its group in the upper half. */
enum BtCode {
  BT_OK = 0,
  BT_FAILED = 12,
  BT_NO_MEMORY = 14,
  BT_BAD_ARGUMENT = 15,
  BT_TIMED_OUT = 24,
  BT_OBEX_OFF = 25,
  BT_WRONG_STATE = 256, /* not initialised, initialised already, or the stack is restarting */
  BT_OTHER_INSTANCE = 257,
  BT_NO_INQUIRY = 258,
  BT_DISABLED = 261, /* a restart of the stack did not finish in time */
  BT_NOT_SELECTED = 262,
  BT_NOT_STORED = 517,

  BT_PAN_NOT_CONNECTED = 0x600012,
  BT_PAN_CONNECT_FAILED = 0x600022,
  BT_PAN_ALREADY_CONNECTED = 0x600047,

  /* The serial port's, of which the headset shares two. */
  BT_PORT_CLOSE_FAILED = 0xC0000C,
  BT_PORT_NOT_CONNECTED = 0xC00012,
  BT_PORT_TIMED_OUT = 0xC00018,
  BT_PORT_OPEN_FAILED = 0xC00022,
  BT_PORT_TRANSFER_FAILED = 0xC00023,
  BT_PORT_ALREADY_CONNECTED = 0xC00047,

  /* The device store's, which lies in the registry. */
  BT_STORE_OPEN_FAILED = 0x1000200,
  BT_STORE_WRITE_FAILED = 0x1000201,
  BT_STORE_READ_FAILED = 0x1000202,
  BT_STORE_DELETE_FAILED = 0x1000203,
  BT_STORE_EMPTY = 0x1000204, /* no device at all, or no default for the port */
  BT_STORE_NO_ENTRY = 0x1000205
};

enum BtLibraryStatus {
  BT_LIBRARY_UNINITIALISED = 0,
  BT_LIBRARY_READY = 1,
  BT_LIBRARY_RESTARTING = 2,
  BT_LIBRARY_DISABLED = 4
};

/* The bits of the connection status. */
enum BtConnection {
  BT_CONNECTED_SERIAL = 0x1,
  BT_CONNECTED_SHARED_SERIAL = 0x2,
  BT_CONNECTED_DIALUP = 0x4,
  BT_CONNECTED_LAN = 0x8,
  BT_CONNECTED_PAN = 0x10,
  BT_CONNECTED_OBEX_CLIENT = 0x20,
  BT_CONNECTED_OBEX_SERVER = 0x40,
  BT_CONNECTED_HEADSET = 0x80,        /* at the library's request */
  BT_CONNECTED_HEADSET_SERVER = 0x100 /* at the headset's */
};

enum BtSerialType { BT_SERIAL_CLIENT = 1 /* "COM6:" */, BT_SERIAL_SHARED = 2 /* "COM7:" */ };

enum BtAfhStatus { BT_AFH_OFF = 0, BT_AFH_ALL_CHANNELS = 1, BT_AFH_HOST_MAP = 2 };

#endif /* BTTYPES_H_ */
