/*
 * Works out the terminal's model from the platform name and reaches its system functions through a
 * library loaded at run time. The constructor fixes the build settings and the library once, and
 * the other methods depend on both. System functions are looked up by name at each call, so a
 * missing one gives no result and the callers fall back.
 */
#include "filelink/nexorlib/terminal.h"

#include <algorithm>

#include "platform/registry/registry.h"

namespace nexor {
namespace {

constexpr size_t kPlatformNameSize = 512;

struct ModelRow {
  std::u16string_view code;
  Model model;
  bool has_com_port;
  bool has_usb_port;
};

// Searched in order: the first code found wins. The last row fits every name.
constexpr ModelRow kModels[] = {
    {u"QL463", Model::kQL463, false, false}, {u"QL458", Model::kQL458, true, false},
    {u"QL436", Model::kQL436, false, false}, {u"QL412", Model::kQL412, true, false},
    {u"QM025", Model::kQM025, true, true},   {u"QL489", Model::kQL489, false, true},
    {u"QM047", Model::kQM047, false, true},  {u"QL477", Model::kQL477, false, true},
    {u"QM063", Model::kQM063, false, true},  {u"", Model::kUnknown, true, true},
};

Model DetectModel() {
  const std::u16string name = os::ReadPlatformName(kPlatformNameSize).value_or(u"");
  // The empty code in the last row is found in any name, even the empty one that stands for a
  // failed read. The search therefore cannot run off the table, and the result can be dereferenced
  // unchecked.
  return std::ranges::find_if(kModels, [&](const ModelRow& row) { return name.find(row.code) != name.npos; })->model;
}

const ModelRow& PortsOf(Model model) { return *std::ranges::find(kModels, model, &ModelRow::model); }

}  // namespace

Terminal::Terminal()
    : build_{.model = DetectModel(),
             .has_data_transmit = true,
             .repeats_identification = true,
             .serial_open_failure = status::kCannotOpenPort} {
  build_.reopens_serial_port = build_.model != Model::kQL477;
  if (build_.model == Model::kQL477 || build_.model == Model::kQM047 || build_.model == Model::kQM063) {
    if (auto library = os::Library::Load(u"DeviceCore.dll")) device_core_ = *std::move(library);
  }
}

template <typename... Arguments>
std::optional<int32_t> Terminal::Call(const char* name, Arguments... arguments) const {
  // The argument types make up the signature that is looked up, so they must match the system
  // function's exactly.
  auto* function = device_core_ ? device_core_->Find<int32_t(Arguments...)>(name) : nullptr;
  if (function == nullptr) return std::nullopt;
  return function(arguments...);
}

bool Terminal::HasComPort() const { return PortsOf(build_.model).has_com_port; }
bool Terminal::HasUsbPort() const { return PortsOf(build_.model).has_usb_port; }

void Terminal::HoldAutomaticPowerOff() {
  // A missing SysGetAPO gives nothing, which does not equal 0, so no hold is taken. The hold
  // counts once SysDisableAPO was found and called, whatever it returned.
  if (!holds_power_off_ && Call("SysGetAPO") == 0) holds_power_off_ = Call("SysDisableAPO").has_value();
}

void Terminal::ReleaseAutomaticPowerOff() {
  // The flag is cleared along with the test, so a second release does nothing.
  if (std::exchange(holds_power_off_, false)) Call("SysEnableAPO");
}

int32_t Terminal::SwitchWireless(bool on) const {
  if (build_.model == Model::kQL477) {
    constexpr int32_t kFirstSlot = 0;
    return Call(on ? "SysEnableCardDetect" : "SysDisableCardDetect", kFirstSlot).value_or(0);
  }
  return Call(on ? "SysEnableWLAN" : "SysDisableWLAN").value_or(0);
}

}  // namespace nexor
