// What the window system costs the programs that call it in their inner loops.
#include "bench/figure.h"
#include "platform/testing/unit.h"
#include "platform/ui/ui.h"

namespace {

template <typename Call>
double SecondsPerCall(Call call) {
  // The least of nine rounds, each of which times 500 calls together, so that reading the clock
  // hardly weighs on a short call.
  constexpr int kRounds = 9;
  constexpr int kCalls = 500;
  const auto round = [&] {
    for (int count = 0; count < kCalls; ++count) call();
  };
  return bench::Seconds(kRounds, round) / kCalls;
}

TEST(Screen, TimersAndAnEmptyQueueCostNoRequest) {
  const test::Unit unit;
  unit.Boot();
  unit.Run([] {
    ui::Window window;
    ASSERT_TRUE(window.Create({}));
    // Empties the queue of what creating the window has put there, so that the last figure is of
    // an empty queue.
    ui::DispatchPending();
    const double request = SecondsPerCall([&] { window.Exists(); });
    bench::ReportRatio("re-arming a window timer", SecondsPerCall([&] { window.SetTimer(1, 30s); }),
                       "a request to the screen", request, 0.05);
    // With a request of 20 µs, this allows 2 µs.
    bench::ReportRatio("dispatching with nothing waiting", SecondsPerCall(ui::DispatchPending),
                       "a request to the screen", request, 0.1);
  });
}

}  // namespace
