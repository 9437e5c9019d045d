#pragma once

#include <cstdint>

namespace scanhal {

// Makes the model's factory settings the working options: by the back end's own function where it has one, else setter
// by setter.
int32_t RestoreFactorySettings();

}  // namespace scanhal
