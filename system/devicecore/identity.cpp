// What the terminal is, and what its folders, ports and settings files are called.
#include "platform/kernel/system.h"
#include "platform/registry/registry.h"
#include "system/devicecore/system_library.h"

using namespace devicecore;

namespace {

constexpr int32_t kSystemNames = 16;

// A name without a row is empty. Only folders have a Japanese name of their own.
struct SystemName {
  int32_t index;
  Models models;
  std::u16string_view english;
  std::u16string_view japanese = english;
};

constexpr SystemName kSystemNameTable[]{
    {1, {1, 2, 4, 5, 6, 7, 9}, u"\\FlashDisk"},
    {1, {8}, u"\\FlashDisk", u""},
    {2, {2, 4}, u"\\Storage Card", u"\\メモリ カード"},
    {2, {3}, u"", u"\\CFｶｰﾄﾞ"},
    {2, {6}, u"\\CF Card", u"\\CFｶｰﾄﾞ"},
    {2, {8}, u"\\Storage Card", u""},
    {3, {2}, u"\\Storage Card2", u"\\メモリ カード2"},
    {3, {8}, u"\\Storage Card2", u""},
    {4, {3}, u"", u"\\SDｶｰﾄﾞ"},
    {4, {4}, u"\\SD Card", u"\\SDカード"},
    {4, {6, 7}, u"\\SD Card", u"\\SDｶｰﾄﾞ"},
    {5, {1, 2, 4, 5}, u"COM5"},
    {5, {6, 7, 8, 9}, u"COM6"},
    {6, {1, 2}, u"COM5"},
    {6, {4, 5}, u"COM8"},
    {6, {6, 7, 8, 9}, u"COM7"},
    {7, {1, 2, 4, 5, 6, 7, 8, 9}, u"BTP1"},
    {8, {1, 2, 4, 5}, u"BTP2"},
    {9, {1, 2, 6}, u"COM1"},
    {9, {4, 5}, u"IRD1"},
    {9, {7, 8, 9}, u"COM4"},
    {10, {2}, u"COM7"},
    {10, {3}, u"COM1"},
    {10, {6, 7, 9}, u"COM2"},
    {10, {8}, u"COM5"},
    {11, {4}, u"COM1"},
    {12, {4}, u"COM2"},
    {13, {2, 3}, u"COM2"},
    {13, {4}, u"COM4"},
    {13, {6}, u"COM5"},
    {13, {8}, u"COM1"},
    {14, {2}, u"COM4"},
    {14, {8}, u"COM2"},
    {15, {1, 2}, u"\\FlashDisk\\VANTO\\OBRDRV.ini"},
    {15, {5, 7, 8, 9}, u"\\FlashDisk\\System Settings\\OBRDRV.ini"},
    {16, {2}, u"\\FlashDisk\\VANTO\\GridSetup.ini"},
    {16, {4, 5, 7, 8}, u"\\FlashDisk\\System Settings\\SnapSetup.ini"},
};

std::u16string_view FindSystemName(int32_t index, bool japanese) {
  for (const SystemName& name : kSystemNameTable) {
    if (name.index == index && On(name.models)) return japanese ? name.japanese : name.english;
  }
  return {};
}

void Store(std::u16string_view text, char16_t* buffer) {
  if (buffer) buffer[text.copy(buffer, text.size())] = u'\0';
}

}  // namespace

int32_t SysGetModelName(int32_t* model, int32_t* build, int32_t* version) {
  if (!On(kAllModels)) return SYS_NOT_SUPPORTED;
  *model = static_cast<int32_t>(ModelNumber());
  if (const os::Result<os::RegistryKey> platform = os::RegistryKey::Create(os::LocalMachine(u"Platform"))) {
    platform->ReadInto(u"Build", os::MutableBytesOf(*build)).Ignore();
  }
  *version = os::kSystemVersion.major * 100 + os::kSystemVersion.minor;
  return SYS_SUCCESS;
}

int32_t SysGetDeviceIDCode(char16_t* code) { return Forward(kAllModels, "DSVGetDeviceIDCode", code); }

int32_t SysGetUserIDCode(int32_t* code) {
  uint16_t word = 0;
  const int32_t result = Forward(kAllModels, "DSVGetUserIDCode", &word);
  *code = word;
  return result;
}

int32_t SysGetSystemName(int32_t index, char16_t* name) {
  if (!On(kAllModels) || index < 1 || index > kSystemNames) {
    Store(u"", name);
    return On(kAllModels) ? 0 : SYS_NOT_SUPPORTED;
  }
  const os::Result<os::RegistryKey> locale = os::RegistryKey::Open(os::LocalMachine(u"\\Nls"));
  if (!locale || !name) return 0;
  Store(FindSystemName(index, locale->ReadDword(u"DefaultLCID") == os::kJapanese), name);
  return SYS_SUCCESS;
}
