#include "platform/devices/connection.h"

#include <pthread.h>
#include <sys/socket.h>

#include "platform/devices/protocol.h"
#include "platform/kernel/thread.h"
#include "platform/posix/unit.h"

namespace devices {
namespace {

// How long a cancelled thread waits for its driver to notice.
constexpr auto kCancelPatience = 1s;

struct Connection {
  posix::Channel channel;
  SharedArea area;
};

// A thread_local object would be gone before the libraries are detached at exit, and those still call devices.
pthread_key_t ConnectionKey() {
  static const pthread_key_t key = [] {
    pthread_key_t created;
    pthread_key_create(&created, [](void* connection) { delete static_cast<Connection*>(connection); });
    return created;
  }();
  return key;
}

Connection* ThisThreadsConnection() { return static_cast<Connection*>(pthread_getspecific(ConnectionKey())); }

void Disconnect() {
  delete ThisThreadsConnection();
  pthread_setspecific(ConnectionKey(), nullptr);
}

Connection* Connect() {
  // A child must not speak on the connection of the thread that forked it.
  [[maybe_unused]] static const int kForkHandler = pthread_atfork(nullptr, nullptr, Disconnect);

  Disconnect();
  if (!posix::IsMember()) return nullptr;
  auto channel = posix::Channel::Connect(posix::UnitFolder(), kRequestService);
  if (!channel) return nullptr;
  auto* connection = new Connection{*std::move(channel)};
  pthread_setspecific(ConnectionKey(), connection);
  return connection;
}

os::Result<Connection*> Send(const Request& request) {
  // The screen outlives a reset, and then finds its connection broken.
  Connection* connection = ThisThreadsConnection();
  if (connection && SendRequest(connection->channel, connection->area, request)) return connection;

  connection = Connect();
  if (!connection) return os::Error::kNotReady;
  const os::Status sent = SendRequest(connection->channel, connection->area, request);
  if (sent) return connection;
  Disconnect();
  return sent.error();
}

// Hanging up cancels the thread that serves us, so the driver sees just what it would if it ran on ours: a request that
// need not wait is still carried out. Either we get the answer or the device manager learns that we did not.
os::ControlResult GiveUp(const Connection& connection, const Request& request) {
  const os::CancelShield shield;
  shutdown(connection.channel.descriptor(), SHUT_WR);
  os::Wait(connection.channel, kCancelPatience);
  shutdown(connection.channel.descriptor(), SHUT_RD);
  const auto answer = connection.channel.TryReceive();
  return answer ? TakeAnswer(answer->bytes, connection.area, request) : Failed(os::Error::kCancelled);
}

}  // namespace

os::ControlResult AskManager(const Request& request) {
  const auto connection = Send(request);
  if (!connection) return Failed(connection.error());
  const auto answer = ReceiveSoon((*connection)->channel);
  if (answer) return TakeAnswer(answer->bytes, (*connection)->area, request);

  const auto result =
      answer.error() == os::Error::kCancelled ? GiveUp(**connection, request) : Failed(os::Error::kNotReady);
  Disconnect();
  return result;
}

}  // namespace devices
