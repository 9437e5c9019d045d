#include "filelink/client/job_session.h"

namespace nexor {

uint32_t JobSession::SessionThread() {
  EndStatus end{.word = status::kNoJobToStart};
  // A side that waits for its peer to fall idle must have something to do then.
  if (order_.jobs.front().code != JobCode::kServe || order_.link.mode == LinkMode::kClient) {
    end = Converse();
    record_.trace = link_.engine().trace();
  }
  record_.banner = build_.banner;
  record_.status_word = end.word;
  if (auto file = build_.engine.create_file(build_.record_file)) file->Write(os::TextBytes(record_.Text())).Ignore();
  return EndStatusResult(end);
}

EndStatus JobSession::Converse() {
  if (!link_.Open()) return link_.status().TakeEndStatus();
  const Next next = Begin();
  if (next == Next::kRunJob) RunJob(order_.jobs.front());
  const EndStatus end = next == Next::kClose ? link_.status().TakeEndStatus() : RunLaterJobs();
  link_.engine().LinkClose();
  return end;
}

JobSession::Next JobSession::Begin() {
  if (order_.link.mode == LinkMode::kServer) return ServePeer(link_.engine().LinkWaitCommand());
  record_.peer = link_.RequestIdentification();
  if (!record_.peer) return Next::kNextJob;
  const LinkJob& job = order_.jobs.front();
  if (job.code != JobCode::kServe) return Next::kRunJob;
  const PcFrameCode code = link_.engine().LinkIdleNotice(job.first_text);
  return code == PcFrameCode::kNone ? Next::kNextJob : ServePeer(code);
}

JobSession::Next JobSession::ServePeer(PcFrameCode code) {
  for (;; code = link_.engine().LinkWaitCommand()) {
    if (code == PcFrameCode::kIdleNotice) {
      if (order_.jobs.front().code != JobCode::kServe) return Next::kRunJob;
    } else if (!LinkSession::IsServed(code)) {
      return code == PcFrameCode::kFailed ? Next::kNextJob : Next::kClose;
    } else if (!link_.Serve(code)) {
      return Next::kNextJob;
    }
    link_.status().TakeEndStatus();
  }
}

// A failure is left in the status register.
void JobSession::RunJob(const LinkJob& job) {
  switch (job.code) {
    case JobCode::kSend: link_.SendFiles(job); break;
    case JobCode::kReceive: link_.ReceiveFiles(job); break;
    case JobCode::kAppend: link_.AppendFile(job); break;
    case JobCode::kDelete: link_.DeleteFiles(job); break;
    case JobCode::kMove: link_.MoveFile(job); break;
    case JobCode::kSendTime: link_.SetPeerClock(LinkDateTime::From(os::LocalTime())); break;
    case JobCode::kCommandFile: build_.run_command_file(link_, job.first_text); break;
    case JobCode::kServe: break;
  }
}

// Goes on until a job fails, and tells the peer how it ended unless the peer has said so itself.
EndStatus JobSession::RunLaterJobs() {
  EndStatus end = link_.status().TakeEndStatus();
  for (size_t index = 1; index < order_.jobs.size() && end.word == 0; ++index) {
    RunJob(order_.jobs[index]);
    end = link_.status().TakeEndStatus();
  }
  if (end.from_peer || link_.engine().LinkEnd(end.word)) return end;
  const EndStatus failure = link_.status().TakeEndStatus();
  link_.engine().LinkEnd(end.word);
  return failure;
}

}  // namespace nexor
