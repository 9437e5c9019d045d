#include "platform/inet/internet.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>
#include <optional>

#include "platform/base/text.h"
#include "platform/kernel/thread.h"
#include "platform/net/host_side.h"

namespace os::internet {
namespace {

constexpr long kMostRedirections = 10;
constexpr int kIdlePollMilliseconds = 10;

Error ErrorFor(CURLcode code) {
  switch (code) {
    case CURLE_OK: return Error::kNone;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return kBadAddress;
    case CURLE_COULDNT_RESOLVE_HOST: return kNameNotResolved;
    case CURLE_COULDNT_CONNECT: return kCannotConnect;
    case CURLE_LOGIN_DENIED: return kLoginRefused;
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_UPLOAD_FAILED: return kRefusedByServer;
    default: return kConnectionBroken;
  }
}

// A line end in one of these would start a command or a header of its own.
bool HoldsControlCharacter(const Resource& resource) {
  const std::u16string texts = resource.host + resource.path + resource.user + resource.password + resource.referrer;
  return std::ranges::any_of(texts, [](char16_t c) { return c < u' '; });
}

// An HTTP path may have been escaped already; an FTP path is a file's name as it stands.
std::string UrlOf(const Resource& resource) {
  const bool http = resource.scheme == Scheme::kHttp;
  const std::string_view escaped = http ? "?#\"<>" : "?#\"<>%;";
  // The second slash makes the path absolute.
  std::string url = fmt::format(fmt::runtime(http ? "http://{}" : "ftp://{}/"), ToUtf8(resource.host));
  for (const char c : ToUtf8(resource.path)) {
    const auto byte = static_cast<uint8_t>(c);
    const bool plain = byte > ' ' && byte <= '~' && escaped.find(c) == escaped.npos;
    url += plain ? std::string(1, c) : fmt::format("%{:02X}", byte);
  }
  return url;
}

}  // namespace

// One request. It is driven from the calling thread and sleeps in os::WaitAny, where the clock and a cancel reach it.
class Exchange {
 public:
  Exchange() = default;
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;
  ~Exchange() {
    curl_multi_remove_handle(multi_, request_);
    curl_easy_cleanup(request_);
    curl_multi_cleanup(multi_);
    curl_slist_free_all(headers_);
    curl_slist_free_all(mappings_);
  }

  Status Begin(const Resource& resource, bool upload = false) {
    if (request_ == nullptr || multi_ == nullptr) return Error::kNotEnoughMemory;
    if (HoldsControlCharacter(resource)) return kBadAddress;
    SetRoute(resource);
    resource.scheme == Scheme::kHttp ? SetHttp(resource) : SetFtp(resource);
    Set(CURLOPT_WRITEFUNCTION, OnBody);
    Set(CURLOPT_WRITEDATA, this);
    if (upload) SetUpload();
    return curl_multi_add_handle(multi_, request_) == CURLM_OK ? kOk : Error::kNotEnoughMemory;
  }

  // Goes on until there is something to take, or to the end.
  Status AwaitData() {
    if (ThreadCancelled()) return Error::kCancelled;
    if (taken_ < received_.size()) return kOk;
    received_.clear();
    taken_ = 0;
    while (Work()) {
      if (!AwaitSockets()) return Error::kCancelled;
    }
    return received_.empty() ? ErrorFor(*result_) : kOk;
  }

  size_t Take(MutableBytes buffer) {
    const size_t count = CopyBytes(buffer, Bytes(received_).subspan(taken_));
    taken_ += count;
    return count;
  }

  // Waits until the library asks for the file's first bytes, or the server has refused the file.
  Status AwaitFirstRequest() {
    return Drive([this] { return asked_; });
  }

  // Waits until the library has taken at least one of the bytes, and tells how many.
  Result<size_t> Send(Bytes bytes) {
    if (bytes.empty()) return size_t{0};
    unsent_ = bytes;
    curl_easy_pause(request_, CURLPAUSE_CONT);
    const Status sent = Drive([&] { return unsent_.size() < bytes.size(); });
    const size_t count = bytes.size() - unsent_.size();
    unsent_ = {};
    if (count == 0) return sent ? Error::kGeneralFailure : sent.error();
    return count;
  }

  // Tells the library that the file ends here, and waits until the server has it.
  Status Finish() {
    at_end_ = true;
    curl_easy_pause(request_, CURLPAUSE_CONT);
    return Drive([] { return false; });
  }

  int status() const {
    long code = 0;
    curl_easy_getinfo(request_, CURLINFO_RESPONSE_CODE, &code);
    return static_cast<int>(code);
  }

  const std::string& last_response() const { return last_response_; }

 private:
  template <typename Value>
  void Set(CURLoption option, Value value) {
    curl_easy_setopt(request_, option, value);
  }

  void SetRoute(const Resource& resource) {
    for (const auto& [from, to] : posix::NetMappings()) {
      mappings_ = curl_slist_append(mappings_, fmt::format("{}:{}", from.Text(), to.Text()).c_str());
    }
    Set(CURLOPT_URL, UrlOf(resource).c_str());
    Set(CURLOPT_CONNECT_TO, mappings_);
    Set(CURLOPT_PROXY, "");
    Set(CURLOPT_IPRESOLVE, long{CURL_IPRESOLVE_V4});
    Set(CURLOPT_NOSIGNAL, 1L);
  }

  void SetHttp(const Resource& resource) {
    headers_ = curl_slist_append(headers_, "Cache-Control: no-cache");
    Set(CURLOPT_PROTOCOLS_STR, "http");
    Set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
    Set(CURLOPT_HTTPHEADER, headers_);
    Set(CURLOPT_USERAGENT, ToUtf8(resource.agent).c_str());
    Set(CURLOPT_REFERER, ToUtf8(resource.referrer).c_str());
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, kMostRedirections);
  }

