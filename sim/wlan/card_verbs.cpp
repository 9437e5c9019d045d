// The card's test side.

#include <algorithm>

#include "platform/base/text.h"
#include "sim/wlan/card.h"

namespace sim {
namespace {

using board::Arguments;
using board::Refusal;

struct PropertyRow {
  std::string_view key;
  std::string_view factory_value;
};

constexpr PropertyRow kProperties[] = {
    {"manufacturer", "Kirano"}, {"product", "802.11 CF"},
    {"function", "6"},          {"address", "00A0C6470001"},
    {"region", "0x40"},         {"wpa", "1"},
    {"scratch", "0"},           {"requests", ""},
};

constexpr uint8_t kVersionTuple = 0x15;
constexpr uint8_t kFunctionTuple = 0x21;
constexpr uint8_t kEndOfTuples = 0xFF;
// Cutting each text to 100 keeps the version tuple's length within its one byte: 2 + 2 * (100 + 1)
// = 204 at most.
constexpr size_t kLongestText = 100;
constexpr size_t kLargestReplyPayload = 3064;

const PropertyRow& RowOf(std::string_view key) {
  const auto* row = std::ranges::find(kProperties, key, &PropertyRow::key);
  if (row == std::end(kProperties)) throw Refusal{"the card has no property " + std::string(key)};
  return *row;
}

}  // namespace

// A value remembered by the set verb wins over the factory value. The row is looked up in either
// case, so an unknown key throws a Refusal even when something is remembered for it.
std::string WlanCard::Property(std::string_view key) const {
  return Recall(key).value_or(std::string(RowOf(key).factory_value));
}

// Text that does not parse as a number counts as 0 instead of being refused.
int64_t WlanCard::NumberProperty(std::string_view key) const { return os::ParseNumber(Property(key)).value_or(0); }

// Each tuple is a code, a length and a body, and 0xFF ends the list. The version body is built
// apart because its length is written before it; with the factory values that is 2 + 7 + 10 = 19
// bytes.
os::Buffer WlanCard::CardInformation() const {
  os::ByteWriter version;
  version.U8(4).U8(1);
  for (const char* key : {"manufacturer", "product"})
    version.Append(os::TextBytes(Property(key).substr(0, kLongestText))).U8(0);
  os::ByteWriter tuples;
  tuples.U8(kFunctionTuple).U8(2).U8(NumberProperty("function")).U8(0);
  tuples.U8(kVersionTuple).U8(version.size()).Append(version.bytes());
  return tuples.U8(kEndOfTuples).Take();
}

// For verbs that need the card powered. The section is held from the check of state_ until run
// returns, so run may use state_ without testing it. A verb added with AddVerb directly has to
// take the section itself before it touches guarded fields.
void WlanCard::AddRunningVerb(std::string usage, std::string help, std::function<void(const Arguments&)> run) {
  AddVerb({std::move(usage), std::move(help), [this, run = std::move(run)](const Arguments& arguments) {
             const os::Lock lock(air_->section());
             if (!state_) throw Refusal{"the card has no power"};
             run(arguments);
             return "";
           }});
}

void WlanCard::AddVerbs() {
  AddVerb(
      {"set PROPERTY VALUE",
       "from the next power-up on: manufacturer, product, function, address, region, wpa (0 or 1), scratch, requests "
       "(LENGTH,... that the loader asks for first)",
       [this](const Arguments& arguments) {
         Remember(RowOf(arguments.Text(0)).key, arguments.Text(1));
         return "";
       },
       board::Needs::kAnyUnit});
  AddVerb({"accesses", "prints the number of 16-bit port accesses so far", [this](const Arguments&) {
             // The counter lies outside State, so it can be read without power, but it still needs
             // the section.
             const os::Lock lock(air_->section());
             return std::to_string(word_accesses_);
           }});
  AddRunningVerb("restart SCRATCH", "the card loses its state and shows this in its scratch register",
                 [this](const Arguments& arguments) { PowerUp(arguments.Number(0)); });

  const auto spared = [](const Arguments& arguments, size_t at) {
    return at < arguments.size() ? arguments.Number(at) : 0;
  };
  AddRunningVerb(
      "mute CODE|all [SPARED]", "after so many, ignores that command until healed",
      [=, this](const Arguments& arguments) {
        // A new fault replaces an earlier one for the same code. All commands together have a key
        // of their own, -1, beside the entries for single codes.
        faults_[arguments.Text(0) == "all" ? kEveryCommand : arguments.Number(0)] = {true, spared(arguments, 1)};
      });
  AddRunningVerb(
      "fail CODE RESULT [SPARED]", "after so many, fails that command once", [=, this](const Arguments& arguments) {
        faults_[arguments.Number(0)] = {false, spared(arguments, 2), static_cast<uint16_t>(arguments.Number(1))};
      });
  AddRunningVerb("reply CODE HEX", "answers that command once with this payload", [this](const Arguments& arguments) {
    // Checked first, so a refused payload leaves an earlier fault for this code in place.
    if (arguments.Hex(1).size() > kLargestReplyPayload) throw Refusal{"no reply is that long"};
    faults_[arguments.Number(0)] = {.payload = arguments.Hex(1)};
  });
  // Only faults_ is emptied: a hang, the transmit status and the room and cycle settings stay as
  // they are.
  AddRunningVerb("heal", "executes every command again", [this](const Arguments&) { faults_.clear(); });
  AddRunningVerb("hang [interrupt]",
                 "until its next power-up, finishes no command and sleeps and wakes no more, or with interrupt "
                 "raises no interrupt",
                 [this](const Arguments& arguments) {
                   const bool interrupt = arguments.size() > 0 && arguments.Choice(0, {"interrupt"}) == 0;
                   state_->hang = interrupt ? Hang::kInterrupt : Hang::kCommands;
                   Raise(0);
                 });

  // Only the low seven bits count: 0x8A is delivered as 10.
  AddRunningVerb("event CODE", "raises a MAC event",
                 [this](const Arguments& arguments) { DeliverEvent(arguments.Number(0) & 0x7F); });
  AddRunningVerb("cycle on|off", "whether it sleeps and wakes by itself while saving power",
                 [this](const Arguments& arguments) {
                   cycles_ = arguments.Switch(0);
                   // Switching on starts the timer without delay, so the cycle need not wait for
                   // another command. Switching off only clears the flag here.
                   if (cycles_) power_timer_.Start(0ms);
                 });
  AddRunningVerb("upload HEX [LENGTH]", "offers these bytes, cut or filled up, as a received frame with its descriptor",
                 [this](const Arguments& arguments) {
                   os::Buffer upload = arguments.Hex(0);
                   // The length is reduced to 16 bits first, so 65536 gives an empty upload.
                   if (arguments.size() > 1) upload.resize(static_cast<uint16_t>(arguments.Number(1)));
                   DeliverFrame(std::move(upload));
                 });
  AddRunningVerb(
      "confirm STATUS|never", "the transmit status of the frames to come", [this](const Arguments& arguments) {
        transmit_status_ = arguments.Text(0) == "never" ? std::nullopt : std::optional<uint16_t>(arguments.Number(0));
      });
  AddRunningVerb("room on|off", "whether it has room for a frame",
                 [this](const Arguments& arguments) { has_room_ = arguments.Switch(0); });
}

}  // namespace sim
