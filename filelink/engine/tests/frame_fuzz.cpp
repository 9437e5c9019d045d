// Feeds the input to the frame reader as all that a peer ever sends, and decodes each frame that it accepts.
#include <cstdlib>

#include "filelink/engine/matrix.h"
#include "filelink/engine/paths.h"
#include "filelink/engine/records.h"

namespace nexor {
namespace {

// Plays back the input and then reports a reset connection. It views the fuzzer's bytes without
// copying them, so they must outlive the port. Close only sets a flag, which is what ends the loop
// in LLVMFuzzerTestOneInput.
class RecordedPort : public LinkPort {
 public:
  RecordedPort(const PortContext& context, os::Bytes input) : LinkPort(context), input_(input) {}

  bool Establish() override { return true; }
  void Close() override { closed_ = true; }
  bool closed() const { return closed_; }

 private:
  // Everything counts as sent at once, so AwaitRoom has nothing to wait for.
  os::Result<size_t> TryWrite(os::Bytes bytes) override { return bytes.size(); }
  os::Result<size_t> TryRead(os::MutableBytes buffer) override {
    if (input_.empty()) return os::socket_error::kConnectionReset;
    const size_t size = os::CopyBytes(buffer, input_);
    input_ = input_.subspan(size);
    return size;
  }
  void AwaitRoom(os::Deadline /*deadline*/) override {}
  os::Waitable readable() const override { return {}; }
  bool TimeOutIsFinal() const override { return true; }

  os::Bytes input_;
  bool closed_ = false;
};

// Runs every decoder on the same data, whatever kind of frame it came in, so each also meets
// lengths and contents not meant for it. The results are dropped; a crash is what counts.
void Decode(const LinkFrame& frame) {
  if (const auto event = DecodeFrameEvent(frame)) EventName(*event);
  DataTransmitBlock::Decode(frame.data);
  const LinkFileInfo info = LinkFileInfo::Decode(frame.data);
  info.time.ToFileStamp();
  FolderLevels(SplitPath(info.path).directory);
  BuildReceiveName("\\in\\", TextIn(frame.data), true, info.path);
}

// True only if a whole frame was accepted. File data goes through ReceiveFileBlock, and other
// frames have their body decoded.
bool ReadFrame(FrameChannel& channel) {
  const auto kind = channel.HuntForFrame(false);
  const auto header = kind ? channel.ReceiveHeader(*kind) : std::nullopt;
  if (!header) return false;
  if (!header->is_file_data()) {
    const auto frame = channel.ReceiveBody(*header);
    if (frame) Decode(*frame);
    return frame.has_value();
  }
  size_t written = 0;
  const auto continuation = channel.ReceiveFileBlock(*header, 0, [&](os::Bytes bytes) {
    written += bytes.size();
    return true;
  });
  // The header's length counts two bytes more than the data handed on: a length of 10 must deliver
  // 8.
  if (continuation && written + 2 != header->length) std::abort();
  return continuation.has_value();
}

}  // namespace
}  // namespace nexor

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nexor::EngineBuild build;
  nexor::PortSignals signals;
  nexor::StatusRegister status;
  nexor::RecordedPort port({build, {}, signals, {}, status}, {data, size});
  nexor::FrameChannel channel(port, status);
  // A refused frame doesn't end the run; reading goes on until the port is closed.
  while (!port.closed()) {
    // Every refusal has a status.
    if (!nexor::ReadFrame(channel) && status.TakeEndStatus().word == 0) std::abort();
  }
  return 0;
}
