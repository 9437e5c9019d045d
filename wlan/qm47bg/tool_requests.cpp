/*
 * Turns the private requests of the maker's tools into commands to the card and brings the answers
 * back into the tools' buffers. QueryForTool and SetForTool first look for the OID in a table of
 * requests that are one plain command; the others pass a length check and go to a handler of their
 * own. A query is sent together with a reader, which runs when the reply arrives and fills the
 * request's buffer. Channel and wake-up period are also kept in the adapter, so the driver's own
 * state follows what a tool sets.
 */
#include "wlan/qm47bg/tool_requests.h"

#include <algorithm>
#include <cstddef>

#include "wlan/qm47bg/adapter.h"
#include "wlan/qm47bg/commands.h"

namespace wlan {
namespace {

using ndis::Oid;
using ndis::Request;

constexpr Oid kPassThrough = 0xFF010204;
constexpr Oid kRfChannel = 0xFF010209;
constexpr Oid kEeprom = 0xFF01020F;
constexpr Oid kWakeUpPeriod = 0xFF010215;
constexpr Oid kClearKey = 0xFF010221;
constexpr Oid kWriteKey = 0xFF010222;
constexpr Oid kReadKey = 0xFF010223;
constexpr Oid kVendorWord = 0xFF010224;

// A tool's buffer starts with a word of its own.
constexpr size_t kArgument = 4;
// The tool's leading word and one 32-bit argument.
constexpr size_t kOneArgument = 8;
constexpr uint32_t kKeySize = 16;

// The requests that are one command with the buffer's arguments.
struct ToolRequest {
  Oid oid;
  Code code;
  size_t needs;
  std::optional<Readout> readout;  // without one it is a set only
  // Only sets are held to this, by the word at offset 4. The default lets every value through.
  uint32_t largest_argument = UINT32_MAX;
};

// In the first row the reply's 2 bytes at offset 10 go to offset 4 of the buffer, with zeros up to
// byte 8, so the tool reads a 16-bit value as a whole little-endian word. A row's needs must not
// be less than its readout's written, because that length check is what makes room for the answer.
constexpr ToolRequest kToolRequests[] = {
    {0xFF010205, Code::kVendor76, 8, Readout{10, 2, 4, 8}},
    {0xFF01020C, Code::kBasebandRegister, 12, Readout{12, 1, 8, 12}},
    {0xFF01020D, Code::kMacRegister, 12, Readout{12, 4, 8, 12}},
    {0xFF01020E, Code::kRfRegister, 12, Readout{12, 1, 8, 12}},
    {0xFF010210, Code::kVendor77, 12, Readout{10, 6, 4, 12}},
    {0xFF010211, Code::kVendor74, 8, std::nullopt, 2},
    {0xFF010212, Code::kVendor75, 8, std::nullopt, 1},
    {0xFF010214, Code::kVendor78, 16},
};

// Both channels are included in the range.
struct Region {
  uint8_t code;
  uint32_t first_channel;
  uint32_t last_channel;
};

// The first stands in for a code that is not among them.
constexpr Region kRegions[] = {{0x10, 1, 11},  {0x20, 1, 11},  {0x30, 1, 13},
                               {0x31, 10, 11}, {0x32, 10, 13}, {0x40, 1, 14}};

// Pass-through and EEPROM requests are not listed here or below, because their handlers check the
// length themselves.
constexpr LeastLength kQueryNeeds[] = {
    {kRfChannel, kOneArgument}, {kWakeUpPeriod, kOneArgument}, {kReadKey, kArgument + kKeySize}};
constexpr LeastLength kSetNeeds[] = {{kRfChannel, kOneArgument},
                                     {kWakeUpPeriod, kOneArgument},
                                     {kWriteKey, kArgument + kKeySize},
                                     {kVendorWord, sizeof(uint32_t)}};

// Null means that the OID is not in the table, and the callers then go on to their switch.
const ToolRequest* FindToolRequest(Oid oid) {
  const auto* row = std::ranges::find(kToolRequests, oid, &ToolRequest::oid);
  return row == std::end(kToolRequests) ? nullptr : row;
}

// ---- A tool's own command ----

// How much of a reply goes back to the tool.
size_t PassedBack(const Message& reply) {
  if (reply.code() == Code::kHardwareSpecification) return 46;
  if (reply.action() != Action::kGet) return 0;
  switch (reply.code()) {
    case Code::kMacRegister: return 18;
    case Code::kBasebandRegister:
    case Code::kRfRegister: return 16;
    case Code::kRadioControl:
    case Code::kRfChannel: return 12;
    default: return 0;
  }
}

Status CopyBack(const Message& reply, Request& request) {
  const size_t size = PassedBack(reply);
  // Request.transferred then stays at the whole buffer, as PassThrough set it.
  if (size == 0) return Status::kSuccess;
  // A reply shorter than the size is filled up, and the copy ends with the tool's buffer if that
  // is smaller. What was copied is what the request reports.
  request.transferred = os::CopyBytes(request.buffer, os::ByteWriter().Field(reply.bytes(), size).bytes());
  return Status::kSuccess;
}

// These counters are the driver's, so the card is not asked.
Status AnswerStatistics(const WlanAdapter& adapter, Request& request) {
  const Transmitter::Counters& sent = adapter.transmitter.counters();
  const Receiver::Counters& received = adapter.receiver.counters();
  os::ByteWriter words;
  words.U32(sent.sent).U32(received.received).U32(sent.errors).U32(received.errors).U32(received.dropped).U32(0);
  const Status fits = Need(request, Message::kPayload + words.size());
  if (fits == Status::kSuccess) os::CopyBytes(request.buffer.subspan(Message::kPayload), words.bytes());
  return fits;
}

Status PassThrough(WlanAdapter& adapter, Request& request) {
  // The code is read from the buffer just below, so a whole header has to be there first.
  if (const Status fits = Need(request, sizeof(CmdHeader)); fits != Status::kSuccess) return fits;
  request.transferred = request.buffer.size();
  const auto code = os::ByteReader(request.buffer).Read<Code>();
  if (code == Code::kResetStatistics || code == Code::kStatistics) {
    os::CopyBytes(request.buffer, os::BytesOf(ReplyCodeFor(code)));
    return code == Code::kStatistics ? AnswerStatistics(adapter, request) : Status::kSuccess;
  }

  Reading<Message> raw = ReadRawCommand(request);
  if (!raw.value) return raw.refusal;
  // The tool finds in its buffer the number that follows the queue's current one.
  const uint16_t sequence = adapter.commands.sequence() + 1;
  os::CopyBytes(request.buffer.subspan(offsetof(CmdHeader, sequence)), os::BytesOf(sequence));
  // The request goes along with the command and stays pending; CopyBack fills its buffer when the
  // reply comes.
  adapter.commands.Send({std::move(*raw.value), {adapter.host, request}, CmdNode::Purpose::kPassThrough, CopyBack});
  return Status::kPending;
}

// ---- Requests with more to them than a command ----

Status AccessEeprom(WlanAdapter& adapter, Request& request, Action action) {
  const Reading<os::Bytes> access = ReadEepromRequest(request);
  if (!access.value) return access.refusal;
  return adapter.commands.SendFor(request, command::ToolCommand(Code::kEeprom, action, *access.value));
}

// The range comes from the card's region, and a code that is not in the table gets channels 1 to
// 11. In region 0x31 only 10 and 11 pass: channel 9 fails before the link's channel is changed or
// a command is sent.
Status SetChannel(WlanAdapter& adapter, Request& request) {
  const auto* region = std::ranges::find(kRegions, adapter.hardware.region_code, &Region::code);
  if (region == std::end(kRegions)) region = kRegions;
  const uint32_t channel = WordAt(request, kArgument);
  if (channel < region->first_channel || channel > region->last_channel) return Status::kFailure;
  adapter.link.channel = channel;
  return adapter.commands.SendFor(request, command::RfChannel(Action::kSet, channel));
}

Status QueryWakeUpPeriod(WlanAdapter& adapter, Request& request) {
  constexpr Readout kPeriod{12, 2, kArgument, kOneArgument};
  // ReadOut runs first and fails on a reply that ends too early, so the setting is taken only from
  // a reply that does hold the two bytes at offset 12.
  const auto adopt = [&adapter, kPeriod](const Message& reply, Request& query) {
    const Status status = ReadOut(kPeriod)(reply, query);
    if (status == Status::kSuccess) adapter.settings.wake_up_period = reply.At<uint16_t>(kPeriod.from);
    return status;
  };
  return adapter.commands.SendFor(request, command::WakeUpPeriod(Action::kGet, 0), adopt);
}

Status ReadKeyReply(const Message& reply, Request& request) {
  // The tool's leading word becomes the key's size, 16, and the key follows at offset 4. That
  // makes 20 bytes, which kQueryNeeds has already asked for.
  os::CopyBytes(request.buffer, os::BytesOf(kKeySize));
  return ReadOut({10, kKeySize, kArgument, kArgument + kKeySize})(reply, request);
}

}  // namespace

CmdNode::ReplyReader ReadOut(Readout readout) {
  // The readout is captured by value, since the reader runs only when the reply arrives, long
  // after the caller has returned.
  return [readout](const Message& reply, Request& request) {
    const os::Bytes value = reply.Slice(readout.from, readout.size);
    // A slice that came out short means the reply ended early. The query then fails with its
    // buffer untouched.
    if (value.size() != readout.size) return Status::kFailure;
    os::CopyBytes(request.buffer.subspan(readout.to),
                  os::ByteWriter().Field(value, readout.written - readout.to).bytes());
    request.transferred = readout.written;
    return Status::kSuccess;
  };
}

Status QueryForTool(WlanAdapter& adapter, Request& request) {
  CommandQueue& commands = adapter.commands;
  // A row without a readout is a set only. Queried, its OID falls through to the switch and ends
  // as not supported.
  if (const ToolRequest* row = FindToolRequest(request.oid); row && row->readout) {
    if (Need(request, row->needs) != Status::kSuccess) return Status::kInvalidLength;
    return commands.SendFor(request, command::ToolCommand(row->code, Action::kGet, request.buffer),
                            ReadOut(*row->readout));
  }

  if (Need(request, kQueryNeeds) != Status::kSuccess) return Status::kInvalidLength;
  switch (request.oid) {
    case kPassThrough: return PassThrough(adapter, request);
    case kEeprom: return AccessEeprom(adapter, request, Action::kGet);
    case kWakeUpPeriod: return QueryWakeUpPeriod(adapter, request);
    case kRfChannel:
      return commands.SendFor(request, command::RfChannel(Action::kGet, 0), ReadOut({10, 2, kArgument, kOneArgument}));
    case kReadKey:
      return commands.SendFor(request, command::KeyAction(Code::kPairwiseKey, Action::kReadKey), ReadKeyReply);
    default: return Status::kNotSupported;
  }
}

Status SetForTool(WlanAdapter& adapter, Request& request) {
  CommandQueue& commands = adapter.commands;
  if (const ToolRequest* row = FindToolRequest(request.oid)) {
    if (Need(request, row->needs) != Status::kSuccess) return Status::kInvalidLength;
    // Every row needs at least 8 bytes, so the word at offset 4 is there to read. For 0xFF010211
    // an argument of 2 passes and 3 is invalid data.
    if (WordAt(request, kArgument) > row->largest_argument) return Status::kInvalidData;
    return commands.SendFor(request, command::ToolCommand(row->code, Action::kSet, request.buffer));
  }

  if (Need(request, kSetNeeds) != Status::kSuccess) return Status::kInvalidLength;
  switch (request.oid) {
    case kPassThrough: return PassThrough(adapter, request);
    case kEeprom: return AccessEeprom(adapter, request, Action::kSet);
    case kRfChannel: return SetChannel(adapter, request);
    case kWakeUpPeriod:
      // The setting changes before the card has answered. Only the low 16 bits count, so 0x10005
      // becomes 5.
      adapter.settings.wake_up_period = static_cast<uint16_t>(WordAt(request, kArgument));
      return commands.SendFor(request, command::WakeUpPeriod(Action::kSet, adapter.settings.wake_up_period));
    case kClearKey: return commands.SendFor(request, command::KeyAction(Code::kPairwiseKey, Action::kClearKey));
    case kWriteKey:
      return commands.SendFor(
          request, command::KeyAction(Code::kPairwiseKey, Action::kSetAesKey, request.buffer.subspan(kArgument)));
    // Unlike its neighbours this command is not tied to the request, so the set's status is what
    // Send returns at once.
    case kVendorWord: return commands.Send(command::ToolCommand(Code::kVendor67, Action::kSet, request.buffer));
    default: return Status::kInvalidOid;
  }
}

}  // namespace wlan
