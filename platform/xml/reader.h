// Reading XML as a series of events. Link `xml`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/bytes.h"

namespace os::xml {

// Names are local names, without their prefix. Returning false stops the reading.
class Handler {
 public:
  virtual bool StartElement(std::u16string_view name) = 0;
  // Of the element just started, in the document's order.
  virtual void Attribute(std::u16string_view name, std::u16string_view value) = 0;
  // One text may come in any number of pieces.
  virtual void Characters(std::u16string_view piece) = 0;
  virtual bool EndElement(std::u16string_view name) = 0;

 protected:
  ~Handler() = default;
};

struct Failure {
  enum class Cause : uint8_t { kNoReader, kMalformed, kStopped };

  Cause cause;
  uint32_t line = 0;  // both from 1
  uint32_t column = 0;
  std::u16string text;  // what is malformed
};

// The document is in UTF-8, in UTF-16 with a byte-order mark, or declared as Shift_JIS. External entities are never
// read, and internal ones may not blow the document up.
std::optional<Failure> Read(Bytes document, Handler& handler);

}  // namespace os::xml
