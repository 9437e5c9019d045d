// Object push: the inbox, the service that fills it, and sending a file.
#pragma once

#include "bluetooth/pairkit/connection_status.h"
#include "bluetooth/pairkit/selections.h"

namespace pairkit {

// Has the kit's default service store incoming objects in the inbox.
bool RegisterObjectPush(int32_t& service);

int32_t GetObexFolder(char16_t* folder, uint32_t capacity);
int32_t SetObexFolder(const char16_t* folder);
int32_t SendObexFile(BtConnectionStatus& connections, const Selection& peer, const char16_t* file, int32_t type);

}  // namespace pairkit
