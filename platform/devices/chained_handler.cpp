#include "platform/devices/chained_handler.h"

#include <map>

#include "platform/devices/board.h"
#include "platform/kernel/lock.h"
#include "platform/loader/library.h"

namespace {

struct Chain {
  struct Link {
    os::Library library;
    os::ChainedHandler::Handler* handler;
  };

  os::CriticalSection section;
  std::map<uint32_t, Link> links;
};

Chain& TheChain() {
  static auto* chain = new Chain;
  return *chain;
}

}  // namespace

namespace os {

Result<ChainedHandler> ChainedHandler::Install(std::u16string_view library, const char* handler, uint32_t interrupt) {
  Result<Library> loaded = Library::Load(library);
  if (!loaded) return loaded.error();
  Handler* entry = loaded->Find<Handler>(handler);
  if (!entry) return Error::kEntryNotFound;

  const Lock lock(TheChain().section);
  if (!TheChain().links.emplace(interrupt, Chain::Link{*std::move(loaded), entry}).second) return Error::kBusy;
  return ChainedHandler(interrupt);
}

ChainedHandler::~ChainedHandler() {
  if (!interrupt_) return;
  const Lock lock(TheChain().section);
  TheChain().links.erase(*interrupt_);
}

Status ChainedHandler::Control(Bytes input) const {
  const Lock lock(TheChain().section);
  IOControl* control = TheChain().links.at(interrupt_.value()).library.Find<IOControl>("IOControl");
  if (!control) return Error::kEntryNotFound;
  return control(input.data(), static_cast<uint32_t>(input.size())) ? Error::kNone : Error::kInvalidParameter;
}

}  // namespace os

bool board::RunChainedHandler(uint32_t interrupt) {
  const os::Lock lock(TheChain().section);
  const auto link = TheChain().links.find(interrupt);
  if (link == TheChain().links.end()) return false;
  RaiseInterruptEdge(link->second.handler());
  return true;
}
