#include "laser/lasercore/reader.h"

#include <tuple>

#include "laser/lasercore/settings_file.h"

namespace laser {
namespace {

using enum LaserControlCode;

// The symbologies that the two high bits of an option word reach.
constexpr std::array kWithCheck{kCode39, kWpcAddon, kWpc,     kUpceAddon, kUpce, kIdf,
                                kItf,    kCode93,   kCode128, kMsi,       kIata};
constexpr std::array kWithOutputCheck{kCode39, kUpceAddon, kUpce, kIdf, kItf, kMsi};

size_t WholeBlocksIn(os::Bytes image) {
  return image.size() >= sizeof(Settings) ? sizeof(Settings) : sizeof(OBROptionBlock);
}

}  // namespace

LaserReader& Reader() {
  static LaserReader reader;
  return reader;
}

int32_t LaserReader::Request(LaserControlCode code, os::Bytes input, os::MutableBytes output) const {
  if (!session_) return OBR_NO_SESSION;
  return session_->Control(static_cast<uint32_t>(code), input, output) ? kDone : OBR_DRIVER_ERROR;
}

int32_t LaserReader::AskWord(LaserControlCode code, os::Bytes input) const {
  int32_t word = 0;
  const int32_t result = Request(code, input, os::MutableBytesOf(word));
  return result == kDone ? word : result;
}

int32_t LaserReader::Tell(LaserControlCode code, os::Bytes input) const {
  int32_t ignored = 0;
  return Request(code, input, os::MutableBytesOf(ignored));
}

int32_t LaserReader::RequestAnyTime(LaserControlCode code, os::Bytes input, os::MutableBytes output) const {
  if (session_) return Request(code, input, output);
  return os::ControlDevice(kDeviceName, static_cast<uint32_t>(code), input, output) ? kDone : OBR_DRIVER_ERROR;
}

int32_t LaserReader::TellAnyTime(LaserControlCode code, os::Bytes input) const {
  int32_t ignored = 0;
  return RequestAnyTime(code, input, os::MutableBytesOf(ignored));
}

template <typename Answer>
std::optional<Answer> LaserReader::Ask(LaserControlCode code) const {
  Answer answer{};
  return Request(code, {}, os::MutableBytesOf(answer)) == kDone ? std::optional(answer) : std::nullopt;
}

void LaserReader::Load() {
  limits_ = Limits::FromRegistry();
  if (auto device = os::Device::Open(kDeviceName)) session_ = *std::move(device);
  if (const auto answer = Ask<OptionsAnswer>(kGetOptions)) saved_.options = answer->options;
  if (const auto customise = Ask<OBRCustomiseBlock>(kGetCustomise)) saved_.customise = *customise;
  session_.reset();
  working_ = saved_;
}

int32_t LaserReader::Open(uint32_t window, uint32_t option_word) {
  if (session_) return OBR_SESSION_OPEN;
  auto device = os::Device::Open(kDeviceName);
  if (!device) return OBR_DRIVER_ERROR;
  session_ = *std::move(device);

  if (option_word != 0) ApplyOptionWord(option_word);
  const OpenRequest request{window, option_word, notification_message_};
  const int32_t result = Send(working_) ? AskWord(kOpenSession, os::BytesOf(request)) : OBR_DRIVER_ERROR;
  if (result != kDone) session_.reset();
  return result;
}

void LaserReader::ApplyOptionWord(uint32_t option_word) {
  OBROptionBlock& options = working_.options = saved_.options;
  options.readable_codes = option_word & OBR_ALL_CODES;
  for (const Symbology symbology : kWithCheck) {
    options.symbologies[symbology].check = (option_word & OBR_CHECK_DIGIT) != 0;
  }
  for (const Symbology symbology : kWithOutputCheck) {
    options.symbologies[symbology].output_check = (option_word & OBR_OUTPUT_CHECK_DIGIT) != 0;
  }
}

bool LaserReader::Send(const Settings& settings) const {
  return Tell(kSetOptions, os::BytesOf(settings.options)) == kDone &&
         Tell(kSetCustomise, os::BytesOf(settings.customise)) == kDone;
}

int32_t LaserReader::Close() {
  if (!session_) return kDone;
  if (!Send(saved_)) return OBR_DRIVER_ERROR;
  const auto dump = Ask<OBRReadRing>(kDumpBuffer);
  if (!dump) return OBR_DRIVER_ERROR;
  ring_ = ReadRing(*dump);
  if (const int32_t result = LastEvent(last_event_); result != kDone) return result;
  const int32_t result = Tell(kCloseSession);
  if (result == kDone) session_.reset();
  return result;
}

int32_t LaserReader::NextRead(uint8_t* data, int32_t& code, int32_t& length) {
  if (!session_) {
    ring_.TakeRead(data, code, length);
    return kDone;
  }
  const auto read = Ask<OBRReadResult>(kNextRead);
  if (!read) return OBR_DRIVER_ERROR;
  code = read->code;
  length = CopyRead(read->data, read->length, data);
  return read->result;
}

int32_t LaserReader::NextCharacter(int32_t& code) {
  const auto answer = session_ ? Ask<CharacterAnswer>(kNextCharacter) : ring_.TakeCharacter();
  if (!answer) return OBR_DRIVER_ERROR;
  code = answer->code;
  return answer->character;
}

int32_t LaserReader::CountWaiting(int32_t& bytes, int32_t& reads) const {
  const auto answer = session_ ? Ask<StatusAnswer>(kReadStatus) : StatusAnswer{ring_.Bytes(), ring_.reads(), kDone};
  if (!answer) return OBR_DRIVER_ERROR;
  bytes = answer->bytes;
  reads = answer->reads;
  return answer->result;
}

int32_t LaserReader::ClearBuffer() {
  if (session_ && Tell(kClearBuffer) != kDone) return OBR_DRIVER_ERROR;
  ring_ = {};
  return kDone;
}

int32_t LaserReader::LastEvent(int32_t& status) const {
  const auto answer = session_ ? Ask<EventAnswer>(kLastEvent) : EventAnswer{last_event_, kDone};
  if (!answer) return OBR_DRIVER_ERROR;
  status = answer->status;
  return answer->result;
}

int32_t LaserReader::GetOptions(OBROptionBlock& options) const {
  options = working_.options;
  return kDone;
}

int32_t LaserReader::SetOptions(const OBROptionBlock& options) {
  if (session_) return OBR_SESSION_OPEN;
  Settings candidate{options, working_.customise};
  const bool valid = ValidateOptions(candidate, working_, limits_);
  working_.options = candidate.options;
  return valid ? kDone : OBR_BAD_ARGUMENT;
}

int32_t LaserReader::SetCustomise(const OBRCustomiseBlock& customise) {
  if (session_) return OBR_SESSION_OPEN;
  Settings candidate{working_.options, customise};
  const bool valid = ValidateOptions(candidate, working_, limits_);
  working_.customise = candidate.customise;
  return valid ? kDone : OBR_BAD_ARGUMENT;
}

int32_t LaserReader::SetOutput(uint32_t output) {
  if (!IsValidOutput(output)) return OBR_BAD_ARGUMENT;
  working_.options.output = static_cast<uint8_t>(output);
  return session_ ? AskWord(kSetOptions, os::BytesOf(working_.options)) : kDone;
}

int32_t LaserReader::GetNotification(int32_t& notification, int32_t* message) const {
  notification = working_.options.notification;
  if (message) *message = notification_message_;
  return kDone;
}

int32_t LaserReader::SetNotification(int32_t notification, int32_t message) {
  OBROptionBlock options = working_.options;
  options.notification = notification;
  const int32_t result = SetOptions(options);
  if (result == kDone) notification_message_ = message;
  return result;
}

int32_t LaserReader::RevertToSaved() {
  if (session_) return OBR_SESSION_OPEN;
  working_ = saved_;
  return kDone;
}

int32_t LaserReader::LoadFile() {
  Settings image{.options = {}};
  const int32_t result = ReadImage(os::MutableBytesOf(image));
  if (result != OBR_BAD_ARGUMENT) saved_ = image;
  return result;
}

int32_t LaserReader::ReadTable(OBROptionBlock& options) {
  OBROptionBlock image{};
  const int32_t result = ReadImage(os::MutableBytesOf(image));
  if (result == kDone) options = image;
  return result;
}

int32_t LaserReader::ReadImage(os::MutableBytes image) {
  if (image.size() < sizeof(OBROptionBlock)) return OBR_BAD_ARGUMENT;
  image = image.first(WholeBlocksIn(image));
  os::CopyBytes(os::MutableBytesOf(file_image_), image);

  const FileReading reading = ReadSettingsFile(file_image_);
  if (reading == FileReading::kLineTooLong) return OBR_BAD_ARGUMENT;
  if (reading == FileReading::kNoFile) {
    os::CopyBytes(image, os::BytesOf(Settings{}));
    return OBR_FILE_ERROR;
  }
  // A file with wrong values is still a usable file.
  Settings corrected = file_image_;
  std::ignore = ValidateOptions(corrected, working_, limits_);
  os::CopyBytes(image, os::BytesOf(corrected));
  os::CopyBytes(os::MutableBytesOf(file_image_), image);
  return kDone;
}

int32_t LaserReader::WriteImage(os::Bytes image) {
  if (image.size() < sizeof(OBROptionBlock)) return OBR_BAD_ARGUMENT;
  os::CopyBytes(os::MutableBytesOf(file_image_), image.first(WholeBlocksIn(image)));
  return WriteSettingsFile(file_image_) ? kDone : OBR_FILE_ERROR;
}

}  // namespace laser
