#include "platform/base/thread_order.h"

#ifdef __SANITIZE_THREAD__
#include <sanitizer/tsan_interface.h>

#include <array>

namespace os {
namespace {

// The order of each passage and key is kept on a byte of its own; two that share one, rarely, are ordered together.
std::array<char, 1 << 16> tokens;

void* TokenOf(Passage passage, uint64_t key) {
  const uint64_t mixed = (key ^ (static_cast<uint64_t>(passage) << 56)) * 0x9E3779B97F4A7C15;
  return &tokens[mixed >> 48];
}

}  // namespace

void NoteSending(Passage passage, uint64_t key) { __tsan_release(TokenOf(passage, key)); }
void NoteReceived(Passage passage, uint64_t key) { __tsan_acquire(TokenOf(passage, key)); }

}  // namespace os
#endif
