// The exports of the compatibility API.
#include "filelink/nexorlib/library.h"
#include "nexorcompat.h"
#include "platform/base/text.h"

namespace {

using nexor::Narrow;

// Callers hand in this structure themselves, so its size is part of the interface and must not
// change.
static_assert(sizeof(KpqLastError) == 68);

// Only reported by GetBlockSize; SetBlockSize doesn't change it.
constexpr int32_t kBlockSize = 2048;

// The exports ignore their context argument and reach the link, its parameters and its message
// through here. Settings made with one context therefore hold for calls made with another.
nexor::CompatibleLink& Link() { return nexor::TheLibrary().compatible; }
nexor::CompatibleParameters& Parameters() { return Link().parameters; }
nexor::ReceivedMessage& Message() { return Link().message; }

// A string view can't be made from a null pointer, so a missing text becomes an empty one.
std::u16string_view Text(const char16_t* text) { return text != nullptr ? text : u""; }

// Passes on the value that a getter gives or a setter takes.
template <typename Value>
Value Traced(std::string_view function, Value value) {
  // A pointer is taken to be UTF-16 text and narrowed for the trace; numbers are traced as they
  // are. That is why functions handing out raw bytes can't pass their result through here.
  if constexpr (std::is_pointer_v<Value>) {
    Link().trace("{}({}) ", function, Narrow(value));
  } else {
    Link().trace("{}({}) ", function, value);
  }
  return value;
}

}  // namespace

int32_t SelectDevice(void* /*context*/, const char16_t* device, uint16_t speed, uint16_t parity, uint16_t stop_bits) {
  return Link().SelectDevice(Narrow(device), speed, parity, stop_bits);
}

int32_t Connect(void* /*context*/) { return Link().Connect(); }

int32_t Close(void* /*context*/) { return Link().Close(); }

// Parameter and text are converted to multibyte here, whereas DsendB passes its data on as raw
// bytes and converts only the parameter.
int32_t Dsend(void* /*context*/, const char16_t* parameter, const char16_t* text, int16_t length, int16_t end_code) {
  return Link().Dsend(os::ToMultibyte(Text(parameter)), os::ToMultibyte(Text(text)), length, end_code);
}
int32_t DsendB(void* /*context*/, const char16_t* parameter, const void* data, int16_t length, int16_t end_code) {
  return Link().DsendB(os::ToMultibyte(Text(parameter)), data, length, end_code);
}

int32_t Drecv(void* /*context*/) { return Link().Drecv(); }

// The link's file functions return bool, so the caller gets 1 for success and 0 for failure.
int32_t Fsend(void* /*context*/, const char16_t* path) { return Link().Fsend(Text(path)); }

// The source is ignored here; only Frecv2 passes one on, to ask the PC for that file.
int32_t Frecv(void* /*context*/, const char16_t* destination, const char16_t* /*source*/, int16_t mode) {
  return Link().Frecv(Text(destination), mode);
}

int32_t Fsend2(void* /*context*/, const char16_t* path, const char16_t* destination, int16_t mode) {
  return Link().Fsend2(Text(path), Text(destination), mode);
}

int32_t Frecv2(void* /*context*/, const char16_t* destination, const char16_t* source, int16_t mode) {
  return Link().Frecv2(Text(destination), Text(source), mode);
}

int32_t IdleFsend2(void* /*context*/) { return Link().IdleFsend2(); }
int32_t IdleFrecv2(void* /*context*/) { return Link().IdleFrecv2(); }

// Only 1 asks for setting; 2 or -1 has the same effect as 0.
int32_t GetCMPTime(void* /*context*/, int16_t set) { return Link().GetCMPTime(set == 1); }

int32_t PowerOnOff(void* /*context*/, int16_t on) { return Link().PowerOnOff(on); }

