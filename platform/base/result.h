// Failure as a value that cannot be ignored.
#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

namespace os {

// The platform's error numbers. They appear in logs, records and exit codes, so their values are fixed. A driver may
// pass on any other number.
enum class Error : uint32_t {
  kNone = 0,
  kInvalidFunction = 1,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kNotEnoughMemory = 8,
  kInvalidData = 13,
  kNoMoreFiles = 18,
  kNotReady = 21,
  kWriteFault = 29,
  kReadFault = 30,
  kGeneralFailure = 31,
  kSharingViolation = 32,
  kLockViolation = 33,
  kEndOfFile = 38,
  kNotSupported = 50,
  kDeviceNotFound = 55,
  kFileExists = 80,
  kInvalidParameter = 87,
  kBrokenPipe = 109,
  kDiskFull = 112,
  kInsufficientBuffer = 122,
  kInvalidName = 123,
  kModuleNotFound = 126,
  kEntryNotFound = 127,
  kNegativeSeek = 131,
  kDirectoryNotEmpty = 145,
  kBusy = 170,
  kAlreadyExists = 183,
  kBadExecutable = 193,
  kNameTooLong = 206,
  kMoreData = 234,
  kNoMoreItems = 259,
  kNotOwner = 288,
  kCancelled = 995,
  kKeyDeleted = 1018,
  kAttachFailed = 1114,
  kNotFound = 1168,
  kInvalidWindow = 1400,
  kTimeout = 1460,
  kWrongType = 1629,
};

constexpr uint32_t Number(Error error) { return static_cast<uint32_t>(error); }

// A short English description, for messages to the developer.
const char* Describe(Error error);

// The calling thread's last error. The platform's own calls return their errors; this word exists for the interfaces
// that are defined to use it, a driver's entries above all.
Error LastError();
void SetLastError(Error error);

// Success, or the reason for a failure.
class [[nodiscard]] Status {
 public:
  constexpr Status() = default;
  constexpr Status(Error error) : error_(error) {}

  constexpr bool ok() const { return error_ == Error::kNone; }
  constexpr explicit operator bool() const { return ok(); }
  constexpr Error error() const { return error_; }

  // Says that going on after a failure is intended.
  constexpr void Ignore() const {}

 private:
  Error error_ = Error::kNone;
};

inline constexpr Status kOk;

// A value, or the reason why there is none.
template <typename T>
class [[nodiscard]] Result {
 public:
  // The constraint keeps the copy and the move for Result itself; clang-tidy 16 does not read requires-clauses.
  template <typename U = T>
    requires(std::is_convertible_v<U, T> && !std::is_same_v<std::remove_cvref_t<U>, Error> &&
             !std::is_same_v<std::remove_cvref_t<U>, Result>)
  Result(U&& value)  // NOLINT(bugprone-forwarding-reference-overload)
      : value_(std::forward<U>(value)) {}
  Result(Error error) : error_(error) { assert(error != Error::kNone); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  Error error() const { return error_; }
  Status status() const { return error_; }
  void Ignore() const {}

  T& operator*() & { return value_.value(); }
  const T& operator*() const& { return value_.value(); }
  T operator*() && { return std::move(value_).value(); }
  T* operator->() { return &value_.value(); }
  const T* operator->() const { return &value_.value(); }

  T value_or(T fallback) const& { return value_.value_or(std::move(fallback)); }
  T value_or(T fallback) && { return std::move(value_).value_or(std::move(fallback)); }

  friend bool operator==(const Result& result, const T& value) { return result.value_ == value; }

 private:
  std::optional<T> value_;
  Error error_ = Error::kNone;
};

}  // namespace os
