#pragma once

#include <string>

#include "platform/kernel/protocol.h"
#include "platform/posix/channel.h"

namespace kernel {

// What a process gets when it joins a unit. It lasts as long as the process.
struct Membership {
  // Null for an outsider.
  static const Membership* Current();

  posix::Channel lifeline;
  posix::Descriptor doorbell;
  SharedPage* page;
  std::u16string program_path;
  std::u16string command_line;
};

// How far the selected unit's wall clock is from the host's, in the steps of os::FileTime, and the host's own reading.
int64_t StoredWallClockSkew();
os::FileTime HostWallTime();

}  // namespace kernel
