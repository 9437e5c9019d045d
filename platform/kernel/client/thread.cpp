#include "platform/kernel/thread.h"

#include <pthread.h>

#include <mutex>
#include <string>

#include "platform/kernel/client/signal.h"
#include "platform/kernel/client/thread_context.h"

namespace os {
namespace {

constexpr size_t kLongestHostThreadName = 15;

thread_local int thread_priority = kNormalPriority;

}  // namespace

struct Thread::State {
  static void* Run(void* argument) {
    const std::unique_ptr<std::shared_ptr<State>> held(static_cast<std::shared_ptr<State>*>(argument));
    State& state = **held;
    pthread_setname_np(pthread_self(), state.name.c_str());
    kernel::ThreadContext::Adopt(state.context);
    state.body();
    // The body's library may be unloaded as soon as the end is known, so none of its code may be left to run.
    state.body = nullptr;
    state.ended.Set();
    return nullptr;
  }

  // After the end, the host thread still has its own last steps to take. A join waits for them too, so that a process
  // that ends next does not find the thread half gone; a thread that nobody joins is let go.
  void Reap() {
    const std::lock_guard lock(reaping);
    if (!std::exchange(reaped, true)) pthread_join(host_thread, nullptr);
  }

  ~State() {
    if (!reaped) pthread_detach(host_thread);
  }

  std::string name;
  std::function<void()> body;
  std::shared_ptr<kernel::ThreadContext> context;
  Signal ended{ResetMode::kManual, false};
  pthread_t host_thread{};
  std::mutex reaping;
  bool reaped = false;
};

Result<Thread> Thread::Start(std::string_view name, std::function<void()> body) {
  auto state = std::make_shared<State>();
  state->name = name.substr(0, kLongestHostThreadName);
  state->body = std::move(body);
  state->context = kernel::ThreadContext::Create();
  if (!state->context) return Error::kNotEnoughMemory;

  auto* held = new std::shared_ptr(state);
  if (pthread_create(&state->host_thread, nullptr, &State::Run, held) != 0) {
    state->reaped = true;
    delete held;
    return Error::kNotEnoughMemory;
  }
  Thread thread;
  thread.state_ = std::move(state);
  return thread;
}

Thread& Thread::operator=(Thread&& other) noexcept {
  Thread replaced(std::move(*this));
  state_ = std::move(other.state_);
  return *this;
}

Thread::~Thread() {
  if (!state_ || state_->context.get() == &kernel::ThreadContext::Current()) return;
  Cancel();
  Join();
}

void Thread::Cancel() const {
  if (state_) state_->context->Cancel();
}

bool Thread::Join(Deadline deadline) const {
  if (!state_) return true;
  if (!kernel::WaitUncancellable(*this, deadline)) return false;
  state_->Reap();
  return true;
}

void Thread::Detach() { state_ = nullptr; }

bool Thread::running() const { return state_ && !state_->ended.IsSet(); }

Thread::operator Waitable() const { return state_ ? state_->ended.waitable() : Waitable{}; }

bool ThreadCancelled() { return kernel::ThreadContext::Current().cancelled(); }

CancelShield::CancelShield() { ++kernel::ThreadContext::Current().shields_; }
CancelShield::~CancelShield() { --kernel::ThreadContext::Current().shields_; }

void SetThreadPriority(int priority) { thread_priority = priority; }
int ThreadPriority() { return thread_priority; }

}  // namespace os
