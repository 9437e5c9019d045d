/*
 * Boots units with the probe driver and checks, from programs inside them, that mapped registers,
 * ports, memory and interrupts behave as the driver claimed them. The later tests work from
 * outside, on simulation commands and on the history that a model keeps with its unit rather than
 * with the running system.
 */
#include "platform/devices/board.h"

#include "platform/devices/device.h"
#include "platform/devices/hardware.h"
#include "platform/devices/tests/probe_unit.h"

namespace probe {
namespace {

using os::Error;
using os::Region;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Board, IsReachedByEveryAliasFromAnyProcess) {
  const Unit unit;
  unit.AddDriver(1, {kHasBoard});
  unit.Boot();
  unit.Run([] {
    Region::Map(kRegisters, kBlockSize)->Write(os::Register32{0}, 0x12340000);
    const auto upper_half = *Region::Map(kRegistersAlias + 8, 8);
    // The latch adds the offset within the whole block, not within the mapping: 8 + 4 = 12, and
    // then the width 4.
    EXPECT_EQ(upper_half.Read(os::Register32{4}), 0x12340000u + 12 + 4);
    EXPECT_TRUE(upper_half.memory().empty());
    EXPECT_EQ(Region::MapPorts(kPorts, kBlockSize)->Read(os::Register16{2}), 2 + 2);

    EXPECT_EQ(Region::Map(kRegisters + 8, 9).error(), Error::kInvalidParameter);
    // Added in 32 bits, start and size would wrap round to kMemory + 3 and seem to fit. The range
    // before it runs to byte 17 of 16.
    EXPECT_EQ(Region::Map(kMemory + 4, UINT32_MAX).error(), Error::kInvalidParameter);
    EXPECT_EQ(Region::MapPorts(kRegisters, 4).error(), Error::kInvalidParameter);

    const auto memory = *Region::Map(kMemoryAlias + 1, 7);
    memory.Write(os::Register32{0}, 0x44332211);
    // Bytes 1 to 4 now hold 11 22 33 44. The 16 bits at the mapping's offset 1 are 0x3322;
    // clearing 0x00FF and setting 0x0005 makes 0x3305, so the memory starts 00 11 05 33 44.
    memory.Modify(os::Register16{1}, 0x00FF, 0x0005);
    EXPECT_EQ(Region::Map(kMemory, kMemorySize)->Read(os::Register32{0}), 0x33051100u);
  });

  const auto seen_by_model = [] {
    std::array<uint8_t, 6> start{};
    EXPECT_EQ(os::KernelControl(kReadMemoryCode, {}, start), start.size());
    return os::ToHex(start);
  };
  unit.Run([&] {
    EXPECT_EQ(seen_by_model(), "001105334400");
    EXPECT_EQ(os::KernelControl(kReadMemoryCode).error(), Error::kInsufficientBuffer);
    EXPECT_EQ(os::KernelControl(kReadMemoryCode + 1).error(), Error::kNotSupported);
  });
  unit.Reset();
  // After the reset the probe has claimed its memory anew and finds it zeroed.
  unit.Run([&] { EXPECT_EQ(seen_by_model(), "000000000000"); });
}

TEST(Board, MasksAnInterruptUntilItIsDone) {
  const Unit unit;
  unit.AddDriver(1);
  unit.Boot();
  unit.Run([] {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"bHHdLd", ".!.!.."},    // a level fires again while it is raised
        {"beeedde", ".!..!.!"},  // edges are remembered once
        {"ebu", "..."},          // but not from before the binding
        {"HbL", ".!."},          // as a level is
        {"bbeub", ".x!.."},
    };
    for (const auto& [steps, expected] : cases) {
      // One outcome for each letter, so the strings line up: in "beeedde" the second and third
      // edge come while the first is not yet done, and give one '!' at the first 'd' and none at
      // the second.
      os::Buffer outcomes(steps.size());
      ASSERT_TRUE(os::ControlDevice(u"TST1:", kRunInterrupts, os::TextBytes(steps), outcomes));
      EXPECT_EQ(os::AsText(outcomes), expected) << steps;
    }
  });
}

TEST(SimVerbs, AreListedAndRefusedAlikeOnAStoppedAndARunningUnit) {
  const Unit unit;
  const auto refuses = [&](std::string_view line, const std::string& reason) {
    EXPECT_THAT([&] { unit.Sim(line); }, ThrowsMessage<posix::ControlError>(HasSubstr(reason))) << line;
  };
  // Has to come before the loop, whose second round boots the unit.
  refuses("power suspend", "not running");
  for (const bool running : {false, true}) {
    if (running) unit.Boot();
    EXPECT_THAT(posix::RunSimVerb(unit, {}), ContainsRegex("power +mains, the battery"));
    EXPECT_THAT(unit.Sim("power"), ContainsRegex("mains on\\|off +connects"));
    refuses("toaster on", "no simulated device \"toaster\"");
    refuses("power main on", "no verb \"main\"");
    refuses("power mains", "usage: sim power mains on|off");
    refuses("power battery half", "usage: sim power battery PERCENT");
    refuses("power battery 101", "from 0 to 100");
    // The full battery shows that the refused commands changed nothing.
    EXPECT_EQ(unit.Sim("power supply"), "mains on, battery 100");
  }
}

TEST(Model, KeepsItsHistoryAndSurroundingsWithTheUnit) {
  const Unit unit;
  const board::Model model("power");
  const std::string longer_than_a_message(200'000, 'x');
  model.Record("first");
  model.Record(longer_than_a_message);
  // The length is given because the literal would otherwise end at its first zero byte.
  model.Remember("../a b", std::string("\0\n", 2));
  unit.Boot();
  unit.Reset();
  EXPECT_TRUE(unit.Sim("power history") == "first\n" + longer_than_a_message);
  unit.Cut();
  EXPECT_EQ(model.Recall("../a b"), std::string("\0\n", 2));
  EXPECT_EQ(model.Recall("../a_b"), std::nullopt);
  unit.Sim("power forget");
  EXPECT_EQ(unit.Sim("power history"), "");
  model.Record("second");
  model.Record("third");
  EXPECT_THAT(unit.TakeHistory("power"), testing::ElementsAre("second", "third"));
  EXPECT_EQ(unit.Sim("power history"), "");
}

}  // namespace
}  // namespace probe
