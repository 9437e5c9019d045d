// The storage manager with the flash disk and two removable cards, and the division of the RAM.
#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/files/stores.h"
#include "platform/storage/protocol.h"
#include "platform/storage/storage_manager.h"
#include "sharedregions.h"
#include "sim/board/board.h"

namespace sim {
namespace {

using namespace posix::storage;

struct Store {
  std::string_view word;  // for the verbs
  StoreRecord record;
  std::u16string_view usual_folder;
  bool removable;
  bool delivered;  // a new unit has it
};

// In the order of the shared access stamps.
constexpr std::array kStores{
    Store{"cf", {u"DSK2:", u"PCMCIA/Compact Flash Device", u"PCMCIA"}, u"CFｶｰﾄﾞ", true, false},
    Store{"sd", {u"DSK3:", u"SD Memory Card", u"SDMemory"}, u"SDｶｰﾄﾞ", true, true},
    Store{"flash", {u"DSK1:", u"Flash Disk", u"FlashDisk"}, u"FlashDisk", false, true},
};

constexpr uint32_t kPageSize = 4096;
constexpr uint32_t kPages = 48 * 1024 * 1024 / kPageSize;
constexpr uint32_t kFewestStorePages = 64;
constexpr uint32_t kFewestRamPages = 1024;
constexpr std::string_view kStorePagesKey = "store pages";

std::u16string Folder(const Store& store) {
  return os::ReadProfileText({.profile = store.record.profile}, u"Folder").value_or(std::u16string(store.usual_folder));
}

class Storage final : public board::Model {
 public:
  explicit Storage(std::string_view name) : Model(name) {
    AddVerb({"insert cf|sd", "puts a memory card in, with the files it had",
             [this](const board::Arguments& arguments) { return Place(arguments, true); }, board::Needs::kAnyUnit});
    AddVerb({"remove cf|sd", "takes it out",
             [this](const board::Arguments& arguments) { return Place(arguments, false); }, board::Needs::kAnyUnit});
    AddVerb({"access cf|sd|flash", "stamps a store as just accessed", [](const board::Arguments& arguments) {
               const auto word = static_cast<uint32_t>(arguments.Choice(0, {"cf", "sd", "flash"}) * sizeof(uint32_t));
               Board::Get().dvf_region().Write(os::Register32{StorageAccessStamps + word}, os::TickCount());
               Board::Get().dvf_region().Write(os::Register32{StorageAccessFlags + word}, 1);
               return "";
             }});
    AddVerb({"division", "prints the pages of the object store and of the programs",
             [this](const board::Arguments&) {
               return fmt::format("store {}, programs {}", Division().store_pages, Division().ram_pages);
             },
             board::Needs::kAnyUnit});
  }

  void Start() override {
    // A reset may have come while a card was dismounted.
    for (const Store& store : kStores) {
      if (store.removable && Present(store)) os::MountStore(Folder(store)).Ignore();
    }
    board::ClaimKernelControl(kListStores, [this](os::Bytes, os::MutableBytes output) { return List(output); });
    board::ClaimKernelControl(kMount, [this](os::Bytes input, os::MutableBytes) { return Mount(input, true); });
    board::ClaimKernelControl(kDismount, [this](os::Bytes input, os::MutableBytes) { return Mount(input, false); });
    board::ClaimKernelControl(kSetDivision, [this](os::Bytes input, os::MutableBytes) { return Divide(input); });
    board::ClaimKernelControl(kGetDivision, [this](os::Bytes, os::MutableBytes output) {
      return os::CopyBytes(output, os::BytesOf(Division()));
    });
  }

 private:
  bool Present(const Store& store) const {
    const std::optional<std::string> place = Recall(store.word);
    return place ? *place == "in" : store.delivered;
  }

  std::string Place(const board::Arguments& arguments, bool in) const {
    const Store& store = kStores[arguments.Choice(0, {"cf", "sd"})];
    // The card of a new unit is not mounted before the first boot.
    if (in && Present(store) && os::FolderExists(Folder(store))) return "";
    if (!in) {
      os::UnmountStore(Folder(store)).Ignore();
    } else if (const os::Status mounted = os::MountStore(Folder(store)); !mounted) {
      throw board::Refusal{fmt::format("the card cannot be mounted: {}", os::Describe(mounted.error()))};
    }
    Remember(store.word, in ? "in" : "out");
    return "";
  }

  size_t List(os::MutableBytes output) const {
    os::ByteWriter records;
    for (auto store = kStores.rbegin(); store != kStores.rend(); ++store) {
      if (Present(*store)) records.Write(store->record);
    }
    return os::CopyBytes(output, records.bytes());
  }

  os::Result<size_t> Mount(os::Bytes device_name, bool mount) const {
    const auto store = std::ranges::find(kStores, os::WideFromBytes(device_name),
                                         [](const Store& each) { return each.record.device_name; });
    if (store == kStores.end() || !Present(*store)) return os::Error::kDeviceNotFound;
    const os::Status done = mount ? os::MountStore(Folder(*store)) : os::UnmountStore(Folder(*store));
    if (!done) return mount ? done.error() : os::Error::kNotReady;
    Record(fmt::format("{} {}", mount ? "mounted" : "dismounted", store->word));
    return 0;
  }

  os::MemoryDivision Division() const {
    const auto pages = static_cast<uint32_t>(os::ParseNumber(Recall(kStorePagesKey).value_or("")).value_or(kPages / 2));
    return {pages, kPages - pages, kPageSize};
  }

  os::Result<size_t> Divide(os::Bytes input) const {
    const uint32_t pages = os::RecordFrom<uint32_t>(input).value_or(0);
    if (pages < kFewestStorePages || pages > kPages - kFewestRamPages) return os::Error::kInvalidParameter;
    Remember(kStorePagesKey, std::to_string(pages));
    return 0;
  }
};

const board::Registration<Storage> kRegistration{"storage", "the memory cards, and the division of the RAM"};

}  // namespace
}  // namespace sim
