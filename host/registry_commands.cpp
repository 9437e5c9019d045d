// The unit's registry.
#include <fmt/format.h>

#include "host/command.h"
#include "platform/base/text.h"
#include "platform/registry/factory_values.h"

namespace host {
namespace {

os::KeyPath ParseKey(const std::u16string& text) {
  const auto path = posix::ParseKeyPath(text);
  if (!path) Fail(fmt::format("{}: a key begins with HKLM, HKCU, HKCR or HKU", os::ToUtf8(text)));
  return *path;
}

os::RegistryKey OpenKey(const Call& call) {
  const std::u16string text = call.Wide(0);
  const os::KeyPath path = ParseKey(text);
  call.AnyUnit();
  return Checked(os::RegistryKey::Open(path), call.words[0]);
}

std::vector<std::string> ToUtf8(const std::vector<std::u16string>& texts) {
  std::vector<std::string> converted;
  converted.reserve(texts.size());
  for (const std::u16string& text : texts) converted.push_back(os::ToUtf8(text));
  return converted;
}

std::string Bare(const os::RegistryValue& value) {
  if (const auto number = value.AsDword()) return std::to_string(*number);
  if (const auto text = value.AsString()) return os::ToUtf8(*text);
  if (const auto texts = value.AsMultiString()) return fmt::format("{}", fmt::join(ToUtf8(*texts), "\n"));
  return os::ToHex(value.data, " ");
}

// As a "factory.reg" would have it.
std::string WithType(const os::RegistryValue& value) {
  if (value.AsDword()) return Bare(value);
  if (value.AsString()) return fmt::format("\"{}\"", Bare(value));
  if (const auto texts = value.AsMultiString()) return fmt::format("multi \"{}\"", fmt::join(ToUtf8(*texts), "\" \""));
  return "hex " + Bare(value);
}

void Get(const Call& call) { fmt::print("{}\n", Bare(Checked(OpenKey(call).Read(call.Wide(1)), call.words[1]))); }

void Set(const Call& call) {
  const std::u16string text = call.Wide(0);
  const os::KeyPath path = ParseKey(text);
  const std::string& type = call.words[2];
  if (type != "dword" && type != "string") Fail(fmt::format("the type is dword or string, not \"{}\"", type));
  const auto value =
      type == "dword" ? os::RegistryValue::Dword(call.Number(3)) : os::RegistryValue::String(call.Wide(3));
  call.AnyUnit();
  Check(os::WriteValue(path, call.Wide(1), value), call.words[0]);
}

void List(const Call& call) {
  const os::RegistryKey key = OpenKey(call);
  for (const std::u16string& name : Checked(key.SubkeyNames(), call.words[0])) fmt::print("[{}]\n", os::ToUtf8(name));
  for (const std::u16string& name : Checked(key.ValueNames(), call.words[0])) {
    if (const auto value = key.Read(name)) fmt::print("{} = {}\n", os::ToUtf8(name), WithType(*value));
  }
}

const CommandTable kCommands{
    {"reg get", "KEY NAME", "Prints a value of the registry; KEY is such as HKLM\\Platform", Get},
    {"reg set", "KEY NAME dword|string VALUE", "Writes a value, and makes its key", Set},
    {"reg list", "KEY", "Lists a key's subkeys and values", List},
};

}  // namespace
}  // namespace host
