#include "filelink/nexorlib/link_thread.h"

namespace nexor {

void LinkThread::Run() {
  const auto peer = link_.Open() ? Identify() : std::nullopt;
  if (!peer) {
    link_.engine().LinkClose();
    Fail();
    callback_window_.PostClose();
    control_.ReportOpenFailed();
    return;
  }
  link_.status().TakeEndStatus();
  control_.ReportOpened(*peer);
  for (LinkStep step = LinkStep::kWait; step != LinkStep::kClose;) step = RunStep(step);
  Close();
}

std::optional<PeerIdRecord> LinkThread::Identify() {
  if (mode_ == LinkMode::kClient) {
    return skips_identification_ ? PeerIdRecord{.target_id = {'A', 'T'}} : link_.RequestIdentification();
  }
  const PcFrameCode code = link_.engine().LinkWaitCommand();
  if (code != PcFrameCode::kIdentify) {
    if (code != PcFrameCode::kFailed) link_.status().Fail(status::kOutOfOrder);
    return std::nullopt;
  }
  const auto peer = RecordIn<PeerIdRecord>(link_.engine().received().data);
  return link_.Serve(code) ? std::optional(peer) : std::nullopt;
}

LinkStep LinkThread::RunStep(LinkStep step) {
  switch (step) {
    case LinkStep::kWait: return Wait();
    case LinkStep::kRequest:
    case LinkStep::kDataTransmit: return Request();
    case LinkStep::kServe: return Serve();
    case LinkStep::kWaitCommand: return WaitCommand();
    case LinkStep::kFinish: return Finish();
    case LinkStep::kClose: break;
  }
  return LinkStep::kClose;
}

LinkStep LinkThread::Wait() {
  outcome_ = {};
  auto request = control_.AwaitRequest();
  if (!request) return LinkStep::kClose;
  request_ = *std::move(request);
  return request_.step;
}

LinkStep LinkThread::Request() {
  if (request_.procedure(link_)) {
    link_.status().TakeEndStatus();
    return LinkStep::kFinish;
  }
  const bool closes = request_.step == LinkStep::kDataTransmit && !link_.engine().line_lost();
  return Fail(closes ? LinkStep::kClose : LinkStep::kFinish);
}

LinkStep LinkThread::Serve() {
  const PcFrameCode code = link_.engine().LinkIdleNotice(request_.identification);
  if (code == PcFrameCode::kFailed) return Fail(LinkStep::kClose);
  return code == PcFrameCode::kNone ? LinkStep::kFinish : ActOn(code);
}

LinkStep LinkThread::WaitCommand() {
  if (control_.application_wants_turn() && !control_.signals().IsRaised(PortSignals::kAbort)) return LinkStep::kWait;
  const PcFrameCode code = link_.engine().LinkWaitCommand();
  if (code == PcFrameCode::kFailed && control_.signals().IsRaised(PortSignals::kInterrupt)) {
    link_.status().TakeEndStatus();
    return LinkStep::kWait;
  }
  if (code != PcFrameCode::kIdleNotice) return ActOn(code);

  const LinkFrame& notice = link_.engine().received();
  if (request_.command_arrived)
    request_.command_arrived(notice.subcode == subcode::kWithText ? TextIn(notice.data) : "");
  control_.ReportCommandArrived();
  return LinkStep::kWait;
}

LinkStep LinkThread::ActOn(PcFrameCode code) {
  if (code == PcFrameCode::kFailed || code == PcFrameCode::kEnd) return Fail();
  if (code == PcFrameCode::kDataTransmit) return TakeDataBlock();
  if (!LinkSession::IsServed(code)) return LinkStep::kClose;
  if (!link_.Serve(code)) return Fail();
  if (const EndStatus status = link_.status().TakeEndStatus(); status.word != 0) control_.RecordError(status);
  if (code != PcFrameCode::kIdentify) control_.ReportServed();
  return LinkStep::kWaitCommand;
}

LinkStep LinkThread::TakeDataBlock() {
  const os::Bytes block = link_.engine().received().data;
  if (block.size() < sizeof(DataTransmitHeader)) {
    link_.status().Fail(status::kBadContent);
    return Fail();
  }
  const bool taken = control_.HandOverBlock(block);
  if (!taken) {
    control_.signals().Take(PortSignals::kAbort);
    link_.status().Fail(status::kStopped);
  }
  const bool answered = taken && link_.engine().LinkDataTransmitAnswer();
  control_.ReportBlockAnswered(answered);
  return answered ? LinkStep::kWaitCommand : Fail();
}

LinkStep LinkThread::Finish() {
  if (!end_code::IsOrderly(outcome_.status_class())) SendEnd(outcome_.word);
  control_.ReportFinished(outcome_);
  return LinkStep::kWait;
}

void LinkThread::Close() {
  // An abort that came when the last step had nothing left to wait for must not stop the end indication.
  control_.signals().Take(PortSignals::kAbort);
  SendEnd(control_.CloseStatus(outcome_.word));
  link_.engine().LinkClose();
  callback_window_.PostClose();
  control_.ReportClosed();
}

LinkStep LinkThread::Fail(LinkStep next) {
  outcome_ = control_.RecordError(link_.status().TakeEndStatus());
  return next;
}

void LinkThread::SendEnd(uint16_t status_word) {
  if (!control_.peer_expects_end() || !link_.engine().may_send_end()) return;
  link_.status().EnterStage(FailureStage::kEndIndication);
  if (!link_.engine().LinkEnd(status_word)) control_.RecordError(link_.status().TakeEndStatus());
}

}  // namespace nexor
