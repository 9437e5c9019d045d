#pragma once

#include <fmt/format.h>
#include <sys/mman.h>

#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/posix/descriptor.h"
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

// The picture files are laid out here or made by cjpeg, never by the library that the album reads them with, so that
// a fault that both share cannot hide. Each picture is red, but for its first `blue_columns`.

// The two headers of a 24-bit BMP file whose rows take `row_bytes`.
inline os::ByteWriter BmpHeaders(int32_t width, int32_t height, uint32_t row_bytes = 0) {
  os::ByteWriter file;
  file.U8('B').U8('M').U32(54 + row_bytes).U32(0).U32(54);        // file size, reserved, where the rows start
  file.U32(40).Write(width).Write(height).U16(1).U16(24).U32(0);  // header size, planes, bits, no compression
  file.U32(row_bytes).Zeros(16);                                  // no resolution, no palette
  return file;
}

// The bottom row first, each pixel blue, green and red, each row filled up to four bytes.
inline os::Buffer Bmp(ui::Size size = {8, 6}, int blue_columns = 0) {
  const int padding = -3 * size.width & 3;
  os::ByteWriter file = BmpHeaders(size.width, size.height, (3 * size.width + padding) * size.height);
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      file.Append(x < blue_columns ? os::Buffer{0xFF, 0, 0} : os::Buffer{0, 0, 0xFF});
    }
    file.Zeros(padding);
  }
  return file.Take();
}

// cjpeg reads the picture as a binary PPM file, the top row first and each pixel red, green and blue, from memory
// that it opens by name.
inline os::Buffer Jpeg(ui::Size size = {8, 6}, int blue_columns = 0) {
  os::ByteWriter picture;
  picture.Append(os::TextBytes(fmt::format("P6\n{} {}\n255\n", size.width, size.height)));
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      picture.Append(x < blue_columns ? os::Buffer{0, 0, 0xFF} : os::Buffer{0xFF, 0, 0});
    }
  }
  const posix::Descriptor input(memfd_create("picture", 0));
  EXPECT_TRUE(posix::WriteAll(input.get(), picture.bytes()));
  const test::CommandResult made = test::RunCommand({"cjpeg", fmt::format("/proc/self/fd/{}", input.get())});
  EXPECT_EQ(made.status, 0) << made.errors;
  return os::Buffer(made.output.begin(), made.output.end());
}

constexpr size_t kAfterJfif = 20;  // the start of the image, then the JFIF marker and its 16 bytes

// Whether a stream begins as cjpeg writes it: the start of the image, then a JFIF marker of 16 bytes.
inline bool BeginsWithJfif(const os::Buffer& file) {
  return file.size() > kAfterJfif && file[2] == 0xFF && file[3] == 0xE0 && file[4] == 0 && file[5] == 16;
}

// With a thumbnail: a marker after the JFIF one holds the small picture's own JPEG stream, which has no JFIF marker.
inline os::Buffer JpegWithThumbnail(ui::Size size, int blue_columns, ui::Size thumbnail_size) {
  os::Buffer thumbnail = Jpeg(thumbnail_size, blue_columns * thumbnail_size.width / size.width);
  EXPECT_TRUE(BeginsWithJfif(thumbnail));
  thumbnail.erase(thumbnail.begin() + 2, thumbnail.begin() + kAfterJfif);
  const size_t length = 8 + thumbnail.size();
  EXPECT_LE(length, 0xFFFF);
  os::ByteWriter marker;
  marker.U8(0xFF).U8(0xE0).U8(length >> 8).U8(length & 0xFF).Append(os::TextBytes("JFXX")).U8(0).U8(0x10);
  marker.Append(thumbnail);

  os::Buffer file = Jpeg(size, blue_columns);
  EXPECT_TRUE(BeginsWithJfif(file));
  file.insert(file.begin() + kAfterJfif, marker.bytes().begin(), marker.bytes().end());
  return file;
}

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
