/*
 * Gives a program its side of a serial port: settings, time-outs, queue sizes and line status
 * travel as records through Device::Control, sent by Set or fetched by Get, and failures come back
 * as errors.
 */
#include "platform/serial/serial_port.h"

#include "platform/serial/serial_codes.h"

namespace os {
namespace {

// A failed request may carry no error; it must not come out as kNone, which would read as success.
Error Reason(const ControlResult& result) {
  return result.error == Error::kNone ? Error::kGeneralFailure : result.error;
}

template <Record T>
Result<T> Get(const Device& device, serial::Code code) {
  T record;
  const ControlResult result = device.Control(code, {}, MutableBytesOf(record));
  if (!result) return Reason(result);
  return record;
}

template <Record T>
Status Set(const Device& device, serial::Code code, const T& record) {
  const ControlResult result = device.Control(code, BytesOf(record));
  return result ? kOk : Reason(result);
}

}  // namespace

Result<SerialPort> SerialPort::Open(std::u16string_view name) {
  // Comes first, so that a failure here leaves the device unopened. The device builds its event
  // through the same function, which upper-cases the name, so "com6:" and "COM6:" lead to one
  // event.
  auto changed = serial::ChangeEvent(name);
  if (!changed) return changed.error();
  auto device = Device::Open(name);
  if (!device) return device.error();
  return SerialPort(*std::move(device), *std::move(changed));
}

Result<SerialSettings> SerialPort::Settings() const { return Get<SerialSettings>(device_, serial::kGetSettings); }
Status SerialPort::Configure(const SerialSettings& settings) const {
  return Set(device_, serial::kSetSettings, settings);
}
Status SerialPort::SetTimeouts(SerialTimeouts timeouts) const { return Set(device_, serial::kSetTimeouts, timeouts); }
Status SerialPort::SetQueues(SerialQueues queues) const { return Set(device_, serial::kSetQueues, queues); }
Result<SerialStatus> SerialPort::LineStatus() const { return Get<SerialStatus>(device_, serial::kGetStatus); }

}  // namespace os
