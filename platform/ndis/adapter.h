// A running network adapter, inside the device manager. Not for the terminal's software, which uses uio.h.
#pragma once

#include <atomic>
#include <deque>
#include <list>

#include "platform/kernel/lock.h"
#include "platform/kernel/thread.h"
#include "platform/loader/library.h"
#include "platform/ndis/miniport.h"
#include "platform/ndis/uio.h"

namespace os::ndis {

// Hears of every adapter, often on the adapter's own thread: it must not wait for a request.
class Protocol {
 public:
  virtual void Bound(std::u16string_view adapter) = 0;
  virtual void Unbound(std::u16string_view adapter) = 0;
  virtual void StatusIndicated(std::u16string_view adapter, Status status, Bytes details) = 0;
  virtual void FrameReceived(std::u16string_view /*adapter*/, Bytes /*frame*/) {}

 protected:
  ~Protocol() = default;
};

// Owns a miniport, its library and the thread on which it runs. Any thread may call it.
class Adapter final : private Host {
 public:
  enum class SendHandler : uint8_t { kSendPackets, kSend };
  using SendDone = std::function<void(const Packet&)>;

  Adapter(Binding binding, uint32_t interrupt, Protocol& protocols);

  // Loads the library and initialises its miniport.
  Status Start(std::u16string_view library, std::u16string_view registry_path);
  // The card is gone. Returns when the handler under way has ended, the miniport is halted and its library unloaded.
  void Remove();

  // Both wait for the answer.
  Answer Query(Oid oid, MutableBytes data);
  Answer Set(Oid oid, Bytes data);
  // Takes its turn among the requests, but does not wait.
  void BeginSet(Oid oid, Bytes data);

  // `done` gets each packet back with its final status.
  void Send(std::vector<Packet> packets, SendHandler handler, const SendDone& done);
  void CancelSends(uint32_t cancel_id);
  void Shutdown();

  const Binding& binding() const { return binding_; }
  PhysicalMedium physical_medium() const { return physical_medium_; }
  // As the miniport set them when it was initialised.
  const Attributes& attributes() const { return attributes_; }
  MediaState media_state() const { return media_state_; }

 private:
  struct Call {
    Status (Miniport::*handler)(Request&);
    Buffer data;
    Request request;
    Instant begun;
    Status status = Status::kPending;
    Event done{ResetMode::kManual};
  };

  struct Outgoing {
    Packet packet;
    SendHandler handler;
    SendDone done;
  };

  Result<Keywords> OpenKeywords() override;
  void SetAttributes(Attributes attributes) override { attributes_ = attributes; }
  TimerSet& timers() override { return timers_; }
  os::Status RegisterInterrupt() override;
  void SleepServingInterrupts(Duration span) override;
  void CompleteRequest(Status status) override;
  void CompleteSend(Packet& packet, Status status) override;
  void SendResourcesAvailable() override;
  void IndicateStatus(Status status, Bytes details) override;
  void IndicateReceive(Packet& packet) override;

  // False once the adapter is being removed.
  bool Post(std::function<void()> job);
  std::shared_ptr<Call> Begin(Status (Miniport::*handler)(Request&), Oid oid, Bytes data);
  static Answer Await(const Call& call);

  // The rest runs on the adapter's thread.
  Status Initialize(std::u16string_view library, std::u16string_view registry_path);
  void Serve();
  void ServeInterrupt();
  bool RunJobs();
  void IssueRequest();
  void OfferPackets();
  void CheckForHang();
  void Halt();
  void Unload();

  const Binding binding_;
  const uint32_t interrupt_number_;
  Protocol& protocols_;
  PhysicalMedium physical_medium_ = PhysicalMedium::kUnspecified;
  std::atomic<MediaState> media_state_ = MediaState::kDisconnected;

  CriticalSection section_;  // guards the next two
  std::vector<std::function<void()>> jobs_;
  bool removed_ = false;
  Event work_;

  Event interrupted_;
  std::optional<Interrupt> interrupt_;
  TimerSet timers_;
  Timer hang_check_{timers_, [this] { CheckForHang(); }};
  Attributes attributes_{};
  std::deque<std::shared_ptr<Call>> waiting_calls_;
  std::shared_ptr<Call> current_call_;
  std::list<Outgoing> waiting_packets_;
  std::list<Outgoing> given_packets_;
  bool out_of_send_resources_ = false;

  Characteristics characteristics_;
  std::optional<Library> library_;
  std::unique_ptr<Miniport> miniport_;
  Thread thread_;
};

}  // namespace os::ndis
