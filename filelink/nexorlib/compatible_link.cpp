#include "filelink/nexorlib/compatible_link.h"

#include <algorithm>

#include "platform/base/text.h"

namespace nexor {
namespace {

constexpr std::string_view kLan = "LAN";
constexpr std::string_view kHandshakeParameter = "ConnectFirstDSend";

constexpr auto kGiveUpPause = 3s;
constexpr auto kCloseWait = 10s;
constexpr auto kPowerOffPause = 3s;

struct StatusTag {
  uint16_t code;
  std::string_view tag;
};

constexpr StatusTag kStatusTags[] = {
    {VTX_ERR_PARAM, "vtx_ERR_PARAM"},         {VTX_ERR_NOTOPEN, "vtx_ERR_NOTOPEN"},
    {VTX_ERR_CNCT, "vtx_ERR_CNCT"},           {VTX_ERR_NG, "vtx_ERR_NG"},
    {VTX_ERR_HTFULL, "vtx_ERR_HTFULL"},       {VTX_ERR_PCFULL, "vtx_ERR_PCFULL"},
    {VTX_ERR_FREAD, "vtx_ERR_FREAD"},         {VTX_ERR_FWRITE, "vtx_ERR_FWRITE"},
    {VTX_ERR_CONNECTED, "vtx_ERR_CONNECTED"}, {VTX_ERR_SOCCONNECT, "vtx_ERR_SOCCONNECT"},
    {VTX_ERR_RECTYPE, "vtx_ERR_RECTYPE"},     {VTX_ERR_TIMEUNMATCH, "vtx_ERR_TIMEUNMATCH"},
};

uint16_t CodeOfReply(char reply) {
  switch (reply) {
    case '0': return VTX_OK;
    case '1': return VTX_ERR_HTFULL;
    case '2': return VTX_ERR_PCFULL;
    case '3': return VTX_ERR_NG;
    default: return VTX_ERR_CNCT;
  }
}

}  // namespace

CompatibleLink::Wait::Wait(CompatibleLink& link, bool takes_blocks) : control_(link.control_) {
  // Another process may have loaded the library in the same tick, and must not take this one's signals.
  auto named = os::Event::Create(link.event_name_, os::ResetMode::kAutomatic);
  if (named && !named->already_existed()) completion_ = *std::move(named);
  control_.SetWaiter(Waiter{&completion_, takes_blocks});
}

CompatibleLink::Wait::Outcome CompatibleLink::Wait::For(std::chrono::seconds limit) const {
  while (completion_.Wait(limit)) {
    const uint16_t state = control_.waiter_status();
    if (state == NXR_STATE_READY) return kDone;
    if (state == NXR_STATE_FAILED) return kFailed;
  }
  return kTimedOut;
}

CompatibleLink::CompatibleLink(NxrSession& session, NxrRequests& requests)
    : session_(session),
      requests_(requests),
      control_(session.control()),
      event_name_(os::ToWide(fmt::format("KPQPROC_{}", os::TickCount()))),
      device_(kLan) {}

bool CompatibleLink::SelectDevice(std::string_view device, uint16_t speed, uint16_t parity, uint16_t stop_bits) {
  return Call("SelectDevice", fmt::format("({},{},{},{})", device, speed, parity, stop_bits), [&] {
    const NXRCOMSET serial{speed, NXR_DATA_8, parity, stop_bits};
    if (device == "COM1" && !SerialSettingsOf(serial)) return Fail(VTX_ERR_PARAM, kDevice);
    const bool offered = device == kLan || device == "IRDA" || (device == "COM1" && session_.terminal().HasComPort()) ||
                         (device == "USB" && session_.terminal().HasUsbPort());
    device_ = offered ? device : kLan;
    serial_ = serial;
    return offered || Fail(VTX_ERR_PARAM, kDevice);
  });
}

bool CompatibleLink::Connect() {
  return Call("Connect", {}, [this] {
    if (device_ == kLan && parameters.remote_ip.front() == 0) return Fail(VTX_ERR_PARAM, kOpening);
    const bool opened = OpenSession();
    device_ = kLan;
    connected_ = opened && ShakeHands();
    if (connected_) return true;
    const uint16_t code = control_.compatibility_error;
    if (opened) {
      control_.MarkReady();
      CloseSession();
    }
    session_.Abandon();
    control_.compatibility_error = code;
    return false;
  });
}

bool CompatibleLink::OpenSession() {
  const std::chrono::seconds connect_limit(parameters.connect_seconds);
  const Wait wait(*this, /*takes_blocks=*/false);
  const int32_t result = session_.Open({.port = device_,
                                        .address = Narrow(parameters.remote_ip.data()),
                                        .serial = serial_,
                                        .tcp_port = parameters.remote_port,
                                        .compatible_waits = LinkWaits{connect_limit, receive_limit()}});
  if (result != NXR_HANDLE) return Fail(result == NXR_STATE_ERROR ? VTX_ERR_CONNECTED : VTX_ERR_PARAM, kOpening);
  const Wait::Outcome outcome = wait.For(connect_limit);
  if (outcome == Wait::kTimedOut) {
    // This thread dispatches no messages, so the port's own timer cannot fire.
    control_.signals().Raise(PortSignals::kTimeOut);
    os::Sleep(kGiveUpPause);
  }
  return outcome == Wait::kDone || Fail(VTX_ERR_SOCCONNECT, kOpening);
}

bool CompatibleLink::ShakeHands() {
  constexpr int kRetries = 0;
  const std::u16string name = os::ReadString(os::LocalMachine(u"Ident"), u"Name").value_or(u"WindowsCE");
  const std::string greeting = fmt::format("{},{},{},{},{},{},{},{}", Narrow(parameters.process_text.data()),
                                           os::ToMultibyte(name), kRetries, parameters.connect_seconds, kRetries,
                                           parameters.receive_seconds, kRetries, parameters.receive_seconds);
  if (!SendMessage(BlockKind::kMessage, kHandshakeParameter, os::TextBytes(greeting), 1) || !Drecv() ||
      message.parameter() != kHandshakeParameter) {
    return Fail(VTX_ERR_CNCT, kHandshake);
  }
  const uint16_t code = CodeOfReply(static_cast<char>(*message.bytes()));
  return code == VTX_OK || Fail(code, kHandshake);
}

bool CompatibleLink::Close() {
  return Call("Close", {}, [this] {
    return std::exchange(connected_, false) ? CloseSession() : Fail(VTX_ERR_NOTCONNECTED, kClosing);
  });
}

bool CompatibleLink::CloseSession() {
  const Wait wait(*this, /*takes_blocks=*/false);
  if (session_.Close(NXR_HANDLE, 0) != NXR_OK) return Fail(VTX_ERR_NOTCONNECTED, kClosing);
  device_ = kLan;
  // A request that was still running fails first.
  Wait::Outcome outcome = wait.For(kCloseWait);
  if (outcome == Wait::kFailed) outcome = wait.For(kCloseWait);
  return outcome != Wait::kTimedOut || Fail(VTX_ERR_CNCT, kClosing);
}

bool CompatibleLink::Dsend(std::string_view parameter, std::string text, int16_t length, int16_t end_code) {
  text.resize(kLongestCompatibleMessage);
  return DsendB(parameter, text.data(), length, end_code);
}

bool CompatibleLink::DsendB(std::string_view parameter, const void* data, int16_t length, int16_t end_code) {
  return Call("Dsend", {}, [&] {
    const auto size = static_cast<size_t>(length);
    if (size > kLongestCompatibleMessage || (data == nullptr && size != 0)) return Fail(VTX_ERR_PARAM, kSending);
    return SendMessage(BlockKind::kMessage, parameter, {static_cast<const uint8_t*>(data), size}, end_code);
  });
}

bool CompatibleLink::SendMessage(BlockKind kind, std::string_view parameter, os::Bytes data, int16_t end_code) {
  trace("Dsend param={} len={} Eot={}", parameter, data.size(), end_code);
  DataTransmitHeader header{.code2 = static_cast<uint8_t>(kind), .value = static_cast<uint32_t>(data.size())};
  do {
    const os::Bytes part = data.first(std::min(data.size(), DataTransmitBlock::kMostData));
    data = data.subspan(part.size());
    header.code0 = data.empty() ? static_cast<uint8_t>(end_code) : 0;
    header.code3 = data.empty() ? kEndOfMessage : kMoreOfMessage;
    if (!SendBlock(header, parameter, part)) return false;
  } while (!data.empty());
  return true;
}

bool CompatibleLink::SendBlock(DataTransmitHeader header, std::string_view name, os::Bytes data) {
  header.code1 = static_cast<uint8_t>(parameters.process_code);
  const Wait wait(*this, /*takes_blocks=*/false);
  if (!Accepted(requests_.SendData(NXR_HANDLE, header, name, data.data(), data.size()), kSending)) return false;
  // A block that cannot be sent closes the session, and a close ends well.
  return (wait.For(receive_limit()) == Wait::kDone && control_.link_up()) || Fail(VTX_ERR_SOCCONNECT, kSending);
}

bool CompatibleLink::Drecv() {
  return Call("Drecv", {}, [this] {
    return ReceiveBlocks([this](const DataTransmitBlock& block) {
      if (!message.Add(block)) return Taken::kRefused;
      if (block.header.code3 != kEndOfMessage) return Taken::kMore;
      message.Complete(block.header);
      trace("Drecv param={} len={} Eot={:X}", message.parameter(), message.length(), block.header.code0);
      return Taken::kLast;
    });
  });
}

bool CompatibleLink::ReceiveBlocks(const std::function<Taken(const DataTransmitBlock&)>& take) {
  message.Clear();
  const Wait wait(*this, /*takes_blocks=*/true);
  if (Accepted(control_.Idle(NXR_HANDLE, {}), kReceiving)) {
    while (AwaitBlock(wait)) {
      const DataTransmitBlock block = control_.LastBlock();
      control_.AcknowledgeBlock();
      const Taken taken = take(block);
      if (taken == Taken::kLast) return true;
      if (taken == Taken::kMore) continue;
      if (status_code() == VTX_OK) Fail(VTX_ERR_RECTYPE, kReceiving);
      break;
    }
  }
  // The link thread may go on waiting for the PC, but the next call must not find the session busy.
  control_.MarkReady();
  return false;
}

bool CompatibleLink::AwaitBlock(const Wait& wait) {
  const Wait::Outcome outcome = wait.For(receive_limit());
  if (outcome == Wait::kTimedOut) return Fail(VTX_ERR_SOCCONNECT, kReceiving);
  if (outcome == Wait::kFailed || !control_.link_up()) return Fail(VTX_ERR_FREAD, kReceiving);
  return control_.block_waits() || Fail(VTX_ERR_RECTYPE, kReceiving);
}

bool CompatibleLink::GetCMPTime(bool set_clock) {
  return Call("GetCMPTime", fmt::format("({:d})", set_clock), [&] {
    const Wait wait(*this, /*takes_blocks=*/false);
    if (!Accepted(requests_.DateTime(NXR_HANDLE, NXR_READ_CLOCK, &peer_time_), kClock)) return false;
    const Wait::Outcome outcome = wait.For(receive_limit());
    if (outcome == Wait::kTimedOut) return Fail(VTX_ERR_SOCCONNECT, kClock);
    if (outcome == Wait::kFailed || !control_.link_up()) return Fail(VTX_ERR_TIMEUNMATCH, kClock);
    const os::CalendarTime time = RecordIn<LinkDateTime>(os::BytesOf(peer_time_)).ToCalendar();
    message.SetText(fmt::format("{:04}{:02}{:02}_{:02}{:02}{:02}", time.year, time.month, time.day, time.hour,
                                time.minute, time.second));
    return !set_clock || os::SetLocalTime(time) || Fail(VTX_ERR_TIMEUNMATCH, kClock);
  });
}

int32_t CompatibleLink::PowerOnOff(int16_t on) {
  int32_t result = 0;
  Call("PowerOnOff", fmt::format("({})", on), [&] {
    // What was sent last must have left the card.
    if (on == 0) os::Sleep(kPowerOffPause);
    if (on == 0 || on == 1) result = session_.terminal().SwitchWireless(on == 1);
    return result != 0 || Fail(VTX_ERR_PARAM, kDevice);
  });
  return result;
}

bool CompatibleLink::Call(std::string_view name, std::string_view arguments, const std::function<bool()>& body) {
  trace("{}{} Start", name, arguments);
  ClearStatusCode();
  const bool done = body();
  trace("{}({}) End", name, status_code());
  return done;
}

bool CompatibleLink::Fail(uint16_t code, Place place) {
  control_.compatibility_error = code;
  const auto* row = std::ranges::find(kStatusTags, code, &StatusTag::code);
  if (row != std::end(kStatusTags)) trace("{} {}", row->tag, static_cast<int>(place));
  return false;
}

bool CompatibleLink::Accepted(int32_t result, Place place) {
  return result == NXR_OK || Fail(result == NXR_PARAMETER_ERROR ? VTX_ERR_PARAM : VTX_ERR_NOTOPEN, place);
}

}  // namespace nexor
