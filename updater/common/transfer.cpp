#include "updater/common/transfer.h"

#include <algorithm>

#include "platform/files/file_system.h"
#include "updater/common/network_transfers.h"
#include "updater/common/nexor_link.h"
#include "updater/common/waiting.h"

namespace updater {
namespace {

using Transfer = SwuError (*)(const SwuRoute& route, const TransferFile& file);

std::u16string WithSeparator(std::u16string path, char16_t separator) {
  std::ranges::replace_if(
      path, [](char16_t c) { return c == u'/' || c == u'\\'; }, separator);
  return path;
}

// One level only.
bool EnsureFolder(os::Path folder) { return os::FolderExists(folder) || os::CreateFolder(folder); }

// Null when the transfer cannot be made.
Transfer CreateDownloader(RouteType type, const TransferFile& file) {
  // Both come from the server.
  if (os::Climbs(file.directory) || os::Climbs(file.name)) return nullptr;
  if (!EnsureFolder(file.local_folder) || !EnsureFolder(os::JoinPath(file.local_folder, file.directory))) {
    return nullptr;
  }
  switch (type) {
    case RouteType::kHttp: return HttpDownload;
    case RouteType::kFtp: return FtpDownload;
    case RouteType::kShare: return ShareDownload;
    case RouteType::kHostXfer: return HostXferDownload;
    default: return nullptr;
  }
}

// Nothing is ever sent over HTTP.
Transfer CreateUploader(RouteType type, const TransferFile& file) {
  if (os::Climbs(file.name)) return nullptr;
  switch (type) {
    case RouteType::kFtp: return FtpUpload;
    case RouteType::kShare: return ShareUpload;
    case RouteType::kHostXfer: return HostXferUpload;
    default: return nullptr;
  }
}

SwuError Run(Transfer transfer, const SwuRoute& route, const TransferFile& file) {
  // The file link's time-outs are timers of the thread that opens it, which therefore has to dispatch messages.
  if (route.type == RouteType::kHostXfer) return transfer(route, file);
  return RunOnWorker([&] { return transfer(route, file); });
}

}  // namespace

std::u16string TransferFile::RemotePath() const {
  return WithSeparator(directory.empty() ? std::u16string(name) : Fill("{}/{}", directory, name), u'/');
}

std::u16string TransferFile::LocalPath() const {
  return os::JoinPath(local_folder, WithSeparator(RemotePath(), u'\\'));
}

SwuError RunDownload(const SwuRoute& route, const TransferFile& file) {
  const Transfer transfer = CreateDownloader(route.type, file);
  return transfer != nullptr ? Run(transfer, route, file) : SwuError::Of({}, u"ダウンロードに失敗しました");
}

SwuError RunUpload(const SwuRoute& route, os::Path local_folder, os::Path name) {
  const TransferFile file{.name = name, .local_folder = local_folder};
  const Transfer transfer = CreateUploader(route.type, file);
  return transfer != nullptr ? Run(transfer, route, file) : SwuError::Of({}, u"アップロードに失敗しました");
}

}  // namespace updater
