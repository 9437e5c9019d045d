/*
 * Guards the library's entry: null pointers are turned down, one long-lived Enhancer does the
 * work, and its two expected kinds of exception become error codes.
 */
#include <new>

#include "enhance/lumastack/enhancer.h"
#include "enhance/lumastack/error.h"
#include "lumastack.h"

int32_t LumaStack(EnhanceParams* params, uint8_t* frames, uint8_t* out) {
  // Being static, it carries its coarse shift from call to call.
  static constinit lumastack::Enhancer enhancer;
  if (params == nullptr || frames == nullptr || out == nullptr) return LUMA_ERR_ILLEGAL_PARAM;
  try {
    return enhancer.Enhance(*params, frames, out);
  } catch (const lumastack::ErrorException& exception) {
    return exception.error.code;
  } catch (const std::bad_alloc&) {
    return LUMA_ERR_CANNOT_ALLOCATE_HEAP;
  }
}
