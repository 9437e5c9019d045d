// All that the application's threads and the link thread share, under one lock: the session's state, the request that
// is handed over, the two status records, and the messages that announce their changes.
#pragma once

#include <functional>
#include <optional>

#include "filelink/engine/link_session.h"
#include "nexortypes.h"

namespace nexor {

enum class LinkStep : uint8_t {
  kWait,  // for the application's next request
  kRequest,
  kDataTransmit,
  kServe,        // say that the terminal is idle, then wait for the peer
  kWaitCommand,  // of the peer
  kFinish,
  kClose,
};

struct StepRequest {
  LinkStep step = LinkStep::kRequest;
  std::function<bool(LinkSession&)> procedure;  // of kRequest and kDataTransmit
  std::string identification;                   // of kServe
  // Of kWaitCommand: gets the text of the peer's idle notice.
  std::function<void(std::string_view)> command_arrived;
};

// The compatibility API waits for the end of its request, or for a data block.
struct Waiter {
  const os::Event* completion;
  bool takes_blocks;
};

class LinkControl : public LinkObserver {
 public:
  LinkControl() { status_.state = NXR_STATE_READY; }

  PortSignals& signals() { return signals_; }

  // ---- The application's side. Results are those of the NXR functions. ----

  int32_t RefuseParameter();
  int32_t CheckMayOpen();
  void BeginSession(const LinkSettings& settings, ui::Handle window, uint32_t message);
  int32_t Submit(int32_t handle, StepRequest request);
  int32_t Idle(int32_t handle, std::string identification);
  int32_t WaitForCommand(int32_t handle, uint16_t& progress, std::function<void(std::string_view)> arrived);
  int32_t RequestClose(int32_t handle, uint16_t end_status);
  // Before and after the link thread is cancelled.
  void Silence();
  void ForgetSession();

  NXRSTATUS ReadStatus() const;
  NXRERRSTAT TakeErrorRecord();
  int32_t ReadPeer(int32_t handle, PeerIdRecord& peer);
  // Whether the session is one of the compatibility API's, which skip the identification and know few commands.
  bool PeerIsLimited() const;

  DataTransmitBlock LastBlock() const;
  // Lets the answer to the waiting block go out, and waits until it has.
  bool AcknowledgeBlock();

  void SetWaiter(std::optional<Waiter> waiter);
  uint16_t waiter_status() const;
  bool block_waits() const;
  bool link_up() const;
  void MarkReady();
  std::atomic<uint16_t> compatibility_error = 0;

  // ---- The link thread's side ----

  void ReportOpened(const PeerIdRecord& peer);
  void ReportOpenFailed();
  // Nothing when the session is to be closed.
  std::optional<StepRequest> AwaitRequest();
  bool application_wants_turn() const;

  // Returns the status as it was recorded: a failure that an interrupt has caused is none.
  EndStatus RecordError(EndStatus status);
  // Whether the peer still listens for an end indication.
  bool peer_expects_end() const;
  // What the close tells the peer: the application's word, or else `failure`.
  uint16_t CloseStatus(uint16_t failure) const;

  void ReportFinished(const EndStatus& status);
  void ReportServed();
  void ReportCommandArrived();
  void ReportClosed();

  // Shows the block to the application and waits until that has taken it; false when the session is closed instead.
  bool HandOverBlock(os::Bytes block);
  void ReportBlockAnswered(bool sent);

  void NotifyTransfer(RunningTransfer transfer, std::string_view path) override;
  void NotifyTransfer(const Progress& progress) override;
  void NotifyStage(Stage stage, std::string_view text) override;

 private:
  enum class BlockState : uint8_t { kNone, kWaiting, kAcknowledged, kAnswered, kUnanswered };

  int32_t Refuse(uint8_t detail);
  uint8_t RoleFlags() const;
  bool IsUp(int32_t handle) const { return handle == NXR_HANDLE && link_up_; }
  int32_t Accept(StepRequest request);
  void Begin(uint16_t sub_state, std::string_view name);
  void Conclude(uint16_t state, uint32_t notice);
  void Post(uint32_t notice) const;
  void HandToWaiter(uint16_t state);

  PortSignals signals_;
  mutable os::CriticalSection section_;
  os::Condition changed_{section_};

  ui::Handle window_;
  uint32_t message_ = 0;
  LinkMode mode_ = LinkMode::kClient;
  std::chrono::seconds receive_wait_{};

  bool opened_ = false;  // from NXROpen to NXRClose
  bool thread_running_ = false;
  bool link_up_ = false;
  bool serving_ = false;
  bool peer_ended_ = false;
  bool close_requested_ = false;
  std::optional<uint16_t> close_status_;
  std::optional<StepRequest> request_;
  BlockState block_ = BlockState::kNone;
  PeerIdRecord peer_;

  NXRSTATUS status_{};
  NXRERRSTAT error_{};
  os::Instant next_progress_notice_;

  std::optional<Waiter> waiter_;
  uint16_t waiter_status_ = 0;
};

}  // namespace nexor
