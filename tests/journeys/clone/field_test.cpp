// Out on the floor: pictures taken while the wireless card carries frames both ways, and the power key pressed in the
// middle of a preview and a Bluetooth session.
#include <fmt/core.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "photohal.h"
#include "platform/ui/window.h"
#include "radiohal.h"
#include "tests/journeys/clone/terminal.h"

namespace journey {
namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kStills = 4;

// Grey squares, whose size and levels tell the views apart.
struct View {
  int square, dark, light;
  int Level(int x, int y) const { return (x / square + y / square) % 2 ? light : dark; }
};
constexpr View kViews[] = {{40, 30, 200}, {32, 70, 160}, {80, 110, 240}};

constexpr int kRowBytes = (kWidth * 3 + 3) & ~3;
constexpr int kHeaderBytes = 54;

// A BMP file of 24 bits, bottom row first.
std::string BmpOf(const View& view) {
  std::string bytes = "BM";
  const auto put = [&](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
  };
  put(kHeaderBytes + kRowBytes * kHeight, 4);
  put(0, 4);
  put(kHeaderBytes, 4);
  put(40, 4);
  put(kWidth, 4);
  put(kHeight, 4);
  put(1, 2);
  put(24, 2);
  bytes.append(24, '\0');
  for (int y = kHeight - 1; y >= 0; --y) {
    for (int x = 0; x < kWidth; ++x) bytes.append(3, static_cast<char>(view.Level(x, y)));
    bytes.append(kRowBytes - kWidth * 3, '\0');
  }
  return bytes;
}

// The view that a picture file shows in every pixel, or -1.
int ViewShownBy(const std::string& bmp) {
  if (bmp.size() != kHeaderBytes + size_t{kRowBytes} * kHeight || bmp.compare(0, 2, "BM") != 0) return -1;
  for (int index = 0; index < std::ssize(kViews); ++index) {
    bool whole = true;
    for (int y = 0; y < kHeight && whole; ++y) {
      const char* row = bmp.data() + kHeaderBytes + size_t{kRowBytes} * (kHeight - 1 - y);
      for (int x = 0; x < kWidth * 3 && whole; ++x)
        whole = static_cast<uint8_t>(row[x]) == kViews[index].Level(x / 3, y);
    }
    if (whole) return index;
  }
  return -1;
}

// Sixty bytes of IP, numbered; those to the terminal have the top bit set.
std::string Frame(uint32_t number) {
  return fmt::format("02000000000900A0C64700010800{:08X}", number) + std::string(84, '5');
}
constexpr uint32_t kInwards = 0x80000000;

std::string Hex(std::string_view text) {
  std::string hex;
  for (const char c : text) hex += fmt::format("{:02X}", static_cast<uint8_t>(c));
  return hex;
}

// Frames in both directions, from a thread of the test, until it is stopped.
class Traffic {
 public:
  explicit Traffic(const Terminal& unit)
      : sender_([&unit, this] {
          while (!stop_) {
            const uint32_t number = sent_ + 1;
            unit.Sim("lan send " + Frame(number));
            unit.Sim("air send " + Frame(kInwards | number));
            sent_ = number;
          }
        }) {}

  // How many frames went each way.
  uint32_t Stop() {
    stop_ = true;
    sender_.join();
    return sent_;
  }

 private:
  std::atomic<bool> stop_ = false;
  std::atomic<uint32_t> sent_ = 0;
  std::thread sender_;
};

class Field : public testing::Test {
 protected:
  Field() {
    std::vector<std::string> scene{"sim", "camera", "scene"};
    for (const View& view : kViews) {
      scene.push_back(fmt::format("{}/view-{}.bmp", unit_.ScratchFolder(), scene.size() - 3));
      std::ofstream(scene.back(), std::ios::binary) << BmpOf(view);
    }
    unit_.Handheld(scene);
    PutInRange(unit_);
    unit_.Sim("bluetooth add 00:11:22:AA:BB:CC Scale 04025A");
    unit_.Sim("bluetooth service 00:11:22:AA:BB:CC 1101 3");
    BootAndEnterNetwork(unit_, unit_.screen);
    EXPECT_TRUE(Joins(unit_));
  }
  // Whatever the unit asked of its wireless card, the card took nothing that a real one would refuse.
  void TearDown() override { EXPECT_THAT(unit_.Sim("wlan history"), testing::Not(HasSubstr("violation"))); }

