// The transfers over the file link to a PC: one session for each file. They run on a thread that dispatches messages.
#pragma once

#include "updater/common/transfer.h"

namespace updater {

SwuError HostXferDownload(const SwuRoute& route, const TransferFile& file);
SwuError HostXferUpload(const SwuRoute& route, const TransferFile& file);

}  // namespace updater
