// How a benchmark reports: a figure beside its yardstick from the same run, and the target.
#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <string_view>

namespace bench {

// The real seconds that `action` takes: the least of several rounds, since the machine's noise only ever adds.
template <typename Action>
double Seconds(int rounds, Action action) {
  double least = std::numeric_limits<double>::infinity();
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    action();
    least = std::min(least, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return least;
}

enum class Bound { kAtMost, kAtLeast };

inline void Report(std::string_view what, double figure, std::string_view unit, Bound bound, double target) {
  const bool met = bound == Bound::kAtMost ? figure <= target : figure >= target;
  fmt::print("figure: {}: {:.3g} {} (target: at {} {:g}) {}\n", what, figure, unit,
             bound == Bound::kAtMost ? "most" : "least", target, met ? "met" : "MISSED");
  std::fflush(stdout);
}

// The time that `what` takes as a multiple of the yardstick's.
inline void ReportRatio(std::string_view what, double seconds, std::string_view yardstick, double yardstick_seconds,
                        double most) {
  Report(fmt::format("{} in {:.3g} s against {} in {:.3g} s", what, seconds, yardstick, yardstick_seconds),
         seconds / yardstick_seconds, "times", Bound::kAtMost, most);
}

}  // namespace bench
