#pragma once

#include <atomic>
#include <cstdint>

namespace pairkit {

// The word of BtConnection bits. The kit's thread changes it, and the caller's.
class BtConnectionStatus {
 public:
  uint32_t word() const { return word_; }
  bool Has(uint32_t bits) const { return (word_ & bits) != 0; }
  void Set(uint32_t bits) { word_ |= bits; }
  void Clear(uint32_t bits) { word_ &= ~bits; }
  void Reset();

  // The kit's events, by its service identifier.
  void Established(uint32_t service);
  void Closed(uint32_t service);
  // Sets one of the two OBEX bits, which from then on is the only one that a closing clears.
  void ClaimObex(uint32_t bit);

 private:
  void ReleaseObex(uint32_t bit);

  std::atomic<uint32_t> word_ = 0;
  std::atomic<uint32_t> obex_owner_ = 0;
};

}  // namespace pairkit
