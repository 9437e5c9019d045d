#include "platform/devices/device.h"

#include "platform/devices/caller.h"
#include "platform/devices/connection.h"
#include "platform/devices/device_table.h"
#include "platform/devices/protocol.h"
#include "platform/kernel/thread.h"

namespace os {
namespace {

using devices::Operation;
using devices::Request;

// For a request's input that does not come back, and so is never written.
MutableBytes InputOnly(Bytes bytes) { return {const_cast<uint8_t*>(bytes.data()), bytes.size()}; }

ControlResult PerformInManager(Request request) {
  static auto* manager = new devices::Caller;
  Buffer copy;
  if (!request.input_comes_back) {
    copy.assign(request.input.begin(), request.input.end());
    request.input = copy;
  }
  return manager->Perform(request);
}

ControlResult Perform(const Request& request) {
  if (!devices::WithinLimits(request)) return devices::Failed(Error::kInvalidParameter);
  ControlResult result = devices::InManager() ? PerformInManager(request) : devices::AskManager(request);
  if (!result && result.error == Error::kNone && ThreadCancelled()) result.error = Error::kCancelled;
  return result;
}

ControlResult PerformControl(const Request& request) {
  const ControlResult result = Perform(request);
  SetLastError(result.error);
  return result;
}

Result<size_t> PerformTransfer(const Request& request) {
  const ControlResult result = Perform(request);
  if (!result) return result.error;
  return result.returned;
}

}  // namespace

Result<Device> Device::Open(std::u16string_view name, Access access, Share share) {
  const ControlResult result = Perform({.operation = Operation::kOpen, .name = name, .access = access, .share = share});
  if (!result) return result.error;
  return Device(result.returned);
}

Device::~Device() {
  if (handle_ != 0) Close().Ignore();
}

ControlResult Device::Control(uint32_t code, Bytes input, MutableBytes output, const Loans& loans) const {
  return PerformControl({.operation = Operation::kControl,
                         .handle = handle_,
                         .code = code,
                         .input = InputOnly(input),
                         .output = output,
                         .loans = loans.buffers()});
}

ControlResult Device::Exchange(uint32_t code, MutableBytes input, MutableBytes output, const Loans& loans) const {
  return PerformControl({.operation = Operation::kControl,
                         .handle = handle_,
                         .code = code,
                         .input = input,
                         .input_comes_back = true,
                         .output = output,
                         .loans = loans.buffers()});
}

Result<size_t> Device::Read(MutableBytes buffer) const {
  return PerformTransfer({.operation = Operation::kRead, .handle = handle_, .output = buffer});
}

Result<size_t> Device::Write(Bytes bytes) const {
  return PerformTransfer({.operation = Operation::kWrite, .handle = handle_, .input = InputOnly(bytes)});
}

Status Device::Close() {
  // A cancelled thread closes its devices as it unwinds, and must leave them free.
  const CancelShield shield;
  return Perform({.operation = Operation::kClose, .handle = handle_.exchange(0)}).error;
}

ControlResult ControlDevice(std::u16string_view name, uint32_t code, Bytes input, MutableBytes output,
                            const Loans& loans) {
  return PerformControl({.operation = Operation::kOpenControlClose,
                         .name = name,
                         .code = code,
                         .input = InputOnly(input),
                         .output = output,
                         .loans = loans.buffers()});
}

}  // namespace os
