// Messages between threads: posted, sent, broadcast, and taken.
#pragma once

#include "platform/screen/call_table.h"

namespace screen {

class PostOffice {
 public:
  explicit PostOffice(CallTable& calls);

  // Releases those who wait for the thread's answer, and no longer holds any answer for it.
  void Forget(const Client& client);

 private:
  struct Pending {
    Client* sender;
    const Client* receiver;
  };

  protocol::Taken Take(Client& client);
  // False for an event that has been overtaken while it waited.
  bool Readdress(const Client& client, Client::Queued& queued);
  uint32_t Send(Client& sender, Ref window, ui::Message message);
  void Answer(protocol::Answer answer);
  uint32_t Register(const QString& name);

  Desktop& desktop_;
  std::map<uint32_t, Pending> pending_;  // by ticket
  QStringList registered_;
};

}  // namespace screen
