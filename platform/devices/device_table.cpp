#include "platform/devices/device_table.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/kernel/lock.h"

namespace devices {
namespace {

bool in_manager = false;

struct Table {
  os::CriticalSection section;
  std::vector<TableEntry> entries;

  auto Find(std::u16string_view name) {
    if (name.empty()) return entries.end();
    return std::ranges::find_if(entries, [&](const TableEntry& entry) { return os::EqualsNoCase(entry.name, name); });
  }
};

class ControlOnlyDevice final : public os::StreamDevice {
 public:
  using Handler = std::function<int32_t(const os::ControlRequest&)>;

  explicit ControlOnlyDevice(Handler handler) : handler_(std::move(handler)) {}

  os::Result<std::unique_ptr<Session>> Open(os::Access, os::Share) override {
    return std::make_unique<Forwarder>(handler_);
  }

 private:
  class Forwarder final : public Session {
   public:
    explicit Forwarder(const Handler& handler) : handler_(handler) {}
    int32_t Control(const os::ControlRequest& request) override { return handler_(request); }

   private:
    const Handler& handler_;
  };

  const Handler handler_;
};

Table& TheTable() {
  static auto* table = new Table;
  return *table;
}

}  // namespace

void BecomeManager() { in_manager = true; }
bool InManager() { return in_manager; }

std::vector<TableEntry> ListDevices() {
  Table& table = TheTable();
  const os::Lock lock(table.section);
  return table.entries;
}

std::shared_ptr<os::StreamDevice> FindDevice(std::u16string_view name) {
  Table& table = TheTable();
  const os::Lock lock(table.section);
  const auto entry = table.Find(name);
  return entry == table.entries.end() ? nullptr : entry->device;
}

}  // namespace devices

namespace os {

Status AddDevice(std::u16string_view name, std::shared_ptr<StreamDevice> device) {
  if (!devices::InManager()) return Error::kNotSupported;
  auto& table = devices::TheTable();
  const Lock lock(table.section);
  if (table.Find(name) != table.entries.end()) return Error::kAlreadyExists;
  table.entries.push_back({std::u16string(name), std::move(device)});
  return kOk;
}

Status AddControlDevice(std::u16string_view name, std::function<int32_t(const ControlRequest&)> control) {
  return AddDevice(name, std::make_shared<devices::ControlOnlyDevice>(std::move(control)));
}

Status RemoveDevice(std::u16string_view name) {
  std::shared_ptr<StreamDevice> removed;  // outlives the lock, since its destructor may wait
  auto& table = devices::TheTable();
  const Lock lock(table.section);
  const auto entry = table.Find(name);
  if (entry == table.entries.end()) return Error::kDeviceNotFound;
  removed = std::move(entry->device);
  table.entries.erase(entry);
  return kOk;
}

}  // namespace os
