/*
 * Reads the version text that a 64-bit ELF file carries in a section of its own, and splits it
 * into four numbers. The whole file is read into memory, the section is found by name through the
 * section header table, and its text is returned both as it stands and as numbers. Offsets and
 * sizes come from the file itself, so they are followed through a ByteReader and not by bare
 * pointers.
 */
#include "platform/loader/file_version.h"

#include <elf.h>

#include <algorithm>
#include <optional>

#include "platform/base/text.h"
#include "platform/files/file.h"

namespace os {
namespace {

constexpr std::string_view kVersionSection = ".terminal_version";

// Empty when it does not lie within the file.
Bytes Piece(Bytes file, uint64_t offset, uint64_t size) {
  ByteReader reader(file);
  reader.Skip(offset);
  return reader.Take(size);
}

std::string_view TextAt(Bytes bytes, uint64_t offset) {
  ByteReader reader(bytes);
  reader.Skip(offset);
  return FieldText(AsText(reader.TakeRest()));
}

std::optional<Bytes> FindSection(Bytes file, std::string_view name) {
  const auto header = RecordFrom<Elf64_Ehdr>(file);
  if (!header || !AsText(file).starts_with(ELFMAG)) return std::nullopt;
  const Bytes table = Piece(file, header->e_shoff, header->e_shnum * sizeof(Elf64_Shdr));
  const auto section = [&](size_t index) {
    // An index beyond the table gives an all-zero header, whose contents are empty. A wrong
    // e_shstrndx thus leaves no names to match, and the search ends with nullopt.
    return RecordFrom<Elf64_Shdr>(Piece(table, index * sizeof(Elf64_Shdr), sizeof(Elf64_Shdr))).value_or(Elf64_Shdr{});
  };
  const auto contents = [&](const Elf64_Shdr& of) { return Piece(file, of.sh_offset, of.sh_size); };
  const Bytes names = contents(section(header->e_shstrndx));
  for (size_t index = 0; index < header->e_shnum; ++index) {
    if (TextAt(names, section(index).sh_name) == name) return contents(section(index));
  }
  return std::nullopt;
}

// The numbers are separated by commas or dots; those that are missing are 0.
std::array<uint16_t, 4> NumbersOf(std::string text) {
  // Works on a copy, so the caller's text keeps its dots. "2.1" becomes "2,1" and ends as {2, 1,
  // 0, 0}; pieces after the fourth are ignored.
  std::ranges::replace(text, '.', ',');
  const std::vector<std::string_view> pieces = Split(text, ',');
  std::array<uint16_t, 4> numbers{};
  for (size_t index = 0; index < std::min(numbers.size(), pieces.size()); ++index) {
    numbers[index] = static_cast<uint16_t>(ParseNumber(Trim(pieces[index])).value_or(0));
  }
  return numbers;
}

}  // namespace

Result<FileVersion> ReadFileVersion(std::u16string_view path) {
  const auto file = ReadFile(path);
  if (!file) return file.error();
  // A file without the section and one whose section is empty both give an empty text, hence
  // kNotFound.
  const std::string text(TextAt(FindSection(*file, kVersionSection).value_or(Bytes()), 0));
  if (text.empty()) return Error::kNotFound;
  return FileVersion{ToWide(text), NumbersOf(text)};
}

}  // namespace os
