#include "platform/ndis/adapter.h"

#include <algorithm>
#include <array>

namespace os::ndis {
namespace {

constexpr std::array kMedia{Medium::k802_3};
constexpr auto kDefaultHangCheckPeriod = 2s;
// A miniport that sits on a request for longer has hung, whatever it says.
constexpr auto kLongestRequest = 60s;

}  // namespace

Adapter::Adapter(Binding binding, uint32_t interrupt, Protocol& protocols)
    : binding_(std::move(binding)), interrupt_number_(interrupt), protocols_(protocols) {}

// ---- Coming and going ----

Status Adapter::Start(std::u16string_view library, std::u16string_view registry_path) {
  const auto start = std::make_shared<Call>();
  Result<Thread> thread = Thread::Start("miniport", [this, start, library, registry_path] {
    start->status = Initialize(library, registry_path);
    if (start->status != Status::kSuccess) Unload();
    start->done.Set();
    if (!miniport_) return;
    Serve();
    Halt();
  });
  if (!thread) return Status::kResources;
  thread_ = std::move(*thread);
  return Await(*start).status;
}

Status Adapter::Initialize(std::u16string_view library, std::u16string_view registry_path) {
  const std::u16string path(registry_path);
  Result<Library> loaded = Library::Load(library);
  if (!loaded) return Status::kFailure;
  library_ = std::move(*loaded);
  const auto entry = library_->Find<DriverEntry>("DriverEntry");
  if (!entry || entry(&characteristics_, path.c_str()) != 0 || !characteristics_.create) return Status::kFailure;

  miniport_ = characteristics_.create(*this);
  size_t medium = 0;
  if (const Status status = miniport_->Initialize(kMedia, medium); status != Status::kSuccess) return status;

  Request request{.oid = OID_GEN_PHYSICAL_MEDIUM, .buffer = MutableBytesOf(physical_medium_)};
  miniport_->QueryInformation(request);
  hang_check_.StartPeriodic(attributes_.hang_check_period > 0s ? attributes_.hang_check_period
                                                               : kDefaultHangCheckPeriod);
  return Status::kSuccess;
}

void Adapter::Remove() {
  {
    const Lock lock(section_);
    removed_ = true;
  }
  work_.Set();
  thread_.Join();
}

void Adapter::Halt() {
  if (attributes_.flags & kSurpriseRemovalAllowed) miniport_->SurpriseRemoved();
  miniport_->Halt();
  Unload();

  CompleteRequest(Status::kAdapterRemoved);
  for (; !waiting_calls_.empty(); waiting_calls_.pop_front()) {
    current_call_ = waiting_calls_.front();
    CompleteRequest(Status::kAdapterRemoved);
  }
  given_packets_.splice(given_packets_.end(), waiting_packets_);
  while (!given_packets_.empty()) CompleteSend(given_packets_.front().packet, Status::kAdapterRemoved);
}

void Adapter::Unload() {
  interrupt_.reset();
  miniport_.reset();
  library_.reset();
}

void Adapter::CheckForHang() {
  const bool request_stuck = current_call_ && Now() - current_call_->begun > kLongestRequest;
  if (miniport_->CheckForHang() || request_stuck) miniport_->Reset();
}

void Adapter::Shutdown() {
  Post([this] { miniport_->Shutdown(); });
}

Result<Keywords> Adapter::OpenKeywords() {
  const Result<RegistryKey> key = RegistryKey::Create(LocalMachine(u"Comm\\" + binding_.name + u"\\Parms"));
  if (!key) return key.error();
  return Keywords(*key);
}

// ---- The adapter's thread ----

// The interrupt goes first, so that however late this thread runs, no timer expires on an answer that has come.
void Adapter::Serve() {
  while (true) {
    const WaitResult woken = WaitAny({interrupted_, work_}, timers_.NextDue());
    if (woken.Is(0)) {
      ServeInterrupt();
      continue;
    }
    timers_.RunFirstDue();
    if (!RunJobs() || ThreadCancelled()) return;
    IssueRequest();
    OfferPackets();
  }
}

bool Adapter::Post(std::function<void()> job) {
  const Lock lock(section_);
  if (removed_) return false;
  jobs_.push_back(std::move(job));
  work_.Set();
  return true;
}

bool Adapter::RunJobs() {
  std::vector<std::function<void()>> jobs;
  bool removed = false;
  {
    const Lock lock(section_);
    jobs.swap(jobs_);
    removed = removed_;
  }
  for (const auto& job : jobs) job();
  return !removed;
}

os::Status Adapter::RegisterInterrupt() {
  Result<Interrupt> bound = Interrupt::Bind(interrupt_number_, interrupted_);
  if (!bound) return bound.error();
  interrupt_ = std::move(*bound);
  return kOk;
}

void Adapter::ServeInterrupt() {
  if (miniport_->Isr().queue_handler) {
    miniport_->DisableInterrupt();
    miniport_->HandleInterrupt();
    miniport_->EnableInterrupt();
  }
  interrupt_->Done();
}

void Adapter::SleepServingInterrupts(Duration span) {
  const Deadline end(span);
  while (interrupted_.Wait(end)) ServeInterrupt();
}

// ---- Requests ----

Answer Adapter::Query(Oid oid, MutableBytes data) {
  const std::shared_ptr<Call> call = Begin(&Miniport::QueryInformation, oid, data);
  const Answer answer = Await(*call);
  if (answer) CopyBytes(data, call->data);
  return answer;
}

Answer Adapter::Set(Oid oid, Bytes data) { return Await(*Begin(&Miniport::SetInformation, oid, data)); }

void Adapter::BeginSet(Oid oid, Bytes data) { Begin(&Miniport::SetInformation, oid, data); }

// The call has its own copy of the data, since its caller may die while the miniport still works on it.
std::shared_ptr<Adapter::Call> Adapter::Begin(Status (Miniport::*handler)(Request&), Oid oid, Bytes data) {
  auto call = std::make_shared<Call>();
  call->handler = handler;
  call->data.assign(data.begin(), data.end());
  call->request = {.oid = oid, .buffer = call->data};
  if (!Post([this, call] { waiting_calls_.push_back(call); })) {
    call->status = Status::kAdapterRemoved;
    call->done.Set();
  }
  return call;
}

Answer Adapter::Await(const Call& call) {
  if (!call.done.Wait()) return {.status = Status::kRequestAborted};
  return {call.status, call.request.transferred, call.request.needed};
}

void Adapter::IssueRequest() {
  if (current_call_ || waiting_calls_.empty()) return;
  const std::shared_ptr<Call> call = waiting_calls_.front();
  waiting_calls_.pop_front();
  call->begun = Now();
  current_call_ = call;
  const Status status = (*miniport_.*call->handler)(call->request);
  if (status != Status::kPending) CompleteRequest(status);
}

void Adapter::CompleteRequest(Status status) {
  const std::shared_ptr<Call> call = std::exchange(current_call_, nullptr);
  if (!call) return;
  call->status = status;
  call->done.Set();
  if (!waiting_calls_.empty()) work_.Set();
}

// ---- Frames ----

void Adapter::Send(std::vector<Packet> packets, SendHandler handler, const SendDone& done) {
  const auto outgoing = std::make_shared<std::list<Outgoing>>();
  for (Packet& packet : packets) outgoing->push_back({std::move(packet), handler, done});
  if (Post([this, outgoing] { waiting_packets_.splice(waiting_packets_.end(), *outgoing); })) return;
  for (Outgoing& refused : *outgoing) {
    refused.packet.status = Status::kAdapterRemoved;
    done(refused.packet);
  }
}

void Adapter::CancelSends(uint32_t cancel_id) {
  Post([this, cancel_id] { miniport_->CancelSendPackets(cancel_id); });
}

void Adapter::OfferPackets() {
  while (!out_of_send_resources_ && !waiting_packets_.empty()) {
    const auto next = waiting_packets_.begin();
    given_packets_.splice(given_packets_.end(), waiting_packets_, next);
    Packet* const packet = &next->packet;

    if (next->handler == SendHandler::kSend) {
      const Status status = miniport_->Send(*packet);
      if (status == Status::kPending) continue;
      packet->status = status;
    } else {
      miniport_->SendPackets({&packet, 1});
      const bool completed = given_packets_.empty() || &given_packets_.back().packet != packet;
      if (completed || packet->status == Status::kPending) continue;
    }

    if (packet->status == Status::kResources) {
      out_of_send_resources_ = true;
      waiting_packets_.splice(waiting_packets_.begin(), given_packets_, next);
    } else {
      CompleteSend(*packet, packet->status);
    }
  }
}

void Adapter::CompleteSend(Packet& packet, Status status) {
  const auto given = std::ranges::find(given_packets_, &packet, [](Outgoing& outgoing) { return &outgoing.packet; });
  assert(given != given_packets_.end() && "a packet was completed twice");
  packet.status = status;
  given->done(packet);
  given_packets_.erase(given);
  SendResourcesAvailable();
}

void Adapter::SendResourcesAvailable() {
  if (std::exchange(out_of_send_resources_, false)) work_.Set();
}

void Adapter::IndicateReceive(Packet& packet) {
  protocols_.FrameReceived(binding_.name, packet.buffers.front());
  if (packet.status == Status::kResources) return;
  packet.status = Status::kPending;
  Post([this, &packet] { miniport_->ReturnPacket(packet); });
}

void Adapter::IndicateStatus(Status status, Bytes details) {
  if (status == Status::kMediaConnect) media_state_ = MediaState::kConnected;
  if (status == Status::kMediaDisconnect) media_state_ = MediaState::kDisconnected;
  protocols_.StatusIndicated(binding_.name, status, details);
}

}  // namespace os::ndis
