// The adapters that are bound and the protocols above them, inside the device manager. Not for the terminal's software.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/ndis/adapter.h"

namespace os::ndis {

// The protocol must live as long as the process.
void RegisterProtocol(Protocol& protocol);

// Starts the miniport that the key "Comm\<miniport>" describes, as the adapter "<miniport>1", and binds it. Null when
// it does not start.
std::shared_ptr<Adapter> AddAdapter(std::u16string_view miniport, uint32_t interrupt);
// Unbinds and halts an adapter whose card is gone.
void RemoveAdapter(const std::shared_ptr<Adapter>& adapter);
void RebindAdapter(const Adapter& adapter);

std::vector<std::shared_ptr<Adapter>> BoundAdapters();
// In any letter case; null when none of that name is bound.
std::shared_ptr<Adapter> FindAdapter(std::u16string_view name);

}  // namespace os::ndis
