// The nine lines that a client leaves in its log file at the end of a session.
#pragma once

#include <optional>
#include <string>

#include "filelink/engine/link_engine.h"

namespace nexor {

// A number as the record and the "End Status" box show it: "0x2a", but "0000".
std::string StatusText(uint32_t number);

struct TransferRecord {
  std::string_view banner;
  std::optional<PeerIdRecord> peer;  // if it was asked
  std::optional<EngineTrace> trace;  // if the engine has run
  uint16_t status_word = 0;

  std::string Text() const;
};

}  // namespace nexor
