// The card's window of I/O ports.
#pragma once

#include "platform/devices/hardware.h"

namespace wlan::reg {

inline constexpr uint32_t kFirstPort = 0x400;
inline constexpr uint32_t kPortCount = 72;

// What every register reads as once the card is gone.
inline constexpr uint16_t kNoCard = 0xFFFF;

// The host says what it has done in kHostStatus, and rings with the same bit in kHostInterruptCause.
inline constexpr os::Register16 kHostStatus{0};
inline constexpr os::Register16 kHostInterruptCause{2};
inline constexpr uint16_t kFrameDownloaded = 1 << 0;
inline constexpr uint16_t kFrameUploaded = 1 << 1;
inline constexpr uint16_t kCommandDownloaded = 1 << 2;
inline constexpr uint16_t kAnnounce = 1 << 5;

inline constexpr os::Register16 kHostInterruptMask{4};
inline constexpr uint16_t kAllInterrupts = 0x1F;

inline constexpr os::Register16 kReceiveData{16};
inline constexpr os::Register16 kReplyData{18};
inline constexpr os::Register16 kTransmitLength{20};
inline constexpr os::Register16 kTransmitData{22};
inline constexpr os::Register16 kCommandLength{24};
inline constexpr os::Register16 kCommandData{26};

inline constexpr os::Register16 kCardStatus{32};
inline constexpr uint16_t kReadyForFrame = 1 << 0;
inline constexpr uint16_t kFrameWaiting = 1 << 1;
inline constexpr uint16_t kReadyForCommand = 1 << 2;
constexpr uint8_t EventCode(uint16_t card_status) { return card_status >> 8 & 0x7F; }

// A cause is acknowledged by writing its bit back.
inline constexpr os::Register16 kCardInterruptCause{34};
inline constexpr uint16_t kFrameSent = 1 << 0;
inline constexpr uint16_t kFrameReceived = 1 << 1;
inline constexpr uint16_t kCommandReply = 1 << 3;
inline constexpr uint16_t kMacEvent = 1 << 4;

inline constexpr os::Register16 kReceiveLength{36};
inline constexpr os::Register16 kDownloadRequest{40};
inline constexpr uint16_t kFirstStageRunning = 16;
inline constexpr os::Register16 kReplyLength{48};

// Its high byte is the firmware's state.
inline constexpr os::Register16 CARD_REG_SCRATCH{62};
inline constexpr uint8_t kNoFirmware = 0x00;
inline constexpr uint8_t kFirmwareRunning = 0x5A;
inline constexpr uint8_t kBlockReceived = 0xAA;
inline constexpr uint8_t kLoaderWaiting = 0xC3;
inline constexpr uint16_t kBlockOffered = 0x5555;

inline constexpr os::Register16 kTransmitSequence{64};
inline constexpr os::Register16 kTransmitStatus{66};
inline constexpr uint16_t kTransmitted = 1 << 1;
inline constexpr uint16_t kTransmitErrors = 1 << 2 | 1 << 3;
constexpr uint8_t RateUsed(uint16_t transmit_status) { return transmit_status >> 4 & 0x0F; }

}  // namespace wlan::reg
