// File contents as numbered blocks. The sender streams them without waiting, and the receiver answers after the last.
#include "filelink/engine/link_engine.h"
#include "filelink/engine/paths.h"
#include "platform/base/scope_exit.h"

namespace nexor {
namespace {

// Gives the USB driver its turn.
constexpr auto kUsbWritePause = 1ms;

}  // namespace

void LinkEngine::BeginTransfer(const TransferInfo& info) {
  transfer_ = info;
  files_done_ = 0;
  progress_ = {.total_size = info.total_bytes};
}

void LinkEngine::BeginFile(const LinkFileInfo& info) {
  file_ = info;
  folder_entry_ = false;
  expected_block_ = 0;
  progress_.file_size = info.size;
  progress_.file_done = 0;
}

void LinkEngine::CountFileBytes(size_t count) {
  progress_.file_done += static_cast<uint32_t>(count);
  progress_.total_done += static_cast<uint32_t>(count);
}

bool LinkEngine::SendFileData() {
  const auto path = ToWide(trace_.sent_file);
  auto file = path ? os::File::Open(*path, os::Access::kRead, os::Creation::kOpenExisting) : os::Error::kInvalidName;
  if (!file) return status_.FailOnFile(FileError::kRead, file.error());
  const bool is_part = previous_event_ == EventOf(Command::kAppend, Turn::kSendRequest);
  if (!SendBlocks(*file, is_part ? letter::kAppend : letter::kSend)) return false;
  ++files_done_;
  receive_state_ = ReceiveState::kFrame;
  return true;
}

// Stops early when the peer has something to say.
bool LinkEngine::SendBlocks(os::File& file, char block_letter) {
  for (uint8_t number = 0;; ++number) {
    const auto size = file.Read(channel_.block_space());
    if (!size) return status_.FailOnFile(FileError::kRead, size.error());
    const bool more = *size == kFileBytesPerBlock && progress_.file_done + *size < progress_.file_size;
    if (!channel_.SendFileBlock(block_letter, number, *size, more ? Continuation::kMore : Continuation::kLast)) {
      return false;
    }
    CountFileBytes(*size);
    observer_.NotifyTransfer(progress_);
    if (!more || port_.InputPending()) return true;
  }
}

bool LinkEngine::ReceiveInto(ReceivedFile& file) {
  receiving_ = &file;
  const os::ScopeExit forget([this] { receiving_ = nullptr; });
  return Run(MatrixEvent::kReceiveFile);
}

bool LinkEngine::ReceiveFileData(const FrameHeader& header) {
  if (header.letter != letter::kSend && !(appending_ && header.letter == letter::kAppend)) {
    return status_.Fail(status::kOutOfOrder);
  }
  const auto continuation = channel_.ReceiveFileBlock(header, expected_block_, [this](os::Bytes bytes) {
    if (!receiving_->Write(bytes)) return false;
    if (port_.is_usb()) os::Sleep(kUsbWritePause);
    CountFileBytes(bytes.size());
    return true;
  });
  if (continuation) continuation_ = *continuation;
  return continuation.has_value();
}

bool LinkEngine::TakeFileBlock() {
  ++expected_block_;
  observer_.NotifyTransfer(progress_);
  if (continuation_ == Continuation::kMore) {
    receive_state_ = ReceiveState::kFileData;
    return true;
  }
  ++files_done_;
  return receiving_->Complete(file_);
}

}  // namespace nexor
