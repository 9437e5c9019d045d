// Two booted units whose infrared ports reach each other, and with `by_cable` their serial ports too. Each has a clock
// of its own, so both flow. The sender is the selected unit between calls.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/files/path.h"
#include "platform/testing/unit.h"

namespace test {

class TwoUnits : public testing::Test {
 protected:
  explicit TwoUnits(bool by_cable = false) {
    for (const Unit* unit : {&receiver_, &sender_}) {
      unit->Boot();
      unit->Sim({"irda", "join", sender_.ScratchFolder() + "/air"});
      if (by_cable) unit->Sim({"cable", "join", sender_.ScratchFolder() + "/cable"});
    }
    sender_.Select();
  }

  // Starts `program` on the receiver, then runs it on the sender to its end. The exit codes of the sender and the
  // receiver, which is selected afterwards.
  std::pair<uint32_t, uint32_t> RunOnBoth(os::Path program, std::u16string_view sending,
                                          std::u16string_view receiving) const {
    const uint32_t receiver = receiver_.Start(program, receiving);
    const uint32_t sent = sender_.Run(program, sending).value();
    receiver_.Select();
    return {sent, receiver_.ExitCode(receiver, true).value()};
  }

  Unit sender_;
  Unit receiver_;
};

}  // namespace test
