#include "enhance/lumastack/output.h"

#include "enhance/lumastack/arithmetic.h"

namespace lumastack {
namespace {

// (entry + 1) / level, limited to a byte. Vectors cannot divide, so this multiplies by the reciprocal; with at most
// 64 units to the level and 14 bits to the entry, 20 bits of it give the exact quotient.
class ToByte {
 public:
  explicit ToByte(int level) : largest_(256 * level - 1), reciprocal_(((1 << kBits) + level - 1) / level) {}

  uint8_t operator()(int entry) const {
    return static_cast<uint8_t>((Clamp(entry + 1, 0, largest_) * reciprocal_) >> kBits);
  }

 private:
  static constexpr int kBits = 20;

  int largest_;
  int reciprocal_;
};

int Sharpen(int own, int up, int down, int left, int right) { return (6 * own - up - down - left - right) >> 1; }

void WritePlainRow(const PixelPair* row, int count, ToByte to_byte, uint8_t* out) {
  for (const PixelPair& pair : std::span(row, count)) {
    for (const uint16_t entry : {pair.u, pair.y0, pair.v, pair.y1}) *out++ = to_byte(entry);
  }
}

LUMA_VECTORISED void WriteSharpenedRow(const PixelPair* __restrict row, int count, ToByte to_byte,
                                       uint8_t* __restrict out) {
  // The rows above and below lie next to this one, so at either end there is a neighbour to read, if a wrong one.
  for (ptrdiff_t i = 0; i < count; ++i) {
    const PixelPair& pair = row[i];
    const PixelPair& up = row[i - count];
    const PixelPair& down = row[i + count];
    uint8_t* bytes = out + kBytesPerPair * i;
    bytes[0] = to_byte(pair.u);
    bytes[1] = to_byte(Sharpen(pair.y0, up.y0, down.y0, row[i - 1].y1, pair.y1));
    bytes[2] = to_byte(pair.v);
    bytes[3] = to_byte(Sharpen(pair.y1, up.y1, down.y1, pair.y0, row[i + 1].y0));
  }
  out[1] = to_byte(row[0].y0);
  out[kBytesPerPair * count - 1] = to_byte(row[count - 1].y1);
}

}  // namespace

void WriteOutput(const Accumulator& sum, std::span<uint8_t> out) {
  const ToByte to_byte(sum.Level());
  const int count = sum.pairs_per_row();
  const int last = sum.size().height - 1;
  for (int y = 0; y <= last; ++y) {
    uint8_t* bytes = &out[size_t{kBytesPerPair} * count * y];
    if (y == 0 || y == last) {
      WritePlainRow(sum.Row(y), count, to_byte, bytes);
    } else {
      WriteSharpenedRow(sum.Row(y), count, to_byte, bytes);
    }
  }
}

}  // namespace lumastack
