#pragma once

#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/testing/unit.h"

class LaserTest : public testing::Test {
 protected:
  static constexpr os::Path kFile = u"\\FlashDisk\\System Settings\\OBRDRV.ini";

  LaserTest() { unit_.BootWithClockStopped(); }

  static std::string FileText() { return std::string(os::AsText(os::ReadFile(kFile).value_or({}))); }
  static void PutFile(std::string_view text) { ASSERT_TRUE(os::WriteFile(kFile, os::TextBytes(text))); }

  // The requests that the driver has received since this was last asked, with commas between them.
  std::string TakeRequests() const {
    std::string requests = unit_.Sim("laser take");
    std::ranges::replace(requests, '\n', ',');
    return requests;
  }

  test::Unit unit_;
};
