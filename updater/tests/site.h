// A terminal with its update server, and its user.
#pragma once

#include <optional>

#include "platform/screen/driver.h"
#include "platform/testing/unit.h"
#include "updater/tests/servers.h"

namespace test {

inline const std::u16string kManagement = u"\\My Documents\\VANTO\\SWUUPDATE";
inline const std::u16string kLocalConfig = kManagement + u"\\SwuConfig.xml";
inline const std::u16string kStartUp = u"\\Windows\\スタートアップ";
inline constexpr std::u16string_view kUpdater = u"\\Windows\\SwuUpdate.exe";

// What stands in a route's element. Each leads to the same folder, "base".
inline constexpr std::string_view kHttpRoute = "<type>HTTP</type><http><service>updates/base</service></http>";
inline constexpr std::string_view kFtpRoute =
    "<type>FTP</type><ftp><service>updates/base</service><user>shop</user><passwd>secret</passwd></ftp>";
inline constexpr std::string_view kShareRoute =
    "<type>SHARE</type><share><service>127.0.0.1/root/base</service><user>shop</user><passwd>secret</passwd></share>";
inline constexpr std::string_view kLinkRoute =
    "<type>HostXfer</type><hostxfer><service>127.0.0.1</service><NXType>LAN</NXType><NXRoot>C:\\base</NXRoot></"
    "hostxfer>";

// Store 0001, terminal 002.
struct ConfigFile {
  std::string Text() const;

  std::string_view download = kShareRoute;
  std::string_view upload = "";
  std::string_view attributes = R"(complete="yes" noupdate="yes" battery="no" wlan="no")";
  std::vector<std::string> catalogs = {"apps.xml"};
};

struct Module {
  std::string name = "hello.txt";
  std::string contents = "Hello, terminal\r\n";
  std::string more = "";  // further elements; a later one overrides an earlier one
};

// Of the terminal's files. A missing one is empty.
std::string TextOf(std::u16string_view path);
void PutText(std::u16string_view path, std::string_view text);
std::vector<std::string> NamesIn(std::u16string_view folder);

class Site {
 public:
  // The unit is not booted yet. It reaches the server's folder as a share.
  Site();
  // Whatever the terminal asked of its wireless card, the card took nothing that a real one would refuse.
  ~Site();

  // Gives the terminal and the server this configuration.
  void Configure(const ConfigFile& config) const;
  // Offers the catalog "apps.xml", titled "Apps", with modules titled "Hello" of version 1.0.0 that go to
  // "\FlashDisk\App" without a reset and have their right checksum.
  void Offer(const std::vector<Module>& modules) const;
  void PutOnServer(std::string_view name, std::string_view contents) const;
  std::string OnServer(std::string_view name) const;

  // As the host "updates". The result is where the server really listens.
  std::string ServeHttp();
  void ServeFtp();
  // For a running unit.
  void ServeLink() const;
  void ServeUsb() const { unit.Sim({"pc", "serve", "usb", root_}); }
  // Waits until there are as many.
  std::vector<std::string> HttpRequests(size_t count) const;

  void StartUpdater(std::u16string_view command_line = u"/b") { updater_ = unit.Start(kUpdater, command_line); }
  uint32_t updater() const { return updater_; }

  // These move the stopped clock on, in steps shorter than any box shows, but never while a host's server is awaited.
  void Await(const std::function<bool()>& condition) const;
  // "caption: text"
  std::string AwaitMessage() const;
  void AwaitNoMessage() const;
  // Nothing when the terminal has reset instead.
  std::optional<uint32_t> AwaitExit() const;

  Unit unit;
  screen::Driver screen{unit};

 private:
  bool AwaitsHostServer() const;

  const std::string work_ = unit.ScratchFolder();
  const std::string root_ = work_ + "/root";
  std::vector<Server> servers_;
  uint32_t updater_ = 0;
};

}  // namespace test
