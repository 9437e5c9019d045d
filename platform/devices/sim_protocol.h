// How the words of `handheld sim` reach a running unit. Private to the platform.
#pragma once

#include <string_view>

#include "platform/posix/channel.h"

namespace devices {

inline constexpr std::string_view kSimService = "sim";

// The device manager's end of posix::RunSimVerb: receives one command, runs it and answers.
void ServeSimCommand(const posix::Channel& channel);

}  // namespace devices
