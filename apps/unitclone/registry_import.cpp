#include "apps/unitclone/import.h"
#include "apps/unitclone/transfer_file.h"
#include "platform/registry/registry.h"

namespace unitclone {
namespace {

constexpr bool IsRoot(os::Root root) { return root >= os::Root::kClassesRoot && root <= os::Root::kUsers; }

class RegistryImport {
 public:
  RegistryImport(os::Bytes file, Progress& progress, bool& registry_changed)
      : file_(file), progress_(progress), registry_changed_(registry_changed) {}

  Outcome Run() {
    while (const auto header = file_.ReadHeader()) {
      if (progress_.cancelled()) return Outcome::kCancelled;
      if (header->tag == tag::kEnd) {
        if (has_section_) progress_.Finish();
        return Outcome::kDone;
      }
      if (!Apply(*header)) break;
    }
    return Outcome::kReceiveFailed;
  }

 private:
  bool Apply(const CloneRecordHeader& header) {
    if (header.tag == tag::kHeader) return file_.ReadKnownVersion();
    if (header.tag == tag::kRegistry) return BeginSection(header);
    if (header.tag == tag::kKey) return CreateKey(header);
    if (header.tag == tag::kValueName) return NoteValueName(header);
    if (header.tag == tag::kValueData) return SetValue(header);
    return false;
  }

  bool BeginSection(const CloneRecordHeader& header) {
    has_section_ = true;
    units_ = UnitCounter(header.a);
    progress_.Begin(Step::kImportRegistry);
    return true;
  }

  bool CreateKey(const CloneRecordHeader& header) {
    const auto root = static_cast<os::Root>(header.a);
    const auto path = file_.ReadText(header.length, kLongestKeyPath);
    if (!path || !IsRoot(root)) return false;
    registry_changed_ = true;
    if (UnitCounter::IsUnit(header.b)) units_.Count(progress_);
    key_ = os::RegistryKey::Create({root, *path});
    return key_.ok();
  }

  bool NoteValueName(const CloneRecordHeader& header) {
    value_type_ = static_cast<os::ValueType>(header.a);
    value_name_ = file_.ReadText(header.length, kLongestName);
    return value_name_.has_value();
  }

  bool SetValue(const CloneRecordHeader& header) {
    const auto data = file_.ReadData(header.length, kLargestValue);
    return data && key_ && value_name_ && key_->Write(*value_name_, {value_type_, {data->begin(), data->end()}});
  }

  TransferReader file_;
  Progress& progress_;
  bool& registry_changed_;

  bool has_section_ = false;
  UnitCounter units_;
  os::Result<os::RegistryKey> key_ = os::Error::kInvalidHandle;
  std::optional<std::u16string> value_name_;
  os::ValueType value_type_ = os::ValueType::kNone;
};

}  // namespace

Outcome ImportRegistry(os::Bytes file, Progress& progress, bool& registry_changed) {
  return RegistryImport(file, progress, registry_changed).Run();
}

}  // namespace unitclone
