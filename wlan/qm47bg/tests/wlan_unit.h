// A unit with its wireless card, and short words for driving both.
#pragma once

#include <fmt/core.h>

#include "platform/base/text.h"
#include "platform/ndis/uio.h"
#include "platform/registry/registry.h"
#include "platform/testing/unit.h"
#include "qm47bg.h"

namespace wlan_test {

using namespace os::ndis;
using namespace testing;
using Lines = std::vector<std::string>;

inline constexpr auto kParms = os::LocalMachine(u"Comm\\QM47BG1\\Parms");
// What the card takes for a command other than a scan, before it answers and is ready for the next.
inline constexpr auto kCommandTime = 1ms;

// Sixty bytes of IP.
inline const std::string kFrame =
    "020000000009"
    "00A0C6470001"
    "0800" +
    std::string(92, '5');

class WlanUnit : public Test {
 protected:
  // Nothing but the test is to talk to the adapter, but for the service that joins its preferred networks if asked.
  enum class Services : uint8_t { kNone, kConfiguration };

  explicit WlanUnit(Services services = Services::kNone) {
    Keyword(u"antmode", 1);
    std::vector<std::u16string_view> unwanted{u"WifiApply1", u"WifiApply2", u"NetTray"};
    if (services == Services::kNone) unwanted.push_back(u"WZC");
    for (const std::u16string_view service : unwanted) {
      os::DeleteKey(os::LocalMachine(std::u16string(u"Drivers\\BuiltIn\\").append(service))).Ignore();
    }
  }

  void Keyword(std::u16string_view name, int32_t value) { ASSERT_TRUE(os::WriteDword(kParms, name, value)); }

  // Boots, and runs the code in the unit with a clock that moves only while every thread waits.
  void FromBoot(const std::function<void()>& code) {
    unit_.BootWithClockStopped();
    unit_.RunSkippingWaits([&] {
      uio_ = *Uio::Open();
      AwaitCard();
      code();
      EXPECT_THAT(Sim("wlan history"), Not(HasSubstr("violation")));
      uio_.reset();
    });
  }
  // The same five seconds after the boot, with what has happened so far forgotten.
  void Run(const std::function<void()>& code) {
    FromBoot([&] {
      os::Sleep(5s);
      Forget();
      code();
    });
  }

  static void Settle() { os::Sleep(1us); }
  // Whether the condition comes about within that much of the unit's time.
  static bool Within(os::Duration limit, const std::function<bool()>& condition) {
    for (const os::Deadline deadline(limit); !deadline.passed(); os::Sleep(250ms)) {
      if (condition()) return true;
    }
    return false;
  }
  // Until the card has answered the few commands that one step sends.
  static void AwaitCard() { os::Sleep(16 * kCommandTime); }
  std::string Sim(std::string_view line) const { return unit_.Sim(line); }
  void Do(std::string_view line) const {
    Sim(line);
    Settle();
  }

  Answer Query(Oid oid, os::MutableBytes data) const { return uio_->Query(QM47BG_ADAPTER_NAME, oid, data); }
  template <typename T = int32_t>
  std::optional<T> Query(Oid oid) const {
    return uio_->Query<T>(QM47BG_ADAPTER_NAME, oid);
  }
  // Of a buffer that starts with these digits and is filled up to that size.
  static os::Buffer Padded(std::string_view hex, size_t size) {
    return os::ByteWriter().Field(*os::FromHex(hex), size).Take();
  }
  Status SetBytes(Oid oid, os::Bytes data) const {
    const Status status = uio_->Set(QM47BG_ADAPTER_NAME, oid, data).status;
    Settle();
    return status;
  }
  template <typename T>
  Status Set(Oid oid, const T& value) const {
    return SetBytes(oid, os::BytesOf(value));
  }

  bool Connected() const { return Query<MediaState>(OID_GEN_MEDIA_CONNECT_STATUS) == MediaState::kConnected; }
  void Join(std::string_view ssid) {
    ASSERT_EQ(Set(OID_802_11_SSID, Ssid::From(ssid)), Status::kSuccess);
    ASSERT_TRUE(Connected());
  }
  void ScanAll() {
    ASSERT_EQ(Set(OID_802_11_BSSID_LIST_SCAN, 0), Status::kSuccess);
    os::Sleep(1500ms);
  }
  std::vector<BssRecord> List() const {
    os::Buffer buffer(16'000);
    EXPECT_TRUE(Query(OID_802_11_BSSID_LIST, buffer));
    os::ByteReader reader(buffer);
    std::vector<BssRecord> records(reader.U32());
    for (BssRecord& record : records) {
      record = reader.Read<BssRecord>();
      reader.Skip(record.length - sizeof record);
    }
    return records;
  }

  // The lines of a model's history that start so, without that start.
  Lines History(std::string_view model, std::string_view start = "") const {
    const std::string history = Sim(fmt::format("{} history", model));
    Lines lines;
    for (const std::string_view line : os::Split(history, '\n')) {
      if (!line.empty() && line.starts_with(start)) lines.emplace_back(os::Trim(line.substr(start.size())));
    }
    return lines;
  }
  // "22 [142] 0100080002002209": code, size, and the payload up to its last byte that is not zero.
  Lines Commands(std::string_view start = "") const { return History("wlan", fmt::format("command {}", start)); }
  // Of all commands but the level polls.
  std::string Codes() const {
    std::string codes;
    for (const std::string& command : Commands()) {
      if (!command.starts_with("31 ")) codes += (codes.empty() ? "" : " ") + command.substr(0, command.find(' '));
    }
    return codes;
  }
  std::string Log() const { return unit_.Log().substr(log_start_); }
  void Forget() {
    EXPECT_THAT(Sim("wlan history"), Not(HasSubstr("violation")));
    for (const char* model : {"wlan", "lan", "air", "slot"}) Sim(fmt::format("{} forget", model));
    log_start_ = unit_.Log().size();
  }

  test::Unit unit_;
  std::optional<Uio> uio_;
  size_t log_start_ = 0;
};

}  // namespace wlan_test
