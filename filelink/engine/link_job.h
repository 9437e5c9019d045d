// What a session is asked to do, over which link, and the settings in the registry that complete it.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/registry/registry.h"
#include "platform/serial/serial_port.h"

namespace nexor {

enum class JobCode : uint8_t { kSend, kReceive, kAppend, kDelete, kMove, kServe, kSendTime, kCommandFile };

// Which side opens the conversation: the client asks for the other's identification, the server waits to be asked.
enum class LinkMode : uint8_t { kClient = 1, kServer = 2 };

enum class DeviceKind : uint8_t { kIrda = 1, kSerial = 2, kLan = 3 };

struct LinkWaits {
  std::chrono::seconds connect{60};  // 0: no limit
  std::chrono::seconds receive{30};
  std::chrono::seconds disconnect{3};
};

inline constexpr uint16_t kDefaultTcpPort = 50021;
inline constexpr size_t kLongestAddress = 15;

struct LinkSettings {
  LinkMode mode = LinkMode::kClient;
  DeviceKind device = DeviceKind::kIrda;
  LinkWaits waits;

  char port_digit = '1';  // of "COM1:"
  bool usb = false;
  os::SerialSettings serial{.speed = 19200, .handshake = true};

  bool plain_irda = false;  // without the 9-wire mode

  std::string address;
  uint16_t tcp_port = kDefaultTcpPort;
};

struct LinkJob {
  JobCode code = JobCode::kServe;
  bool overwrite = false;   // transfer kind 2: read-only files too
  bool subfolders = false;  // file type 2
  // The "::" list of a send, receive or delete, the source of an append or move, or the identification of a serve job.
  std::string first_text;
  std::string second_text;  // the destination
};

inline constexpr auto kSettingsKey = os::CurrentUser(u"Software\\VANTO\\NXCE");

// A number under that key.
os::Result<uint32_t> ReadLinkSetting(std::u16string_view name);

// The waits that "CONWAIT", "RECVWAIT" and "DISCONWAIT" give in place of `waits`.
LinkWaits ReadWaitSettings(LinkWaits waits);

// Chooses the COM port that the USB function driver presents; without one, port 1 as a plain serial port.
void SelectUsbPort(LinkSettings& settings);

}  // namespace nexor
