/*
 * Takes the system down and up on one thread, and answers the requests made to the power device.
 * Callers raise `suspend_wanted_` or `wake_wanted_` and signal `changed_`; Run takes the flags and
 * has GoDown and ComeUp do the work. Counts of suspends and resumes tell a waiting caller when its
 * own suspend is over. `section_` guards this state, the supply and the subscribers, and it is
 * entered again by methods called while it is held, so it must allow that.
 */
#include "platform/power/power_manager.h"

#include "platform/base/text.h"
#include "platform/devices/model_list.h"
#include "platform/power/power_device.h"
#include "platform/registry/registry.h"

namespace power {
namespace {

using Notification = os::PowerNotification;

constexpr auto kPowerKey = os::LocalMachine(u"System\\CurrentControlSet\\Control\\Power");

PowerManager* running = nullptr;

template <typename Record>
os::Status PutOut(const os::ControlRequest& request, const os::Result<Record>& answer) {
  if (!answer) return answer.error();
  return request.Answer(*answer) ? os::kOk : os::Error::kInsufficientBuffer;
}

}  // namespace

PowerManager& PowerManager::Start(Supply supply) { return *(running = new PowerManager(supply)); }
PowerManager* PowerManager::Running() { return running; }

PowerManager::PowerManager(Supply supply) : supply_(supply) {
  thread_ = *os::Thread::Start("power manager", [this] { Run(); });
  RestartIdleTimer();
  // The device is added last, so that no request arrives before the thread and the idle timer are
  // set up.
  os::AddControlDevice(kPowerDevice, [this](const os::ControlRequest& request) -> int32_t {
    const os::Status status = Answer(request);
    os::SetLastError(status.error());
    return status.ok();
  }).Ignore();
}

os::Status PowerManager::Answer(const os::ControlRequest& request) {
  switch (request.code()) {
    case kSuspend: return SuspendAndWait(request.Input<uint32_t>().value_or(0));
    case kGetDeviceState: return PutOut(request, devices_.Get(os::WideFromBytes(request.input())));
    case kSetDeviceState: {
      os::ByteReader reader(request.input());
      const auto state = reader.Read<os::DevicePowerState>();
      if (!reader.ok()) return os::Error::kInvalidParameter;
      return devices_.Set(os::WideFromBytes(reader.TakeRest()), state);
    }
    case kSubscribe: return Subscribe(request);
    case kGetStatus: return PutOut(request, ReadStatus());
    case kResetIdleTimer: RestartIdleTimer(); return os::kOk;
    default: return os::Error::kNotSupported;
  }
}

void PowerManager::BeginSuspend() {
  const os::Lock lock(section_);
  // One that is asked for while the system is coming up is a new one.
  if (suspend_wanted_ || phase_ == Phase::kSuspending || phase_ == Phase::kSuspended) return;
  suspend_wanted_ = true;
  // Counted when it is asked for rather than when it starts, so that SuspendAndWait can read the
  // number of its suspend at once.
  ++suspends_;
  changed_.NotifyAll();
}

os::Status PowerManager::SuspendAndWait(uint32_t options) {
  const os::Lock lock(section_);
  suspend_options_ = options;
  BeginSuspend();
  // If this is suspend 3, the call returns once `resumes_` reaches 3, and so does any call that
  // joined it. A suspend asked for while number 3 is resuming becomes number 4, and the end of
  // that resume does not release it. A thread that wakes late still passes, as the test is for at
  // least its number.
  return changed_.Wait([this, ours = suspends_] { return resumes_ >= ours; }) ? os::kOk : os::Error::kCancelled;
}

void PowerManager::Wake() {
  const os::Lock lock(section_);
  // A wake with nothing to end is dropped, or it would cut the next suspend short. During
  // kSuspending it is kept, and Run finds it after GoDown.
  if (!suspend_wanted_ && phase_ != Phase::kSuspending && phase_ != Phase::kSuspended) return;
  wake_wanted_ = true;
  changed_.NotifyAll();
}

uint32_t PowerManager::TakeSuspendOptions() {
  const os::Lock lock(section_);
  // Cleared on reading, so that a later suspend by the idle timer does not report old options.
  return std::exchange(suspend_options_, 0);
}

PowerManager::Phase PowerManager::phase() {
  const os::Lock lock(section_);
  return phase_;
}

void PowerManager::SetEventAfterResume(const os::Event& event) {
  const os::Lock lock(section_);
  // Only the address is kept, so the event has to outlive the suspend.
  phase_ == Phase::kOn ? event.Set() : set_after_resume_.push_back(&event);
}

void PowerManager::ChangeSupply(Supply supply) {
  const os::Lock lock(section_);
  const os::PowerStatus before = std::exchange(supply_, supply).status;
  if (supply.status.on_mains != before.on_mains) {
    Notify({.kind = Notification::kSupplyChanged});
    // Mains and battery have different times, so the running one no longer applies.
    RestartIdleTimer();
  }
  if (supply.status.battery_percent != before.battery_percent || supply.status.battery_flag != before.battery_flag) {
    Notify({.kind = Notification::kBatteryChanged});
  }
}

os::Status PowerManager::Subscribe(const os::ControlRequest& request) {
  const auto subscription = request.Input<Subscription>();
  if (!subscription) return os::Error::kInvalidParameter;
  auto queue = os::MessageQueue::FromToken(subscription->queue_token);
  if (!queue) return queue.error();
  const os::Lock lock(section_);
  subscribers_.push_back({*std::move(queue), subscription->kinds});
  return os::kOk;
}

os::Result<os::PowerStatus> PowerManager::ReadStatus() {
  const os::Lock lock(section_);
  if (!supply_.gauge_answers) return os::Error::kReadFault;
  return supply_.status;
}

void PowerManager::RestartIdleTimer() {
  const os::Lock lock(section_);
  const uint32_t seconds =
      os::ReadDword(kPowerKey, supply_.status.on_mains ? u"ExtPowerOff" : u"BattPowerOff").value_or(0);
  if (seconds == 0) {
    idle_timer_.Stop();
  } else {
    idle_timer_.Start(std::chrono::seconds(seconds));
  }
}

void PowerManager::Run() {
  // Waits until `wanted` is set, takes it and moves on to the next phase in one step.
  const auto await = [this](bool& wanted, Phase next) {
    const os::Lock lock(section_);
    if (!changed_.Wait([&] { return wanted; })) return false;
    // The flag and the phase change under one lock. Between the two, BeginSuspend would see no
    // suspend at all and count a second one.
    wanted = false;
    phase_ = next;
    return true;
  };
  while (await(suspend_wanted_, Phase::kSuspending)) {
    GoDown();
    if (await(wake_wanted_, Phase::kResuming)) ComeUp();
  }
}

void PowerManager::GoDown() {
  Notify({Notification::kTransition, Notification::kStateSuspend});
  // Called without the section, so that Wake and phase() still get through while a driver takes
  // its time.
  devices_.Suspend();
  {
    const os::Lock lock(section_);
    // Set before the models are told, so that SystemSuspended is already true when they hear of
    // it.
    phase_ = Phase::kSuspended;
  }
  for (const auto& model : devices::Models()) model->Suspended();
}

void PowerManager::ComeUp() {
  for (const auto& model : devices::Models()) model->Resuming();
  devices_.Resume();
  activity_timers_.RestartAll();

  // Held to the end, so that whoever sees kOn or a finished suspend also finds the events set and
  // the notifications sent.
  const os::Lock lock(section_);
  RestartIdleTimer();
  phase_ = Phase::kOn;
  ++resumes_;
  for (const os::Event* event : std::exchange(set_after_resume_, {})) event->Set();
  Notify({.kind = Notification::kResume});
  Notify({Notification::kTransition, Notification::kStateOn});
  changed_.NotifyAll();
}

// A queue that is full misses the notification, and one that its owner has closed is dropped.
void PowerManager::Notify(Notification notification) {
  const os::Lock lock(section_);
  // The test itself does the sending. A closed queue is noticed only when a kind it asked for
  // comes up: one that wants only kResume stays listed through changes of supply.
  std::erase_if(subscribers_, [&](const Subscriber& subscriber) {
    return (subscriber.kinds & notification.kind) &&
           subscriber.queue.Write(os::BytesOf(notification)).error() == os::Error::kBrokenPipe;
  });
}

}  // namespace power

void os::SetEventAfterResume(const Event& event) {
  auto* manager = power::PowerManager::Running();
  // A process without the manager has no phase to wait for, so the event is set at once.
  manager ? manager->SetEventAfterResume(event) : event.Set();
}

void board::WakeSystem() {
  if (auto* manager = power::PowerManager::Running()) manager->Wake();
}

bool board::SystemSuspended() {
  auto* manager = power::PowerManager::Running();
  return manager && manager->phase() == power::PowerManager::Phase::kSuspended;
}
