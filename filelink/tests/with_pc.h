// A booted terminal with the simulated PC beside it.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/testing/unit.h"

namespace nexor {

// Bytes without a pattern that a misplaced block could hide in.
inline std::string Noise(size_t size) {
  std::minstd_rand random(static_cast<uint32_t>(size) + 1);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() >> 8);
  return bytes;
}

// These two work on the selected unit.
inline void PutFile(os::Path path, std::string_view contents, uint32_t attributes = os::attribute::kArchive) {
  ASSERT_TRUE(os::CreateFolders(os::FolderOf(path)));
  ASSERT_TRUE(os::WriteFile(path, os::TextBytes(contents)));
  ASSERT_TRUE(os::SetAttributes(path, attributes));
}

inline std::string FileText(os::Path path) {
  const auto contents = os::ReadFile(path);
  return contents ? std::string(os::AsText(*contents)) : "<missing>";
}

inline std::vector<std::string> Lines(std::string_view text) {
  const auto lines = os::Split(text, '\n');
  return {lines.begin(), lines.end()};
}

class WithPc : public ::testing::Test {
 protected:
  // Over anything but the LAN the clock sees all that travels, so it stands still until a test skips its waits.
  void Serve(const std::string& link) {
    if (!unit_.IsRunning()) unit_.Boot({.clock_stopped = link != "lan"});
    std::filesystem::create_directories(drive_);
    const std::string endpoint = unit_.Sim({"pc", "serve", link, drive_, "127.0.0.1:0"});
    if (link == "lan") unit_.Sim({"net", "map", "127.0.0.1:50021", endpoint});
  }

  // Queues a command of the PC. Its words are parted by blanks.
  void Do(const std::string& command) const { unit_.Sim("pc do " + command); }

  std::vector<std::string> Frames() const { return Lines(unit_.Sim("pc frames")); }
  std::vector<std::string> History() const { return Lines(unit_.Sim("pc history")); }

  void PutOnPc(const std::string& path, std::string_view contents) const {
    std::filesystem::create_directories((drive_ / path).parent_path());
    std::ofstream(drive_ / path, std::ios::binary) << contents;
  }

  std::string PcText(const std::string& path) const {
    const std::ifstream file(drive_ / path, std::ios::binary);
    return file ? (std::ostringstream() << file.rdbuf()).str() : "<missing>";
  }

  test::Unit unit_;
  const std::filesystem::path drive_ = unit_.ScratchFolder() + "/c";
};

}  // namespace nexor
