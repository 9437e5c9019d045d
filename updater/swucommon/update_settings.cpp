#include "updater/swucommon/update_settings.h"

#include "swucommon.h"

namespace updater {
namespace {

void CopyText(std::u16string_view text, char16_t* buffer) { buffer[text.copy(buffer, text.size())] = u'\0'; }

bool Read(const std::u16string& text, char16_t* buffer) {
  CopyText(text, buffer);
  return true;
}

bool Read(RouteType type, char16_t* buffer) {
  if (type != RouteType::kNone) CopyText(KeywordOf(kRouteTypes, type), buffer);
  return type != RouteType::kNone;
}

bool Read(LinkDevice device, char16_t* buffer) {
  if (device != LinkDevice::kNone) CopyText(KeywordOf(kLinkDevices, device), buffer);
  return true;
}

template <typename Value>
bool Assign(Value& field, const std::optional<Value>& value) {
  if (value) field = *value;
  return value.has_value();
}

bool Write(std::u16string& field, const char16_t* text) { return Assign(field, {text}); }
bool Write(RouteType& type, const char16_t* text) {
  return Assign(type, FindKeyword(kRouteTypes, text, Match::kBeginning));
}
bool Write(LinkDevice& device, const char16_t* text) {
  return Assign(device, FindKeyword(kLinkDevices, text, Match::kBeginning));
}

}  // namespace

bool UpdateSettings::Get(Field field, char16_t* buffer, int32_t selector) {
  return Given(buffer) && Loaded() &&
         std::visit([&](auto member) { return Read(Route(selector).*member, buffer); }, field);
}

bool UpdateSettings::Set(Field field, const char16_t* text, int32_t selector) {
  return Given(text) && Loaded() &&
         std::visit([&](auto member) { return Write(Route(selector).*member, text); }, field);
}

bool UpdateSettings::ReadAndGet(Field field, char16_t* buffer) {
  return ReadConfig() && Get(field, buffer, SWU_DOWNLOAD_ROUTE);
}

bool UpdateSettings::ReadSetAndSave(Field field, const char16_t* text) {
  return ReadConfig() && Set(field, text, SWU_DOWNLOAD_ROUTE) && SaveConfig();
}

bool UpdateSettings::SetIdentity(std::u16string CSwuConfig::*identity, const char16_t* text) {
  return Loaded() && Given(text) && Write((*config()).*identity, text);
}

bool UpdateSettings::GetNeedUpdate(int32_t* needed) {
  if (!Given(needed) || !Loaded()) return false;
  const std::optional<bool> outcome = CheckNeedUpdate();
  *needed = outcome.value_or(false);
  return outcome.has_value();
}

int32_t UpdateSettings::GetErrorMessage(char16_t* buffer, int32_t count) {
  if (!Given(buffer)) return 0;
  const auto length = static_cast<int32_t>(error().message.size());
  if (length >= count) return length;
  CopyText(error().message, buffer);
  return 0;
}

bool UpdateSettings::RefuseUnsupported() { return SetError({}, u"サポートされていない命令です"); }

bool UpdateSettings::Given(const void* argument) { return argument != nullptr || SetError({}, kBadArgument); }

bool UpdateSettings::Loaded() { return config() || SetError({}, kNoConfiguration); }

SwuRoute& UpdateSettings::Route(int32_t selector) {
  return selector == SWU_UPLOAD_ROUTE ? config()->upload : config()->download;
}

}  // namespace updater
