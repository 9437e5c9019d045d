#include "platform/inet/share.h"

#include <fcntl.h>
#include <unistd.h>

#include <map>

#include "platform/base/text.h"
#include "platform/files/tree.h"
#include "platform/inet/surroundings.h"
#include "platform/kernel/lock.h"

namespace os {
namespace {

struct Location {
  std::string share;  // "SERVER/SHARE"
  std::string host_folder;
  std::optional<Login> login;
  std::vector<Path> names;  // below the share
};

class Connections {
 public:
  std::optional<Login> Find(const std::string& share) {
    const Lock lock(section_);
    const auto found = logins_.find(share);
    return found == logins_.end() ? std::nullopt : std::optional(found->second);
  }

  void Add(const std::string& share, const Login& login) {
    const Lock lock(section_);
    logins_.emplace(share, login);
  }

 private:
  CriticalSection section_;
  std::map<std::string, Login> logins_;
};

Connections& TheConnections() {
  static Connections connections;
  return connections;
}

// ".." is worked out before the share is chosen, so no path leads out of a share's folder.
Result<Location> Locate(Path path) {
  const auto names = tree::SplitPath(path);
  if (!names) return names.error();
  if (names->size() < 2) return share_error::kNoSuchShare;
  const std::string share = ToUpper(ToUtf8((*names)[0]) + '/' + ToUtf8((*names)[1]));
  const auto row = posix::kShares.Find(share);
  if (!row) return share_error::kNoSuchShare;
  Location location{.share = share, .host_folder = row->at(0), .names = {names->begin() + 2, names->end()}};
  if (row->size() > 1) location.login = Login{ToWide(row->at(1)), ToWide(row->at(2))};
  return location;
}

Result<posix::Descriptor> OpenOnShare(Path path, int flags) {
  const auto location = Locate(path);
  if (!location) return location.error();
  if (location->login && TheConnections().Find(location->share) != location->login) return Error::kAccessDenied;
  if (location->names.empty()) return Error::kAccessDenied;

  std::string folder = location->host_folder;
  for (const Path name : std::span(location->names).first(location->names.size() - 1)) {
    const auto entry = tree::FindOnHost(folder, name);
    if (!entry || !S_ISDIR(entry->status.st_mode)) return Error::kPathNotFound;
    folder += '/' + entry->name;
  }
  const auto entry = tree::FindOnHost(folder, location->names.back());
  if (entry && !S_ISREG(entry->status.st_mode)) return Error::kAccessDenied;
  const std::string host_path = folder + '/' + (entry ? entry->name : ToUtf8(location->names.back()));
  posix::Descriptor file(open(host_path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (!file) return errno == ENOENT ? Error::kFileNotFound : Error::kAccessDenied;
  return file;
}

}  // namespace

Status ConnectShare(Path path, const std::optional<Login>& login) {
  const auto location = Locate(path);
  if (!location) return location.status();
  if (const auto present = TheConnections().Find(location->share)) {
    return !login || login == present ? kOk : share_error::kCredentialConflict;
  }
  if (location->login && login != location->login) return share_error::kLogonFailure;
  if (login) TheConnections().Add(location->share, *login);
  return kOk;
}

struct SharedFile::State {
  posix::Descriptor file;
};

Result<SharedFile> SharedFile::Open(Path path) {
  auto file = OpenOnShare(path, O_RDONLY);
  if (!file) return file.error();
  return SharedFile(std::make_unique<State>(State{*std::move(file)}));
}

SharedFile::SharedFile(std::unique_ptr<State> state) : state_(std::move(state)) {}
SharedFile::SharedFile(SharedFile&&) noexcept = default;
SharedFile::~SharedFile() = default;

Result<size_t> SharedFile::Read(MutableBytes buffer) {
  const ssize_t count = read(state_->file.get(), buffer.data(), buffer.size());
  if (count < 0) return Error::kReadFault;
  return static_cast<size_t>(count);
}

Status CopyToShare(Path from, Path to) {
  const auto contents = ReadFile(from);
  if (!contents) return contents.status();
  const auto file = OpenOnShare(to, O_WRONLY | O_CREAT | O_TRUNC);
  if (!file) return file.status();
  return posix::WriteAll(file->get(), *contents) ? kOk : Error::kWriteFault;
}

}  // namespace os
