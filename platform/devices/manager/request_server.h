#pragma once

#include <map>
#include <memory>

#include "platform/devices/request.h"
#include "platform/kernel/lock.h"
#include "platform/kernel/thread.h"
#include "platform/posix/channel.h"

namespace devices {

// Serves the requests of other processes. Each of their threads has a connection, and a thread here that may block in a
// driver for ever; it is cancelled when the other end hangs up. Open devices belong to the process, not the connection.
class RequestServer {
 public:
  explicit RequestServer(posix::Listener listener);

  // Never returns.
  void Run();

 private:
  struct Client;

  void Accept();
  void CancelHungUpConnections();
  std::shared_ptr<Client> FindOrAddClient(uint32_t process_id);
  void CleanUpAfter(const std::shared_ptr<Client>& client);
  void Serve(const posix::Channel& channel, Client& client);
  void AwaitEndedUsers(std::u16string_view device, const Client& opener);

  struct Connection {
    std::shared_ptr<posix::Channel> channel;
    os::Thread thread;
  };

  const posix::Listener listener_;
  const posix::Descriptor hang_ups_;       // an epoll set
  std::map<int, Connection> connections_;  // by descriptor; for Run's thread alone

  os::CriticalSection section_;
  std::vector<std::shared_ptr<Client>> clients_;
};

}  // namespace devices
