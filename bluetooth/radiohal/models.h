// The terminal models, and the generation of PairKit that each one has.
#pragma once

#include "bluetooth/radiohal/translators.h"

namespace radiohal {

// C is this system's PairKit. A has its records but only the first operations; B has older records too.
enum OperationSet : uint8_t { kSetA = 1, kSetB = 2, kSetC = 4 };

struct BtModelRow {
  std::u16string_view code;
  uint32_t build_limit;  // exclusive
  OperationSet set;
  ErrorTranslator* translate_error;
  const PortNames& ports;
};

// Null for an unknown model.
const BtModelRow* FindModel(std::u16string_view platform_name, uint32_t build);

}  // namespace radiohal
