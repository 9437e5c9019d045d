#include "platform/wzc/service.h"

#include "platform/base/text.h"

namespace os::wzc {
namespace {

using ndis::Notification;

// The timers come from a settings file, and a zero must not make the service spin.
constexpr Milliseconds kShortestTimer{100};

}  // namespace

Service::Service(ndis::Uio uio, MessageQueue notifications)
    : uio_(std::move(uio)), notifications_(std::move(notifications)) {}

Status Service::Start() {
  if (const Status requested = uio_.RequestNotifications(notifications_, Notification::kAll); !requested) {
    return requested;
  }
  Result<Thread> thread = Thread::Start("wzc", [this] { Run(); });
  if (thread) thread_ = std::move(*thread);
  return thread.status();
}

Context Service::context() {
  const Lock lock(section_);
  return context_;
}

void Service::SetContext(const Context& context) {
  const Lock lock(section_);
  context_ = context;
}

bool Service::IsBound(std::u16string_view adapter) const { return uio_.QueryStatistics(adapter).ok(); }

void Service::ListChanged(std::u16string_view adapter) {
  const Lock lock(section_);
  changed_lists_.insert(ToUpper(adapter));
  list_changed_.Set();
}

void Service::Run() {
  while (!ThreadCancelled()) {
    Instant next = Instant::max();
    for (const auto& [adapter, link] : links_) next = std::min(next, link.due);

    const WaitResult woken = WaitAny({notifications_, list_changed_}, next);
    if (woken.Is(0)) {
      if (const auto notification = RecordFrom<Notification>(notifications_.Read().value_or({}))) {
        Notified(*notification);
      }
    } else if (woken.Is(1)) {
      std::set<std::u16string> changed;
      {
        const Lock lock(section_);
        changed.swap(changed_lists_);
      }
      for (const std::u16string& adapter : changed) StartOver(adapter);
    } else if (woken.timed_out()) {
      for (auto& [adapter, link] : links_) {
        if (link.due <= Now()) Step(Radio(uio_, adapter), link);
      }
    }
  }
}

void Service::Notified(const Notification& notification) {
  const std::u16string adapter = ToUpper(FieldText(notification.adapter));
  if (notification.type == Notification::kBound) return StartOver(adapter);

  const auto found = links_.find(adapter);
  if (found == links_.end()) return;
  Link& link = found->second;
  const bool joined = link.phase == Link::Phase::kJoined;
  if (notification.type == Notification::kUnbound) {
    links_.erase(found);
  } else if (notification.type == Notification::kMediaDisconnect && joined) {
    Enter(link, Link::Phase::kJoining, &Context::tmTd);
  } else if (notification.type == Notification::kMediaConnect && link.phase != Link::Phase::kResting) {
    // Also after a move to another access point, which needs the keys again.
    link.phase = Link::Phase::kJoining;
    link.due = Now();
  }
}

void Service::StartOver(const std::u16string& adapter) {
  if (links_.erase(adapter) != 0) Radio(uio_, adapter).Leave();
  std::vector<PreferredNetwork> networks = QueryPreferredList(adapter);
  if (networks.empty() || !IsBound(adapter)) return;
  // The adapter chooses first among what its last scan found, so it looks around before the first round too.
  Radio(uio_, adapter).Survey();
  Enter(links_[adapter] = {.networks = std::move(networks)}, Link::Phase::kResting, &Context::tmTr);
}

void Service::Step(const Radio& radio, Link& link) {
  if (link.phase == Link::Phase::kResting) return Attempt(radio, link);

  const Network& network = link.networks[link.current].record;
  const bool needs_key =
      link.phase == Link::Phase::kJoining && network.authentication == ndis::AuthenticationMode::kWpaPsk;
  if (radio.HasJoined(network) && (!needs_key || radio.InstallPreSharedKey(network))) {
    return Enter(link, Link::Phase::kJoined, &Context::tmTc);
  }

  ++link.current;
  Attempt(radio, link);
}

// Every network goes to the adapter, whatever its last scan found: given the name, the adapter keeps to the entry's
// kind of security and, with none of that kind in its list, scans for the name, which finds a hidden access point too.
// A network that it has not joined once tmTp is over gives way to the next.
void Service::Attempt(const Radio& radio, Link& link) {
  if (link.current == link.networks.size()) {
    link.current = 0;
    // An access point may have changed since it was last seen.
    radio.Survey();
    return Enter(link, Link::Phase::kResting, &Context::tmTf);
  }
  const bool accepted = radio.Join(link.networks[link.current].record);
  Enter(link, Link::Phase::kJoining, accepted ? &Context::tmTp : &Context::tmTr);
}

void Service::Enter(Link& link, Link::Phase phase, uint32_t Context::*timer) {
  link.phase = phase;
  link.due = Now() + std::max(Milliseconds(context().*timer), kShortestTimer);
}

}  // namespace os::wzc
