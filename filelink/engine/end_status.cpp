#include "filelink/engine/end_status.h"

namespace nexor {
namespace {

constexpr uint32_t kResultProtocolError = 256;
constexpr uint32_t kResultNotFound = 640;
constexpr uint32_t kResultSystemFolder = 641;
constexpr uint32_t kResultWriteError = 642;
constexpr uint32_t kResultReadError = 643;
constexpr uint32_t kResultReadOnly = 644;
constexpr uint32_t kResultBadParameter = 3968;

constexpr uint8_t kParameterDetail = 0x80;
constexpr uint32_t kLastCommonFileError = 18;

uint32_t FileResult(const EndStatus& end) {
  if (end.word == status::kFileNotFound || end.word == status::kPathNotFound) return kResultNotFound;
  if (end.word == status::kSystemFolder) return kResultSystemFolder;
  if (end.file_error == FileError::kWrite) return kResultWriteError;
  return end.file_error == FileError::kRead ? kResultReadError : kResultNotFound;
}

}  // namespace

uint32_t EndStatusResult(const EndStatus& status) {
  switch (status.status_class()) {
    case end_code::kProtocol: return kResultProtocolError;
    case end_code::kFile:
    case end_code::kOtherFile: return FileResult(status);
    case end_code::kDisk: return kResultReadOnly;
    case end_code::kSequence: return (status.detail() & kParameterDetail) != 0 ? kResultBadParameter : status.word;
    default: return status.word;
  }
}

void StatusRegister::SetEndStatus(const EndStatus& status) {
  status_ = status;
  status_.stage = stage_;
}

EndStatus StatusRegister::TakeEndStatus() {
  stage_ = FailureStage::kNone;
  return std::exchange(status_, {});
}

bool StatusRegister::Fail(uint16_t word, os::Error system_error) {
  SetEndStatus({.word = word, .system_error = system_error});
  return false;
}

bool StatusRegister::FailOnFile(FileError kind, os::Error error) {
  const uint32_t number = os::Number(error);
  const uint8_t status_class = number <= kLastCommonFileError ? end_code::kFile : end_code::kOtherFile;
  SetEndStatus({.word = static_cast<uint16_t>(status_class << 8 | static_cast<uint8_t>(number)), .file_error = kind});
  return false;
}

}  // namespace nexor
