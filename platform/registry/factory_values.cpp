/*
 * Fills a new unit's registry from text files in one write transaction, so a file that fails
 * leaves no keys or values from the others. Each file gets its own reader, which remembers the key
 * of the last bracketed line and writes the values that follow into it. Text goes from the whole
 * file to trimmed lines, then to a key path or a typed value, which the hive stores. The first bad
 * line ends the work.
 */
#include "platform/registry/factory_values.h"

#include <fcntl.h>
#include <fmt/core.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/base/text.h"
#include "platform/posix/unit.h"
#include "platform/registry/hive.h"

namespace posix {
namespace {

using os::Error;
using os::Hive;
using os::RegistryValue;

struct RootName {
  std::u16string_view name;
  os::Root root;
};

constexpr std::array kRootNames{
    RootName{u"HKLM", os::Root::kLocalMachine},
    RootName{u"HKCU", os::Root::kCurrentUser},
    RootName{u"HKCR", os::Root::kClassesRoot},
    RootName{u"HKU", os::Root::kUsers},
};

// The two marks cannot overlap: a lone quote is used up as the opening, so no closing is left and
// there is no result. An empty `closing` fits any text.
std::optional<std::string_view> Between(std::string_view text, std::string_view opening, std::string_view closing) {
  if (!text.starts_with(opening)) return std::nullopt;
  text.remove_prefix(opening.size());
  if (!text.ends_with(closing)) return std::nullopt;
  text.remove_suffix(closing.size());
  return text;
}

std::optional<RegistryValue> ParseMultiString(std::string_view text) {
  // Split at the quotes, blanks and texts alternate.
  const std::vector<std::string_view> pieces = os::Split(text, '"');
  // Balanced quotes give an odd count: ` "a" "b"` splits into blank, a, blank, b, blank, which is
  // five. An even count means that a quote was left open.
  if (pieces.size() % 2 == 0) return std::nullopt;
  std::vector<std::u16string> texts;
  for (size_t index = 0; index < pieces.size(); ++index) {
    if (index % 2 == 1) {
      texts.push_back(os::ToWide(pieces[index]));
    } else if (!os::Trim(pieces[index]).empty()) {
      return std::nullopt;
    }
  }
  return RegistryValue::MultiString(texts);
}

std::optional<RegistryValue> ParseBinary(std::string_view text) {
  std::string digits(text);
  std::erase(digits, ' ');
  const auto bytes = os::FromHex(digits);
  if (!bytes) return std::nullopt;
  return RegistryValue::Binary(*bytes);
}

std::optional<RegistryValue> ParseValue(std::string_view text) {
  if (const auto string = Between(text, "\"", "\"")) return RegistryValue::String(os::ToWide(*string));
  if (const auto strings = Between(text, "multi", "")) return ParseMultiString(*strings);
  if (const auto digits = Between(text, "hex", "")) return ParseBinary(*digits);
  const auto number = os::ParseNumber(text);
  // Signed and unsigned spellings both fit: -1 is stored as 0xFFFFFFFF, while 4294967296 is
  // refused.
  if (!number || *number < INT32_MIN || *number > UINT32_MAX) return std::nullopt;
  return RegistryValue::Dword(static_cast<uint32_t>(*number));
}

class FactoryFileReader {
 public:
  explicit FactoryFileReader(Hive& hive) : hive_(hive) {}

  os::Status Read(const std::filesystem::path& file) {
    const auto contents = ReadAll(Descriptor(open(file.c_str(), O_RDONLY | O_CLOEXEC)).get());
    if (!contents) {
      fmt::print(stderr, "{}: {}\n", file.string(), std::strerror(errno));
      return Error::kReadFault;
    }
    int number = 0;
    for (const std::string_view line : os::Split(os::AsText(*contents), '\n')) {
      ++number;
      if (const os::Status status = ReadLine(os::Trim(line)); !status) {
        fmt::print(stderr, "{}:{}: {}: {}\n", file.string(), number, os::Describe(status.error()), line);
        return status;
      }
    }
    return os::kOk;
  }

 private:
  os::Status ReadLine(std::string_view line) {
    if (line.empty() || line.starts_with('#')) return os::kOk;
    if (const auto path = Between(line, "[", "]")) return EnterKey(os::ToWide(*path));
    // The first equals sign divides the line, so a value may contain others but a name may not. A
    // value above the file's first key is refused.
    const size_t equals = line.find('=');
    if (!key_ || equals == std::string_view::npos) return Error::kInvalidData;
    const auto value = ParseValue(os::Trim(line.substr(equals + 1)));
    if (!value) return Error::kInvalidData;
    return hive_.Write(*key_, os::ToWide(os::Trim(line.substr(0, equals))), *value);
  }

  os::Status EnterKey(std::u16string_view text) {
    const auto path = ParseKeyPath(text);
    if (!path) return Error::kInvalidData;
    // Create also opens a key that exists, so several files may fill the same one. A value written
    // twice keeps the later data.
    const auto key = hive_.Create(Hive::IdOf(path->root), path->path);
    if (key) key_ = key->id;
    return key.status();
  }

  Hive& hive_;
  std::optional<Hive::KeyId> key_;
};

}  // namespace

os::Status CreateFactoryRegistry() {
  // In the order of their names, so that every unit enumerates its keys alike.
  std::error_code error;
  // Listed before the database is made, so a missing folder leaves none behind.
  const std::set<std::filesystem::path> files(
      std::filesystem::directory_iterator(BuildFolder() + "/factory/registry", error), {});
  if (error) return Error::kPathNotFound;

  // The schema commits by itself, ahead of the transaction below, and fails on a database that
  // already has its tables.
  auto database = SqlDatabase::Open(Hive::kFileName, Hive::kSchema);
  if (!database) return database.status();
  Hive hive(*database);
  return database->Transact(SqlDatabase::Intent::kWrite, [&] {
    for (const std::filesystem::path& file : files) {
      if (const os::Status read = FactoryFileReader(hive).Read(file); !read) return read;
    }
    return os::kOk;
  });
}

std::optional<os::KeyPath> ParseKeyPath(std::u16string_view text) {
  // Without a backslash the whole text is the root's name. `HKLM\Drivers` gives the path
  // `\Drivers`: its leading backslash stays, and Hive drops it as an empty name.
  const std::u16string_view first = text.substr(0, text.find(u'\\'));
  for (const RootName& row : kRootNames) {
    if (os::EqualsNoCase(first, row.name)) return os::KeyPath{row.root, text.substr(first.size())};
  }
  return std::nullopt;
}

}  // namespace posix
