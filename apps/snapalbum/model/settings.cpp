/*
 * Loads and saves the settings of the album and its companion programs in the current user's part
 * of the registry. For most records a table pairs each value name with a member, and LoadRecord
 * and SaveRecord walk through it. The slide flags, the work path and the application mode are
 * handled singly. Failed writes are ignored, and a value that cannot be read gives way to a
 * default.
 */
#include "apps/snapalbum/model/settings.h"

#include "platform/files/file_system.h"
#include "platform/registry/registry.h"

namespace album {
namespace {

constexpr auto kAlbumKey = os::CurrentUser(u"Software\\VANTO\\SnapAlbum");
constexpr auto kCameraKey = os::CurrentUser(u"Software\\VANTO\\SnapAlbum\\ShutterApp");
constexpr auto kVoiceKey = os::CurrentUser(u"Software\\VANTO\\SnapAlbum\\SoundNote");
constexpr auto kMemoKey = os::CurrentUser(u"Software\\VANTO\\SnapAlbum\\notes");

constexpr std::u16string_view kWorkPath = u"WorkPath";
constexpr std::u16string_view kSlideSpeed = u"SlideSpeed";
// Each flag is stored under the other's name, and the units in the field hold them that way.
constexpr std::u16string_view kReverseFlag = u"SlideRepeat";
constexpr std::u16string_view kRepeatFlag = u"SlideReverse";

constexpr uint32_t kQualityUnset = 0xFFFFFFFF;

// Pairs a registry value with the member that holds it. A new DWORD setting needs just a member
// and a row in its table.
template <typename Record>
struct Field {
  std::u16string_view name;
  uint32_t Record::*member;
};

// The slide speed is also written by SlideSettings, under the same key and name, so the later of
// the two saves counts.
constexpr Field<AlbumSettings> kAlbumFields[] = {
    {u"Mode", &AlbumSettings::mode},
    {kSlideSpeed, &AlbumSettings::slide_speed},
    {u"BackLight", &AlbumSettings::back_light},
    {u"SaveFolder", &AlbumSettings::save_folder},
    {u"Preview", &AlbumSettings::preview},
    {u"StartUp", &AlbumSettings::start_up},
};

// Several stored names differ from their members, such as "Mode" for the aperture and
// "CaptureType" for the shutter. Changing a stored name would lose the values saved under it.
constexpr Field<CameraSettings> kCameraFields[] = {
    {u"Mode", &CameraSettings::aperture},
    {u"Size", &CameraSettings::size},
    {u"Quality", &CameraSettings::quality},
    {u"Zoom", &CameraSettings::zoom},
    {u"AWB", &CameraSettings::white_balance},
    {u"SaveType", &CameraSettings::save_type},
    {u"Flickerless", &CameraSettings::flickerless},
    {u"ImageProcessMode", &CameraSettings::digital_flash},
    {u"ContinuousCount", &CameraSettings::continuous_count},
    {u"CaptureType", &CameraSettings::shutter},
};

constexpr Field<VoiceSettings> kVoiceFields[] = {
    {u"SamplesPerSec", &VoiceSettings::samples_per_second},
    {u"BitsPerSample", &VoiceSettings::bits_per_sample},
    {u"Repeat", &VoiceSettings::repeat},
};

// "Mode" occurs in three tables, and the separate keys keep the values apart.
constexpr Field<MemoSettings> kMemoFields[] = {
    {u"Mode", &MemoSettings::mode},
    {u"LineColor", &MemoSettings::line_color},
    {u"LineWeight", &MemoSettings::line_weight},
};

template <typename Record, size_t kCount>
Record LoadRecord(os::KeyPath key, const Field<Record> (&fields)[kCount]) {
  Record record;
  // Each value falls back on its own, so one that is missing does not affect the others.
  for (const auto& [name, member] : fields) record.*member = os::ReadDword(key, name).value_or(record.*member);
  return record;
}

template <typename Record, size_t kCount>
void SaveRecord(os::KeyPath key, const Field<Record> (&fields)[kCount], const Record& record) {
  // A write that fails does not keep the remaining values from being written.
  for (const auto& [name, member] : fields) os::WriteDword(key, name, record.*member).Ignore();
}

bool LoadFlag(std::u16string_view name) {
  const auto value = os::ReadValue(kAlbumKey, name);
  // A flag is a single byte. Data of any other length, such as a DWORD of four bytes, reads as
  // false.
  return value && value->data.size() == 1 && value->data.front() != 0;
}

void SaveFlag(std::u16string_view name, bool set) {
  const uint8_t byte = set;
  os::WriteValue(kAlbumKey, name, os::RegistryValue::Binary(os::BytesOf(byte))).Ignore();
}

}  // namespace

AlbumSettings AlbumSettings::Load() { return LoadRecord(kAlbumKey, kAlbumFields); }

void AlbumSettings::Save() const { SaveRecord(kAlbumKey, kAlbumFields, *this); }

SlideSettings SlideSettings::Load() {
  // Uses the same swapped names as SaveFlags. Changing them in one place alone would exchange the
  // two flags at the next load.
  return {.speed = os::ReadDword(kAlbumKey, kSlideSpeed).value_or(kNormalSlides),
          .reverse = LoadFlag(kReverseFlag),
          .repeat = LoadFlag(kRepeatFlag)};
}

void SlideSettings::Save() const {
  os::WriteDword(kAlbumKey, kSlideSpeed, speed).Ignore();
  SaveFlags();
}

// Lets the flags be saved without touching the stored speed.
void SlideSettings::SaveFlags() const {
  SaveFlag(kReverseFlag, reverse);
  SaveFlag(kRepeatFlag, repeat);
}

CameraSettings CameraSettings::Load() {
  CameraSettings settings = LoadRecord(kCameraKey, kCameraFields);
  // This stored value counts as no choice, and is replaced by the quality of a fresh
  // CameraSettings.
  if (settings.quality == kQualityUnset) settings.quality = CameraSettings{}.quality;
  return settings;
}

void CameraSettings::Save() const { SaveRecord(kCameraKey, kCameraFields, *this); }

VoiceSettings VoiceSettings::Load() { return LoadRecord(kVoiceKey, kVoiceFields); }

void VoiceSettings::Save() const { SaveRecord(kVoiceKey, kVoiceFields, *this); }

MemoSettings MemoSettings::Load() { return LoadRecord(kMemoKey, kMemoFields); }

void MemoSettings::Save() const { SaveRecord(kMemoKey, kMemoFields, *this); }

// A stored folder may be gone by now, for instance with its store. The documents folder then
// stands in, and the stored path stays as it is.
std::u16string LoadWorkPath() {
  const std::u16string stored = os::ReadString(kAlbumKey, kWorkPath).value_or(u"");
  return !stored.empty() && os::FolderExists(stored) ? stored : std::u16string(kDocumentsFolder);
}

void SaveWorkPath(os::Path folder) { os::WriteString(kAlbumKey, kWorkPath, folder).Ignore(); }

// This value has no row in kAlbumFields, so AlbumSettings neither loads nor overwrites it.
void SaveAppMode(AppMode mode) { os::WriteDword(kAlbumKey, u"AppMode", static_cast<uint32_t>(mode)).Ignore(); }

}  // namespace album
