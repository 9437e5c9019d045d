// A client's session: its jobs one after another over one link, and the transfer record at the end.
#pragma once

#include "filelink/client/command_line.h"
#include "filelink/client/transfer_record.h"
#include "filelink/engine/link_session.h"

namespace nexor {

struct ClientBuild {
  EngineBuild engine;
  std::string_view banner;
  os::Path record_file;
  bool (*run_command_file)(LinkSession& link, const std::string& path) = nullptr;
  void (*progress_shown)() = nullptr;  // called on the session thread
};

class JobSession {
 public:
  JobSession(const ClientBuild& build, const Order& order, PortSignals& signals, ui::Handle timer_window,
             LinkObserver& observer)
      : build_(build), order_(order), link_(build.engine, order.link, signals, timer_window, observer) {}

  // Returns the program's exit code.
  uint32_t SessionThread();

 private:
  // What follows the first job, or the wait before it.
  enum class Next : uint8_t { kRunJob, kNextJob, kClose };

  EndStatus Converse();
  Next Begin();
  Next ServePeer(PcFrameCode code);
  void RunJob(const LinkJob& job);
  EndStatus RunLaterJobs();

  const ClientBuild& build_;
  const Order& order_;
  LinkSession link_;
  TransferRecord record_;
};

}  // namespace nexor
