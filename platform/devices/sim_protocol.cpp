/*
 * Carries a `sim` command to a running unit and its answer back, or runs it in this process when
 * no unit runs. RunSimVerb makes that choice. AskRunningUnit sends the caller's folder and then
 * the words, and ServeSimCommand reads them in that order, runs them and replies with a byte for
 * refusal and the text. Both directions go through SendInPieces and ReceivePieces.
 */
#include "platform/devices/sim_protocol.h"

#include <algorithm>
#include <filesystem>

#include "platform/devices/model_list.h"
#include "platform/posix/unit_control.h"

namespace devices {
namespace {

// A history can be of any length, so commands and answers go in pieces. Each begins with a byte that says whether more
// follow.
os::Status SendInPieces(const posix::Channel& channel, os::Bytes bytes) {
  for (;;) {
    // One byte of each message is the flag, so content of exactly kLargestMessage bytes takes two
    // pieces, the second with one byte. Empty content still sends one piece, which ends the
    // receiver's loop.
    const os::Bytes piece = bytes.first(std::min(bytes.size(), posix::Channel::kLargestMessage - 1));
    bytes = bytes.subspan(piece.size());
    const uint8_t more = !bytes.empty();
    const os::Status sent = channel.Send({os::BytesOf(more), piece});
    if (!sent || !more) return sent;
  }
}

os::Result<os::Buffer> ReceivePieces(const posix::Channel& channel) {
  os::ByteWriter whole;
  for (bool more = true; more;) {
    const auto piece = channel.Receive();
    if (!piece) return piece.error();
    os::ByteReader reader(piece->bytes);
    more = reader.U8() != 0;
    whole.Append(reader.TakeRest());
  }
  return whole.Take();
}

SimAnswer AskRunningUnit(const posix::UnitControl& unit, const SimCommand& command) {
  os::ByteWriter request;
  posix::WriteText(request, command.caller_folder);
  for (const std::string& word : command.words) posix::WriteText(request, word);

  for (;;) {
    const auto channel = posix::Channel::Connect(unit.folder(), kSimService);
    // kNotReady is not refused but waited out below, and then the connection is tried again.
    if (!channel && channel.error() != os::Error::kNotReady)
      return {.refused = true, .text = os::Describe(channel.error())};
    const bool sent = channel && SendInPieces(*channel, request.bytes());
    if (sent) {
      if (const auto answer = ReceivePieces(*channel)) {
        os::ByteReader reader(*answer);
        return {.refused = reader.U8() != 0, .text = std::string(os::AsText(reader.TakeRest()))};
      }
    }
    // The unit is being reset, by this very verb if it got there. Should it stop instead, this throws.
    unit.AwaitBoot(1);
    // A command that was sent may have run, and sending it again could run it twice, so its
    // missing answer counts as an empty success. One that was not sent goes round again.
    if (sent) return {};
  }
}

SimAnswer AskStoppedUnit(const posix::UnitControl& unit, const SimCommand& command) {
  // Without words only the kinds are listed and no model is made.
  if (!command.words.empty()) unit.Prepare();
  return RunSimCommand(command);
}

}  // namespace

void ServeSimCommand(const posix::Channel& channel) {
  const auto request = ReceivePieces(channel);
  if (!request) return;
  os::ByteReader reader(*request);
  SimCommand command{.caller_folder = posix::ReadText(reader)};
  while (reader.remaining() != 0) command.words.push_back(posix::ReadText(reader));
  // A command that is cut short gets no answer.
  if (!reader.ok()) return;

  const SimAnswer answer = RunSimCommand(command);
  os::ByteWriter reply;
  reply.U8(answer.refused).Append(os::TextBytes(answer.text));
  SendInPieces(channel, reply.bytes()).Ignore();
}

}  // namespace devices

namespace posix {

std::string RunSimVerb(const UnitControl& unit, const std::vector<std::string>& words) {
  std::error_code no_working_folder;
  // If the working folder cannot be found, this overload gives an empty path instead of throwing,
  // and relative paths stay as they were typed.
  const devices::SimCommand command{words, std::filesystem::current_path(no_working_folder)};
  auto answer = unit.IsRunning() ? devices::AskRunningUnit(unit, command) : devices::AskStoppedUnit(unit, command);
  if (answer.refused) throw ControlError(answer.text);
  return std::move(answer.text);
}

}  // namespace posix
