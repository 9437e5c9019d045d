#include "updater/common/network_transfers.h"

#include <array>

#include "platform/base/text.h"
#include "platform/files/file.h"
#include "platform/inet/internet.h"
#include "platform/inet/share.h"
#include "platform/inet/url.h"
#include "platform/kernel/thread.h"
#include "updater/common/file_utilities.h"

namespace updater {
namespace {

namespace internet = os::internet;

constexpr size_t kChunkSize = 4096;
constexpr int kHttpOk = 200;

SwuError Outcome(os::Status status) { return SwuError::Of({}, status); }
SwuError Failure(std::u16string_view message) { return SwuError::Of({}, message); }

template <typename Source>
os::Status Receive(Source& source, os::Path local_path) {
  ClearReadOnly(local_path);
  auto local = os::File::Open(local_path, os::Access::kWrite, os::Creation::kCreateAlways);
  if (!local) return local.status();
  std::array<uint8_t, kChunkSize> chunk;
  while (!os::ThreadCancelled()) {
    const os::Result<size_t> count = source.Read(chunk);
    if (!count) return count.status();
    if (*count == 0) return local->Close();
    if (const os::Status written = local->Write(std::span(chunk).first(*count)); !written) return written;
  }
  return os::Error::kCancelled;
}

// A chunk at a time, each of them whole whatever the server takes at once.
os::Status Send(os::File& local, internet::Upload& upload) {
  std::array<uint8_t, kChunkSize> chunk;
  while (!os::ThreadCancelled()) {
    const os::Result<size_t> count = local.Read(chunk);
    if (!count) return count.status();
    if (*count == 0) return upload.Finish();
    for (os::Bytes rest = std::span(chunk).first(*count); !rest.empty();) {
      const os::Result<size_t> written = upload.Write(rest);
      if (!written) return written.status();
      rest = rest.subspan(*written);
    }
  }
  return os::Error::kCancelled;
}

// The server text may go on with a folder. A port in it is not used.
os::Result<internet::Resource> Locate(internet::Scheme scheme, std::u16string_view server, const TransferFile& file) {
  auto parts = internet::SplitUrl(server);
  if (!parts) return internet::kBadAddress;
  if (!parts->path.ends_with(u'/')) parts->path += u'/';
  return internet::Resource{.scheme = scheme, .host = parts->host, .path = parts->path + file.RemotePath()};
}

os::Result<internet::Resource> LocateOnFtp(const SwuRoute& route, const TransferFile& file) {
  auto resource = Locate(internet::Scheme::kFtp, route.ftp_server_address, file);
  if (resource) {
    resource->user = route.ftp_login_user;
    resource->password = route.ftp_login_password;
  }
  return resource;
}

// The file's path, once its share is connected.
os::Result<std::u16string> LocateOnShare(const SwuRoute& route, const TransferFile& file) {
  const std::u16string root = u"\\\\" + route.shared_server_address;
  if (!route.shared_login_user.empty()) {
    os::Status connected = os::ConnectShare(root, os::Login{route.shared_login_user, route.shared_login_password});
    if (connected.error() == os::share_error::kAlreadyRemembered ||
        connected.error() == os::share_error::kCredentialConflict) {
      connected = os::ConnectShare(root, std::nullopt);
    }
    if (!connected) return connected.error();
  }
  return os::JoinPath(root, file.RemotePath());
}

}  // namespace

SwuError HttpDownload(const SwuRoute& route, const TransferFile& file) {
  auto resource = Locate(internet::Scheme::kHttp, route.http_server_url, file);
  if (!resource) return Outcome(resource.status());
  resource->agent = u"SwuAgent";
  resource->referrer = route.http_server_url;
  auto download = internet::Download::Open(*resource);
  if (!download) return Outcome(download.status());
  if (download->status() != kHttpOk)
    return Failure(Fill("エラーが発生しました[{}]", os::DecimalText(download->status())));
  return Outcome(Receive(*download, file.LocalPath()));
}

SwuError FtpDownload(const SwuRoute& route, const TransferFile& file) {
  const auto resource = LocateOnFtp(route, file);
  if (!resource) return Outcome(resource.status());
  auto download = internet::Download::Open(*resource);
  if (download.error() == internet::kRefusedByServer) return Failure(u"FTPエラーが発生しました");
  return Outcome(download ? Receive(*download, file.LocalPath()) : download.status());
}

SwuError FtpUpload(const SwuRoute& route, const TransferFile& file) {
  const auto resource = LocateOnFtp(route, file);
  if (!resource) return Outcome(resource.status());
  // Opening the server's file empties it: the log that it holds is kept when this one cannot be read.
  auto local = os::File::Open(file.LocalPath(), os::Access::kRead, os::Creation::kOpenExisting, os::Share::kRead);
  if (!local) return Outcome(local.status());
  internet::Upload upload = internet::Upload::Open(*resource);
  const os::Status sent = upload.status() ? Send(*local, upload) : upload.status();
  return sent.error() == internet::kRefusedByServer ? Failure(upload.response()) : Outcome(sent);
}

SwuError ShareDownload(const SwuRoute& route, const TransferFile& file) {
  const auto path = LocateOnShare(route, file);
  if (!path) return Outcome(path.status());
  auto source = os::SharedFile::Open(*path);
  return Outcome(source ? Receive(*source, file.LocalPath()) : source.status());
}

SwuError ShareUpload(const SwuRoute& route, const TransferFile& file) {
  const auto path = LocateOnShare(route, file);
  return Outcome(path ? os::CopyToShare(file.LocalPath(), *path) : path.status());
}

}  // namespace updater
