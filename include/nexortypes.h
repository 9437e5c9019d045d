/* The records and numbers of the file link, which nexorlib.h and xferhal.h share. */
#ifndef NEXORTYPES_H_
#define NEXORTYPES_H_

#include <stdint.h>
#include <uchar.h>

/* Results. */
enum {
  NXR_OK = 0,
  NXR_HANDLE = 1, /* what NXROpen returns */
  NXR_STATE_ERROR = -1,
  NXR_PARAMETER_ERROR = -2
};

/* Arguments. */
enum { NXR_CLIENT = 1, NXR_SERVER = 2 };
enum { NXR_FOLDER_ONLY = 1, NXR_WITH_SUBFOLDERS = 2 };
enum { NXR_KEEP_READ_ONLY = 1, NXR_OVERWRITE_READ_ONLY = 2 };
enum { NXR_FIRST = 1, NXR_NEXT = 2 };
enum { NXR_READ_CLOCK = 1, NXR_SET_CLOCK = 2 };

/* The wParam of a posted message. */
enum {
  NXR_MSG_DONE = 0,       /* the link is up, a request has ended well, a data block waits, or the session is closed */
  NXR_MSG_ERROR = 1,      /* see NXRERRSTAT */
  NXR_MSG_BEGAN = 2,      /* the sub-state and the name are new */
  NXR_MSG_PROGRESS = 3,   /* the counters have changed */
  NXR_MSG_ENDED_BY_PC = 4 /* the PC has ended the session normally */
};

/* The line settings of a COM port. */
enum { NXR_B1200 = 1, NXR_B2400, NXR_B4800, NXR_B9600, NXR_B19K, NXR_B38K, NXR_B57K, NXR_B115K };
enum { NXR_DATA_8 = 2 };
enum { NXR_PARITY_ODD = 1, NXR_PARITY_EVEN = 2, NXR_PARITY_NONE = 3 };
enum { NXR_STOP_1 = 1, NXR_STOP_2 = 2 };

typedef struct NXRCOMSET {
  uint16_t speed;
  uint16_t data_length;
  uint16_t parity;
  uint16_t stop_bits;
} NXRCOMSET;

/* Local time. */
typedef struct NXRDATETIME {
  uint8_t day;
  uint8_t month;
  uint16_t year;
  uint8_t second;
  uint8_t minute;
  uint8_t hour;
  uint8_t spare; /* neither read nor written */
} NXRDATETIME;

typedef struct NXRFILEINFO {
  char16_t name[256];
  NXRDATETIME time;
  uint32_t size;
  uint8_t attributes; /* 0: normal */
  uint8_t spare[3];
} NXRFILEINFO;

enum { NXR_DISK_AVAILABLE = 0, NXR_DISK_UNAVAILABLE = 2 };

typedef struct NXRDISKINFO {
  uint32_t total_bytes;
  uint32_t free_bytes;
  uint8_t status;
} NXRDISKINFO;

#pragma pack(push, 1)
typedef struct NXRSYSINFO {
  uint16_t session_id;
  char protocol_version;
  char target_id[3]; /* no NUL */
  char target_kind;
} NXRSYSINFO;
#pragma pack(pop)

enum { NXR_STATE_BUSY = 1, NXR_STATE_READY = 2, NXR_STATE_FAILED = 3, NXR_STATE_ENDED_BY_PC = 4 };

/* What is running. NXR_SUB_PC_ marks the requests of the PC. */
enum {
  NXR_SUB_SEND = 1,
  NXR_SUB_RECEIVE = 2,
  NXR_SUB_APPEND = 3,
  NXR_SUB_PC_APPEND = 4,
  NXR_SUB_DELETE = 5,
  NXR_SUB_PC_DELETE = 6,
  NXR_SUB_MOVE = 7,
  NXR_SUB_PC_MOVE = 8,
  NXR_SUB_PC_MAKE_FOLDER = 9,
  NXR_SUB_SET_CLOCK = 10,
  NXR_SUB_PC_SET_CLOCK = 11,
  NXR_SUB_PC_READ_CLOCK = 12,
  NXR_SUB_PC_MESSAGE = 13, /* the text is in `name` */
  NXR_SUB_PC_BUZZER = 14,  /* the terminal makes no sound by itself */
  NXR_SUB_PC_READ_FILE_INFO = 15,
  NXR_SUB_PC_SET_FILE_INFO = 16,
  NXR_SUB_PC_DISK_INFO = 17,
  NXR_SUB_PC_DATA = 18 /* see NXRDataRecvEnd */
};

typedef struct NXRSTATUS {
  uint16_t state;
  uint16_t sub_state;
  char16_t name[256];
  uint32_t total_size; /* of all the files of the transfer */
  uint32_t total_done;
  uint32_t file_size;
  uint32_t file_done;
  uint8_t block[2036];   /* the last data block of the PC; at most 2,034 bytes are used */
  uint32_t block_length; /* as its frame stated it */
  uint32_t block_received;
} NXRSTATUS;

enum { NXR_FLAG_SERVING = 1, NXR_FLAG_SERVER_MODE = 2, NXR_FLAG_FROM_PC = 4 };

/* The class of the link's own errors, and the details with which a call is refused. docs/filelink.md lists the rest. */
enum { NXR_CLASS_LINK = 0x10 };
enum { NXR_DETAIL_NOT_OPEN = 0, NXR_DETAIL_WRONG_ROLE = 1, NXR_DETAIL_BAD_PARAMETER = 2, NXR_DETAIL_BUSY = 12 };

typedef struct NXRERRSTAT {
  uint8_t flags;
  uint8_t stage; /* which part of the request failed */
  uint8_t status_class;
  uint8_t detail;
  uint32_t system_error;
} NXRERRSTAT;

#endif /* NEXORTYPES_H_ */
