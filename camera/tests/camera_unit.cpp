/*
 * Gives the camera tests their scenes, their probes and a client window. Most probes send a
 * command to the simulator and parse its answer, while pictures and symbols pass through files in
 * the scratch folder.
 */
#include "camera/tests/camera_unit.h"

#include <fmt/core.h>

#include <fstream>

#include "directdsv.h"
#include "platform/base/text.h"
#include "platform/files/file.h"
#include "platform/ui/loop.h"

namespace camera_test {

ClientWindow::ClientWindow() { EXPECT_TRUE(Create({.title = u"Client"})); }

void ClientWindow::CatchUp() {
  // The condition is never met, so the time limit is what ends the dispatching.
  ui::DispatchUntil([] { return false; }, 1ms);
}

int ClientWindow::ShutterMessages() {
  // Messages still in the queue would be missing from the count, which runs from the window's
  // creation and is never reset.
  CatchUp();
  return shutter_messages_;
}

int32_t ClientWindow::OnMessage(const ui::Message& message) {
  if (message.number == 0x960) ++shutter_messages_;
  return 0;
}

void CameraUnit::BootQuietly() const {
  Sim("slot card out");
  BootWithClockStopped();
}

void CameraUnit::Show(const std::vector<imaging::Picture>& views) const {
  std::vector<std::string> words{"camera", "scene"};
  for (const imaging::Picture& view : views) {
    // Numbered by the words so far, so the first file is view-2.bmp. A later call reuses the
    // names.
    words.push_back(fmt::format("{}/view-{}.bmp", ScratchFolder(), words.size()));
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // simulator reads it.
    std::ofstream(words.back(), std::ios::binary) << os::AsText(imaging::EncodeBmp(view));
  }
  posix::RunSimVerb(*this, words);
}

std::string CameraUnit::MakeSymbol(std::vector<std::string> arguments) const {
  std::string file = ScratchFolder() + "/symbol.png";
  arguments.insert(arguments.begin(), {"zint", "-o", file});
  const test::CommandResult made = test::RunCommand(arguments);
  // A failure is recorded but does not stop the test, and the path is returned all the same.
  EXPECT_EQ(made.status, 0) << made.errors;
  return file;
}

void CameraUnit::ShowQrCode(const std::string& text) const {
  // With --esc, zint interprets backslash sequences, so a literal backslash in `text` must be
  // doubled.
  Sim({"camera", "scene", MakeSymbol({"-b", "QRCODE", "--esc", "-d", text})});
}

int CameraUnit::Register(int number) const { return std::stoi(Sim(fmt::format("camera register {}", number))); }
int CameraUnit::Frames() const { return std::stoi(Sim("camera frames")); }

bool CameraUnit::BusBusy() const { return os::ParseNumber(Sim(fmt::format("board read {}", 0xBAB98000 + 7916))) != 0; }

bool CameraUnit::FramesFlow() const {
  const int before = Frames();
  os::Sleep(1s);
  // From 50 frames, 60 a second later is enough and 59 is not.
  return Frames() >= before + 10;
}

int32_t CpuMode() {
  int32_t mode = 0;
  DSVGetCPUMode(&mode);
  return mode;
}

imaging::Picture GreyPicture(imaging::Size size, const std::function<int(int x, int y)>& level) {
  imaging::Picture picture(size);
  for (int y = 0; y < size.height; ++y) {
    // Calls `level` once for each pixel and gives all three channels its result, which makes the
    // pixel grey.
    for (int x = 0; x < size.width; ++x) std::fill_n(picture.At(x, y), 3, level(x, y));
  }
  return picture;
}

imaging::Picture ReadHostPicture(const std::string& host_file) {
  std::ifstream file(host_file, std::ios::binary);
  return imaging::Decode(os::Buffer(std::istreambuf_iterator<char>(file), {})).value();
}

imaging::Picture ReadPicture(std::u16string_view path) { return imaging::Decode(Contents(path)).value(); }

// A file that cannot be read looks the same as an empty one.
os::Buffer Contents(std::u16string_view path) { return os::ReadFile(path).value_or({}); }

}  // namespace camera_test
