#pragma once

#include <string_view>

namespace reader {

// Empty for a code ID that no imager reports.
std::u16string_view SymbologyName(char16_t code_id);

}  // namespace reader
