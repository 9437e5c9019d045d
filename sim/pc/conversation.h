// One session of the PC with a terminal. It serves the terminal's requests, and while the terminal is idle it runs the
// commands that its user has queued.
#pragma once

#include <functional>
#include <span>

#include "platform/devices/board.h"
#include "sim/pc/desk.h"
#include "sim/pc/drive.h"

namespace sim::pc {

// The codes and details of the PC's end indications.
inline constexpr uint16_t kNormalEnd = 0x0000;
// These statuses are passed to End, which sends them as the data of an 'E' frame and puts them in
// the session's result.
inline constexpr uint16_t kUnknownFrame = 0x0100;
// Sent by Expect when the next frame is not the awaited one.
inline constexpr uint16_t kOutOfOrder = 0x0104;
inline constexpr uint16_t kWrongBlock = 0x0105;
// Sent for a path that Locate cannot place or that is the drive's root, and by DoFetch for one
// outside C:\.
inline constexpr uint16_t kBadPath = 0x0107;
inline constexpr uint16_t kNoSuchFile = 0x0202;
inline constexpr uint16_t kCannotWrite = 0x0205;
inline constexpr uint16_t kProtected = 0x0400;
inline constexpr uint16_t kStopKey = 0xF800;

// Calls block on the line, and a session is broken off by throwing, so helpers pass no errors
// back. The object owns its line, but the desk, the drive and the model are references and must
// outlive it.
class Conversation {
 public:
  struct CommandRow {
    std::string_view usage;
    // The counts leave out the command's name: `send` takes 2 to 4.
    size_t least_arguments;
    size_t most_arguments;
    void (Conversation::*run)(const board::Arguments&);
    // Refuses, when the command is queued, words that it could not run with.
    void (*check)(const board::Arguments&) = nullptr;
  };
  static std::span<const CommandRow> Commands();
  static const CommandRow* FindCommand(std::string_view name);

  // The log comes from the parameter and not from desk_, because line_ is declared first and so is
  // initialised before desk_.
  Conversation(os::Socket socket, Desk& desk, Drive& drive, const board::Model& model,
               std::optional<Line::Coding> coding)
      : line_(std::move(socket), desk.log, std::move(coding)), desk_(desk), drive_(drive), model_(model) {}

  // Returns how the session ended.
  std::string Run();

 private:
  using Naming = std::function<std::u16string(std::u16string_view terminal_path)>;

  // conversation.cpp
  [[noreturn]] void Converse();
  // Throws HangUp when the terminal sends an 'E' request, so callers see only other frames.
  Frame Next();
  Frame Expect(bool request, char letter, char subcode);
  Frame Ask(char letter, char subcode, os::Bytes data);
  // Without data the answer carries two zero bytes.
  void Answer(const Frame& request, os::Bytes data = std::array<uint8_t, 2>{});
  // Sends the status and then waits for the line to drop. Code after a call may rely on the
  // condition that was checked.
  [[noreturn]] void End(uint16_t status);
  void StrikeLineFaults(uint32_t block);
  HostPath Locate(std::u16string_view path);

  // file_stream.cpp
  void SendFiles(const std::vector<Entry>& files, bool overwrite, const Naming& name);
  // The file must be announced first, as DoAppend does with its 'A' request.
  void SendBlocks(char letter, const Entry& file);
  // The announcement has already been taken from the line: DoFetch passes the frame that Expect
  // returned.
  void ReceiveFiles(const Frame& announcement, const Naming& name);
  void ReceiveFile(const Frame& request, const Entry& entry);
  void ReceiveBlocks(char letter, std::ostream& file);

  // services.cpp: the terminal's requests
  void Serve(const Frame& request);
  void ServeList(const Frame& request);
  void ServeAppend(const Frame& request);
  void ServeDelete(const Frame& request);
  void ServeMove(const Frame& request);
  void ServeMakeFolder(const Frame& request);
  void ServeFileInfo(const Frame& request);
  void ServeSetFileInfo(const Frame& request);
  void ServeDiskInfo(const Frame& request);
  void ServeReadClock(const Frame& request);
  void ServeSetClock(const Frame& request);
  void ServeIdentification(const Frame& request);
  void ServeData(const Frame& request);
  void ServeNotice(const Frame& request);
  static os::Buffer Identification();

  // commands.cpp: the PC's requests
  void RunCommand(const Desk::Command& command);
  // The handlers read their words by position and rely on the counts and checks of their rows in
  // Commands().
  void DoSend(const board::Arguments& words);
  void DoFetch(const board::Arguments& words);
  void DoAppend(const board::Arguments& words);
  void DoDelete(const board::Arguments& words);
  void DoMove(const board::Arguments& words);
  void DoMakeFolder(const board::Arguments& words);
  void DoList(const board::Arguments& words);
  void DoTouch(const board::Arguments& words);
  void DoDisk(const board::Arguments& words);
  void DoClock(const board::Arguments& words);
  void DoMessage(const board::Arguments& words);
  void DoBeep(const board::Arguments& words);
  void DoIdentify(const board::Arguments& words);
  void DoData(const board::Arguments& words);
  void DoYield(const board::Arguments& words);
  void DoIdle(const board::Arguments& words);
  void DoFrame(const board::Arguments& words);
  void DoBytes(const board::Arguments& words);
  void DoDrop(const board::Arguments& words);
  void DoEnd(const board::Arguments& words);

  Line line_;
  Desk& desk_;
  Drive& drive_;
  const board::Model& model_;
  // While set, Converse prefers queued commands to waiting for the terminal. It is set after a
  // caller's identification and cleared by DoYield, DoIdle and before a frame is served.
  bool my_turn_ = false;
  std::deque<Entry> listing_;
};

// As "2024-05-06 12:34:56".
std::string TimeText(const os::CalendarTime& time);

}  // namespace sim::pc
