#include "system/hwbridge/wave_file.h"

namespace hwbridge {
namespace {

constexpr size_t kTagSize = 4;
constexpr uint16_t kPcm = 1;

struct WaveFormat {
  uint16_t encoding;
  uint16_t channels;
  uint32_t rate;
  uint32_t bytes_per_second;
  uint16_t frame_size;
  uint16_t bits;
};
static_assert(sizeof(WaveFormat) == 16);

bool ReadTag(os::ByteReader& reader, std::string_view tag) { return os::AsText(reader.Take(kTagSize)) == tag; }

// The body of the next chunk with that tag.
std::optional<os::Bytes> FindChunk(os::ByteReader& reader, std::string_view tag) {
  while (reader.ok()) {
    const bool wanted = ReadTag(reader, tag);
    const os::Bytes body = reader.Take(reader.U32());
    if (wanted && reader.ok()) return body;
  }
  return std::nullopt;
}

bool IsPlayable(const WaveFormat& format) {
  return format.encoding == kPcm && (format.channels == 1 || format.channels == 2) && format.rate != 0 &&
         (format.bits == 8 || format.bits == 16);
}

}  // namespace

std::optional<PcmSound> ParseWaveFile(os::Bytes file) {
  os::ByteReader reader(file);
  if (!ReadTag(reader, "RIFF")) return std::nullopt;
  reader.Skip(sizeof(uint32_t));
  if (!ReadTag(reader, "WAVE")) return std::nullopt;

  const std::optional<WaveFormat> format = os::RecordFrom<WaveFormat>(FindChunk(reader, "fmt ").value_or(os::Bytes()));
  const std::optional<os::Bytes> data = FindChunk(reader, "data");
  if (!format || !data || !IsPlayable(*format)) return std::nullopt;
  return PcmSound{format->rate, format->channels, format->bits, {data->begin(), data->end()}};
}

}  // namespace hwbridge
