#pragma once

#include "platform/screen/driver.h"
#include "platform/testing/unit.h"
#include "tools/tests/contents.h"

namespace tools_test {

class ToolsTest : public testing::Test {
 protected:
  static void Write(os::Path file, std::string_view text, uint32_t attributes = os::attribute::kNormal) {
    ASSERT_TRUE(os::CreateFolders(os::FolderOf(file)));
    ASSERT_TRUE(os::WriteFile(file, os::TextBytes(text)));
    ASSERT_TRUE(os::SetAttributes(file, attributes));
  }

  // An image that the terminal has booted with before.
  void GiveImage(uint32_t generation) const {
    constexpr const char* kYears[] = {"2005", "2007", "2009", "2010"};
    unit_.Sim(fmt::format("flash date {}-06-01 12:00", kYears[generation - 1]));
    ASSERT_TRUE(os::WriteDword(kPlatform, u"Type", generation));
  }

  // The number of the boot that the unit is in once nothing more happens.
  uint32_t SettledBoot() const {
    uint32_t boot = unit_.AwaitBoot(1);
    for (uint32_t before = 0; boot != before && boot < kMostBoots; boot = unit_.AwaitBoot(1)) {
      before = boot;
      unit_.Advance(1s);
    }
    return boot;
  }

  static constexpr uint32_t kMostBoots = 20;

  test::Unit unit_;
  screen::Driver screen_{unit_};
};

}  // namespace tools_test
