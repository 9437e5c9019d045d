#include "filelink/client/transfer_record.h"

#include <fmt/format.h>

#include "platform/base/text.h"

namespace nexor {
namespace {

constexpr size_t kLongestValue = 64;
constexpr char kEndOfText = 0x1A;

std::string SetRecordLine(std::string_view label, std::string_view value) {
  return std::string(label).append(os::FieldText(value.substr(0, kLongestValue)));
}

// The clients' record has never named the closing events.
std::string RecordedName(MatrixEvent event) {
  const bool closing =
      event == MatrixEvent::kClose || (event >= MatrixEvent::kEndNormal && event <= MatrixEvent::kEndOther);
  return closing ? "" : EventName(event);
}

}  // namespace

std::string StatusText(uint32_t number) { return number == 0 ? "0000" : fmt::format("{:#04x}", number); }

std::string TransferRecord::Text() const {
  const std::string lines[] = {
      std::string(banner),
      peer ? SetRecordLine("Protocl Ver. : ", {&peer->protocol_version, 1}) : "",
      peer ? SetRecordLine("Target ID.   : ", os::FieldText(peer->target_id)) : "",
      peer ? SetRecordLine("Session ID.  : ", StatusText(peer->session_id)) : "",
      trace ? SetRecordLine("Matrix Event : ", RecordedName(trace->event)) : "",
      trace ? SetRecordLine("Matrix Phase : ", PhaseName(trace->phase)) : "",
      SetRecordLine("End Status   : ", StatusText(status_word)),
      SetRecordLine("SND File Name: ", trace ? trace->sent_file : ""),
      SetRecordLine("RCV File Name: ", trace ? trace->received_file : ""),
  };
  return fmt::format("{}{}", fmt::join(lines, "\r\n"), kEndOfText);
}

}  // namespace nexor
