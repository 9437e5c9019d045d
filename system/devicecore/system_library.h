// The terminal's model, and calls into that model's system library.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

#include "devicecore.h"

namespace devicecore {

inline constexpr uint32_t kUnknownModel = 99;

// 1 to 9, or kUnknownModel, which is also that of a terminal without a system library. Fixed once we are attached.
uint32_t ModelNumber();

// A set of small numbers, such as models, or the keys that one of them has.
class NumberSet {
 public:
  constexpr NumberSet(std::initializer_list<uint32_t> numbers) {
    for (const uint32_t number : numbers) bits_ |= uint64_t{1} << number;
  }

  constexpr bool Has(uint32_t number) const { return number < 64 && ((bits_ >> number) & 1); }

 private:
  uint64_t bits_ = 0;
};

using Models = NumberSet;
inline constexpr Models kAllModels{1, 2, 3, 4, 5, 6, 7, 8, 9};

inline bool On(Models models) { return models.Has(ModelNumber()); }

// In an argument table: what this model lacks. A function without a validator passes it on like any other number.
inline constexpr int32_t kAbsent = 2457;

// Nothing for an index outside the table.
inline std::optional<int32_t> Entry(std::span<const int32_t> table, int32_t index) {
  if (index < 0 || index >= std::ssize(table)) return std::nullopt;
  return table[index];
}

// Two numbers for one thing: the caller's, and the system library's. Any other number is the same for both.
struct Alias {
  int32_t ours;
  int32_t theirs;
};

int32_t ToTheirs(std::span<const Alias> aliases, int32_t ours);
int32_t ToOurs(std::span<const Alias> aliases, int32_t theirs);

// Null when the system library lacks it.
void* FindEntry(const char* name);
inline bool HasEntry(const char* name) { return FindEntry(name) != nullptr; }

// The entry's result, or SYS_NOT_SUPPORTED without it.
template <typename... Args>
int32_t Call(const char* name, Args... args) {
  const auto entry = reinterpret_cast<int32_t (*)(Args...)>(FindEntry(name));
  return entry ? entry(args...) : SYS_NOT_SUPPORTED;
}

// The same on the given models, and SYS_NOT_SUPPORTED on all others.
template <typename... Args>
int32_t Forward(Models models, const char* name, Args... args) {
  return On(models) ? Call(name, args...) : SYS_NOT_SUPPORTED;
}

// Forwards a query without arguments and converts its answer.
template <typename Convert>
int32_t Ask(Models models, const char* name, Convert convert) {
  return On(models) && HasEntry(name) ? convert(Call(name)) : SYS_NOT_SUPPORTED;
}

// Forwards a query without arguments and stores its answer.
inline int32_t AskInto(Models models, const char* name, int32_t* answer) {
  return Ask(models, name, [=](int32_t value) {
    *answer = value;
    return SYS_SUCCESS;
  });
}

// Forwards a call whose own result means nothing.
template <typename... Args>
int32_t Tell(Models models, const char* name, Args... args) {
  if (!On(models) || !HasEntry(name)) return SYS_NOT_SUPPORTED;
  Call(name, args...);
  return SYS_SUCCESS;
}

// Between a switch and one that counts the other way round.
constexpr int32_t Inverse(int32_t value) { return value == 0; }

}  // namespace devicecore
