#pragma once

#include <memory>
#include <string_view>

#include "platform/base/bytes.h"
#include "platform/base/result.h"
#include "platform/kernel/handle.h"

namespace os {

// Named memory that processes share. It starts as zeros, and its name and contents go with its last handle.
class Mapping {
 public:
  // Opens the mapping of that name if there is one, which keeps its size. kInvalidParameter: the size is 0.
  static Result<Mapping> Create(std::u16string_view name, uint32_t size);
  // kFileNotFound: there is none.
  static Result<Mapping> Open(std::u16string_view name);

  // Aligned for any type.
  MutableBytes bytes() const { return {memory_.get(), memory_.get_deleter().size}; }
  bool already_existed() const { return already_existed_; }

 private:
  struct Unmap {
    size_t size;
    void operator()(uint8_t* memory) const;
  };

  Mapping() = default;
  static Result<Mapping> Map(std::u16string_view name, uint32_t size);

  Handle handle_;
  std::unique_ptr<uint8_t, Unmap> memory_{nullptr, Unmap{0}};
  bool already_existed_ = false;
};

}  // namespace os
