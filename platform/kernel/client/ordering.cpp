#include "platform/kernel/client/ordering.h"

#ifdef __SANITIZE_THREAD__
#include <pthread.h>
#include <sanitizer/tsan_interface.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

// The sanitizer's own switches, which its header does not declare.
extern "C" {
void AnnotateIgnoreSyncBegin(const char* file, int line);
void AnnotateIgnoreSyncEnd(const char* file, int line);
void AnnotateIgnoreReadsBegin(const char* file, int line);
void AnnotateIgnoreReadsEnd(const char* file, int line);
void AnnotateIgnoreWritesBegin(const char* file, int line);
void AnnotateIgnoreWritesEnd(const char* file, int line);
}

namespace kernel {
namespace {

// Each object's order is kept on the address of a token of its own.
using Token = std::shared_ptr<const char>;

void BeginUnwatched() {
  AnnotateIgnoreSyncBegin(__FILE__, __LINE__);
  AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
  AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
}

void EndUnwatched() {
  AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
  AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
  AnnotateIgnoreSyncEnd(__FILE__, __LINE__);
}

// The table is bookkeeping for the sanitizer: its lock must order nothing between the threads that use it, so the
// sanitizer neither sees the lock nor checks what it guards.
class Table {
 public:
  class Access {
   public:
    Access() {
      BeginUnwatched();
      table_ = &Get();
      table_->mutex_.lock();
    }
    ~Access() {
      table_->mutex_.unlock();
      EndUnwatched();
    }
    Access(const Access&) = delete;
    Access& operator=(const Access&) = delete;

    Table* operator->() const { return table_; }

   private:
    Table* table_;
  };

  std::map<std::pair<ObjectKind, std::u16string>, std::weak_ptr<const char>> named;
  std::unordered_map<uint32_t, Token> tokens;

 private:
  // Never destroyed, since a thread may signal while the process exits. A test may fork while another thread uses it.
  static Table& Get() {
    static Table& table = [] {
      auto* made = new Table;
      const auto lock = [] {
        BeginUnwatched();
        Get().mutex_.lock();
        EndUnwatched();
      };
      const auto unlock = [] {
        BeginUnwatched();
        Get().mutex_.unlock();
        EndUnwatched();
      };
      pthread_atfork(lock, unlock, unlock);
      return std::ref(*made);
    }();
    return table;
  }

  std::mutex mutex_;
};

char all_at_rest;

void* TokenOf(uint32_t handle) {
  const Table::Access table;
  const auto found = table->tokens.find(handle);
  return found == table->tokens.end() ? nullptr : const_cast<char*>(found->second.get());
}

}  // namespace

void NoteNewHandle(uint32_t handle, ObjectKind kind, std::u16string_view name) {
  const Table::Access table;
  Token token;
  if (!name.empty()) {
    std::weak_ptr<const char>& known = table->named[{kind, std::u16string(name)}];
    token = known.lock();
    if (!token) known = token = std::make_shared<const char>();
  } else {
    token = std::make_shared<const char>();
  }
  table->tokens[handle] = std::move(token);
}

void NoteHandleOfSameObject(uint32_t handle, uint32_t existing) {
  const Table::Access table;
  const auto found = table->tokens.find(existing);
  table->tokens[handle] = found != table->tokens.end() ? found->second : std::make_shared<const char>();
}

void ForgetHandle(uint32_t handle) {
  const Table::Access table;
  if (table->tokens.erase(handle) == 0) return;
  std::erase_if(table->named, [](const auto& entry) { return entry.second.expired(); });
}

void NoteSignalling(uint32_t handle) {
  if (void* token = TokenOf(handle)) __tsan_release(token);
}

void NoteTaking(uint32_t handle) {
  if (void* token = TokenOf(handle)) __tsan_acquire(token);
}

void NoteAtRest() { __tsan_release(&all_at_rest); }
void NoteAllAtRest() { __tsan_acquire(&all_at_rest); }

void NoteSleepEnded(const SharedPage* page, os::Instant deadline) {
  if (!page || deadline == os::Instant::max()) return;
  const SharedClock::Reading clock = page->clock.Read();
  if (!clock.flowing && clock.now >= deadline) NoteAllAtRest();
}

}  // namespace kernel
#endif
