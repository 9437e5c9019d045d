// The device manager: the process that holds the drivers and the simulated devices, from one boot to the next.
#include <unistd.h>

#include <cstdlib>

#include "platform/devices/bus.h"
#include "platform/devices/device_table.h"
#include "platform/devices/manager/built_in_drivers.h"
#include "platform/devices/manager/crash_report.h"
#include "platform/devices/manager/request_server.h"
#include "platform/devices/model_list.h"
#include "platform/devices/protocol.h"
#include "platform/devices/sim_protocol.h"
#include "platform/kernel/debug.h"
#include "platform/posix/unit.h"

namespace devices {
namespace {

// Drivers' threads are running, so nothing may be destroyed on the way out.
[[noreturn]] void GiveUp(std::string_view reason) {
  os::DebugPrint("Device manager: {}\n", reason);
  _exit(EXIT_FAILURE);
}

posix::Listener Listen(std::string_view service) {
  auto listener = posix::Listener::Listen(posix::UnitFolder(), service);
  if (!listener) GiveUp(fmt::format("cannot listen for \"{}\": {}", service, os::Describe(listener.error())));
  return *std::move(listener);
}

void StartRequestServer() {
  static RequestServer server(Listen(kRequestService));
  auto thread = os::Thread::Start("requests", [] { server.Run(); });
  if (!thread) GiveUp("cannot start a thread");
  thread->Detach();
}

// The server comes before the drivers, since one may start a program that calls those before it.
void Boot() {
  ForgetActiveDrivers();
  AddBusDevices();
  MakeModels();
  for (const auto& model : Models()) model->Start();
  StartRequestServer();
  LoadBuiltInDrivers();
  for (const auto& model : Models()) model->DriversLoaded();
}

// A verb may block as a request does, so each has a thread.
[[noreturn]] void ServeVerbs(const posix::Listener& listener) {
  for (;;) {
    auto accepted = listener.Accept();
    if (!accepted) continue;
    const auto channel = std::make_shared<posix::Channel>(*std::move(accepted));
    if (auto thread = os::Thread::Start("verb", [channel] { ServeSimCommand(*channel); })) thread->Detach();
  }
}

}  // namespace
}  // namespace devices

int main() {
  using namespace devices;
  BecomeManager();
  ReportCrashes();
  try {
    Boot();
  } catch (const board::Refusal& refusal) {
    GiveUp(refusal.reason);
  }
  const posix::Listener verbs = Listen(kSimService);
  posix::ReportReady();
  ServeVerbs(verbs);
}
