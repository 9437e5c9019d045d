#include "platform/base/result.h"
#include "platform/pccard/pcmcia.h"
#include "platform/pccard/socket.h"

// The socket needs no setting up; the driver's key is there for "CardEnable".
extern "C" uintptr_t Init(const char16_t* /*active_key*/) { return 1; }

uint32_t CardGetFirstTuple(os::pccard::Tuple* tuple) {
  if (!tuple || tuple->socket != os::pccard::kSocket) return os::Number(os::Error::kInvalidParameter);
  const std::optional<uint32_t> position = os::pccard::FindTuple(tuple->code);
  if (!position) return os::Number(os::Error::kNoMoreItems);
  tuple->position = *position;
  return 0;
}

uint32_t CardGetTupleData(const os::pccard::Tuple* tuple, uint8_t* data, uint32_t* size) {
  if (!tuple || !data || !size) return os::Number(os::Error::kInvalidParameter);
  const std::optional<os::Buffer> found = os::pccard::TupleData(tuple->position);
  if (!found) return os::Number(os::Error::kReadFault);
  *size = static_cast<uint32_t>(os::CopyBytes({data, *size}, *found));
  return 0;
}
