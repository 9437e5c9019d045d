// What ThreadSanitizer is told of a message from one thread of a process to another that travels through another
// process, such as a window message through the screen. The sanitizer sees neither that process nor, in the build that
// runs it, the traffic on descriptors; so what the sender did before it sent is said to come before what the receiver
// does once it has the message, and nothing else.
#pragma once

#include <cstdint>

namespace os {

// Each kind of message has keys of its own: the window that it is for, or the ticket that an answer carries.
enum class Passage : uint8_t { kWindowMessage, kWindowAnswer };

#ifdef __SANITIZE_THREAD__
void NoteSending(Passage passage, uint64_t key);
void NoteReceived(Passage passage, uint64_t key);
#else
inline void NoteSending(Passage, uint64_t) {}
inline void NoteReceived(Passage, uint64_t) {}
#endif

}  // namespace os
