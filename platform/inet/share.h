// Files on a server's share, by paths of the form "\\server\share\folder\file". `sim net share` offers a host folder as
// one. Either slash separates, and letter case does not matter.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/bytes.h"
#include "platform/base/result.h"
#include "platform/files/path.h"

namespace os {

namespace share_error {
inline constexpr Error kNoSuchShare{53};
inline constexpr Error kAlreadyRemembered{1202};
inline constexpr Error kCredentialConflict{1219};  // the share is connected under another login
inline constexpr Error kLogonFailure{1326};
}  // namespace share_error

struct Login {
  std::u16string user;
  std::u16string password;

  bool operator==(const Login&) const = default;
};

// Connects the share that holds the path, for as long as the process lives. Without a login, the connection that the
// process has already is used. A share that asks for no login needs no connection.
Status ConnectShare(Path path, const std::optional<Login>& login);

// A file that is open for reading.
class SharedFile {
 public:
  // kNoSuchShare, kFileNotFound, kPathNotFound; kAccessDenied: the share is not connected.
  static Result<SharedFile> Open(Path path);

  SharedFile(SharedFile&&) noexcept;
  ~SharedFile();

  // 0 at the end.
  Result<size_t> Read(MutableBytes buffer);

 private:
  struct State;
  explicit SharedFile(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

// Copies a file of the terminal to a share, over what is there.
Status CopyToShare(Path from, Path to);

}  // namespace os
