/* The three regions of kernel memory through which drivers exchange state.
 *
 * Each has a cached and an uncached address for the same bytes. The enumerators are the byte offsets of 32-bit
 * little-endian words. No word has a lock, and one that is not aligned is written byte by byte. */
#ifndef SHAREDREGIONS_H_
#define SHAREDREGIONS_H_

#define SHARED_DRIVER_PAGE_CACHED 0x9AB98000u
#define SHARED_DRIVER_PAGE_UNCACHED 0xBAB98000u
#define SHARED_DRIVER_PAGE_SIZE 8172u

enum SharedDriverPage {
  SuspendVoltageWord = 0x004,   /* DVF_WinCE: the core voltage code while suspended */
  SlowClockVoltageWord = 0x008, /* DVF_WinCE: the core voltage code at 91 MHz */
  RunLevelWord = 0x100,         /* DVF_WinCE: 0 at 13 MHz, 1 low, 2 middle, 3 high before the turbo step, 4 high */
  InhibitFlagsWord = 0x104,     /* for SMU, which clears it: further low-voltage and battery-cover causes */
  SlowClockEnableWord = 0x400,  /* for DVF_WinCE: non-zero allows 13 MHz while the devices are idle */
  LcdClockFactorWords = 0x404,  /* for DVF_WinCE: two words whose product, unless 0, is the display's frame size */
  FrameEndWord = 0x40C,         /* for DVF_WinCE, which clears it: non-zero once the display has finished a frame */
  TouchModeWord = 0x600,        /* HwBridge, for the touch driver: 1 off, 0 on */
  BtReinitWord = 0x1604,        /* for PairKit, which clears it: 1 while the Bluetooth stack restarts */
  BusBusyWord = 0x1EEC          /* the camera, for the wireless LAN driver: non-zero while it needs the bus */
};

#define DVF_SHARED_REGION_CACHED 0x9AB97000u
#define DVF_SHARED_REGION_UNCACHED 0xBAB97000u
#define DVF_SHARED_REGION_SIZE 4096u

/* DVF_WinCE writes these words unless another writer is named. */
enum DvfSharedRegion {
  ActivityFlagsWord = 0,     /* any driver: non-zero keeps the processor out of the 13 MHz state */
  PowerStateWord = 4,        /* DVF_STATE_RUN or DVF_STATE_SLOW_CLOCK */
  SlowClockVariantWord = 8,  /* any driver: non-zero keeps the peripheral clock running at 13 MHz */
  KeepTurboWord = 12,        /* any driver: non-zero asks for the top run level at "DVF/KeepTurboUpdate" */
  CpuLoadWord = 17,          /* percent, over the last sample */
  InstructionRateWord = 21,  /* performance counter 0 per kHz of the core clock */
  ProfilerReadyWord = 25,    /* 1 once the profiler has started */
  CounterRunningWord = 29,   /* 1 while the performance counters run */
  SampleStartWord = 33,      /* the OS timer's count */
  SampleEndWord = 37,        /* the OS timer's count */
  IdleTicksWord = 41,        /* the kernel adds the OS timer counts that it spends idle */
  Counter0Word = 57,         /* at the end of the sample */
  Counter1Word = 61,         /* at the end of the sample */
  FrequencyWord = 65,        /* the core clock in kHz x 100 */
  MissRateWord = 69,         /* performance counter 1 per kHz of the core clock */
  ProfileStateWord = 73,     /* 0 light, 1 and 3 compute-bound, 2 memory-bound */
  ClockConfigWord = 80,      /* this and the next three describe the clock change that is due */
  StepDownWord = 84,         /* 1 when the multiplier goes from 16 to 8 */
  LcdDivisorWord = 88,       /* the new value of the display's divisor register */
  LcdDivisor2Word = 92,      /* the new value of its second divisor register */
  StorageAccessStamps = 828, /* the storage drivers: three tick counts, of the last access to CF, SD and flash disk */
  StorageAccessFlags = 840   /* the storage drivers: three words, non-zero where the stamp is valid; SMU clears them */
};

enum { DVF_STATE_SLOW_CLOCK = 2, DVF_STATE_RUN = 4 };

#define BOOT_RECORD_REGION_CACHED 0x9AB9B000u
#define BOOT_RECORD_REGION_UNCACHED 0xBAB9B000u
#define BOOT_RECORD_REGION_SIZE 4096u

/* SMU writes all but the versions. A snapshot is the board's status word and the OS timer's count; a stamp is the
 * count alone. */
enum BootRecordRegion {
  DriverStartSnapshot = 0x520,
  PowerKeySnapshot = 0x540,
  PowerDownSnapshot = 0x558,
  PowerUpSnapshot = 0x580,
  LowVoltage3Stamp = 0x5D0,
  LowVoltage25Stamp = 0x5D4,
  LowVoltage2Stamp = 0x5D8,
  ResetSwitchStamp = 0x5E0,
  BatteryCoverStamp = 0x5E4,
  CradleStamp = 0x5E8,
  PowerInterruptMark = 0x700,
  BootVersionTexts = 0x900 /* the boot loader: seven texts of 8 bytes */
};

#endif /* SHAREDREGIONS_H_ */
