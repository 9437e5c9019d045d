#include "filelink/engine/engine_build.h"

namespace nexor {
namespace {

constexpr std::u16string_view kRoot = u"\\";
constexpr std::u16string_view kFlashDisk = u"\\FlashDisk";
constexpr std::u16string_view kUsbStorage = u"\\USBStorage";

// In the order of Model.
constexpr LinkModelRow kModelRows[] = {
    {"", "", kRoot, kRoot, kRoot, kRoot, kRoot},
    {"458", "VANTO QL-458 DEV", kRoot, kRoot, kRoot, kRoot, kFlashDisk},
    {"436", "VANTO QL-436 DEV", u"\\メモリ カード", u"\\Storage Card", u"\\メモリ カード2", u"\\Storage Card2",
     kFlashDisk},
    {"489", "VANTO QL-489 DEV", u"\\CFｶｰﾄﾞ", kRoot, u"\\SDｶｰﾄﾞ", kRoot, kRoot},
    {"412", "VANTO QL-412 DEV", u"\\メモリ カード", u"\\Storage Card", u"\\SDカード", u"\\SD Card", kFlashDisk},
    {"463", "VANTO QL-463 DEV", kRoot, kRoot, kRoot, kRoot, kFlashDisk},
    {"025", "VANTO QM-025 DEV", u"\\CFｶｰﾄﾞ", u"\\CF Card", u"\\SDｶｰﾄﾞ", u"\\SD Card", kFlashDisk},
    {"477", "VANTO QL-477 DEV", u"\\Storage Card", u"\\Storage Card", u"\\Storage Card2", u"\\Storage Card2",
     kFlashDisk},
    {"047", "VANTO QM-047 DEV", u"\\CFｶｰﾄﾞ", u"\\CF Card", u"\\SDｶｰﾄﾞ", u"\\SD Card", kFlashDisk},
    {"063", "VANTO QM-063 DEV", kUsbStorage, kUsbStorage, kUsbStorage, kUsbStorage, kFlashDisk},
};

}  // namespace

const LinkModelRow& RowOf(Model model) { return kModelRows[static_cast<size_t>(model)]; }

os::Result<os::File> CreateAlways(os::Path path) {
  return os::File::Open(path, os::Access::kWrite, os::Creation::kCreateAlways);
}

}  // namespace nexor
