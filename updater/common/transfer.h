// Moving one file between the terminal and a server, over any route.
#pragma once

#include "platform/files/path.h"
#include "updater/common/error.h"
#include "updater/common/route.h"

namespace updater {

// The file `name` in `directory` on the server, which has the same place below `local_folder` on the terminal.
struct TransferFile {
  std::u16string RemotePath() const;  // with slashes
  std::u16string LocalPath() const;

  os::Path directory;  // may be empty
  os::Path name;
  os::Path local_folder;
};

// Each returns when the transfer has ended, and dispatches the calling thread's messages meanwhile. Only the file link
// may take longer than three minutes. A name or directory with a ".." in it is refused.
SwuError RunDownload(const SwuRoute& route, const TransferFile& file);
SwuError RunUpload(const SwuRoute& route, os::Path local_folder, os::Path name);

}  // namespace updater
