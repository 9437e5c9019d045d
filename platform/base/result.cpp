/*
 * Keeps a last error for each thread and gives the known error numbers a text. Describe does not
 * touch the stored error, and reading it does not clear it: it stays until the same thread calls
 * SetLastError again.
 */
#include "platform/base/result.h"

namespace os {
namespace {

// Held per thread, so that a failure on one thread cannot replace the error that another is about
// to read. A new thread starts with kNone.
thread_local Error last_error = Error::kNone;

}  // namespace

Error LastError() { return last_error; }
// Takes kNone as well, which lets a caller clear an old error before a call that reports through
// this word.
void SetLastError(Error error) { last_error = error; }

// The texts are string literals: they stay valid for the whole run, and the caller must not free
// them.
const char* Describe(Error error) {
  // Without a default label, a compiler can warn about an enumerator that has no case here.
  switch (error) {
    case Error::kNone: return "no error";
    case Error::kInvalidFunction: return "invalid function";
    case Error::kFileNotFound: return "not found";
    case Error::kPathNotFound: return "no such folder";
    case Error::kTooManyOpenFiles: return "too many open files";
    case Error::kAccessDenied: return "access denied";
    case Error::kInvalidHandle: return "invalid handle";
    case Error::kNotEnoughMemory: return "not enough memory";
    case Error::kInvalidData: return "invalid data";
    case Error::kNoMoreFiles: return "no such files";
    case Error::kNotReady: return "not ready";
    case Error::kWriteFault: return "cannot write";
    case Error::kReadFault: return "cannot read";
    case Error::kGeneralFailure: return "general failure";
    case Error::kSharingViolation: return "in use";
    case Error::kLockViolation: return "locked";
    case Error::kEndOfFile: return "end of file";
    case Error::kNotSupported: return "not supported";
    case Error::kDeviceNotFound: return "no such device";
    case Error::kFileExists: return "the file exists";
    case Error::kInvalidParameter: return "invalid parameter";
    case Error::kBrokenPipe: return "the other end has gone";
    case Error::kDiskFull: return "the store is full";
    case Error::kInsufficientBuffer: return "the buffer is too small";
    case Error::kInvalidName: return "invalid name";
    case Error::kModuleNotFound: return "no such library";
    case Error::kEntryNotFound: return "no such export";
    case Error::kNegativeSeek: return "before the start of the file";
    case Error::kDirectoryNotEmpty: return "the folder is not empty";
    case Error::kBusy: return "busy";
    // Number 183, where kFileExists is 80; the different texts keep the two apart in a message.
    case Error::kAlreadyExists: return "it exists already";
    case Error::kBadExecutable: return "not a program or library";
    case Error::kNameTooLong: return "the name is too long";
    case Error::kMoreData: return "there is more data";
    case Error::kNoMoreItems: return "no more items";
    case Error::kNotOwner: return "not the owner";
    case Error::kCancelled: return "cancelled";
    case Error::kKeyDeleted: return "the key has been deleted";
    case Error::kAttachFailed: return "a library refused to load";
    case Error::kNotFound: return "no such element";
    case Error::kInvalidWindow: return "no such window";
    case Error::kTimeout: return "timed out";
    case Error::kWrongType: return "wrong type";
  }
  // Reached by numbers outside the list, which an enum with a fixed underlying type may hold, such
  // as those that a driver passes on.
  return "unknown error";
}

}  // namespace os
