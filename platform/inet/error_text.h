#pragma once

#include <string>

#include "platform/base/result.h"

namespace os {

// What the user is told of an error of the system or of the network.
std::u16string ErrorText(Error error);

}  // namespace os
