#pragma once

#include <cstdint>
#include <source_location>
#include <string_view>

#include "lumastack.h"

namespace lumastack {

// One of the library's failures, with the name that it goes by.
struct Error {
  int32_t code;
  std::string_view name;
};

inline constexpr Error kParamIdMismatch{LUMA_ERR_PARAM_ID_MISMATCH, "LUMA_ERR_PARAM_ID_MISMATCH"};
inline constexpr Error kIllegalParam{LUMA_ERR_ILLEGAL_PARAM, "LUMA_ERR_ILLEGAL_PARAM"};
inline constexpr Error kUnsupportedMode{LUMA_ERR_UNSUPPORTED_MODE, "LUMA_ERR_UNSUPPORTED_MODE"};
inline constexpr Error kShortOfArraySize{LUMA_ERR_SHORT_OF_ARRAYSIZE, "LUMA_ERR_SHORT_OF_ARRAYSIZE"};

// Ends a call. The entry turns it into the result, as it does std::bad_alloc; the rest is there for a debugger.
struct ErrorException {
  Error error;
  std::string_view module;
  std::string_view diagnosis;
  uint_least32_t line;
};

[[noreturn]] inline void Raise(Error error, std::string_view module, std::string_view diagnosis = {},
                               std::source_location where = std::source_location::current()) {
  throw ErrorException{error, module, diagnosis, where.line()};
}

}  // namespace lumastack
