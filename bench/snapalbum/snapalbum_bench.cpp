// How the time that the running album takes to list a folder depends on its files.
#include "apps/snapalbum/album.h"
#include "apps/snapalbum/tests/support.h"
#include "bench/figure.h"

namespace album_test {
namespace {

constexpr int kRounds = 5;

class Listing : public AlbumTest {
 protected:
  static void PutCopies(const std::u16string& folder, int count, const os::Buffer& picture) {
    for (int index = 0; index < count; ++index) Put(folder + u"\\" + os::ToWide(std::to_string(index)), picture);
  }

  // The album answers the message once its list is on the screen.
  static double SecondsToList(os::Path folder) {
    EXPECT_TRUE(os::WriteString(kAlbumKey, u"WorkPath", PathOf(folder)));
    const ui::Handle frame = ui::FindWindow(u"WCE_SnapAlbum");
    return bench::Seconds(kRounds, [&] { frame.Send({album::WM_VIEW_KINDS, album::kAllKinds}); });
  }
};

TEST_F(Listing, GrowsWithTheFilesAndNotWithTheirPixels) {
  PutCopies(u"few", 100, Jpeg({16, 12}));
  PutCopies(u"many", 1000, Jpeg({16, 12}));
  PutCopies(u"large", 100, Jpeg({1160, 870}));
  Open();
  unit_.Run([] {
    const double few = SecondsToList(u"few");
    bench::ReportRatio("listing 100 pictures of 1160 x 870", SecondsToList(u"large"), "100 of 16 x 12", few, 1.5);
    bench::ReportRatio("listing 1,000 pictures", SecondsToList(u"many"), "100", few, 15);
  });
  EXPECT_EQ(Rows().size(), 1000u);
}

}  // namespace
}  // namespace album_test