// The two database calls and ZWQ only leave a trace of their arguments and return 0, whatever they
// are given.
int32_t DBLookUp(void* /*context*/, int16_t table, const char16_t* key) {
  Link().trace("DBLookUp({},{})", table, Narrow(key));
  return 0;
}
int32_t DBUpdate(void* /*context*/, int16_t table, int16_t operation, const char16_t* key, int16_t length,
                 const char16_t* data) {
  Link().trace("DBUpdate({},{},{},{},{})", table, operation, Narrow(key), length, Narrow(data));
  return 0;
}
int32_t ZWQ(void* /*context*/, const char16_t* text) {
  Traced(__func__, text);
  return 0;
}

// Reading the status also clears it, so the code is copied out first. A null pointer skips the
// copy but not the clearing. GetVtxErrorCode reads the same code and leaves it in place.
int32_t FStatus(void* /*context*/, int16_t* code) {
  if (code != nullptr) *code = Traced(__func__, Link().status_code());
  Link().ClearStatusCode();
  return 1;
}

void GetKpqLastError(void* /*context*/, KpqLastError* error) {
  // Taken before the null check, so a call without a structure takes the error too.
  const auto [call, number] = nexor::TheLibrary().session.control().signals().TakeSocketError();
  if (error == nullptr) return;
  os::StoreText(error->call, call);
  error->system_error = os::Number(number);
}

const char16_t* GetDrecvSData(void* /*context*/) { return Traced(__func__, Message().WideCopy()); }
// The setters for the received message only trace their value. What the getters give comes from
// the message itself and can't be changed from outside.
void SetDrecvSData(void* /*context*/, const char16_t* value) { Traced(__func__, value); }
// Traced without a value, because the bytes are not text that Narrow could convert.
const uint8_t* GetDrecvSDataB(void* /*context*/) {
  Link().trace("GetDrecvSDataB() ");
  return Message().bytes();
}

const char16_t* GetDrecvSDataDiv(void* /*context*/, int16_t count, int16_t* got) {
  return Message().NextWide(Traced(__func__, count), got);
}
const uint8_t* GetDrecvSDataBDiv(void* /*context*/, int16_t count, int16_t* got) {
  return Message().NextBytes(Traced(__func__, count), got);
}

int32_t GetDrecvSDatalen(void* /*context*/) { return Traced(__func__, Message().length()); }
void SetDrecvSDatalen(void* /*context*/, int32_t value) { Traced(__func__, value); }
const char16_t* GetDrecvCparam(void* /*context*/) { return Traced(__func__, Message().WideParameter()); }
void SetDrecvCparam(void* /*context*/, const char16_t* value) { Traced(__func__, value); }
int32_t GetDrecvCparamlen(void* /*context*/) {
  return Traced(__func__, static_cast<int32_t>(Message().parameter().size()));
}
void SetDrecvCparamlen(void* /*context*/, int32_t value) { Traced(__func__, value); }
// The flag is turned into a number before tracing, so the trace shows 1 or 0 and not true or
// false.
int32_t GetDrecvEot(void* /*context*/) { return Traced(__func__, int32_t{Message().ends_transmission()}); }
void SetDrecvEot(void* /*context*/, int32_t value) { Traced(__func__, value); }

int16_t GetVtxErrorCode(void* /*context*/) { return Traced(__func__, Link().status_code()); }
void SetVtxErrorCode(void* /*context*/, int16_t value) { Traced(__func__, value); }

int16_t GetProcessCode(void* /*context*/) { return Traced(__func__, Parameters().process_code); }
// Keeps the number and its text in step: 12 also stores "12". SetProcessCodeStr changes the text
// alone, so GetProcessCode still gives the earlier number after it.
void SetProcessCode(void* /*context*/, int16_t value) {
  Parameters().process_code = Traced(__func__, value);
  os::StoreText(Parameters().process_text, os::DecimalText(value));
}

const char16_t* GetProcessCodeStr(void* /*context*/) { return Traced(__func__, Parameters().process_text.data()); }
void SetProcessCodeStr(void* /*context*/, const char16_t* value) {
  os::StoreText(Parameters().process_text, Text(Traced(__func__, value)));
}

