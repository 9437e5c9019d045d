// HTTP and FTP, directly and on ports 80 and 21, or wherever `sim net map` leads those. Link `internet`.
//
// No call has a time limit of its own: cancelling the thread ends it with kCancelled.
#pragma once

#include <memory>
#include <string>

#include "platform/base/bytes.h"
#include "platform/base/result.h"

namespace os::internet {

inline constexpr Error kBadAddress{12005};
inline constexpr Error kNameNotResolved{12007};
inline constexpr Error kCannotConnect{12029};
inline constexpr Error kLoginRefused{12014};
inline constexpr Error kRefusedByServer{12003};   // an FTP server has answered a request for a file with an error
inline constexpr Error kConnectionBroken{12031};  // also: the file is shorter than was announced

enum class Scheme : uint8_t { kHttp, kFtp };

struct Resource {
  Scheme scheme = Scheme::kHttp;
  std::u16string host;
  std::u16string path;  // from the server's root, with its first slash
  std::u16string user;  // FTP; anonymous when empty
  std::u16string password;
  std::u16string agent;  // HTTP
  std::u16string referrer;
};

class Exchange;

class Download {
 public:
  // Returns once the server has begun to send. HTTP asks past every cache, and follows redirections to HTTP only.
  static Result<Download> Open(const Resource& resource);

  Download(Download&&) noexcept;
  ~Download();

  // The HTTP status code.
  int status() const;
  // At least one byte, or 0 at the end of a whole file.
  Result<size_t> Read(MutableBytes buffer);

 private:
  explicit Download(std::unique_ptr<Exchange> exchange);

  std::unique_ptr<Exchange> exchange_;
};

// Stores a file on an FTP server, as it is written. Once a call has failed, every later one fails alike.
class Upload {
 public:
  // Returns once the server waits for the file's bytes, or has refused it (status()).
  static Upload Open(const Resource& resource);

  Upload(Upload&&) noexcept;
  ~Upload();

  Status status() const { return status_; }
  // Takes at least one byte; the rest are for the next call.
  Result<size_t> Write(Bytes bytes);
  // The file ends here: returns once the server has stored it.
  Status Finish();
  // The server's last line.
  std::u16string response() const;

 private:
  Upload(std::unique_ptr<Exchange> exchange, Status status);

  std::unique_ptr<Exchange> exchange_;
  Status status_;
};

}  // namespace os::internet
