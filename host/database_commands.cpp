// The databases of the unit's object store.
#include <fmt/format.h>

#include "host/command.h"
#include "platform/base/text.h"
#include "platform/database/database.h"

namespace host {
namespace {

uint32_t ParseWord(std::string_view text) {
  const auto number = os::ParseNumber(text);
  if (!number || *number < 0 || *number > UINT32_MAX) Fail(fmt::format("\"{}\" is not a 32-bit number", text));
  return static_cast<uint32_t>(*number);
}

struct Assignment {
  uint32_t id;
  std::string_view value;
};

Assignment ParseAssignment(std::string_view word) {
  const size_t sign = word.find('=');
  if (sign == word.npos) Fail(fmt::format("\"{}\" is not ID=VALUE", word));
  return {ParseWord(word.substr(0, sign)), word.substr(sign + 1)};
}

os::Property ParseProperty(std::string_view word) {
  const auto [id, value] = ParseAssignment(word);
  switch (os::TypeOfProperty(id)) {
    case os::PropertyType::kString: return {id, os::ToWide(value)};
    case os::PropertyType::kBlob:
      if (const auto bytes = os::FromHex(value)) return {id, *bytes};
      Fail(fmt::format("\"{}\" is not pairs of hexadecimal digits", value));
    default:
      if (const auto number = os::ParseNumber(value)) return {id, static_cast<uint64_t>(*number)};
      Fail(fmt::format("\"{}\" is not a number", value));
  }
}

std::string ValueText(const os::Property& property) {
  if (const auto* text = std::get_if<std::u16string>(&property.value)) return fmt::format("\"{}\"", os::ToUtf8(*text));
  if (const auto* blob = std::get_if<os::Buffer>(&property.value)) return os::ToHex(*blob);
  return std::to_string(static_cast<int64_t>(std::get<uint64_t>(property.value)));
}

os::Database OpenDatabase(const Call& call) {
  call.AnyUnit();
  return Checked(os::Database::Open(call.Wide(0)), call.words[0]);
}

void List(const Call& call) {
  call.AnyUnit();
  for (const os::DatabaseInfo& info : Checked(os::ListDatabases(), "databases")) {
    fmt::print("{}: type {}{}", os::ToUtf8(info.name), info.type, info.sort_orders.empty() ? "" : ", sorted by");
    for (const os::SortOrder& order : info.sort_orders) fmt::print(" 0x{:08X}={}", order.property, order.flags);
    fmt::print("\n");
  }
}

void Create(const Call& call) {
  os::DatabaseInfo info{call.Wide(0), call.Number(1)};
  for (const std::string& word : std::span(call.words).subspan(2)) {
    const auto [property, flags] = ParseAssignment(word);
    info.sort_orders.push_back({property, ParseWord(flags)});
  }
  call.AnyUnit();
  Check(os::CreateDatabase(info), call.words[0]);
}

void Add(const Call& call) {
  os::DatabaseRecord record;
  for (const std::string& word : std::span(call.words).subspan(1)) record.push_back(ParseProperty(word));
  Check(OpenDatabase(call).Add(record), call.words[0]);
}

void Show(const Call& call) {
  const os::Database database = OpenDatabase(call);
  for (const os::Database::RecordId id : Checked(database.Records(), call.words[0])) {
    std::vector<std::string> words;
    for (const os::Property& property : Checked(database.Read(id), call.words[0]))
      words.push_back(fmt::format("0x{:08X}={}", property.id, ValueText(property)));
    fmt::print("{}\n", fmt::join(words, " "));
  }
}

const CommandTable kCommands{
    {"db list", "", "Lists the object store's databases", List},
    {"db create", "NAME TYPE [ID=FLAGS...]", "Makes a database with these sort orders", Create},
    {"db add", "NAME [ID=VALUE...]",
     "Adds a record; an ID that ends in 0x001F takes a text, in 0x0041 hexadecimal bytes, any other a number", Add},
    {"db show", "NAME", "Prints a database's records, one a line", Show},
};

}  // namespace
}  // namespace host
