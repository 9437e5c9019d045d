// Which operating-system image the terminal runs, told by the date of one of its files.
#pragma once

#include <cstdint>

#include "platform/registry/registry.h"

namespace tools {

inline constexpr auto kPlatformKey = os::LocalMachine(u"Platform");

// The first is that of the images from before 2006, and of one whose date cannot be told.
inline constexpr uint32_t kFirstGeneration = 1;
inline constexpr uint32_t kLatestGeneration = 4;

uint32_t ImageGeneration();

// The generation that the terminal's software was last set up for; 0 when there is none.
uint32_t RecordedGeneration();
os::Status RecordGeneration(uint32_t generation);

}  // namespace tools
