#include "tools/regfixup2/correction.h"

#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "tools/common/files.h"
#include "tools/common/packages.h"
#include "tools/common/system_image.h"
#include "tools/regfixup2/flash_settings.h"
#include "tools/regfixup2/log.h"

namespace tools {
namespace {

constexpr os::Path kSystemFolder = u"\\Windows";
constexpr os::Path kLeftovers = u"*._RegFixup_";
constexpr os::Path kPackagesToStage = u"*.cab.qe2";
constexpr os::Path kLinkToPlace = u"\\Windows\\PkgRunner.lnk";
constexpr auto kEepromDriver = os::LocalMachine(u"Drivers\\BuiltIn\\eeprom");

void DeleteLeftovers() {
  for (const std::u16string& file : FilesMatching(kSystemFolder, kLeftovers)) {
    LogCorrection("Delete:[{}]", os::ToUtf8(file));
    os::DeleteFile(file).Ignore();
  }
}

void RegisterEepromDriver() {
  if (os::KeyExists(kEepromDriver)) return;
  os::WriteString(kEepromDriver, u"Prefix", u"EEP").Ignore();
  os::WriteString(kEepromDriver, u"Dll", u"NvDriver.dll").Ignore();
  os::WriteDword(kEepromDriver, u"Order", 0).Ignore();
  os::WriteDword(kEepromDriver, u"Index", 1).Ignore();
}

// Whoever uses the copy deletes it afterwards.
void CopyWritable(os::Path from, os::Path to) {
  os::CopyFile(from, to, os::IfExists::kOverwrite).Ignore();
  const auto copy = os::GetFileInfo(to);
  if (copy) os::SetAttributes(to, copy->attributes & ~os::attribute::kReadOnly).Ignore();
}

void StagePackages() {
  LogCorrection("CopyIncompatibleModule");
  os::CreateFolders(kStagingFolder).Ignore();
  for (const std::u16string& package : FilesMatching(kSystemFolder, kPackagesToStage)) {
    const std::u16string staged = os::JoinPath(kStagingFolder, WithoutEdition(os::FileNameOf(package)));
    CopyWritable(package, staged);
    LogCorrection("Copy_cab:[{}] -> [{}]", os::ToUtf8(package), os::ToUtf8(staged));
  }
}

NextStep AdoptImage(uint32_t generation) {
  RegisterEepromDriver();
  StagePackages();
  const std::u16string link = RunnerLink();
  CopyWritable(kLinkToPlace, link);
  if (!RecordGeneration(generation)) {
    // Every boot would come here again, and PkgRunner ends each one with a reset.
    os::DeleteFile(link).Ignore();
    return NextStep::kGoOnBooting;
  }
  LogCorrection("Reset");
  return NextStep::kReboot;
}

}  // namespace

NextStep CorrectForImage() {
  const uint32_t generation = ImageGeneration();
  LogCorrection("CurrentModel={}", generation);
  const uint32_t recorded = RecordedGeneration();
  LogCorrection("DeviceType={}", recorded);
  const std::optional<FlashSize> flash_size = ReadFlashSize();
  if (generation == kLatestGeneration) return NextStep::kGoOnBooting;

  DeleteLeftovers();
  if (flash_size) CorrectFlashSettings(*flash_size, generation);
  return recorded == generation ? NextStep::kGoOnBooting : AdoptImage(generation);
}

}  // namespace tools
