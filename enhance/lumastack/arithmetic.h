#pragma once

#include <cstdint>
#include <limits>

// Marks a loop over pixels that is worth compiling for wider vectors too; the loader picks the form that the
// processor can run. Such loops are integer only, so every form gives the same result. They must not throw.
// Instrumented builds keep to the plain form, and so test it; clang cannot call such a function from another file.
#if defined(__x86_64__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define LUMA_VECTORISED __attribute__((target_clones("avx2", "default")))
#else
#define LUMA_VECTORISED
#endif

namespace lumastack {

// As std::clamp, but by value, which lets the compiler turn it into vector minimum and maximum.
template <typename Number>
constexpr Number Clamp(Number value, Number low, Number high) {
  const Number raised = value < low ? low : value;
  return raised > high ? high : raised;
}

// Truncates toward zero and saturates; NaN gives 0. For values that come from the caller's tuning, which may be
// anything.
template <typename Integer>
constexpr Integer Truncate(double value) {
  using Limits = std::numeric_limits<Integer>;
  if (value >= Limits::max()) return Limits::max();
  if (value > Limits::min()) return static_cast<Integer>(value);
  return value < 0 ? Limits::min() : 0;
}

}  // namespace lumastack
