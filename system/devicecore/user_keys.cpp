// User-defined keys, key repeat and mouse emulation.
#include <array>
#include <cstring>

#include "system/devicecore/system_library.h"

using namespace devicecore;

namespace {

constexpr Models kWithUserKeys{4, 7, 8, 9};
constexpr int32_t kNo = kAbsent;

// A model's key codes, by key number.
using KeyCodes = std::array<int32_t, 36>;

// clang-format off
constexpr KeyCodes kKeyCodeTable{  // of model 5
      0,   1,   4,   5,  26,  27,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,   2,   3,
      6,   7,   8,   9,  10,  11,  12,  13,  14,  15, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo,
};

constexpr std::pair<uint32_t, KeyCodes> kUserKeyIndexTable[]{
    {4, { 29,  28,   1,   2,  16,  18,   7,   6,  10,  14,   5,   9,  13,   4,   8,  12, kNo, kNo,
         kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo,  11,   3,  17,  15, kNo, kNo, kNo, kNo}},
    {7, { 26,  27,   2,   1,  19,  16,  17,   6,   5,   4,  10,   9,   8,  14,  13,  12, kNo, kNo,
           3,   7, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo,  18, kNo,  18,  28,  29,  30, kNo}},
    {8, { 29,  28,   5,   4,  22,  20,  21,  18,  17,  16,  14,  13,  12,  10,   9,   8, kNo, kNo,
           0,   1,   3,   7,  11,  15, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo,  31}},
    {9, { 27,  26, kNo, kNo,  11,  28,  13,   2,   1,   0,   6,   5,   4,  10,   9,   8, kNo, kNo,
           3,   7,  19,  18,  17,  16,  23,  22,  21,  20, kNo,  12, kNo,  12,  31,  29,  30, kNo}},
};
// clang-format on

const KeyCodes& KeysOfThisModel() {
  for (const auto& [model, codes] : kUserKeyIndexTable) {
    if (model == ModelNumber()) return codes;
  }
  return kKeyCodeTable;
}

// Makes the call with the code of any key number that is in the table.
template <typename Action>
int32_t WithAnyKey(Models models, int32_t key, Action call) {
  if (!On(models)) return SYS_NOT_SUPPORTED;
  const std::optional<int32_t> code = Entry(KeysOfThisModel(), key);
  return code ? call(*code) : SYS_BAD_ARGUMENT;
}

// The same for a key that this model really has.
template <typename Action>
int32_t WithFittedKey(Models models, int32_t key, Action call) {
  return WithAnyKey(models, key, [&](int32_t code) { return code == kAbsent ? SYS_BAD_ARGUMENT : call(code); });
}

int32_t FirstWord(const void* definition) {
  int32_t word = 0;
  std::memcpy(&word, definition, sizeof word);
  return word;
}

}  // namespace

int32_t SysSetNormalUserDefineKey(int32_t key, const void* definition) {
  return WithFittedKey({4, 5, 7, 8, 9}, key, [=](int32_t code) {
    return On({5}) ? Call("DSVSetKeyConversionExceptFnMode", code, FirstWord(definition))
                   : Call("DSVSetUserDefineKey", code, definition);
  });
}

int32_t SysGetNormalUserDefineKey(int32_t key, void* definition) {
  return WithFittedKey({4, 5, 7, 8, 9}, key, [=](int32_t code) {
    return Call(On({5}) ? "DSVGetKeyConversionExceptFnMode" : "DSVGetUserDefineKey", code, definition);
  });
}

int32_t SysDeleteUserDefineKey(int32_t key) {
  return WithAnyKey(kWithUserKeys, key, [](int32_t code) { return Call("DSVDeleteUserDefineKey", code); });
}

int32_t SysGetDefaultKey(int32_t key, void* definition) {
  return WithAnyKey(kWithUserKeys, key, [=](int32_t code) { return Call("DSVGetDefaultKey", code, definition); });
}

int32_t SysSetUserDefineKey(int32_t mode, int32_t key, const void* definition) {
  return WithFittedKey({9}, key, [=](int32_t code) { return Call("DSVSetUserDefineKeyEx", mode, code, definition); });
}

int32_t SysGetUserDefineKey(int32_t mode, int32_t key, void* definition) {
  return WithFittedKey({9}, key, [=](int32_t code) { return Call("DSVGetUserDefineKeyEx", mode, code, definition); });
}

int32_t SysDeleteUserDefineKeyEx(int32_t mode, int32_t key) {
  return WithAnyKey({9}, key, [=](int32_t code) { return Call("DSVDeleteUserDefineKeyEx", mode, code); });
}

int32_t SysSetFnUserDefineKey(int32_t key, int32_t value) {
  return WithAnyKey({5}, key, [=](int32_t code) { return Call("DSVSetKeyConversionFnMode", code, value); });
}

int32_t SysGetFnUserDefineKey(int32_t key, int32_t* value) {
  return WithAnyKey({5}, key, [=](int32_t code) { return Call("DSVGetKeyConversionFnMode", code, value); });
}

int32_t SysSetOtherUserDefineKey(int32_t mode, int32_t key, int32_t value) {
  return WithAnyKey({5}, key & UINT16_MAX,
                    [=](int32_t code) { return Call("DSVSetKeyConversionTurningOver", mode, code, value); });
}

int32_t SysGetOtherUserDefineKey(int32_t mode, int32_t key, int32_t* value) {
  return WithAnyKey({5}, key & UINT16_MAX,
                    [=](int32_t code) { return Call("DSVGetKeyConversionTurningOver", mode, code, value); });
}

int32_t SysSetResetUserDefineKeyState(int32_t state) {
  return Forward(kWithUserKeys, "DSVSetResetUserDefineKeyState", state);
}

int32_t SysGetResetUserDefineKeyState() { return Forward(kWithUserKeys, "DSVGetResetUserDefineKeyState"); }
int32_t SysSetUserDefineKeyState(int32_t state) { return Forward(kWithUserKeys, "DSVSetUserDefineKeyState", state); }
int32_t SysGetUserDefineKeyState() { return Forward(kWithUserKeys, "DSVGetUserDefineKeyState"); }
int32_t SysSetKeyRepeat(int32_t repeat) { return Forward({5}, "DSVSetKeyRepeat", repeat); }
int32_t SysGetKeyRepeat(int32_t* repeat) { return Forward({5}, "DSVGetKeyRepeat", repeat); }
int32_t SysSetFakeRepeat(int32_t repeat) { return Forward({5}, "DSVSetKeyRepeatFalsehood", repeat); }
int32_t SysGetFakeRepeat(int32_t* repeat) { return Forward({5}, "DSVGetKeyRepeatFalsehood", repeat); }
int32_t SysSetAllKeyRepeat(int32_t on) { return Forward({5}, "DSVSetKeyNotRepeat", Inverse(on)); }
int32_t SysGetAllKeyRepeat() { return Ask({5}, "DSVGetKeyNotRepeat", Inverse); }
int32_t SysSetEmulateMouseState(int32_t state) { return Forward({9}, "DSVSetEmuMouseState", state); }
int32_t SysGetEmulateMouseState(int32_t* state) { return Forward({9}, "DSVGetEmuMouseState", state); }
