#include "wlan/qm47bg/firmware.h"

namespace wlan {
namespace {

constexpr size_t kBlockSize = 256;
constexpr size_t kRequestUnit = 32;
constexpr size_t kFirstStageOption = 4;  // the one byte of the images that is the host's to set
constexpr int kMostRetries = 10;

template <typename Condition>
bool AwaitBlock(Condition taken) {
  return Poll(5000, 10us, taken);
}

template <typename Condition>
bool AwaitStart(Condition started) {
  return Poll(2000, 50us, started);
}

// `size` bytes from `offset` on, with zeros where the image has ended.
void WriteBlock(const CardIo& card, os::Bytes image, size_t offset, size_t size) {
  card.Write(reg::kCommandLength, size);
  card.WriteData(reg::kCommandData, os::ByteWriter().Field(image.subspan(offset), size).bytes());
}

void Ring(const CardIo& card) {
  card.WriteLowByte(reg::kHostStatus, reg::kCommandDownloaded);
  card.Write(reg::kHostInterruptCause, reg::kCommandDownloaded);
}

bool ReadyForBlock(const CardIo& card) { return card.ReadLowByte(reg::kCardStatus) & reg::kReadyForCommand; }

bool AwaitFirmware(const CardIo& card) {
  return AwaitStart([&] { return card.FirmwareByte() == reg::kFirmwareRunning; });
}

// The last block runs on into the main image.
bool LoadFirstStage(const CardIo& card, os::Bytes images) {
  const auto taken = [&] {
    const uint8_t status = card.ReadLowByte(reg::kCardStatus);
    return (status & reg::kReadyForCommand) || status == reg::kBlockReceived;
  };
  for (size_t offset = 0; offset < kFirstStageSize; offset += kBlockSize) {
    WriteBlock(card, images, offset, kBlockSize);
    card.Write(reg::kHostStatus, reg::kAnnounce);
    Ring(card);
    if (!AwaitBlock(taken)) return false;
  }
  card.Write(reg::kCommandLength, 0);
  card.Write(reg::kHostStatus, reg::kAnnounce);
  Ring(card);
  return AwaitStart([&] { return card.Read(reg::kDownloadRequest) == reg::kFirstStageRunning; });
}

// The first stage asks for the main image piece by piece.
bool LoadOnRequest(const CardIo& card, os::Bytes image) {
  size_t offset = 0;
  size_t length = 0;
  int retries = 0;
  while (const size_t request = card.Read(reg::kDownloadRequest)) {
    // The card asks for an odd length when the last block failed its checksum.
    if (request % 2 == 0) {
      offset += length;
    } else if (++retries > kMostRetries) {
      return false;
    }
    length = request - request % 2;
    if (offset + length > image.size()) return false;
    WriteBlock(card, image, offset, RoundUp(length, kRequestUnit));
    Ring(card);
    if (!AwaitBlock([&] { return ReadyForBlock(card); })) return false;
  }
  const bool running = AwaitFirmware(card);
  card.Read(reg::kHostInterruptMask);
  card.UnmaskInterrupts();
  return running;
}

// This loader wants every word in the scratch register written twice.
void TellLoader(const CardIo& card, uint16_t word) {
  card.Write(reg::CARD_REG_SCRATCH, word);
  card.Write(reg::CARD_REG_SCRATCH, word);
  Ring(card);
}

bool LoadInOneStage(const CardIo& card, os::Bytes image) {
  for (size_t offset = 0; offset < image.size(); offset += kBlockSize) {
    WriteBlock(card, image, offset, kBlockSize);
    card.Write(reg::kHostStatus, reg::kAnnounce);
    TellLoader(card, reg::kBlockOffered);
    if (!AwaitBlock([&] { return card.FirmwareByte() == reg::kBlockReceived; })) return false;
  }
  TellLoader(card, 0);
  return AwaitFirmware(card);
}

}  // namespace

FirmwareState CardFirmwareState(const CardIo& card) {
  card.ReadLowByte(reg::CARD_REG_SCRATCH);
  switch (card.FirmwareByte()) {
    case reg::kFirmwareRunning: return FirmwareState::kRunning;
    case reg::kLoaderWaiting: return FirmwareState::kLoaderWaiting;
    case reg::kNoFirmware: return FirmwareState::kNone;
    default: return FirmwareState::kUnrecognised;
  }
}

bool LoadFirmware(const CardIo& card, FirmwareState state) {
  if (state == FirmwareState::kRunning) return true;
  if (state == FirmwareState::kUnrecognised) return false;

  os::Buffer images = FirmwareImages();
  images[kFirstStageOption] = 0;
  const os::Bytes main_image = os::Bytes(images).subspan(kFirstStageSize);
  if (state == FirmwareState::kLoaderWaiting) return LoadInOneStage(card, main_image);
  return LoadFirstStage(card, images) && LoadOnRequest(card, main_image);
}

}  // namespace wlan
