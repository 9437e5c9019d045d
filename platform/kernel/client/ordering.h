// What ThreadSanitizer is told of the order that the kernel gives to the threads of one process. It cannot see into
// the kernel, and the build has it ignore the traffic on descriptors, so without this a thread that waits for an event
// would seem to race with the one that set it. Nothing is ordered but what the kernel really orders.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/kernel/protocol.h"

namespace kernel {

enum class ObjectKind : char { kEvent, kMutex, kQueue };

// What a thread did before it signalled an object (set or pulsed an event, released a mutex, wrote to a queue) comes
// before the end of every later wait, or read, that takes that object. The handles of one object share its order:
// named ones by kind and name, and a queue's by the handle that it was opened from.
#ifdef __SANITIZE_THREAD__
void NoteNewHandle(uint32_t handle, ObjectKind kind, std::u16string_view name);
void NoteHandleOfSameObject(uint32_t handle, uint32_t existing);
void ForgetHandle(uint32_t handle);
// Before the request that signals goes out.
void NoteSignalling(uint32_t handle);
// After the answer that grants it has come.
void NoteTaking(uint32_t handle);
#else
inline void NoteNewHandle(uint32_t, ObjectKind, std::u16string_view) {}
inline void NoteHandleOfSameObject(uint32_t, uint32_t) {}
inline void ForgetHandle(uint32_t) {}
inline void NoteSignalling(uint32_t) {}
inline void NoteTaking(uint32_t) {}
#endif

// What a thread did before it came to rest where the clock waits for it (went to sleep, made a call that counts as
// waiting, or ended) comes before the end of an advance of the clock, or of a wait for quiet, which the kernel answers
// only once every thread of the unit is at rest. A stopped clock moves on only then, so the same holds for the end of
// a sleep whose deadline it has passed.
#ifdef __SANITIZE_THREAD__
void NoteAtRest();
void NoteAllAtRest();
void NoteSleepEnded(const SharedPage* page, os::Instant deadline);
#else
inline void NoteAtRest() {}
inline void NoteAllAtRest() {}
inline void NoteSleepEnded(const SharedPage*, os::Instant) {}
#endif

}  // namespace kernel
