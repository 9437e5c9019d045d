#pragma once

#include <variant>

#include "updater/common/engine.h"

namespace updater {

// The engine as the library's callers see it: every setting of a route is a text. swucommon.h gives the rules.
class UpdateSettings : public CSwuEngine {
 public:
  using Field = std::variant<std::u16string SwuRoute::*, RouteType SwuRoute::*, LinkDevice SwuRoute::*>;

  bool Get(Field field, char16_t* buffer, int32_t selector);
  bool Set(Field field, const char16_t* text, int32_t selector);
  bool ReadAndGet(Field field, char16_t* buffer);
  bool ReadSetAndSave(Field field, const char16_t* text);

  bool SetIdentity(std::u16string CSwuConfig::*identity, const char16_t* text);
  bool GetNeedUpdate(int32_t* needed);
  int32_t GetErrorMessage(char16_t* buffer, int32_t count);
  bool RefuseUnsupported();

 private:
  bool Given(const void* argument);
  bool Loaded();
  SwuRoute& Route(int32_t selector);
};

}  // namespace updater
