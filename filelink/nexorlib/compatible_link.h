// The synchronous API for applications of the older PC link, on top of the NXR session. Messages and files travel as
// data blocks. One call at a time; one that fails leaves its status code.
#pragma once

#include "filelink/nexorlib/nxr_requests.h"
#include "filelink/nexorlib/nxr_session.h"
#include "filelink/nexorlib/received_message.h"
#include "filelink/nexorlib/trace.h"
#include "nexorcompat.h"

namespace nexor {

struct CompatibleParameters {
  uint32_t connect_seconds = 60;
  uint32_t receive_seconds = 30;  // and of a send
  int16_t process_code = 1;
  std::array<char16_t, 33> process_text{};
  uint16_t local_port = kDefaultTcpPort;
  uint16_t remote_port = kDefaultTcpPort;
  std::array<char16_t, 32> remote_ip{};
  std::array<char16_t, os::kMaxPath> temp_path{};
};

class CompatibleLink {
 public:
  CompatibleLink(NxrSession& session, NxrRequests& requests);

  // compatible_link.cpp
  bool SelectDevice(std::string_view device, uint16_t speed, uint16_t parity, uint16_t stop_bits);
  bool Connect();
  bool Close();
  bool Dsend(std::string_view parameter, std::string text, int16_t length, int16_t end_code);
  bool DsendB(std::string_view parameter, const void* data, int16_t length, int16_t end_code);
  bool Drecv();
  bool GetCMPTime(bool set_clock);
  int32_t PowerOnOff(int16_t on);

  // compatible_files.cpp
  bool Fsend(os::Path path);
  bool Frecv(os::Path destination, int16_t mode);
  bool Fsend2(os::Path path, os::Path destination, int16_t mode);
  bool Frecv2(os::Path destination, os::Path source, int16_t mode);
  bool IdleFsend2();
  bool IdleFrecv2();

  int16_t status_code() const { return static_cast<int16_t>(control_.compatibility_error); }
  void ClearStatusCode() { control_.compatibility_error = VTX_OK; }

  CompatibleParameters parameters;
  ReceivedMessage message;
  const Trace trace;

 private:
  // What a block's third code says that it is part of.
  enum class BlockKind : uint8_t { kMessage = 1, kFileData = 2, kFileAnnouncement = 4, kFileRequest = 5 };
  // What its fourth code says.
  enum Marker : uint8_t { kMoreOfMessage = 1, kEndOfMessage = 3, kStartOfFile = 4, kMoreOfFile = 5, kEndOfFile = 6 };
  // Where a call failed, as the trace numbers it.
  enum Place : uint8_t {
    kOpening = 1,
    kHandshake,
    kClosing,
    kSending,
    kReceiving,
    kReadingFile,
    kWritingFile,
    kClock,
    kDevice
  };

  // Being the session's waiter, for as long as it lives.
  class Wait {
   public:
    Wait(CompatibleLink& link, bool takes_blocks);
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;
    ~Wait() { control_.SetWaiter(std::nullopt); }

    enum Outcome : uint8_t { kDone, kFailed, kTimedOut };
    Outcome For(std::chrono::seconds limit) const;

   private:
    LinkControl& control_;
    os::Event completion_;
  };

  // Traces a call's start and end, and clears the status code before it.
  bool Call(std::string_view name, std::string_view arguments, const std::function<bool()>& body);
  bool Fail(uint16_t code, Place place);
  bool Accepted(int32_t result, Place place);
  std::chrono::seconds receive_limit() const { return std::chrono::seconds(parameters.receive_seconds); }

  bool OpenSession();
  bool ShakeHands();
  bool CloseSession();
  bool SendMessage(BlockKind kind, std::string_view parameter, os::Bytes data, int16_t end_code);
  bool SendBlock(DataTransmitHeader header, std::string_view name, os::Bytes data);
  // Takes blocks until `take` has had the last or refuses one.
  enum class Taken : uint8_t { kMore, kLast, kRefused };
  bool ReceiveBlocks(const std::function<Taken(const DataTransmitBlock&)>& take);
  bool AwaitBlock(const Wait& wait);
  bool ReceiveFileData(os::Path path);

  NxrSession& session_;
  NxrRequests& requests_;
  LinkControl& control_;
  const std::u16string event_name_;

  std::string device_;
  NXRCOMSET serial_{};
  bool connected_ = false;
  NXRDATETIME peer_time_{};  // the link thread may fill it after the call has given up
};

}  // namespace nexor
