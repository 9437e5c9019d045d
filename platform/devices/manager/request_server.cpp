#include "platform/devices/manager/request_server.h"

#include <sys/epoll.h>

#include <algorithm>
#include <iterator>

#include "platform/devices/caller.h"
#include "platform/devices/protocol.h"
#include "platform/kernel/process.h"
#include "platform/posix/unit.h"

namespace devices {
namespace {

// How long an open waits for a driver to let go of a process that has ended.
constexpr auto kReleasePatience = 10s;

os::Result<posix::Channel::Message> ReceiveRequest(const posix::Channel& channel) {
  // A request that was sent before the hang-up is still served, and the hang-up itself ends this wait.
  const os::CancelShield shield;
  return ReceiveSoon(channel);
}

}  // namespace

struct RequestServer::Client {
  explicit Client(os::Process opened) : process(std::move(opened)) {}

  bool HasEnded() const { return static_cast<bool>(process.Wait(0ms)); }

  const os::Process process;
  Caller caller;
};

RequestServer::RequestServer(posix::Listener listener)
    : listener_(std::move(listener)), hang_ups_(epoll_create1(EPOLL_CLOEXEC)) {}

void RequestServer::Run() {
  while (const os::WaitResult woken = os::WaitAny({posix::Readable(hang_ups_.get()), listener_})) {
    woken.Is(0) ? CancelHungUpConnections() : Accept();
  }
}

void RequestServer::Accept() {
  auto accepted = listener_.Accept(0ms);
  if (!accepted) return;
  const auto channel = std::make_shared<posix::Channel>(*std::move(accepted));
  const auto client = FindOrAddClient(channel->PeerProcessId());
  if (!client) return;
  auto thread = os::Thread::Start("request", [this, channel, client] { Serve(*channel, *client); });
  if (!thread) return;

  epoll_event watch{.events = EPOLLRDHUP, .data = {.fd = channel->descriptor()}};
  epoll_ctl(hang_ups_.get(), EPOLL_CTL_ADD, channel->descriptor(), &watch);
  connections_.emplace(channel->descriptor(), Connection{channel, *std::move(thread)});
}

void RequestServer::CancelHungUpConnections() {
  epoll_event hang_up;
  while (epoll_wait(hang_ups_.get(), &hang_up, 1, 0) == 1) {
    const int descriptor = hang_up.data.fd;
    epoll_ctl(hang_ups_.get(), EPOLL_CTL_DEL, descriptor, nullptr);
    const auto connection = connections_.extract(descriptor);
    connection.mapped().thread.Cancel();
    connection.mapped().thread.Detach();
  }
}

// Null for a process that is not, or no longer, a member of the unit.
std::shared_ptr<RequestServer::Client> RequestServer::FindOrAddClient(uint32_t process_id) {
  const os::Lock lock(section_);
  for (const auto& client : clients_) {
    if (client->process.id() == process_id && !client->HasEnded()) return client;
  }
  auto process = os::Process::Open(process_id);
  if (!process) return nullptr;
  auto client = std::make_shared<Client>(*std::move(process));
  auto watcher = os::Thread::Start("client", [this, client] { CleanUpAfter(client); });
  if (!watcher) return nullptr;
  watcher->Detach();
  return clients_.emplace_back(std::move(client));
}

void RequestServer::CleanUpAfter(const std::shared_ptr<Client>& client) {
  client->process.Wait();
  client->caller.End();
  const os::Lock lock(section_);
  std::erase(clients_, client);
}

void RequestServer::Serve(const posix::Channel& channel, Client& client) {
  SharedArea area;
  while (const auto message = ReceiveRequest(channel)) {
    ReceivedRequest received;
    if (!received.Decode(*message, area)) {
      return posix::ExpelProcess(client.process.id(), "a malformed request to the device manager");
    }
    const Request& request = received.request();
    if (request.opens()) AwaitEndedUsers(request.name, client);
    const os::ControlResult result = client.caller.Perform(request);
    if (received.SendAnswer(channel, result)) continue;

    // The caller has given up, and will never close a handle that it has not heard of.
    if (request.operation == Operation::kOpen && result) {
      client.caller.Perform({.operation = Operation::kClose, .handle = result.returned}).Ignore();
    }
    return;
  }
}

// The opener may have seen a process end before our own thread has closed that one's devices.
void RequestServer::AwaitEndedUsers(std::u16string_view device, const Client& opener) {
  std::vector<std::shared_ptr<Client>> users;
  {
    const os::Lock lock(section_);
    std::ranges::copy_if(clients_, std::back_inserter(users),
                         [&](const auto& client) { return client.get() != &opener && client->caller.Uses(device); });
  }
  for (const auto& user : users) {
    if (user->HasEnded()) user->caller.AwaitRelease(device, kReleasePatience);
  }
}

}  // namespace devices
