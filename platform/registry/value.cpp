#include "platform/base/text.h"
#include "platform/registry/registry.h"

namespace os {

RegistryValue RegistryValue::Dword(uint32_t number) { return {ValueType::kDword, ByteWriter().U32(number).Take()}; }

RegistryValue RegistryValue::String(std::u16string_view text) {
  return {ValueType::kString, ByteWriter().Append(TextBytes(text)).U16(0).Take()};
}

RegistryValue RegistryValue::MultiString(const std::vector<std::u16string>& texts) {
  ByteWriter writer;
  for (const std::u16string& text : texts) writer.Append(TextBytes(text)).U16(0);
  return {ValueType::kMultiString, writer.U16(0).Take()};
}

RegistryValue RegistryValue::Binary(Bytes bytes) { return {ValueType::kBinary, Buffer(bytes.begin(), bytes.end())}; }

Result<uint32_t> RegistryValue::AsDword() const {
  if (type != ValueType::kDword || data.size() != sizeof(uint32_t)) return Error::kWrongType;
  return ByteReader(data).U32();
}

Result<std::u16string> RegistryValue::AsString() const {
  if (type != ValueType::kString) return Error::kWrongType;
  return std::u16string(FieldText(WideFromBytes(data)));
}

Result<std::vector<std::u16string>> RegistryValue::AsMultiString() const {
  if (type != ValueType::kMultiString) return Error::kWrongType;
  const std::u16string all = WideFromBytes(data);
  std::vector<std::u16string> texts;
  for (const std::u16string_view text : Split(all, u'\0')) {
    if (text.empty()) break;
    texts.emplace_back(text);
  }
  return texts;
}

}  // namespace os
