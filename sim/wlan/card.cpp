/*
 * Plays the card behind its I/O ports: first the boot loader, then the firmware's commands,
 * replies, events and frames. The host writes a length and the data, sets a bit in the host status
 * and rings the doorbell; Ring() passes the bytes to the loader, TakeCommand() or TakeFrame().
 * Answers wait in queues for the host, and Raise() drives the interrupt line. Ports, timers and
 * the air share state_ under the air's section. It exists only while the card has power, so they
 * test it before use.
 */
#include "sim/wlan/card.h"

#include <fmt/core.h>

#include "platform/base/text.h"
#include "platform/pccard/socket.h"

namespace sim {
namespace {

const board::Registration<WlanCard> kRegistration{"wlan", "the wireless LAN card"};

constexpr uint32_t kFirstPort = 0x400;
constexpr uint32_t kPortCount = 72;

enum Port : uint32_t {
  kHostStatus = 0,
  kDoorbell = 2,
  kInterruptMask = 4,
  kReceiveData = 16,
  kReplyData = 18,
  kTransmitLength = 20,
  kTransmitData = 22,
  kCommandLength = 24,
  kCommandData = 26,
  kCardStatus = 32,
  kInterruptCause = 34,
  kReceiveLength = 36,
  kDownloadRequest = 40,
  kReplyLength = 48,
  kScratch = 62,
  kTransmitSequence = 64,
  kTransmitStatus = 66,
};

// The first three mean the same in both status registers, the doorbell and the causes.
constexpr uint16_t kTransmit = 1 << 0;
constexpr uint16_t kReceive = 1 << 1;
constexpr uint16_t kCommand = 1 << 2;
constexpr uint16_t kReply = 1 << 3;
constexpr uint16_t kEvent = 1 << 4;

constexpr uint16_t kAssociateCode = 80;
constexpr uint16_t kAssociationResultCode = 18;
constexpr uint16_t kPowerSaveCode = 33;
constexpr uint8_t kLinkLostEvent = 3;
constexpr auto kCommandTime = 1ms;  // the least that a command takes

constexpr size_t kCommandHeader = 8;
constexpr size_t kTransmitDescriptor = 24;
constexpr size_t kAddresses = 12;
constexpr std::array<uint8_t, 6> kLinkHeader{0xAA, 0xAA, 0x03, 0, 0, 0};

// Most of a command is zeros.
std::string HexWithoutEndingZeros(os::Bytes bytes) {
  while (!bytes.empty() && bytes.back() == 0) bytes = bytes.first(bytes.size() - 1);
  return os::ToHex(bytes);
}

}  // namespace

WlanCard::WlanCard(std::string_view name)
    : Model(name),
      command_timer_([this] {
        const os::Lock lock(air_->section());
        // The card may have lost its power or hung since the timer was started.
        if (state_ && state_->running && state_->hang != Hang::kCommands) CompleteCommand();
      }),
      power_timer_([this] {
        const os::Lock lock(air_->section());
        // Returning here breaks the chain, because the next event is scheduled only after this one
        // was delivered.
        if (!state_ || !state_->power_event || !cycles_ || state_->hang == Hang::kCommands) return;
        DeliverEvent(*state_->power_event);
        SchedulePowerEvent();
      }) {
  AddVerbs();
}

void WlanCard::Start() {
  air_ = &board::Find<Air>("air");
  air_->Attach(*this);
  slot_ = &CardSlot::Get();
  slot_->Watch([this](bool live) { SlotChanged(live); });
  board::ClaimPorts(kFirstPort, kPortCount, *this);
}

// ---- Power ----

void WlanCard::SlotChanged(bool live) {
  if (live) {
    // The state has to exist before the arrival is announced, since a driver may then turn to the
    // ports.
    PowerUp(NumberProperty("scratch"));
    os::pccard::CardArrived(CardInformation());
  } else {
    PowerDown();
    os::pccard::CardLeft();
  }
}

void WlanCard::PowerUp(uint16_t scratch) {
  const std::string listed = Property("requests");
  std::deque<uint16_t> requests;
  for (const std::string_view length : os::Split(listed, ',')) {
    // Parts that are no numbers are skipped, so an empty property gives no requests.
    if (const std::optional<int64_t> number = os::ParseNumber(length)) requests.push_back(*number);
  }
  Firmware::Identity identity{.region = static_cast<uint8_t>(NumberProperty("region")),
                              .wpa = NumberProperty("wpa") != 0};
  os::CopyBytes(identity.address, os::FromHex(Property("address")).value_or(os::Buffer()));

  const os::Lock lock(air_->section());
  // PowerDown() enters the same section again, so this relies on one that its owner may enter
  // twice.
  PowerDown();
  state_.emplace(State{BootLoader(*this, scratch, std::move(requests)), Firmware(*air_, identity)});
}

void WlanCard::PowerDown() {
  const os::Lock lock(air_->section());
  state_.reset();
  air_->Leave();
  board::SetInterruptLevel(os::pccard::kCardInterrupt, false);
}

// ---- The ports ----

uint32_t WlanCard::Uploads::Take(uint32_t width) {
  // The lowest byte comes first: bytes 34 12 read as a word give 0x1234. Past the end the bytes
  // count as 0, yet the position still moves on.
  uint32_t value = 0;
  for (uint32_t byte = 0; byte < width; ++byte, ++position) {
    if (position < length()) value |= queue.front()[position] << 8 * byte;
  }
  return value;
}

// The low byte tells readiness, the high byte the oldest event. kCommand is set while no command
// runs, so an idle card with room, no frame and event 3 waiting reads 0x0305.
uint16_t WlanCard::Status() const {
  const uint16_t event = state_->events.empty() ? 0 : state_->events.front();
  return (state_->running ? 0 : kCommand) | (has_room_ ? kTransmit : 0) |
         (state_->frames.queue.empty() ? 0 : kReceive) | event << 8;
}

uint32_t WlanCard::Read(uint32_t offset, uint32_t width) {
  const bool live = slot_->live();
  const os::Lock lock(air_->section());
  const uint32_t all_ones = width == 1 ? 0xFF : 0xFFFF;
  // Without power the card answers with all ones in the width asked for, and the access is not
  // counted.
  if (!live || !state_) return all_ones;
  word_accesses_ += width == 2;
  switch (offset) {
    case kHostStatus: return state_->host_status & all_ones;
    case kDoorbell: return 0;
    case kInterruptMask: return state_->mask;
    case kReceiveData: return state_->frames.Take(width);
    case kReplyData: return ReadReply(width);
    case kCardStatus: return Status() & all_ones;
    case kInterruptCause: return state_->causes;
    case kReceiveLength: return state_->frames.length();
    case kDownloadRequest: return state_->loader.request();
    case kReplyLength: return state_->replies.length();
    case kScratch: return state_->loader.scratch & all_ones;
    case kTransmitSequence: return state_->transmit_sequence;
    case kTransmitStatus: return state_->transmit_status;
    default: Record(fmt::format("violation: read of port {}", offset)); return all_ones;
  }
}

// A reply that has been read makes room for the next.
uint32_t WlanCard::ReadReply(uint32_t width) {
  Uploads& replies = state_->replies;
  const uint32_t value = replies.Take(width);
  // Reading the last byte takes the reply off the queue without a doorbell. The host must
  // therefore fetch the reply's length before its data; afterwards that port tells the length of
  // the next one.
  if (replies.position < replies.length()) return value;
  // Also needed when the queue was empty, as the reads beyond the end would otherwise skip the
  // start of the next reply.
  replies.position = 0;
  if (!replies.queue.empty()) replies.queue.pop_front();
  if (!replies.queue.empty()) Raise(kReply);
  return value;
}

void WlanCard::Write(uint32_t offset, uint32_t width, uint32_t value) {
  const bool live = slot_->live();
  const os::Lock lock(air_->section());
  if (!live || !state_) return;
  word_accesses_ += width == 2;
  const auto append = [&](Download& download) {
    // The lowest byte goes first, as in Uploads::Take(). An odd length needs a write of a single
    // byte, since a word adds two.
    for (uint32_t byte = 0; byte < width; ++byte) download.bytes.push_back(value >> 8 * byte);
  };
  switch (offset) {
    case kHostStatus: state_->host_status = value; break;
    case kDoorbell: Ring(value); break;
    // A new length starts a new download and drops what was written before.
    case kTransmitLength: state_->frame = {.announced = value}; break;
    case kTransmitData: append(state_->frame); break;
    case kCommandLength: state_->command = {.announced = value}; break;
    case kCommandData: append(state_->command); break;
    case kScratch: state_->loader.scratch = value; break;
    case kTransmitSequence: state_->transmit_sequence = value; break;
    case kInterruptMask:
      state_->mask = value;
      // Adds no cause, but sets the interrupt line by the new mask.
      Raise(0);
      break;
    case kInterruptCause:
      // Ones clear their causes; the line stays up if another unmasked cause is left.
      state_->causes &= ~value;
      Raise(0);
      break;
    case kCardStatus:
      // The write acknowledges the oldest event, whatever its value, and the next event then
      // raises its own interrupt.
      if (!state_->events.empty()) state_->events.pop_front();
      if (!state_->events.empty()) Raise(kEvent);
      break;
    default: Record(fmt::format("violation: write to port {}", offset));
  }
}

// A hung interrupt still leaves its causes to be read.
void WlanCard::Raise(uint16_t causes) {
  // A set mask bit holds its cause back from the line: causes 0x0C with mask 0x04 leave 0x08, so
  // the line goes up.
  state_->causes |= causes;
  board::SetInterruptLevel(os::pccard::kCardInterrupt,
                           state_->hang != Hang::kInterrupt && (state_->causes & ~state_->mask) != 0);
}

void WlanCard::Ring(uint16_t bits) {
  // The doorbell's bits must all be in the host status, which is emptied here even on a violation.
  // Status 0x04 with doorbell 0x06 is turned down as a whole.
  if ((std::exchange(state_->host_status, 0) & bits) != bits)
    return Record("violation: doorbell without its status bit");

  if (bits & kCommand) {
    // Taken out before the state is looked at, so a command that comes while another runs is
    // dropped.
    const std::optional<os::Buffer> bytes = Finish(state_->command);
    if (!state_->loader.firmware_running()) {
      if (bytes) state_->loader.TakeBlock(*bytes);
    } else if (state_->running) {
      Record("violation: a command downloaded while the card is busy");
    } else if (bytes) {
      TakeCommand(*bytes);
    }
  }
  if (bits & kTransmit) {
    if (const std::optional<os::Buffer> bytes = Finish(state_->frame)) TakeFrame(*bytes);
  }
  // Unlike a reply, a frame stays in the queue until the host rings for it, even when it was read
  // to the end.
  if (Uploads& frames = state_->frames; (bits & kReceive) && !frames.queue.empty()) {
    frames.queue.pop_front();
    frames.position = 0;
    if (!frames.queue.empty()) Raise(kReceive);
  }
}

// Empties the download in either case, so that a broken one leaves nothing for the next. A length
// of 0 with nothing written gives an empty buffer, which ends the loader's first stage.
std::optional<os::Buffer> WlanCard::Finish(Download& download) {
  Download whole = std::exchange(download, {});
  if (whole.bytes.size() == whole.announced) return std::move(whole.bytes);
  Record(fmt::format("violation: {} bytes announced, {} written", whole.announced, whole.bytes.size()));
  return std::nullopt;
}

// ---- Commands ----

void WlanCard::TakeCommand(os::Bytes command) {
  os::ByteReader header(command);
  const uint16_t code = header.U16();
  // The second word counts the whole command, its header included.
  if (header.U16() != command.size() || command.size() < kCommandHeader)
    return Record("violation: a command's size word");
  Record(
      fmt::format("command {} [{}] {}", code, command.size(), HexWithoutEndingZeros(command.subspan(kCommandHeader))));
  // A hung firmware takes the command in, and that is all.
  if (state_->hang == Hang::kCommands) {
    // The card is now busy with no timer started to end it, so Status() goes on without kCommand.
    state_->running.emplace();
    return;
  }

  // A spoiled command never reaches the firmware, whose state therefore does not change.
  std::optional<Firmware::Reply> reply = Spoil(code, command);
  if (!reply) {
    reply = state_->firmware.Execute(command);
    if (code == kPowerSaveCode) SchedulePowerEvent();
  }
  // The card is not ready for the next command until this one is done.
  state_->running = std::move(reply->bytes);
  // With an empty reply the card is busy for this time too, but CompleteCommand() then delivers
  // nothing.
  command_timer_.Start(std::max<os::Duration>(reply->delay, kCommandTime));
}

void WlanCard::CompleteCommand() {
  // Cleared before the reply is delivered, so that the card already shows itself ready when the
  // interrupt comes.
  os::Buffer reply = *std::exchange(state_->running, std::nullopt);
  if (!reply.empty()) Deliver(state_->replies, std::move(reply), kReply);
}

std::optional<Firmware::Reply> WlanCard::Spoil(uint16_t code, os::Bytes command) {
  // A fault for this very code goes before the one for every command. With spared at 2, two
  // commands pass and the third fails.
  const auto found = faults_.find(faults_.contains(code) ? code : kEveryCommand);
  if (found == faults_.end() || found->second.spared-- > 0) return std::nullopt;
  // A copy, because the entry is erased before the reply is built. A mute fault stays in the
  // table; one with an answer is used up.
  const Fault fault = found->second;
  if (fault.mute) return Firmware::Reply{};

  faults_.erase(found);
  os::ByteWriter reply;
  // The reply carries the command's code with the top bit set, except that 80 is answered with 18,
  // which gives 0x8012. With a payload of 4 bytes the size word is 12. The word at offset 4 is
  // copied from the command.
  reply.U16(0x8000 | (code == kAssociateCode ? kAssociationResultCode : code))
      .U16(kCommandHeader + fault.payload.size());
  reply.Append(command.subspan(4, 2)).U16(fault.result).Append(fault.payload);
  return Firmware::Reply{reply.Take()};
}

void WlanCard::Deliver(Uploads& uploads, os::Buffer bytes, uint16_t cause) {
  uploads.queue.push_back(std::move(bytes));
  // Only an upload that finds the queue empty raises the interrupt here. Those behind it are
  // raised when the one before is gone: a reply in ReadReply(), a frame in Ring().
  if (uploads.queue.size() == 1) Raise(cause);
}

void WlanCard::DeliverEvent(uint8_t code) {
  state_->events.push_back(code);
  // An event behind another waits for the host's write to the card status.
  if (state_->events.size() == 1) Raise(kEvent);
}

void WlanCard::SchedulePowerEvent() {
  const std::optional<Firmware::Event> event = state_->firmware.NextPowerEvent();
  // Without a next event an earlier timer may still fire; its callback then finds nothing to
  // deliver.
  state_->power_event = event ? std::optional(event->code) : std::nullopt;
  if (event) power_timer_.Start(event->delay);
}

// ---- Frames ----

void WlanCard::TakeFrame(os::Bytes download) {
  if (download.empty()) return Record("frame signalled again");
  Record(fmt::format("frame [{}] {}", download.size(), os::ToHex(download)));
  // A descriptor alone makes a null frame, which is not confirmed.
  if (download.size() <= kTransmitDescriptor) return;

  const os::Bytes frame = download.subspan(kTransmitDescriptor);
  if (state_->firmware.Passes(frame)) air_->Record("heard " + os::ToHex(frame));
  // Unless a transmit status is set, the port reads 0 and no interrupt confirms the frame.
  state_->transmit_status = transmit_status_.value_or(0);
  if (transmit_status_) Raise(kTransmit);
}

void WlanCard::FrameArrived(os::Bytes frame) {
  if (frame.size() < kAddresses + 2) throw board::Refusal{"a frame has two addresses and a type"};
  if (!state_ || !state_->firmware.receiver_on() || !state_->firmware.Passes(frame)) return;
  // A network must be joined here, which the air's "send" checks before it calls. A sum below zero
  // counts as 0.
  const auto signal_to_noise = std::max(air_->joined()->level + Firmware::kNoiseFloor, 0);
  // The length covers the link header and all that follows the two addresses: a 60-byte Ethernet
  // frame gives 6 + 60 - 12 = 54. It is written high byte first, unlike the card's own words.
  const size_t length = kLinkHeader.size() + frame.size() - kAddresses;
  os::ByteWriter upload;
  upload.U16(1).U8(signal_to_noise).Zeros(3).U8(Firmware::kNoiseFloor).Zeros(9);
  upload.Append(frame.first(kAddresses))
      .U8(length >> 8)
      .U8(length)
      .Append(kLinkHeader)
      .Append(frame.subspan(kAddresses));
  DeliverFrame(upload.Take());
}

void WlanCard::DeliverFrame(os::Buffer upload) { Deliver(state_->frames, std::move(upload), kReceive); }

void WlanCard::NetworkVanished() {
  if (state_) DeliverEvent(kLinkLostEvent);
}

}  // namespace sim
