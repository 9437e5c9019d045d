// Writing the package's registry values.
#pragma once

#include "tools/mr4800setup/inventory.h"

namespace tools {

// Whatever the row's generations and mode. kInvalidData: its bytes are not hexadecimal digits.
os::Status WriteRow(const ValueRow& row);

// The rows whose generations and mode allow it, up to the first that fails.
os::Status WriteRows(std::span<const ValueRow> rows, uint32_t generation);

}  // namespace tools
