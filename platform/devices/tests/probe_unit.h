#pragma once

#include <fmt/core.h>

#include "platform/base/text.h"
#include "platform/devices/tests/probe.h"
#include "platform/registry/registry.h"
#include "platform/testing/unit.h"

namespace probe {

// A unit with Probe.dll and, unless the factory's are to be kept, no other driver.
class Unit : public test::Unit {
 public:
  enum class Drivers { kOwnOnly, kFactoryToo };

  explicit Unit(Drivers drivers = Drivers::kOwnOnly) {
    if (drivers == Drivers::kOwnOnly) os::DeleteKey(os::LocalMachine(u"Drivers\\BuiltIn")).Ignore();
    Put(test::TestFile("Probe.dll"), u"\\Windows\\Probe.dll");
  }

  // Registers "TST<index>:", by default in the order of the indexes, with each of `switches` set.
  os::RegistryKey AddDriver(uint32_t index, std::initializer_list<std::u16string_view> switches = {}) const {
    const auto key =
        *os::RegistryKey::Create(os::LocalMachine(os::ToWide(fmt::format("Drivers\\BuiltIn\\P{}", index))));
    EXPECT_TRUE(key.WriteString(u"Dll", u"Probe.dll") && key.WriteString(u"Prefix", u"TST") &&
                key.WriteDword(u"Index", index) && key.WriteDword(u"Order", index));
    for (const std::u16string_view name : switches) EXPECT_TRUE(key.WriteDword(name, 1));
    return key;
  }

  // What the probe has noted so far, as one line.
  std::string Notes() const {
    const std::string log = Log();
    std::string notes;
    for (const std::string_view line : os::Split(log, '\n')) {
      if (line.starts_with('<')) notes += line;
    }
    return notes;
  }

  [[nodiscard]] bool AwaitNote(std::string_view note) const {
    return test::Eventually([&] { return Notes().find(note) != std::string::npos; });
  }
};

}  // namespace probe
