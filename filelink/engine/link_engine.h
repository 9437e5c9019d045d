// The protocol engine. Each request primitive loads its frame, names the event and runs the action matrix until the
// exchange is over. One that fails has set the end status. All of it runs on one thread.
#pragma once

#include <optional>
#include <string>

#include "filelink/engine/file_service.h"
#include "filelink/engine/file_walk.h"
#include "filelink/engine/link_observer.h"
#include "filelink/engine/matrix.h"

namespace nexor {

enum class TransferAnswer : uint8_t { kTransferInfo, kFileInfo, kFolderEntry, kFileData };

// What the engine did last, for the transfer record.
struct EngineTrace {
  MatrixPhase phase = MatrixPhase::kDataLink;
  MatrixEvent event = MatrixEvent::kInit;
  std::string sent_file;
  std::string received_file;

  void TraceMatrixStep(MatrixPhase step_phase, MatrixEvent step_event) {
    phase = step_phase;
    event = step_event;
  }
};

class LinkEngine {
 public:
  LinkEngine(const EngineBuild& build, LinkMode mode, LinkPort& port, StatusRegister& status, LinkObserver& observer)
      : build_(build), mode_(mode), port_(port), status_(status), observer_(observer), channel_(port, status) {}

  bool LinkInit();
  bool LinkOpen();
  bool LinkEnd(uint16_t status_word);
  void LinkClose();

  // Both wait for the peer's next frame, which is then in received().
  PcFrameCode LinkIdleNotice(std::string_view text);
  PcFrameCode LinkWaitCommand();
  // The same when only one kind of frame will do.
  bool LinkWaitFor(PcFrameCode expected);
  const LinkFrame& received() const { return received_; }

  // Sending: the transfer information, then for each file its information and, unless it is a folder, its data.
  bool LinkSendInfo(const TransferInfo& info);
  bool LinkSendInfo(const LinkFileInfo& info);
  bool LinkSendFile(const std::string& path);

  // Receiving. The peer's transfer and file information are known once their frames have been waited for.
  bool LinkRequestFiles(WalkKind kind, std::string_view list);
  const TransferInfo& transfer_info() const { return transfer_; }
  const LinkFileInfo& file_info() const { return file_; }
  bool LinkAnswerTransfer(TransferAnswer answer);
  bool LinkReceiveFile(const std::string& path, bool overwrite_read_only);

  bool LinkAppendSend(const std::string& local_path, const std::string& peer_path);
  bool LinkAppendReceive(const std::string& target);

  // The terminal's commands.
  bool LinkDelete(bool read_only_too, bool folders_too, std::string_view list);
  bool LinkMove(std::string_view source, std::string_view destination);
  bool LinkMakeDir(const LinkFileInfo& folder);
  std::optional<LinkFileInfo> LinkGetFileInfo(bool first, std::string_view pattern);
  bool LinkSetFileInfo(const LinkFileInfo& info);
  std::optional<LinkDiskInfo> LinkGetDiskInfo(char drive);
  std::optional<LinkDateTime> LinkDateTimeGet();
  bool LinkDateTimeSet(const LinkDateTime& time);
  bool LinkDisplay(std::string_view text);
  bool LinkBuzzer();
  bool LinkDataTransmit(const DataTransmitBlock& block);
  std::optional<PeerIdRecord> LinkIdGet(const PeerIdRecord& own);

  // The answers to the peer's command in received(). The plain one is two zero bytes.
  bool LinkAnswer();
  bool LinkDisplayAnswer() { return LinkAnswer(); }
  bool LinkBuzzerAnswer() { return LinkAnswer(); }
  bool LinkDataTransmitAnswer() { return LinkAnswer(); }
  bool LinkFileInfoAnswer(const std::optional<LinkFileInfo>& match);
  bool LinkDiskInfoAnswer(const LinkDiskInfo& disk);
  bool LinkDateTimeAnswer(const LinkDateTime& time);
  bool LinkIdGetAnswer(const PeerIdRecord& own);

  // Whether the conversation has begun and the terminal has not ended it yet.
  bool may_send_end() const { return phase_ != MatrixPhase::kDataLink; }
  // Whether the last exchange failed while nothing more came from the peer, or because it ended the session.
  bool line_lost() const { return line_lost_; }
  const EngineTrace& trace() const { return trace_; }

 private:
  enum class ReceiveState : uint8_t { kNothing, kFrame, kFileData };

  // link_engine.cpp
  PcFrameCode RunMatrix(MatrixEvent event);
  std::optional<MatrixEvent> ReceiveFrame();
  PcFrameCode Perform(MatrixEvent event);
  bool SendLoaded(MatrixPhase next_phase, ReceiveState expected);
  bool OpenLink();
  bool SendEnd();
  bool AnswerFileInfo();
  void WaitCommand();
  bool TakeTransferAnswer();
  bool TakeAnswer();
  PcFrameCode TakeTransferInfo();
  bool CheckPcTransferInfo();
  PcFrameCode TakeFileInfo(bool for_append);
  PcFrameCode TakeInTurn(PcFrameCode code);
  PcFrameCode TakeEnd();
  bool files_remain() const { return files_done_ < transfer_.files; }

  // file_data.cpp
  bool SendFileData();
  bool SendBlocks(os::File& file, char block_letter);
  bool ReceiveFileData(const FrameHeader& header);
  bool TakeFileBlock();
  void BeginTransfer(const TransferInfo& info);
  void BeginFile(const LinkFileInfo& info);
  void CountFileBytes(size_t count);
  bool ReceiveInto(ReceivedFile& file);

  // requests.cpp
  bool Run(MatrixEvent event, PcFrameCode expected = PcFrameCode::kNone);
  bool Request(char request_letter, char request_subcode, os::Bytes data);
  bool Answer(char answer_subcode, os::Bytes data);
  bool AnswerAppend(char answer_subcode);
  bool RepeatIdentification();
  void Load(FrameKind kind, char frame_letter, char frame_subcode, os::Bytes data);

  const EngineBuild& build_;
  const LinkMode mode_;
  LinkPort& port_;
  StatusRegister& status_;
  LinkObserver& observer_;
  FrameChannel channel_;

  MatrixPhase phase_ = MatrixPhase::kDataLink;
  MatrixEvent previous_event_ = MatrixEvent::kInit;  // the last of the terminal's own
  ReceiveState receive_state_ = ReceiveState::kNothing;
  LinkFrame loaded_;
  LinkFrame received_;
  bool line_lost_ = false;
  EngineTrace trace_;

  // The transfer under way, in either direction.
  TransferInfo transfer_;
  LinkFileInfo file_;
  uint16_t files_done_ = 0;
  Progress progress_;
  bool folder_entry_ = false;  // the present entry has no data
  bool appending_ = false;     // the blocks to come are those of a part
  ReceivedFile* receiving_ = nullptr;
  uint8_t expected_block_ = 0;
  Continuation continuation_ = Continuation::kLast;
};

}  // namespace nexor
