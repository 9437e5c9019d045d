#pragma once

#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/imaging/picture.h"
#include "platform/registry/registry.h"
#include "platform/screen/driver.h"
#include "platform/testing/unit.h"

namespace album_test {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

inline constexpr auto kAlbumKey = os::CurrentUser(u"Software\\VANTO\\SnapAlbum");
inline constexpr char kTitle[] = "ｽﾅｯﾌﾟｱﾙﾊﾞﾑ";
inline constexpr char kFailed[] = "ｴﾗｰが発生しました。この処理を終了します。";
inline constexpr int kList = 5003;
inline constexpr int kStatusBar = 5002;
inline constexpr ui::Color kRed{0xFF0000};
inline constexpr ui::Color kBlue{0x0000FF};

// Red, but for its first `blue_columns`.
inline imaging::Picture RedPicture(imaging::Size size, int blue_columns = 0) {
  imaging::Picture picture(size);
  uint8_t* pixel = picture.pixels.data();
  for (int index = 0; index < size.width * size.height; ++index, pixel += imaging::Picture::kPixelBytes) {
    pixel[index % size.width < blue_columns ? 0 : 2] = 0xFF;
  }
  return picture;
}

inline os::Buffer Bmp(imaging::Size size = {8, 6}) { return imaging::EncodeBmp(RedPicture(size)); }
inline os::Buffer Jpeg(imaging::Size size = {8, 6}) { return *imaging::EncodeJpeg(RedPicture(size)); }
inline os::Buffer Filler(size_t size) { return os::Buffer(size, 'x'); }

// A name without a leading backslash is in the documents folder.
inline std::u16string PathOf(os::Path name) {
  return name.starts_with(u'\\') ? std::u16string(name) : os::JoinPath(u"\\My Documents", name);
}

inline void Put(os::Path name, const os::Buffer& contents, uint32_t attributes = os::attribute::kArchive) {
  ASSERT_TRUE(os::CreateFolders(os::FolderOf(PathOf(name))));
  ASSERT_TRUE(os::WriteFile(PathOf(name), contents));
  ASSERT_TRUE(os::SetAttributes(PathOf(name), attributes));
}

inline std::vector<std::string> FilesIn(os::Path folder) {
  std::vector<std::string> names;
  for (const os::FileInfo& entry : *os::ListFolder(folder)) {
    if (!entry.is_folder()) names.push_back(os::ToUtf8(entry.name));
  }
  return names;
}

class AlbumTest : public testing::Test {
 protected:
  AlbumTest() { unit_.BootWithClockStopped(); }

  void Open(std::u16string_view options = u"") {
    process_ = unit_.Start(u"SnapAlbum.exe", options);
    screen_.WaitForWindow(kTitle);
  }

  void Close() {
    screen_.Click("×");
    EXPECT_EQ(unit_.ExitCode(process_, true), 0u);
  }

  static void Set(std::u16string_view name, uint32_t value) { ASSERT_TRUE(os::WriteDword(kAlbumKey, name, value)); }

  // One column of the list; with `only_selected`, of its selected rows.
  std::vector<std::string> Cells(int column, bool only_selected = false) const {
    std::vector<std::string> cells;
    for (const screen::Element& row : screen_.Get(kList).children) {
      if (row.kind == "row" && (row.selected || !only_selected)) cells.push_back(row.cells.at(column));
    }
    return cells;
  }
  std::vector<std::string> Rows() const { return Cells(0); }
  std::vector<std::string> Selected() const { return Cells(0, true); }
  std::string Counter() const { return screen_.Entries(kStatusBar).at(1); }

  void PopUp(const std::string& row, const screen::Target& item) const {
    screen_.Hold({kList, row});
    screen_.Click(item);
  }

  void Answer(std::string_view message, int button = ui::kOk) const {
    EXPECT_EQ(screen_.MessageText(), message);
    screen_.Click(button);
  }

  // The bounds of all that has the colour.
  ui::Rect AreaOf(ui::Color color, ui::Rect within) const {
    const screen::Picture picture = screen_.Capture();
    ui::Rect area{within.right, within.bottom, 0, 0};
    for (int y = within.top; y < within.bottom; ++y) {
      for (int x = within.left; x < within.right; ++x) {
        if (picture.At(x, y) != color) continue;
        area = {std::min(area.left, x), std::min(area.top, y), std::max(area.right, x + 1), y + 1};
      }
    }
    return area.IsEmpty() ? ui::Rect{} : area;
  }

  bool Started(const std::string& line) const {
    return test::Eventually([&] { return unit_.Log().find("started " + line + "\r\n") != std::string::npos; });
  }

  void ExpectTidyBothWays() const {
    for (const auto orientation : {ui::Orientation::kLandscape, ui::Orientation::kPortrait}) {
      screen_.Turn(orientation);
      EXPECT_THAT(screen_.Clipped(), IsEmpty()) << screen_.Foreground().text;
    }
  }

  test::Unit unit_;
  screen::Driver screen_{unit_};
  uint32_t process_ = 0;
};

}  // namespace album_test
