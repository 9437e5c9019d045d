#include "host/command.h"

#include <fmt/core.h>

#include "platform/base/text.h"
#include "platform/posix/unit.h"

namespace host {
namespace {

std::vector<Command>& Registered() {
  static std::vector<Command> commands;
  return commands;
}

}  // namespace

void Fail(const std::string& message) { throw posix::ControlError(message); }

void Check(os::Status status, std::string_view subject) {
  if (!status)
    Fail(fmt::format("{}: {} (error {})", subject, os::Describe(status.error()), os::Number(status.error())));
}

std::u16string Call::Wide(size_t index) const { return index < words.size() ? os::ToWide(words[index]) : u""; }

uint32_t Call::Number(size_t index) const {
  const auto number = os::ParseNumber(words.at(index));
  if (!number || *number < 0 || *number > UINT32_MAX) {
    Fail(fmt::format("\"{}\" is not a number from 0 to {}", words[index], UINT32_MAX));
  }
  return static_cast<uint32_t>(*number);
}

posix::UnitControl Call::RunningUnit() const {
  posix::UnitControl unit(unit_folder);
  if (!unit.IsRunning()) Fail(fmt::format("no unit is running in {}", unit.folder()));
  posix::SelectUnit(unit.folder());
  return unit;
}

posix::UnitControl Call::AnyUnit() const {
  posix::UnitControl unit(unit_folder);
  unit.Prepare();
  return unit;
}

CommandTable::CommandTable(std::initializer_list<Command> commands) {
  Registered().insert(Registered().end(), commands);
}

const std::vector<Command>& AllCommands() { return Registered(); }

}  // namespace host
