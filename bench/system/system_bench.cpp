// What a system function costs a program. What the drivers' threads cost an idle unit is in the platform's figures.
#include "bench/round_trip.h"
#include "devicecore.h"
#include "platform/testing/unit.h"

namespace {

TEST(System, GetApo) {
  const test::Unit unit;
  unit.Boot();
  bench::Echo echo;
  unit.Run([&] {
    SysDisableAPO();
    bench::ReportAgainstRoundTrip("SysGetAPO", echo, [] { ASSERT_EQ(SysGetAPO(), 1); });
  });
}

}  // namespace
