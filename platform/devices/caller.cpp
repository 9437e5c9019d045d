#include "platform/devices/caller.h"

#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/devices/device_table.h"
#include "platform/kernel/thread.h"

namespace devices {
namespace {

// What a driver may ask about the request that its thread is serving.
struct Present {
  std::span<const os::MutableBytes> loans;
};

thread_local const Present* present = nullptr;

// Requests nest when one driver calls another.
class PresentScope {
 public:
  explicit PresentScope(Present request) : request_(request), outer_(std::exchange(present, &request_)) {}
  PresentScope(const PresentScope&) = delete;
  ~PresentScope() { present = outer_; }

 private:
  const Present request_;
  const Present* const outer_;
};

template <typename Number>
os::ControlResult Answer(const os::Result<Number>& result) {
  return result ? os::ControlResult{.value = 1, .returned = static_cast<uint32_t>(*result)} : Failed(result.error());
}

uint8_t* DataOrNull(os::MutableBytes buffer) { return buffer.empty() ? nullptr : buffer.data(); }

os::ControlResult Control(os::StreamDevice::Session& session, const Request& request) {
  os::ControlResult result;
  os::SetLastError(os::Error::kNone);
  result.value =
      session.Control({request.code, DataOrNull(request.input), static_cast<uint32_t>(request.input.size()),
                       DataOrNull(request.output), static_cast<uint32_t>(request.output.size()), &result.returned});
  result.error = os::LastError();
  return result;
}

}  // namespace

// One open of a device, shared by the handle and the requests under way. A driver that lets go may have to wait for its
// hardware or its threads, so it is shielded from the cancelling of whichever thread happens to call it.
class Caller::Opened {
 public:
  Opened(Caller& caller, std::u16string_view name, std::shared_ptr<os::StreamDevice> device)
      : caller_(caller), device_(std::move(device)) {
    const os::Lock lock(caller_.section_);
    use_ = caller_.used_names_.insert(os::ToUpper(name));
  }
  Opened(const Opened&) = delete;

  ~Opened() {
    {
      const os::CancelShield shield;
      session_.reset();
    }
    const os::Lock lock(caller_.section_);
    caller_.used_names_.erase(use_);
    caller_.released_.NotifyAll();
  }

  os::Status Open(os::Access access, os::Share share) {
    auto session = device_->Open(access, share);
    if (!session) return session.error();
    session_ = *std::move(session);
    return os::kOk;
  }

  os::Status Close() {
    const os::CancelShield shield;
    return session_->Close();
  }

  os::StreamDevice::Session& session() const { return *session_; }

 private:
  Caller& caller_;
  const std::shared_ptr<os::StreamDevice> device_;
  std::multiset<std::u16string>::iterator use_;
  std::unique_ptr<os::StreamDevice::Session> session_;
};

os::ControlResult Caller::Perform(const Request& request) {
  const PresentScope scope({request.loans});
  const os::ScopeExit keep_last_error([before = os::LastError()] { os::SetLastError(before); });
  switch (request.operation) {
    case Operation::kOpen: return Answer(Open(request));
    case Operation::kOpenControlClose: return OpenControlClose(request);
    case Operation::kClose: {
      const os::Status closed = Close(request.handle);
      return {.value = closed.ok(), .error = closed.error()};
    }
    default: return Transfer(request.operation, request.handle, request);
  }
}

os::Result<uint32_t> Caller::Open(const Request& request) {
  auto device = FindDevice(request.name);
  if (!device) return os::Error::kDeviceNotFound;
  const auto opened = std::make_shared<Opened>(*this, request.name, std::move(device));
  if (const os::Status status = opened->Open(request.access, request.share); !status) return status.error();
  {
    const os::Lock lock(section_);
    if (!ended_) {
      do ++last_handle_;
      while (last_handle_ == 0 || handles_.contains(last_handle_));
      handles_.emplace(last_handle_, opened);
      return last_handle_;
    }
  }
  opened->Close().Ignore();
  return os::Error::kCancelled;
}

os::Status Caller::Close(uint32_t handle) {
  const auto entry = [&] {
    const os::Lock lock(section_);
    return handles_.extract(handle);
  }();
  return entry ? entry.mapped()->Close() : os::Error::kInvalidHandle;
}

os::ControlResult Caller::Transfer(Operation operation, uint32_t handle, const Request& request) {
  const auto opened = [&] {
    const os::Lock lock(section_);
    const auto entry = handles_.find(handle);
    return entry == handles_.end() ? nullptr : entry->second;
  }();
  if (!opened) return Failed(os::Error::kInvalidHandle);
  if (operation == Operation::kRead) return Answer(opened->session().Read(request.output));
  if (operation == Operation::kWrite) return Answer(opened->session().Write(request.input));
  return Control(opened->session(), request);
}

os::ControlResult Caller::OpenControlClose(const Request& request) {
  const auto handle = Open(request);
  if (!handle) return Failed(handle.error());
  const os::ControlResult result = Transfer(Operation::kControl, *handle, request);
  Close(*handle).Ignore();
  return result;
}

bool Caller::Uses(std::u16string_view name) {
  const os::Lock lock(section_);
  return !used_names_.empty() && used_names_.contains(os::ToUpper(name));
}

void Caller::AwaitRelease(std::u16string_view name, os::Deadline deadline) {
  const os::Lock lock(section_);
  released_.Wait([&] { return !Uses(name); }, deadline);
}

void Caller::End() {
  const PresentScope scope({});
  auto left_open = [&] {
    const os::Lock lock(section_);
    ended_ = true;
    return std::exchange(handles_, {});
  }();
  for (auto& [handle, opened] : left_open) std::exchange(opened, nullptr)->Close().Ignore();

  const os::Lock lock(section_);
  released_.Wait([&] { return used_names_.empty(); });
}

}  // namespace devices

namespace os {

Result<MutableBytes> BorrowBuffer(uint32_t token, size_t least_size) {
  const auto* request = devices::present;
  if (!request || token == 0 || token > request->loans.size()) return Error::kInvalidParameter;
  const MutableBytes buffer = request->loans[token - 1];
  if (buffer.size() < least_size) return Error::kInvalidParameter;
  return buffer;
}

}  // namespace os