// The pointer leads into the stored parameter, so a later SetRemoteIP changes the text behind it.
// A caller that needs the old address has to copy it first. GetProcessCodeStr and GetVtxTempPath
// work the same way.
const char16_t* GetRemoteIP(void* /*context*/) { return Traced(__func__, Parameters().remote_ip.data()); }
void SetRemoteIP(void* /*context*/, const char16_t* value) {
  os::StoreText(Parameters().remote_ip, Text(Traced(__func__, value)));
}

uint16_t GetRemotePort(void* /*context*/) { return Traced(__func__, Parameters().remote_port); }
void SetRemotePort(void* /*context*/, uint16_t value) { Parameters().remote_port = Traced(__func__, value); }

uint32_t GetConnectTout(void* /*context*/) { return Traced(__func__, Parameters().connect_seconds); }
// Zero is traced but not stored, so the time set before stays in force. The send and receive times
// follow the same rule.
void SetConnectTout(void* /*context*/, uint32_t value) {
  if (Traced(__func__, value) != 0) Parameters().connect_seconds = value;
}

// Sending and receiving share one time. After SetSendTout(30), GetRecvTout gives 30 as well, and
// the later of the two setters wins.
uint32_t GetSendTout(void* /*context*/) { return Traced(__func__, Parameters().receive_seconds); }
void SetSendTout(void* /*context*/, uint32_t value) {
  if (Traced(__func__, value) != 0) Parameters().receive_seconds = value;
}
uint32_t GetRecvTout(void* /*context*/) { return Traced(__func__, Parameters().receive_seconds); }
void SetRecvTout(void* /*context*/, uint32_t value) {
  if (Traced(__func__, value) != 0) Parameters().receive_seconds = value;
}

uint16_t GetLocalPort(void* /*context*/) { return Traced(__func__, Parameters().local_port); }
void SetLocalPort(void* /*context*/, uint16_t value) { Parameters().local_port = Traced(__func__, value); }
const char16_t* GetVtxTempPath(void* /*context*/) { return Traced(__func__, Parameters().temp_path.data()); }
void SetVtxTempPath(void* /*context*/, const char16_t* value) {
  os::StoreText(Parameters().temp_path, Text(Traced(__func__, value)));
}

// From here on nothing is stored: the getters give fixed values and the setters only trace. The
// type is spelled out because a bare nullptr would be deduced as std::nullptr_t, which Traced
// doesn't treat as a pointer.
const char16_t* GetLocalIP(void* /*context*/) { return Traced<const char16_t*>(__func__, nullptr); }
void SetLocalIP(void* /*context*/, const char16_t* value) { Traced(__func__, value); }
const char16_t* GetLocalName(void* /*context*/) { return Traced<const char16_t*>(__func__, nullptr); }
void SetLocalName(void* /*context*/, const char16_t* value) { Traced(__func__, value); }
int32_t GetConnectRetry(void* /*context*/) { return Traced<int32_t>(__func__, 0); }
void SetConnectRetry(void* /*context*/, int32_t value) { Traced(__func__, value); }
int32_t GetSendRetry(void* /*context*/) { return Traced<int32_t>(__func__, 0); }
void SetSendRetry(void* /*context*/, int32_t value) { Traced(__func__, value); }
int32_t GetRecvRetry(void* /*context*/) { return Traced<int32_t>(__func__, 0); }
void SetRecvRetry(void* /*context*/, int32_t value) { Traced(__func__, value); }
// Gives 2048 even after SetBlockSize(512).
int32_t GetBlockSize(void* /*context*/) { return Traced<int32_t>(__func__, kBlockSize); }
void SetBlockSize(void* /*context*/, int32_t value) { Traced(__func__, value); }
int32_t GetVtxReturnCode(void* /*context*/) { return Traced<int32_t>(__func__, 0); }
void SetVtxReturnCode(void* /*context*/, int32_t value) { Traced(__func__, value); }
int32_t GetVtxStatus(void* /*context*/) { return Traced<int32_t>(__func__, 0); }
void SetVtxStatus(void* /*context*/, int32_t value) { Traced(__func__, value); }
int32_t GetVtxSendTo(void* /*context*/) { return Traced<int32_t>(__func__, 0); }
void SetVtxSendTo(void* /*context*/, int32_t value) { Traced(__func__, value); }
