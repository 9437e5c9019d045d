#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/kernel/lock.h"
#include "platform/kernel/thread.h"
#include "platform/wzc/radio.h"

namespace os::wzc {

// Follows the wireless adapters on a thread of its own. An adapter without preferred networks is left alone.
class Service {
 public:
  Service(ndis::Uio uio, MessageQueue notifications);
  Status Start();

  Context context();
  void SetContext(const Context& context);
  bool IsBound(std::u16string_view adapter) const;
  // Has the adapter start over with its stored list.
  void ListChanged(std::u16string_view adapter);

 private:
  struct Link {
    enum class Phase : uint8_t { kResting, kJoining, kJoined };

    std::vector<PreferredNetwork> networks;
    size_t current = 0;
    Phase phase = Phase::kResting;
    Instant due;
  };

  void Run();
  void Notified(const ndis::Notification& notification);
  void StartOver(const std::u16string& adapter);
  void Step(const Radio& radio, Link& link);
  void Attempt(const Radio& radio, Link& link);
  void Enter(Link& link, Link::Phase phase, uint32_t Context::*timer);

  const ndis::Uio uio_;
  const MessageQueue notifications_;
  std::map<std::u16string, Link> links_;  // the thread's own

  CriticalSection section_;
  Context context_;
  std::set<std::u16string> changed_lists_;
  Event list_changed_;

  Thread thread_;
};

}  // namespace os::wzc
