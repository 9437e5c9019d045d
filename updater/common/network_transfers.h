// The transfers over HTTP, FTP and a share. Each blocks its thread, and ends when that is cancelled.
#pragma once

#include "updater/common/transfer.h"

namespace updater {

SwuError HttpDownload(const SwuRoute& route, const TransferFile& file);
SwuError FtpDownload(const SwuRoute& route, const TransferFile& file);
SwuError FtpUpload(const SwuRoute& route, const TransferFile& file);
SwuError ShareDownload(const SwuRoute& route, const TransferFile& file);
SwuError ShareUpload(const SwuRoute& route, const TransferFile& file);

}  // namespace updater
