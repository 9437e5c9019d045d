// A factory terminal worked as its user would: through `handheld`, its screen and the public libraries.
#pragma once

#include <string>
#include <vector>

#include "platform/screen/driver.h"
#include "platform/testing/unit.h"
#include "tests/journeys/network/network.h"

namespace journey {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using Lines = std::vector<std::string>;

// The lines of a text that are not empty.
Lines LinesOf(const std::string& text);

class Terminal : public test::Unit {
 public:
  // A `handheld` command that must succeed; what it prints.
  std::string Handheld(std::vector<std::string> words) const;

  const screen::Driver screen{*this};
};

}  // namespace journey
