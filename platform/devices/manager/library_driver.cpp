#include "platform/devices/manager/library_driver.h"

#include <algorithm>

#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/devices/manager/crash_report.h"
#include "platform/kernel/lock.h"
#include "platform/kernel/thread.h"

namespace devices {
namespace {

constexpr uint32_t kTransferFailed = UINT32_MAX;

// Not every driver that fails says why.
os::Error ReasonForFailure() {
  if (os::LastError() != os::Error::kNone) return os::LastError();
  return os::ThreadCancelled() ? os::Error::kCancelled : os::Error::kGeneralFailure;
}

}  // namespace

template <typename Entry, typename... Args>
auto LibraryDriver::Call(Entry* entry, Args... args) const {
  const InDriver in_driver(file_name_);
  os::SetLastError(os::Error::kNone);
  return entry(args...);
}

// The driver may free its context in Close, so that call is held back for as long as a request is using it.
class LibraryDriver::DriverSession final : public Session {
 public:
  DriverSession(const LibraryDriver& driver, uintptr_t context)
      : driver_(driver), entries_(driver.entries_), context_(context) {}

  ~DriverSession() override {
    if (close_held_back_) CallClose().Ignore();
  }

  int32_t Control(const os::ControlRequest& request) override {
    if (!entries_.control) return os::Refuse(os::Error::kNotSupported);
    if (!BeginRequest()) return os::Refuse(os::Error::kInvalidHandle);
    const os::ScopeExit end([this] { EndRequest(); });
    uint32_t returned = 0;
    const int32_t value = driver_.Call(entries_.control, context_, request.code(), request.input().data(),
                                       static_cast<uint32_t>(request.input().size()), request.output().data(),
                                       static_cast<uint32_t>(request.output().size()), &returned);
    request.SetReturned(returned);
    return value;
  }

  os::Result<size_t> Read(os::MutableBytes buffer) override { return Transfer(entries_.read, buffer); }
  os::Result<size_t> Write(os::Bytes bytes) override { return Transfer(entries_.write, bytes); }

  os::Status Close() override {
    {
      const os::Lock lock(section_);
      closing_ = true;
      close_held_back_ = requests_ != 0 && !entries_.pre_close;
      if (close_held_back_) return os::kOk;
    }
    if (entries_.pre_close) {
      driver_.Call(entries_.pre_close, context_);
      const os::Lock lock(section_);
      request_ended_.Wait([this] { return requests_ == 0; });
    }
    return CallClose();
  }

 private:
  template <typename Entry, typename Span>
  os::Result<size_t> Transfer(Entry* entry, Span buffer) {
    if (!entry) return os::Error::kNotSupported;
    if (!BeginRequest()) return os::Error::kInvalidHandle;
    const os::ScopeExit end([this] { EndRequest(); });
    const uint32_t count = driver_.Call(entry, context_, buffer.data(), static_cast<uint32_t>(buffer.size()));
    if (count == kTransferFailed) return ReasonForFailure();
    return std::min<size_t>(count, buffer.size());
  }

  bool BeginRequest() {
    const os::Lock lock(section_);
    if (!closing_) ++requests_;
    return !closing_;
  }

  void EndRequest() {
    const os::Lock lock(section_);
    --requests_;
    request_ended_.NotifyAll();
  }

  os::Status CallClose() const {
    return !entries_.close || driver_.Call(entries_.close, context_) ? os::kOk : ReasonForFailure();
  }

  const LibraryDriver& driver_;
  const Entries& entries_;
  const uintptr_t context_;
  os::CriticalSection section_;
  os::Condition request_ended_{section_};
  uint32_t requests_ = 0;
  bool closing_ = false;
  bool close_held_back_ = false;
};

os::Result<std::shared_ptr<LibraryDriver>> LibraryDriver::Load(std::u16string_view file,
                                                               const std::string& entry_prefix) {
  const std::string file_name = os::ToUtf8(file);
  const InDriver in_driver(file_name);
  auto library = os::Library::Load(file);
  if (!library) return library.error();
  return std::make_shared<LibraryDriver>(*std::move(library), file_name, entry_prefix);
}

LibraryDriver::LibraryDriver(os::Library library, std::string file_name, const std::string& entry_prefix)
    : file_name_(std::move(file_name)), library_(std::move(library)) {
  const auto find = [&]<typename Entry>(Entry*& entry, const char* name) {
    entry = library_->Find<Entry>((entry_prefix + name).c_str());
  };
  find(entries_.init, "Init");
  find(entries_.pre_deinit, "PreDeinit");
  find(entries_.deinit, "Deinit");
  find(entries_.open, "Open");
  find(entries_.pre_close, "PreClose");
  find(entries_.close, "Close");
  find(entries_.control, "IOControl");
  find(entries_.read, "Read");
  find(entries_.write, "Write");
  find(entries_.power_down, "PowerDown");
  find(entries_.power_up, "PowerUp");
}

LibraryDriver::~LibraryDriver() {
  const InDriver in_driver(file_name_);
  if (context_ != 0 && entries_.pre_deinit) entries_.pre_deinit(context_);
  if (context_ != 0 && entries_.deinit) entries_.deinit(context_);
  library_.reset();
}

bool LibraryDriver::Init(const std::u16string& active_key) {
  if (entries_.init) context_ = Call(entries_.init, active_key.c_str());
  return context_ != 0;
}

os::Result<std::unique_ptr<os::StreamDevice::Session>> LibraryDriver::Open(os::Access access, os::Share share) {
  if (!entries_.open) return os::Error::kNotSupported;
  const uintptr_t opened = Call(entries_.open, context_, static_cast<uint32_t>(access), static_cast<uint32_t>(share));
  if (opened == 0) return ReasonForFailure();
  return std::make_unique<DriverSession>(*this, opened);
}

void LibraryDriver::PowerDown() {
  if (entries_.power_down) Call(entries_.power_down, context_);
}

void LibraryDriver::PowerUp() {
  if (entries_.power_up) Call(entries_.power_up, context_);
}

}  // namespace devices
