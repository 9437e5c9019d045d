// The kernel: one thread that serves every process of a unit, and never waits for one of them.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>

#include "platform/kernel/server/processes.h"
#include "platform/kernel/server/timekeeper.h"
#include "platform/kernel/system.h"
#include "platform/posix/channel.h"
#include "platform/posix/unit_control.h"

namespace kernel {

class Kernel {
 public:
  Kernel(posix::Listener listener, posix::Descriptor unit_lock, posix::BootOptions options);

  // Boots, and serves until the unit stops.
  [[noreturn]] void Run();

 private:
  using ConnectionId = uint32_t;  // a thread's connection also gives the thread its id

  // A request for the clock to be moved on, and to be answered when the unit is quiet there.
  struct Advance {
    os::Instant target;
    uint32_t least_boot = 0;
    os::Duration patience{};
    os::Duration last_progress = HostTime();
  };

  struct Connection {
    ConnectionId id;
    posix::Channel channel;
    ProcessPointer process;  // for a lifeline or a thread
    std::optional<uint32_t> thread_slot;
    std::optional<Advance> advance;
    ProcessPointer awaited_exit;
  };

  struct Incoming : Request {
    Connection& from;
    os::Bytes tail;
    std::vector<posix::Descriptor>& descriptors;

    ProcessId process() const { return from.process->id; }
  };

  struct Response : Reply {
    os::Buffer tail;
    std::vector<int> descriptors;
  };

  // Nothing: the reply comes later, or never.
  using Outcome = std::optional<Response>;

  // Thrown at a request that no client of ours would send.
  struct Malformed {};

  enum class Source : uint32_t { kListener, kDoorbell, kConnection, kProcess, kStartOutput };

  static Response Done(uint32_t a = 0, uint32_t b = 0) { return {{os::Error::kNone, a, b}}; }
  static Response Failed(os::Error error, std::string_view reason = {});

  // kernel.cpp: connections, and the calls that anyone may make.
  void Watch(int descriptor, Source source, uint32_t id) const;
  void ServeEvents(std::optional<os::Duration> timeout);
  void AcceptConnection();
  void ServeConnection(ConnectionId id);
  Outcome Dispatch(const Incoming& request);
  void Respond(Connection& connection, const Response& response);
  void Disconnect(ConnectionId id);
  Response Join(const Incoming& request);
  Response AddThread(const Incoming& request);
  Response Launch(const Incoming& request);
  Outcome AwaitExit(const Incoming& request);
  os::Result<ProcessPointer> StartRequestedProgram(const Incoming& request);
  void AddProcess(const ProcessPointer& process);
  ProcessPointer FindProcess(ProcessId id) const;
  void Expel(ProcessId id, std::string_view reason);
  void ForwardStartOutput(ProcessId id);
  void ProcessEnded(ProcessId id);

  // object_calls.cpp: the calls of a member's threads.
  Outcome DispatchThreadCall(const Incoming& request);
  template <typename Kind, typename Action>
  Response With(const Incoming& request, Action action);
  template <typename Kind, typename Make>
  Response OpenOrCreate(const Incoming& request, Make make);
  void BeginWait(const Incoming& request);
  Response CreateMapping(const Incoming& request);
  Response WriteQueue(QueueObject& queue, os::Bytes message) const;
  Response ListProcesses() const;

  // unit_life.cpp: boot, reset and stop, and moving the clock.
  void Boot();
  void StartNextService();
  void ServiceReady(const ProcessPointer& service);
  void Reset(os::ResetKind kind, bool asked_by_member);
  void EndProcesses(const ProcessPointer& spared);
  [[noreturn]] void Stop(std::string_view reason);
  void BeginAdvance(const Incoming& request);
  std::optional<os::Duration> MoveClock();
  Timekeeper::Survey SurveyUnit();
  bool TryToFinishAdvance(Connection& connection, const Timekeeper::Survey& survey);
  std::string NameOf(ProcessId id) const;

  posix::Listener listener_;
  posix::Descriptor unit_lock_;
  const posix::BootOptions options_;
  posix::Descriptor events_;
  Timekeeper time_;
  ObjectTable objects_;

  std::map<ConnectionId, Connection> connections_;
  ConnectionId last_connection_ = 0;
  std::map<ProcessId, ProcessPointer> processes_;
  std::deque<ProcessPointer> launched_;  // the latest that were started from outside, for their exit codes

  const std::shared_ptr<EventObject> window_manager_ready_ = std::make_shared<EventObject>(true, false);
  const std::shared_ptr<EventObject> shell_ready_ = std::make_shared<EventObject>(true, false);
  ProcessPointer screen_;
  ProcessPointer starting_service_;  // null once the boot is over
  size_t next_service_ = 0;
  os::Duration boot_began_{};
  uint32_t unprompted_resets_ = 0;
};

}  // namespace kernel
