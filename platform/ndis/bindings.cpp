#include "platform/ndis/bindings.h"

#include "platform/base/text.h"

namespace os::ndis {
namespace {

// Passes what an adapter says on to every protocol.
class Bindings final : public Protocol {
 public:
  void Bound(std::u16string_view adapter) override { Tell(&Protocol::Bound, adapter); }
  void Unbound(std::u16string_view adapter) override { Tell(&Protocol::Unbound, adapter); }
  void StatusIndicated(std::u16string_view adapter, Status status, Bytes details) override {
    Tell(&Protocol::StatusIndicated, adapter, status, details);
  }
  void FrameReceived(std::u16string_view adapter, Bytes frame) override {
    Tell(&Protocol::FrameReceived, adapter, frame);
  }

  CriticalSection section;
  std::vector<Protocol*> protocols;
  std::vector<std::shared_ptr<Adapter>> adapters;

 private:
  template <typename Member, typename... Args>
  void Tell(Member member, Args... args) {
    const Lock lock(section);
    for (Protocol* protocol : protocols) (protocol->*member)(args...);
  }
};

// Never destroyed: the adapters' threads run until the process ends.
Bindings& TheBindings() {
  static auto* const bindings = new Bindings;
  return *bindings;
}

}  // namespace

void RegisterProtocol(Protocol& protocol) {
  const Lock lock(TheBindings().section);
  TheBindings().protocols.push_back(&protocol);
}

std::shared_ptr<Adapter> AddAdapter(std::u16string_view miniport, uint32_t interrupt) {
  const std::u16string key = u"Comm\\" + std::u16string(miniport);
  const Result<std::u16string> library = ReadString(LocalMachine(key), u"ImagePath");
  if (!library) return nullptr;

  Bindings& bindings = TheBindings();
  const Binding binding{std::u16string(miniport) + u"1", ReadString(LocalMachine(key), u"DisplayName").value_or(u"")};
  auto adapter = std::make_shared<Adapter>(binding, interrupt, bindings);
  if (adapter->Start(*library, key) != Status::kSuccess) return nullptr;

  const Lock lock(bindings.section);
  bindings.adapters.push_back(adapter);
  bindings.Bound(binding.name);
  return adapter;
}

void RemoveAdapter(const std::shared_ptr<Adapter>& adapter) {
  Bindings& bindings = TheBindings();
  {
    const Lock lock(bindings.section);
    std::erase(bindings.adapters, adapter);
    bindings.Unbound(adapter->binding().name);
  }
  adapter->Remove();
}

void RebindAdapter(const Adapter& adapter) {
  Bindings& bindings = TheBindings();
  const Lock lock(bindings.section);
  if (FindAdapter(adapter.binding().name).get() != &adapter) return;
  bindings.Unbound(adapter.binding().name);
  bindings.Bound(adapter.binding().name);
  // A protocol that has just been bound knows nothing of the medium.
  if (adapter.media_state() == MediaState::kConnected) {
    bindings.StatusIndicated(adapter.binding().name, Status::kMediaConnect, {});
  }
}

std::vector<std::shared_ptr<Adapter>> BoundAdapters() {
  const Lock lock(TheBindings().section);
  return TheBindings().adapters;
}

std::shared_ptr<Adapter> FindAdapter(std::u16string_view name) {
  for (const std::shared_ptr<Adapter>& adapter : BoundAdapters()) {
    if (EqualsNoCase(adapter->binding().name, name)) return adapter;
  }
  return nullptr;
}

}  // namespace os::ndis
