// NexorLib loaded by name, as the updater does.
#include "devicecore.h"
#include "filelink/tests/with_pc.h"
#include "nexorlib.h"
#include "platform/loader/library.h"
#include "platform/ui/handle.h"

namespace nexor {
namespace {

using NexorLibByName = WithPc;

TEST_F(NexorLibByName, EndsAnOpenSessionWhenItIsUnloaded) {
  Serve("usb");
  PutOnPc("a", Noise(200'000));
  PutFile(u"\\d\\a", "old");
  unit_.RunSkippingWaits([&] {
    // The second round finds the port free again.
    for (int round = 0; round < 2; ++round) {
      unit_.Sim("pc fault silence 1");
      {
        const auto library = os::Library::Load(u"nexorlib.dll");
        ASSERT_EQ(library->Find<decltype(NXROpen)>("NXROpen")(u"USB", nullptr, nullptr, 1, 0, 0), 1);
        os::Sleep(2s);
        ASSERT_EQ(library->Find<decltype(NXRFileRecv)>("NXRFileRecv")(1, 1, u"C:\\a", u"\\d\\", 1), 0);
        os::Sleep(2s);
        EXPECT_TRUE(ui::FindWindow({}, u"NXRCB") && SysGetAPO() == 1 && os::FileExists(u"\\d\\NX.TMP"));
      }
      EXPECT_FALSE(ui::FindWindow({}, u"NXRCB"));
      EXPECT_EQ(SysGetAPO(), 0);
      EXPECT_EQ(FileText(u"\\d\\a"), "old");
      EXPECT_FALSE(os::FileExists(u"\\d\\NX.TMP"));
    }
  });
}

}  // namespace
}  // namespace nexor
