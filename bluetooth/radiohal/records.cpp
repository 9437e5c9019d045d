#include "bluetooth/radiohal/records.h"

#include <array>

#include "bluetooth/radiohal/value_set.h"

namespace radiohal {
namespace {

constexpr Range kMajors[] = {{0, 6}, 31};
constexpr Range kPhones[] = {{0, 4}};
constexpr Range kAccessPoints[] = {0, 8, 16, 24, 32, 40, 48, 56};
constexpr Range kPeripherals[] = {0, {16, 20}, {32, 36}, {48, 52}};

// The values that one generation knows.
struct Tables {
  std::array<ValueSet, 7> minors;  // by major class; a major without any has the minor 0
  int32_t service_bits;
  ValueSet uuids;
};

constexpr Range kModes[] = {0, 1, 4, 5};
constexpr Range kComputers[] = {{0, 5}};
constexpr Range kAudio[] = {{0, 18}};
constexpr Range kImaging[] = {0, 1, 2, 4, 8, 16, 32};
constexpr Range kUuids[] = {{0x0001, 0x000A}, 0x000C,           {0x000E, 0x0011}, 0x0100,
                            {0x1000, 0x1002}, {0x1101, 0x1109}, {0x1110, 0x1129}, {0x1200, 0x1205}};
constexpr Tables kCurrent{{{{}, kComputers, kPhones, kAccessPoints, kAudio, kPeripherals, kImaging}}, 0x7FF, kUuids};

struct LegacyMode {
  int32_t mode;
  int32_t legacy;
};

constexpr LegacyMode kLegacyModes[] = {{0, 0}, {4, 3}, {5, 1}, {2, 2}};
constexpr Range kLegacyComputers[] = {{0, 6}};
constexpr Range kLegacyAudio[] = {{0, 2}, {4, 16}, 18};
constexpr Range kLegacyImaging[] = {0, 4, 8, 16, 32};
constexpr Range kLegacyUuids[] = {{0x1000, 0x1002}, {0x1101, 0x1109}, {0x1110, 0x1112}, {0x1115, 0x1117},
                                  {0x111E, 0x111F}, {0x1126, 0x1127}, {0x1200, 0x1204}};
constexpr Tables kLegacy{
    {{{}, kLegacyComputers, kPhones, kAccessPoints, kLegacyAudio, kPeripherals, kLegacyImaging}}, 0x7F9, kLegacyUuids};

constexpr int kMinorShift = 2;
constexpr int kMajorShift = 8;
constexpr int kServiceShift = 13;

struct Classes {
  int32_t major_class;
  int32_t minor_class;
  int32_t service_class;
};

Classes Unpack(uint32_t word) {
  const auto field = [=](int shift, uint32_t mask) { return static_cast<int32_t>(word >> shift & mask); };
  return {field(kMajorShift, 0x1F), field(kMinorShift, 0x3F), field(kServiceShift, 0x7FF)};
}

template <typename From, typename To>
bool CopyClasses(const Tables& tables, const From& from, To& to) {
  if (!Holds(kMajors, from.major_class)) return false;
  const auto major = static_cast<size_t>(from.major_class);
  const ValueSet minors = major < tables.minors.size() ? tables.minors[major] : ValueSet();
  if (!minors.empty() && !Holds(minors, from.minor_class)) return false;
  const int32_t services = from.service_class & tables.service_bits;
  if (services == 0 && from.service_class != 0) return false;

  to.major_class = from.major_class;
  to.minor_class = minors.empty() ? 0 : from.minor_class;
  to.service_class = services;
  return true;
}

template <typename From>
bool PackClasses(const From& from, uint32_t& word) {
  Classes classes;
  if (!CopyClasses(kLegacy, from, classes)) return false;
  // A major without a table takes only the minor 0: the word would carry any other, so it is refused, not dropped.
  if (classes.minor_class != from.minor_class) return false;
  word = static_cast<uint32_t>(classes.major_class << kMajorShift | classes.minor_class << kMinorShift |
                               classes.service_class << kServiceShift);
  return true;
}

// Whole fields, since a caller's text may lack its NUL.
template <typename From, typename To>
void CopyTexts(const From& from, To& to) {
  std::ranges::copy(from.name, to.name);
  std::ranges::copy(from.address, to.address);
}

template <typename From, typename To>
bool CopyProfiles(const Tables& tables, const From& from, To& to) {
  if (from.profile_count < 0 || from.profile_count > BT_MAX_PROFILES) return false;
  const std::span profiles(from.profiles, static_cast<size_t>(from.profile_count));
  if (!std::ranges::all_of(profiles, [&](uint16_t uuid) { return Holds(tables.uuids, uuid); })) return false;
  to.profile_count = from.profile_count;
  std::ranges::copy(profiles, to.profiles);
  return true;
}

template <typename From, typename To>
void CopySecurity(const From& from, To& to) {
  to.authentication = from.authentication;
  to.encryption = from.encryption;
}

}  // namespace

bool Convert(const BtDeviceRecord& from, _btdeviceinfo& to) {
  CopyTexts(from, to);
  return CopyClasses(kCurrent, from, to) && CopyProfiles(kCurrent, from, to);
}

bool Convert(const _btdeviceinfo& from, BtDeviceRecord& to) {
  to.handle = 0;
  CopyTexts(from, to);
  return CopyClasses(kCurrent, from, to) && CopyProfiles(kCurrent, from, to);
}

bool Convert(const _btlocalinfo& from, _btlocalinfo& to) {
  CopyTexts(from, to);
  if (!Holds(kModes, from.device_mode)) return false;
  to.device_mode = from.device_mode;
  CopySecurity(from, to);
  return CopyClasses(kCurrent, from, to);
}

bool Convert(const BtDeviceRecord& from, BtLegacyDeviceInfo& to) {
  to.handle = from.handle;
  CopyTexts(from, to);
  return PackClasses(from, to.class_word) && CopyProfiles(kLegacy, from, to);
}

bool Convert(const BtLegacyDeviceInfo& from, BtDeviceRecord& to) {
  to.handle = from.handle;
  CopyTexts(from, to);
  return CopyClasses(kLegacy, Unpack(from.class_word), to) && CopyProfiles(kLegacy, from, to);
}

bool Convert(const BtLocalRecord& from, BtLegacyLocalInfo& to) {
  CopyTexts(from, to);
  const auto* mode = std::ranges::find(kLegacyModes, from.device_mode, &LegacyMode::mode);
  if (mode == std::end(kLegacyModes)) return false;
  to.device_mode = mode->legacy;
  CopySecurity(from, to);
  return PackClasses(from, to.class_word);
}

bool Convert(const BtLegacyLocalInfo& from, BtLocalRecord& to) {
  CopyTexts(from, to);
  const auto* mode = std::ranges::find(kLegacyModes, from.device_mode, &LegacyMode::legacy);
  if (mode == std::end(kLegacyModes)) return false;
  to.device_mode = mode->mode;
  CopySecurity(from, to);
  return CopyClasses(kLegacy, Unpack(from.class_word), to);
}

}  // namespace radiohal
