// The terminal's model, and the reader library that does the work on it.
#pragma once

#include "obr.h"
#include "platform/loader/library.h"

namespace scanhal {

enum class OBRModelType { kUnknown, kQM063, kQL477, kQM047, kQL463, kQL458, kQL436, kQL489, kQL412, kQM25 };

// Succeeds even when there is no library to load: every call then says so.
bool LoadBackEnd();
void FreeBackEnd();

OBRModelType Model();
// One of those that use ScanLegacy.
bool IsOldModel();
bool HasBackEnd();

// The back end's function for one of our exports. It takes the same arguments.
class Entry {
 public:
  explicit Entry(const char* export_name);

  bool exists() const { return function_ != nullptr; }

  Entry RefusedIf(bool refused) const {
    Entry entry = *this;
    entry.refused_ = refused;
    return entry;
  }

  template <typename... Arguments>
  int32_t operator()(Arguments... arguments) const {
    if (!function_) return OBR_NOT_SUPPORTED;
    if (refused_) return OBR_VALUE_NOT_SUPPORTED;
    return reinterpret_cast<int32_t (*)(Arguments...)>(function_)(arguments...);
  }

 private:
  void* function_ = nullptr;
  bool refused_ = false;
};

}  // namespace scanhal