  std::string Picture(std::string_view name) const {
    const std::string host = unit_.ScratchFolder() + "/" + std::string(name);
    unit_.Handheld({"get", fmt::format("\\My Documents\\{}", name), host});
    std::ifstream file(host, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

  int Frames() const { return std::stoi(unit_.Sim("camera frames")); }
  // Frames arrive, and the window shows them: each frame shows the next view, and the views differ everywhere.
  bool PreviewRuns(std::string_view window) const {
    const ui::Rect bounds = unit_.screen.FindWindow(window).value().bounds;
    const auto shown = [&] {
      const screen::Picture screen = unit_.screen.Capture();
      std::vector<ui::Color> pixels;
      for (int y = bounds.top; y < bounds.bottom; ++y) {
        for (int x = bounds.left; x < bounds.right; ++x) pixels.push_back(screen.At(x, y));
      }
      return pixels;
    };
    const int before = Frames();
    const auto first = shown();
    unit_.Advance(100ms);
    const bool moved = shown() != first;
    unit_.Advance(1s);
    return unit_.Sim("camera power") == "on" && Frames() >= before + 15 && moved;
  }

  Terminal unit_;
};

TEST_F(Field, StillsStayWholeWhileFramesCrossTheCard) {
  unit_.TakeHistory("lan");
  unit_.TakeHistory("air");
  uint32_t sent = 0;
  {
    const auto skipping = unit_.SkipWaits();
    // The unit's process is forked from this one, so it is started before the traffic's thread: a child of several
    // threads can inherit a lock that another of them held, and wait on it for ever.
    test::Process stills = unit_.Start([] {
      ui::Window window;
      ASSERT_TRUE(window.Create({.title = u"Stock photo"}));
      ASSERT_EQ(CAMOpen(), CAM_OK);
      ASSERT_EQ(CAMStartPreview(window.Value(), 0, 0, CAM_SIZE_213X160), CAM_OK);
      for (int i = 0; i < kStills; ++i) {
        const std::u16string name = u"\\My Documents\\still" + std::u16string(1, u'0' + i) + u".bmp";
        EXPECT_EQ(CAMSingleCapture(name.c_str(), CAM_FILE_BMP, CAM_SIZE_640X480), CAM_OK);
      }
      EXPECT_EQ(CAMStopPreview(), CAM_OK);
      EXPECT_EQ(CAMClose(), CAM_OK);
    });
    Traffic traffic(unit_);
    stills.Join();
    sent = traffic.Stop();
  }
  ASSERT_GT(sent, 0u);
  for (int i = 0; i < kStills; ++i) EXPECT_NE(ViewShownBy(Picture(fmt::format("still{}.bmp", i))), -1) << i;

  // Read whole each time, since a record could fall between reading a history and forgetting it.
  Lines heard, received, outcomes;
  const auto all_arrived = [&] {
    heard.clear();
    received.clear();
    outcomes.clear();
    for (const std::string& line : LinesOf(unit_.Sim("air history"))) {
      if (line.starts_with("heard ")) heard.push_back(line.substr(6));
    }
    for (const std::string& line : LinesOf(unit_.Sim("lan history"))) {
      if (line.starts_with("received ")) received.push_back(line.substr(9));
      if (line.starts_with("sent ")) outcomes.push_back(line.substr(line.find(": ") + 2));
    }
    return heard.size() >= sent && received.size() >= sent && outcomes.size() >= sent;
  };
  ASSERT_TRUE(unit_.AdvanceUntil(all_arrived, 10s));
  Lines sent_out, sent_in;
  for (uint32_t number = 1; number <= sent; ++number) {
    sent_out.push_back(Frame(number));
    sent_in.push_back(Frame(kInwards | number));
  }
  EXPECT_EQ(heard, sent_out);
  EXPECT_EQ(received, sent_in);
  EXPECT_THAT(outcomes, Each(std::string("success")));
}

TEST_F(Field, APreviewAndABluetoothSessionOutlastAPowerKeySuspend) {
  test::Process session = unit_.Start([] {
    ui::Window window;
    ASSERT_TRUE(window.Create({.title = u"Weighing"}));
    ASSERT_EQ(CAMOpen(), CAM_OK);
    ASSERT_EQ(CAMStartPreview(window.Value(), 0, 0, CAM_SIZE_213X160), CAM_OK);
    ASSERT_EQ(BTInitialize(), BT_OK);
    BtDeviceRecord scale{};
    std::u16string_view(u"00:11:22:AA:BB:CC").copy(scale.address, BT_ADDRESS_SIZE - 1);
    ASSERT_EQ(BTSelectDevice(&scale, BTPORT_SERIAL), BT_OK);
    ASSERT_EQ(BTConnectSerial(BT_SERIAL_CLIENT, 5000, 100), BT_OK);
    uint32_t moved = 0;
    ASSERT_EQ(BTSendSerialData("READY", 5, &moved), BT_OK);

    char answer[16] = {};
    uint32_t read = 0;
    while (read == 0) ASSERT_EQ(BTReceiveSerialData(answer, sizeof answer, &read), BT_OK);
    EXPECT_EQ(std::string_view(answer, read), "WEIGHT 12.5");
    EXPECT_EQ(CAMSingleCapture(u"\\My Documents\\parcel.bmp", CAM_FILE_BMP, CAM_SIZE_640X480), CAM_OK);
    EXPECT_EQ(BTSendSerialData("BYE", 3, &moved), BT_OK);
    EXPECT_EQ(BTDisconnectSerial(), BT_OK);
    EXPECT_EQ(BTDeInitialize(), BT_OK);
    EXPECT_EQ(CAMStopPreview(), CAM_OK);
    EXPECT_EQ(CAMClose(), CAM_OK);
  });
  std::string heard;
  const auto hears = [&](std::string_view text) {
    return unit_.AdvanceUntil([&] { return (heard += unit_.Sim("bluetooth received")) == Hex(text); }, 20s, 100ms);
  };
  ASSERT_TRUE(hears("READY"));
  EXPECT_TRUE(PreviewRuns("Weighing"));
  unit_.TakeHistory("controller");

  unit_.Sim("powerkey press 1100");
  unit_.Advance(1300ms);
  EXPECT_EQ(unit_.Sim("power state"), "suspended");
  EXPECT_EQ(unit_.Sim("camera power"), "off");

  unit_.Sim("powerkey press 200");
  unit_.Advance(3s);
  EXPECT_EQ(unit_.Sim("power state"), "on");
  EXPECT_TRUE(PreviewRuns("Weighing"));
  EXPECT_TRUE(Joins(unit_));
  EXPECT_TRUE(CarriesAFrame(unit_));
  EXPECT_THAT(unit_.TakeHistory("controller"), ElementsAre(HasSubstr("suspended with cause 0x06")));

  heard.clear();
  unit_.Sim("bluetooth send " + Hex("WEIGHT 12.5"));
  EXPECT_TRUE(hears("BYE"));
  {
    const auto skipping = unit_.SkipWaits();
    EXPECT_TRUE(session.RanToItsEnd());
  }
  EXPECT_NE(ViewShownBy(Picture("parcel.bmp")), -1);
}

}  // namespace
}  // namespace journey