  void SetFtp(const Resource& resource) {
    Set(CURLOPT_PROTOCOLS_STR, "ftp");
    Set(CURLOPT_FTP_FILEMETHOD, long{CURLFTPMETHOD_NOCWD});
    Set(CURLOPT_HEADERFUNCTION, OnResponse);
    Set(CURLOPT_HEADERDATA, this);
    if (resource.user.empty()) return;
    Set(CURLOPT_USERNAME, ToUtf8(resource.user).c_str());
    Set(CURLOPT_PASSWORD, ToUtf8(resource.password).c_str());
  }

  // The size is not told: the bytes come as the caller writes them.
  void SetUpload() {
    Set(CURLOPT_UPLOAD, 1L);
    Set(CURLOPT_READFUNCTION, OnRoomToSend);
    Set(CURLOPT_READDATA, this);
  }

  static size_t OnBody(char* data, size_t /*one*/, size_t size, Exchange* self) {
    const Bytes bytes = TextBytes({data, size});
    self->received_.insert(self->received_.end(), bytes.begin(), bytes.end());
    return size;
  }

  static size_t OnResponse(char* data, size_t /*one*/, size_t size, Exchange* self) {
    self->last_response_ = Trim(std::string_view(data, size));
    return size;
  }

  static size_t OnRoomToSend(char* data, size_t /*one*/, size_t size, Exchange* self) {
    self->asked_ = true;
    if (self->unsent_.empty()) return self->at_end_ ? 0 : CURL_READFUNC_PAUSE;
    const size_t count = CopyBytes({reinterpret_cast<uint8_t*>(data), size}, self->unsent_);
    self->unsent_ = self->unsent_.subspan(count);
    return count;
  }

  // Works until `done` holds or the exchange is over, which is kOk only when it succeeded.
  template <typename Done>
  Status Drive(const Done& done) {
    while (!done()) {
      if (ThreadCancelled()) return Error::kCancelled;
      Work();
      if (result_) return ErrorFor(*result_);
      if (done()) break;
      if (!AwaitSockets()) return Error::kCancelled;
    }
    return kOk;
  }

  // Does what can be done without waiting; true when that has brought neither data nor the end.
  bool Work() {
    if (result_) return false;
    int count = 0;
    if (curl_multi_perform(multi_, &count) != CURLM_OK) result_ = CURLE_FAILED_INIT;
    if (const CURLMsg* const done = curl_multi_info_read(multi_, &count)) result_ = done->data.result;
    return !result_ && received_.empty();
  }

  // The library's own time-outs are on the host's clock, and only the one that has already come is heeded.
  bool AwaitSockets() {
    long milliseconds = -1;
    curl_multi_timeout(multi_, &milliseconds);
    if (milliseconds == 0) return !ThreadCancelled();
    const std::vector<Waitable> sockets = Sockets();
    if (!sockets.empty()) return static_cast<bool>(WaitAny(sockets));
    curl_multi_poll(multi_, nullptr, 0, kIdlePollMilliseconds, nullptr);
    return !ThreadCancelled();
  }

  std::vector<Waitable> Sockets() const {
    fd_set to_read{};
    fd_set to_write{};
    fd_set to_watch{};
    int highest = -1;
    curl_multi_fdset(multi_, &to_read, &to_write, &to_watch, &highest);
    std::vector<Waitable> sockets;
    for (int descriptor = 0; descriptor <= highest; ++descriptor) {
      if (FD_ISSET(descriptor, &to_read)) sockets.push_back(posix::Readable(descriptor));
      if (FD_ISSET(descriptor, &to_write)) sockets.push_back(posix::Writable(descriptor));
    }
    return sockets;
  }

  CURL* const request_ = curl_easy_init();
  CURLM* const multi_ = curl_multi_init();
  curl_slist* headers_ = nullptr;
  curl_slist* mappings_ = nullptr;
  std::optional<CURLcode> result_;
  Buffer received_;
  size_t taken_ = 0;
  Bytes unsent_;
  bool asked_ = false;
  bool at_end_ = false;
  std::string last_response_;
};

Result<Download> Download::Open(const Resource& resource) {
  auto exchange = std::make_unique<Exchange>();
  if (const Status begun = exchange->Begin(resource); !begun) return begun.error();
  if (const Status answered = exchange->AwaitData(); !answered) return answered.error();
  return Download(std::move(exchange));
}

Download::Download(std::unique_ptr<Exchange> exchange) : exchange_(std::move(exchange)) {}
Download::Download(Download&&) noexcept = default;
Download::~Download() = default;

int Download::status() const { return exchange_->status(); }

Result<size_t> Download::Read(MutableBytes buffer) {
  if (const Status ready = exchange_->AwaitData(); !ready) return ready.error();
  return exchange_->Take(buffer);
}

Upload Upload::Open(const Resource& resource) {
  auto exchange = std::make_unique<Exchange>();
  Status status = exchange->Begin(resource, /*upload=*/true);
  if (status) status = exchange->AwaitFirstRequest();
  return Upload(std::move(exchange), status);
}

Upload::Upload(std::unique_ptr<Exchange> exchange, Status status) : exchange_(std::move(exchange)), status_(status) {}
Upload::Upload(Upload&&) noexcept = default;
Upload::~Upload() = default;

Result<size_t> Upload::Write(Bytes bytes) {
  if (!status_) return status_.error();
  auto sent = exchange_->Send(bytes);
  if (!sent) status_ = sent.status();
  return sent;
}

Status Upload::Finish() {
  if (status_) status_ = exchange_->Finish();
  return status_;
}

std::u16string Upload::response() const { return ToWide(exchange_->last_response()); }

}  // namespace os::internet
