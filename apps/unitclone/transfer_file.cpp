/*
 * Turns registry and database contents into the bytes of a transfer file and back. The writer
 * appends each record as a tag, four numbers and the payload. A database goes on beyond its
 * record, so BeginDatabase, the rows and EndDatabase have to follow each other with nothing
 * between. The reader moves one cursor through the whole file, so a payload can be read only right
 * after its header. The cursor remembers when it has run out of bytes, which is checked after a
 * group of reads.
 */
#include "apps/unitclone/transfer_file.h"

#include "platform/base/text.h"

namespace unitclone {
namespace {

constexpr size_t kTagSize = 16;
constexpr size_t kVersionSize = 16;
constexpr std::string_view kVersion = "Ver 1.00";
constexpr size_t kDatabaseNameSize = 64;
// 64 bytes hold 32 characters, so a name has at most 31 and its NUL.
static_assert(kDatabaseNameSize == (os::kLongestDatabaseName + 1) * sizeof(char16_t));

// A record's buffer holds an entry for each property, and then the strings and blobs, which the entries give by their
// offsets in the buffer.
constexpr size_t kPropertyEntrySize = 16;
constexpr size_t kDataAlignment = 4;
constexpr uint16_t kNoMoreRecords = 0;

os::Bytes BytesWithNul(const std::u16string& text) { return os::TextBytes({text.c_str(), text.size() + 1}); }

// The text at the start of `bytes`; nothing when they hold no NUL.
std::optional<std::u16string> TerminatedText(os::Bytes bytes) {
  os::ByteReader reader(bytes);
  std::u16string text;
  while (const auto c = reader.Read<char16_t>()) text += c;
  // The loop also ends when the bytes run out, since a failed read gives zero; only ok() tells
  // that from a real NUL.
  return reader.ok() ? std::optional(std::move(text)) : std::nullopt;
}

std::string_view FieldText(os::Bytes field) { return os::FieldText(os::AsText(field)); }

// Entries and data grow side by side and are joined at the end. The size of all entries is known
// ahead, so an offset can be fixed before the entries are complete.
os::Buffer EncodeRecord(const os::DatabaseRecord& record) {
  os::ByteWriter entries;
  os::ByteWriter data;
  const auto add_data = [&](os::Bytes bytes) {
    // The negated unsigned size gives the gap to the next multiple of four: after 3 bytes, one
    // zero. With three properties, a blob of 3 bytes lands at 48 and the next data at 52.
    data.Zeros(-data.size() % kDataAlignment);
    const size_t offset = record.size() * kPropertyEntrySize + data.size();
    data.Append(bytes);
    return static_cast<uint32_t>(offset);
  };
  for (const os::Property& property : record) {
    entries.U32(property.id).U16(/*data length=*/0).U16(/*property flags=*/0);
    if (const auto* text = std::get_if<std::u16string>(&property.value)) {
      entries.U32(add_data(BytesWithNul(*text))).U32(0);
    } else if (const auto* blob = std::get_if<os::Buffer>(&property.value)) {
      entries.U32(static_cast<uint32_t>(blob->size())).U32(add_data(*blob));
    } else {
      entries.Write(std::get<uint64_t>(property.value));
    }
  }
  return entries.Append(data.bytes()).Take();
}

// Takes one entry of 16 bytes off `entries`, while offsets are looked up from the start of
// `buffer`. A cut entry is left to the caller, which checks entries.ok().
std::optional<os::Property> DecodeProperty(os::ByteReader& entries, os::Bytes buffer) {
  const uint32_t id = entries.U32();
  entries.Skip(2 * sizeof(uint16_t));  // the data length and the flags
  os::ByteReader data(buffer);
  switch (os::TypeOfProperty(id)) {
    case os::PropertyType::kString: {
      data.Skip(entries.U32());
      entries.Skip(sizeof(uint32_t));
      auto text = TerminatedText(data.TakeRest());
      if (!text) return std::nullopt;
      return os::Property{id, *std::move(text)};
    }
    case os::PropertyType::kBlob: {
      const uint32_t size = entries.U32();
      data.Skip(entries.U32());
      const os::Bytes blob = data.Take(size);
      if (!data.ok()) return std::nullopt;
      return os::Property{id, os::Buffer(blob.begin(), blob.end())};
    }
    default: return os::Property{id, entries.Read<uint64_t>()};
  }
}

size_t DataSize(const os::Property& property) {
  if (const auto* text = std::get_if<std::u16string>(&property.value)) return os::TextBytes(*text).size();
  if (const auto* blob = std::get_if<os::Buffer>(&property.value)) return blob->size();
  return 0;
}

std::optional<os::DatabaseRecord> DecodeRecord(size_t property_count, os::Bytes buffer) {
  os::ByteReader entries(buffer);
  os::DatabaseRecord record;
  size_t data_size = 0;
  while (record.size() < property_count) {
    auto property = DecodeProperty(entries, buffer);
    if (!property || !entries.ok()) return std::nullopt;
    // Thousands of entries that name the same data would use up the memory.
    data_size += DataSize(*property);
    // Properly written data does not overlap, so its sum fits in the buffer. Two blobs that each
    // name all of a 32-byte buffer add up to 64 and are refused.
    if (data_size > buffer.size()) return std::nullopt;
    record.push_back(*std::move(property));
  }
  return record;
}

}  // namespace

// ---- Writing ----

TransferWriter::TransferWriter(os::Path path) : file_(path) {
  Write({.tag = tag::kHeader}, os::ByteWriter().Field(os::TextBytes(kVersion), kVersionSize).bytes());
}

void TransferWriter::Write(CloneRecordHeader header, os::Bytes payload) {
  os::ByteWriter fields;
  fields.Field(os::TextBytes(header.tag), kTagSize).U32(static_cast<uint32_t>(payload.size()));
  fields.U32(header.a).U32(header.b).U32(header.c);
  file_.Append(fields.bytes());
  file_.Append(payload);
}

void TransferWriter::WriteText(CloneRecordHeader header, const std::u16string& text) {
  Write(header, BytesWithNul(text));
}

void TransferWriter::BeginDatabase(const os::DatabaseInfo& info) {
  Write({.tag = tag::kDatabase}, os::ByteWriter().Field(os::TextBytes(info.name), kDatabaseNameSize).bytes());
  os::ByteWriter fields;
  fields.U32(info.type).U16(static_cast<uint16_t>(info.sort_orders.size()));
  for (const os::SortOrder& order : info.sort_orders) fields.U32(order.property).U32(order.flags);
  file_.Append(fields.bytes());
}

void TransferWriter::WriteDatabaseRecord(const os::DatabaseRecord& record) {
  const os::Buffer buffer = EncodeRecord(record);
  os::ByteWriter fields;
  file_.Append(fields.U16(static_cast<uint16_t>(record.size())).U32(static_cast<uint32_t>(buffer.size())).bytes());
  file_.Append(buffer);
}

// Without this zero, the next record's tag would be read as one more row.
void TransferWriter::EndDatabase() { file_.Append(os::BytesOf(kNoMoreRecords)); }

bool TransferWriter::Close() {
  Write({.tag = tag::kEnd});
  return file_.Close();
}

// ---- Reading ----

std::optional<CloneRecordHeader> TransferReader::ReadHeader() {
  // Members in braces are initialized from left to right, so the reads follow the order of the
  // file. The tag is a view of the file's bytes, which must outlive it.
  const CloneRecordHeader header{.tag = FieldText(reader_.Take(kTagSize)),
                                 .length = reader_.U32(),
                                 .a = reader_.U32(),
                                 .b = reader_.U32(),
                                 .c = reader_.U32()};
  return reader_.ok() ? std::optional(header) : std::nullopt;
}

bool TransferReader::ReadKnownVersion() { return FieldText(reader_.Take(kVersionSize)) == kVersion; }

std::optional<os::Bytes> TransferReader::ReadData(size_t length, size_t largest) {
  const os::Bytes data = reader_.Take(length);
  return reader_.ok() && length <= largest ? std::optional(data) : std::nullopt;
}

std::optional<std::u16string> TransferReader::ReadText(size_t length, size_t longest) {
  // The limit leaves room for the NUL: 512 characters may take 1026 bytes.
  const auto data = ReadData(length, (longest + 1) * sizeof(char16_t));
  return data ? TerminatedText(*data) : std::nullopt;
}

std::optional<DatabaseSection> TransferReader::ReadDatabase() {
  auto name = ReadText(kDatabaseNameSize, os::kLongestDatabaseName);
  if (!name) return std::nullopt;
  DatabaseSection section{.info = {.name = *std::move(name), .type = reader_.U32()}, .records = {}};
  const size_t order_count = reader_.U16();
  if (order_count > os::kMostSortOrders) return std::nullopt;
  for (size_t i = 0; i < order_count; ++i) section.info.sort_orders.push_back({reader_.U32(), reader_.U32()});

  // A cut file also ends this loop, as a failed read gives zero; the check of ok() below tells it
  // from a proper end.
  for (uint16_t count = reader_.U16(); count != kNoMoreRecords; count = reader_.U16()) {
    auto record = DecodeRecord(count, reader_.Take(reader_.U32()));
    if (!record) return std::nullopt;
    section.records.push_back(*std::move(record));
  }
  return reader_.ok() ? std::optional(std::move(section)) : std::nullopt;
}

}  // namespace unitclone
