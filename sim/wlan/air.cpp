/*
 * Keeps the list of simulated access points and ad hoc peers, and the station that the terminal
 * has joined. The verbs work under the section's lock, and those that edit the list write it back
 * as text, from which it is read on first use. One option syntax serves the command line, the
 * storage and the listing. Beacon() turns a station into the bytes that a scan would see. The
 * joined station is a separate copy, so changes to the list have to be carried over to it.
 */
#include "sim/wlan/air.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/base/text.h"

namespace sim {
namespace {

using board::Arguments;
using board::Needs;
using board::Refusal;

const board::Registration<Air> kRegistration{"air", "wireless networks in range"};

constexpr std::string_view kStationsKey = "stations";
constexpr uint16_t kBeaconInterval = 100;
constexpr std::array<uint8_t, 8> kRates{0x82, 0x84, 0x8B, 0x96, 0x0C, 0x12, 0x18, 0x24};
// The first rate element takes at most eight rates, so these go into a second one.
constexpr std::array<uint8_t, 4> kExtendedRates{0x30, 0x48, 0x60, 0x6C};
constexpr std::array<uint8_t, 4> kTrafficMap{0, 1, 0, 0};
// Version 1, TKIP for group and pairs, a pre-shared key, no capabilities.
constexpr std::string_view kWpaBody = "0050F20101000050F20201000050F20201000050F2020000";

enum ElementId : uint8_t { kSsid = 0, kRateSet = 1, kChannel = 3, kTim = 5, kAtim = 6, kMoreRates = 50, kVendor = 221 };

os::Buffer HexValue(std::string_view digits) {
  std::optional<os::Buffer> bytes = os::FromHex(digits);
  if (!bytes) throw Refusal{fmt::format("\"{}\" is not pairs of hexadecimal digits", digits)};
  return *bytes;
}

int NumberIn(int64_t number, int least, int most, std::string_view what) {
  if (number < least || number > most) throw Refusal{fmt::format("a {} is from {} to {}", what, least, most)};
  return static_cast<int>(number);
}

// The stations are also stored as options.
void ApplyOption(Station& station, std::string_view option) {
  // Without "=" the whole option is the name and the value is empty; the second min keeps substr
  // within the text. In "level=-50" equals is 5 and the value "-50"; in "adhoc" equals is 5 as
  // well, and the value starts at the end.
  const size_t equals = std::min(option.find('='), option.size());
  const std::string_view name = option.substr(0, equals);
  const std::string_view value = option.substr(std::min(equals + 1, option.size()));
  // Text that is no number becomes INT64_MIN, which lies below the ranges given to NumberIn(), so
  // it is refused there.
  const int64_t number = os::ParseNumber(value).value_or(INT64_MIN);
  if (name == "adhoc") {
    station.ad_hoc = true;
  } else if (name == "hidden") {
    station.hidden = true;
  } else if (name == "wep" || name == "wpa") {
    station.protection = name == "wep" ? Station::Protection::kWep : Station::Protection::kWpa;
    station.key = HexValue(value);
  } else if (name == "ssid") {
    station.ssid = os::AsText(HexValue(value));
  } else if (name == "bssid") {
    os::CopyBytes(station.bssid, HexValue(value));
  } else if (name == "elements") {
    station.elements = HexValue(value);
  } else if (name == "channel") {
    station.channel = NumberIn(number, 1, 14, name);
  } else if (name == "level") {
    station.level = NumberIn(number, -200, -1, name);
  } else if (name == "refuse") {
    station.refusal = NumberIn(number, 0, 0xFFFF, "status");
  } else {
    throw Refusal{fmt::format("no such option: {}", option)};
  }
}

// Writes what ApplyOption() reads, so the option names must agree in both. Flags, protection,
// elements and refusal are left out at their defaults, which a fresh Station has already.
std::string Options(const Station& station) {
  std::string options =
      fmt::format("bssid={} channel={} level={}", os::ToHex(station.bssid), station.channel, station.level);
  if (station.ad_hoc) options += " adhoc";
  if (station.hidden) options += " hidden";
  if (station.protection != Station::Protection::kNone) {
    options += (station.protection == Station::Protection::kWep ? " wep=" : " wpa=") + os::ToHex(station.key);
  }
  if (!station.elements.empty()) options += " elements=" + os::ToHex(station.elements);
  if (station.refusal != 0) options += fmt::format(" refuse={}", station.refusal);
  return options;
}

}  // namespace

// Bits of the 802.11 capability field: 0x01 for an access point, 0x02 for an ad hoc peer, 0x10 for
// protected traffic. An access point with WPA gives 0x11.
uint16_t Station::Capability() const { return (ad_hoc ? 0x02 : 0x01) | (protection != Protection::kNone ? 0x10 : 0); }

os::Buffer Station::Beacon(bool reveal_ssid) const {
  os::ByteWriter beacon;
  // The length is a single byte, so a body may have at most 255 bytes.
  const auto add = [&beacon](ElementId id, os::Bytes body) { beacon.U8(id).U8(body.size()).Append(body); };
  beacon.Zeros(sizeof(uint64_t)).U16(kBeaconInterval).U16(Capability());
  // A hidden station blanks its SSID but keeps the length: "home" goes out as four zero bytes.
  add(kSsid, os::TextBytes(hidden && !reveal_ssid ? std::string(ssid.size(), '\0') : ssid));
  add(kRateSet, kRates);
  add(kChannel, os::BytesOf(static_cast<uint8_t>(channel)));
  add(ad_hoc ? kAtim : kTim, ad_hoc ? os::Bytes(os::Buffer(2)) : os::Bytes(kTrafficMap));
  add(kMoreRates, kExtendedRates);
  if (protection == Protection::kWpa) add(kVendor, HexValue(kWpaBody));
  return beacon.Append(elements).Take();
}

Air::Air(std::string_view name) : Model(name) {
  const auto add_verb = [this](std::string usage, std::string help, Needs needs, auto run) {
    // The handlers, and the radio calls they make, run with section() held, as Radio requires. The
    // result type is spelled out because one handler returns a literal and not a string.
    const auto locked = [this, run](const Arguments& arguments) -> std::string {
      const os::Lock lock(section_);
      return run(arguments);
    };
    AddVerb({std::move(usage), std::move(help), locked, needs});
  };
  add_verb("add SSID CHANNEL DBM [OPTION...]",
           "adds a station and prints its BSSID; options: adhoc, hidden, wep=HEX, wpa=HEX, bssid=HEX, elements=HEX, "
           "refuse=STATUS",
           Needs::kAnyUnit, [this](const Arguments& arguments) { return Add(arguments); });
  add_verb("remove SSID|BSSID", "switches a station off", Needs::kAnyUnit,
           [this](const Arguments& arguments) { return Remove(arguments); });
  add_verb("level SSID|BSSID DBM", "moves a station's level", Needs::kAnyUnit,
           [this](const Arguments& arguments) { return SetLevel(arguments); });
  add_verb("list", "prints the stations", Needs::kAnyUnit, [this](const Arguments&) { return List(); });
  add_verb("status", "prints \"joined SSID\" or \"not joined\"", Needs::kRunningUnit,
           [this](const Arguments&) { return joined_ ? "joined " + joined_->ssid : "not joined"; });
  add_verb("send HEX", "the joined station sends an Ethernet frame", Needs::kRunningUnit,
           [this](const Arguments& arguments) {
             if (!joined_) throw Refusal{"the terminal has joined no network"};
             radio_->FrameArrived(arguments.Hex(0));
             return "";
           });
}

std::vector<Station>& Air::Stations() {
  if (stations_) return *stations_;
  stations_.emplace();
  const std::string stored = Recall(kStationsKey).value_or("");
  for (const std::string_view entry : os::Split(stored, ';')) {
    // Save() ends each entry with ';', so the last piece is empty.
    if (entry.empty()) continue;
    Station& station = stations_->emplace_back();
    for (const std::string_view option : os::Split(entry, ' ')) ApplyOption(station, option);
  }
  return *stations_;
}

void Air::Save() {
  std::string stored;
  for (const Station& station : Stations()) {
    // The SSID is stored in hexadecimal, because a space or ';' in it would break the splitting in
    // Stations().
    stored += fmt::format("ssid={} {};", os::ToHex(os::TextBytes(station.ssid)), Options(station));
  }
  Remember(kStationsKey, stored);
}

// The reference points into the vector, so it must not be kept across adding or removing a
// station. If several share an SSID, the first is taken; the others can be reached by BSSID.
Station& Air::Named(const std::string& ssid_or_bssid) {
  const auto found = std::ranges::find_if(Stations(), [&](const Station& station) {
    return station.ssid == ssid_or_bssid || os::EqualsNoCase(os::ToHex(station.bssid), ssid_or_bssid);
  });
  if (found == Stations().end()) throw Refusal{"no such station: " + ssid_or_bssid};
  return *found;
}

std::string Air::Add(const Arguments& arguments) {
  Station station{.ssid = arguments.Text(0), .bssid = {0x02, 0, 0, 0, 0, 1}};
  // Counts up from 02 00 00 00 00 01 to the first BSSID not in the list. Byte 5 carries into byte
  // 4, so an ending of 00 FF is followed by 01 00. A bssid= option replaces the result below.
  while (std::ranges::count(Stations(), station.bssid, &Station::bssid) != 0) {
    if (++station.bssid[5] == 0) ++station.bssid[4];
  }
  station.channel = NumberIn(arguments.Number(1), 1, 14, "channel");
  station.level = NumberIn(arguments.Number(2), -200, -1, "level");
  // An option may be refused with an exception, so the station enters the list only after this
  // loop.
  for (size_t i = 3; i < arguments.size(); ++i) ApplyOption(station, arguments.Text(i));
  Stations().push_back(station);
  Save();
  return os::ToHex(station.bssid);
}

std::string Air::Remove(const Arguments& arguments) {
  // A copy, because erasing moves the elements that a reference would point into.
  const Bssid bssid = Named(arguments.Text(0)).bssid;
  std::erase_if(Stations(), [&bssid](const Station& station) { return station.bssid == bssid; });
  Save();
  if (joined_ && joined_->bssid == bssid) {
    // The network is left first, so that joined() is already empty when the radio hears of it.
    Leave();
    radio_->NetworkVanished();
  }
  return "";
}

std::string Air::SetLevel(const Arguments& arguments) {
  Station& station = Named(arguments.Text(0));
  station.level = NumberIn(arguments.Number(1), -200, -1, "level");
  // The card takes the signal of arriving frames from the joined copy, not from the list.
  if (joined_ && joined_->bssid == station.bssid) joined_->level = station.level;
  Save();
  return "";
}

std::string Air::List() {
  std::string list;
  for (const Station& station : Stations()) list += (list.empty() ? "" : "\n") + station.ssid + " " + Options(station);
  return list;
}

void Air::Join(const Station& station) {
  // Puts the departure from a previous network into the history ahead of the new entry; without
  // one, nothing is recorded here.
  Leave();
  joined_ = station;
  Record(fmt::format("joined {} {}", station.ssid, os::ToHex(station.bssid)));
}

void Air::Leave() {
  if (joined_) Record("left " + joined_->ssid);
  joined_.reset();
}

}  // namespace sim
