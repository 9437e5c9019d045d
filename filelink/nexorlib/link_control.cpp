#include "filelink/nexorlib/link_control.h"

#include <algorithm>

#include "platform/base/text.h"

namespace nexor {
namespace {

static_assert(sizeof(NXRCOMSET) == 8 && sizeof(NXRDATETIME) == 8 && sizeof(NXRFILEINFO) == 528);
static_assert(sizeof(NXRSYSINFO) == 7 && sizeof(NXRSTATUS) == 2576 && sizeof(NXRERRSTAT) == 8);

constexpr size_t kLongestBlock = sizeof(DataTransmitHeader) + DataTransmitBlock::kMostData;
constexpr uint16_t kSubStateOfStage = NXR_SUB_DELETE - static_cast<uint16_t>(Stage::kDelete);

// The counters are always up to date, but a message for each block would cost more than the block.
constexpr auto kProgressNoticeInterval = 50ms;

// A block's two lengths also stand in the counters of the current file.
void SetDataLength(NXRSTATUS& status, size_t stated, size_t kept) {
  status.file_size = status.block_length = static_cast<uint32_t>(stated);
  status.file_done = status.block_received = static_cast<uint32_t>(kept);
}

}  // namespace

int32_t LinkControl::RefuseParameter() { return Refuse(NXR_DETAIL_BAD_PARAMETER); }

int32_t LinkControl::CheckMayOpen() {
  const os::Lock lock(section_);
  if (status_.state == NXR_STATE_BUSY) return Refuse(NXR_DETAIL_BUSY);
  return thread_running_ ? Refuse(NXR_DETAIL_NOT_OPEN) : NXR_OK;
}

void LinkControl::BeginSession(const LinkSettings& settings, ui::Handle window, uint32_t message) {
  const os::Lock lock(section_);
  signals_.Clear();
  window_ = window;
  message_ = message;
  mode_ = settings.mode;
  receive_wait_ = settings.waits.receive;
  opened_ = thread_running_ = true;
  serving_ = mode_ == LinkMode::kServer;
  peer_ended_ = close_requested_ = false;
  close_status_.reset();
  request_.reset();
  block_ = BlockState::kNone;
  peer_ = {};
  error_ = {};
  status_.state = NXR_STATE_BUSY;
}

int32_t LinkControl::Submit(int32_t handle, StepRequest request) {
  const os::Lock lock(section_);
  if (!IsUp(handle)) return Refuse(NXR_DETAIL_NOT_OPEN);
  if (serving_ && mode_ == LinkMode::kServer) return Refuse(NXR_DETAIL_WRONG_ROLE);
  if (std::exchange(serving_, false)) signals_.Raise(PortSignals::kInterrupt);
  return Accept(std::move(request));
}

int32_t LinkControl::Idle(int32_t handle, std::string identification) {
  constexpr size_t kLongestIdentification = 12;
  const os::Lock lock(section_);
  if (status_.state == NXR_STATE_BUSY) return Refuse(NXR_DETAIL_BUSY);
  if (identification.size() > kLongestIdentification) return RefuseParameter();
  if (!IsUp(handle)) return Refuse(NXR_DETAIL_NOT_OPEN);
  if (serving_ || mode_ == LinkMode::kServer) {
    if (!waiter_) return Refuse(NXR_DETAIL_WRONG_ROLE);
    if (block_waits()) HandToWaiter(NXR_STATE_READY);
    return NXR_OK;
  }
  serving_ = true;
  return Accept({.step = LinkStep::kServe, .identification = std::move(identification)});
}

int32_t LinkControl::WaitForCommand(int32_t handle, uint16_t& progress, std::function<void(std::string_view)> arrived) {
  const os::Lock lock(section_);
  if (status_.state == NXR_STATE_BUSY) return Refuse(NXR_DETAIL_BUSY);
  if (!IsUp(handle)) return Refuse(NXR_DETAIL_NOT_OPEN);
  if (!serving_ || mode_ != LinkMode::kServer) return Refuse(NXR_DETAIL_WRONG_ROLE);
  serving_ = false;
  progress = NXR_STATE_BUSY;
  return Accept({.step = LinkStep::kWaitCommand, .command_arrived = std::move(arrived)});
}

int32_t LinkControl::RequestClose(int32_t handle, uint16_t end_status) {
  const os::Lock lock(section_);
  if (handle != NXR_HANDLE) return RefuseParameter();
  if (!std::exchange(opened_, false)) return Refuse(NXR_DETAIL_NOT_OPEN);
  if (!thread_running_) {
    Conclude(NXR_STATE_READY, NXR_MSG_DONE);
    return NXR_OK;
  }
  if (status_.state == NXR_STATE_BUSY) {
    signals_.Raise(PortSignals::kAbort);
  } else {
    // The link thread may be waiting for the peer's next command.
    signals_.Raise(PortSignals::kInterrupt);
    close_status_ = end_status;
    error_.status_class = EndStatus{end_status}.status_class();
    error_.detail = EndStatus{end_status}.detail();
    status_.state = NXR_STATE_BUSY;
  }
  close_requested_ = true;
  changed_.NotifyAll();
  return NXR_OK;
}

void LinkControl::Silence() {
  const os::Lock lock(section_);
  window_ = {};
}

void LinkControl::ForgetSession() {
  const os::Lock lock(section_);
  opened_ = thread_running_ = link_up_ = serving_ = false;
  status_.state = NXR_STATE_READY;
}

NXRSTATUS LinkControl::ReadStatus() const {
  const os::Lock lock(section_);
  return status_;
}

NXRERRSTAT LinkControl::TakeErrorRecord() {
  const os::Lock lock(section_);
  return std::exchange(error_, {});
}

int32_t LinkControl::ReadPeer(int32_t handle, PeerIdRecord& peer) {
  const os::Lock lock(section_);
  if (!IsUp(handle)) return Refuse(NXR_DETAIL_NOT_OPEN);
  peer = peer_;
  return NXR_OK;
}

bool LinkControl::PeerIsLimited() const {
  const os::Lock lock(section_);
  return os::FieldText(peer_.target_id).starts_with("AT");
}

DataTransmitBlock LinkControl::LastBlock() const {
  const os::Lock lock(section_);
  return DataTransmitBlock::Decode(os::Bytes(status_.block).first(status_.block_received))
      .value_or(DataTransmitBlock{});
}

bool LinkControl::AcknowledgeBlock() {
  const os::Lock lock(section_);
  if (!block_waits()) return false;
  block_ = BlockState::kAcknowledged;
  changed_.NotifyAll();
  return changed_.Wait([this] { return block_ != BlockState::kAcknowledged; }, receive_wait_) &&
         block_ != BlockState::kUnanswered;
}

void LinkControl::SetWaiter(std::optional<Waiter> waiter) {
  const os::Lock lock(section_);
  waiter_ = waiter;
}

uint16_t LinkControl::waiter_status() const {
  const os::Lock lock(section_);
  return waiter_status_;
}

bool LinkControl::block_waits() const {
  const os::Lock lock(section_);
  return block_ == BlockState::kWaiting;
}

bool LinkControl::link_up() const {
  const os::Lock lock(section_);
  return link_up_;
}

void LinkControl::MarkReady() {
  const os::Lock lock(section_);
  status_.state = NXR_STATE_READY;
}

void LinkControl::ReportOpened(const PeerIdRecord& peer) {
  const os::Lock lock(section_);
  peer_ = peer;
  link_up_ = true;
  if (!close_requested_) Conclude(NXR_STATE_READY, NXR_MSG_DONE);
}

void LinkControl::ReportOpenFailed() {
  const os::Lock lock(section_);
  thread_running_ = false;
  Conclude(NXR_STATE_FAILED, NXR_MSG_ERROR);
  if (close_requested_) Post(NXR_MSG_DONE);
}

std::optional<StepRequest> LinkControl::AwaitRequest() {
  const os::Lock lock(section_);
  if (!changed_.Wait([this] { return application_wants_turn(); })) return std::nullopt;
  const bool interrupted = signals_.Take(PortSignals::kInterrupt);
  // A session in which a call of the compatibility API has failed cannot be trusted with another request.
  if (interrupted && request_ && compatibility_error != 0) link_up_ = false;
  if (request_ && link_up_) return std::exchange(request_, std::nullopt);
  return std::nullopt;
}

bool LinkControl::application_wants_turn() const {
  const os::Lock lock(section_);
  return request_ || close_requested_;
}

EndStatus LinkControl::RecordError(EndStatus status) {
  const os::Lock lock(section_);
  if (signals_.IsRaised(PortSignals::kInterrupt)) status.word = 0;
  peer_ended_ |= status.from_peer;
  error_ = {.flags = static_cast<uint8_t>(RoleFlags() | (status.from_peer ? NXR_FLAG_FROM_PC : 0)),
            .stage = static_cast<uint8_t>(status.stage),
            .status_class = status.status_class(),
            .detail = status.detail(),
            .system_error = os::Number(status.system_error)};
  return status;
}

bool LinkControl::peer_expects_end() const {
  const os::Lock lock(section_);
  return link_up_ && !peer_ended_;
}

uint16_t LinkControl::CloseStatus(uint16_t failure) const {
  const os::Lock lock(section_);
  return close_status_.value_or(failure);
}

void LinkControl::ReportFinished(const EndStatus& status) {
  const os::Lock lock(section_);
  if (!end_code::IsOrderly(status.status_class())) {
    Conclude(NXR_STATE_FAILED, NXR_MSG_ERROR);
  } else if (status.from_peer && end_code::IsNormal(status.status_class())) {
    Conclude(NXR_STATE_ENDED_BY_PC, NXR_MSG_ENDED_BY_PC);
  } else if (!application_wants_turn()) {
    Conclude(NXR_STATE_READY, NXR_MSG_DONE);
  }
}

void LinkControl::ReportServed() {
  const os::Lock lock(section_);
  if (PeerIsLimited() && !application_wants_turn()) Conclude(NXR_STATE_READY, NXR_MSG_DONE);
}

void LinkControl::ReportCommandArrived() {
  const os::Lock lock(section_);
  if (application_wants_turn()) return;
  status_.state = NXR_STATE_READY;
  Post(NXR_MSG_DONE);
}

void LinkControl::ReportClosed() {
  const os::Lock lock(section_);
  thread_running_ = link_up_ = serving_ = false;
  Conclude(NXR_STATE_READY, NXR_MSG_DONE);
}

bool LinkControl::HandOverBlock(os::Bytes block) {
  const os::Lock lock(section_);
  std::ranges::fill(status_.block, 0);
  status_.sub_state = NXR_SUB_PC_DATA;
  SetDataLength(status_, block.size(), os::CopyBytes(os::MutableBytes(status_.block).first(kLongestBlock), block));
  block_ = BlockState::kWaiting;
  Post(NXR_MSG_DONE);
  if (waiter_ && waiter_->takes_blocks) HandToWaiter(NXR_STATE_READY);
  changed_.Wait([this] { return !block_waits() || close_requested_; });
  return !block_waits();
}

void LinkControl::ReportBlockAnswered(bool sent) {
  const os::Lock lock(section_);
  block_ = sent ? BlockState::kAnswered : BlockState::kUnanswered;
  if (sent && !application_wants_turn()) status_.state = NXR_STATE_READY;
  changed_.NotifyAll();
}

void LinkControl::NotifyTransfer(RunningTransfer transfer, std::string_view path) {
  const os::Lock lock(section_);
  next_progress_notice_ = {};
  Begin(static_cast<uint16_t>(transfer), path);
}

void LinkControl::NotifyTransfer(const Progress& progress) {
  const os::Lock lock(section_);
  status_.total_size = progress.total_size;
  status_.total_done = progress.total_done;
  status_.file_size = progress.file_size;
  status_.file_done = progress.file_done;
  const os::Instant now = os::Now();
  if (now < next_progress_notice_ && progress.file_done != progress.file_size) return;
  next_progress_notice_ = now + kProgressNoticeInterval;
  Post(NXR_MSG_PROGRESS);
}

void LinkControl::NotifyStage(Stage stage, std::string_view text) {
  if (stage == Stage::kDone) return;
  const os::Lock lock(section_);
  const auto sub_state = static_cast<uint16_t>(static_cast<uint16_t>(stage) + kSubStateOfStage);
  // The application needs no telling that its own request has begun.
  if (stage == Stage::kDelete || stage == Stage::kMove || stage == Stage::kSetClock) {
    status_.sub_state = sub_state;
  } else {
    Begin(sub_state, text);
  }
}

int32_t LinkControl::Refuse(uint8_t detail) {
  const os::Lock lock(section_);
  error_ = {.flags = RoleFlags(), .status_class = NXR_CLASS_LINK, .detail = detail};
  return detail == NXR_DETAIL_BAD_PARAMETER ? NXR_PARAMETER_ERROR : NXR_STATE_ERROR;
}

uint8_t LinkControl::RoleFlags() const {
  return (serving_ ? NXR_FLAG_SERVING : 0) | (mode_ == LinkMode::kServer ? NXR_FLAG_SERVER_MODE : 0);
}

// A request that the link thread has not taken yet is replaced.
int32_t LinkControl::Accept(StepRequest request) {
  request_ = std::move(request);
  status_.state = NXR_STATE_BUSY;
  changed_.NotifyAll();
  return NXR_OK;
}

void LinkControl::Begin(uint16_t sub_state, std::string_view name) {
  status_.sub_state = sub_state;
  os::StoreText(status_.name, os::FromMultibyte(name));
  Post(NXR_MSG_BEGAN);
}

void LinkControl::Conclude(uint16_t state, uint32_t notice) {
  status_.state = state;
  Post(notice);
  HandToWaiter(state);
}

void LinkControl::Post(uint32_t notice) const {
  if (window_) window_.Post({message_, notice});
}

void LinkControl::HandToWaiter(uint16_t state) {
  if (!waiter_) return;
  waiter_status_ = state;
  waiter_->completion->Set();
}

}  // namespace nexor
