// The device "laser": labels and faults for the scanner, and its place among the stream devices.
#include <fmt/core.h>

#include "platform/base/text.h"
#include "platform/devices/board.h"
#include "platform/devices/stream_device.h"
#include "platform/kernel/lock.h"
#include "platform/ui/handle.h"
#include "platform/ui/keyboard.h"
#include "sim/laser/scanner.h"

namespace sim {
namespace {

// The position in this list serves as the symbology's number, code39 being 0 and itf 7. Scan puts
// it into the label and "limits" indexes the driver's records with it, so the order must stay that
// of the records.
size_t SymbologyArgument(const board::Arguments& arguments) {
  return arguments.Choice(
      0, {"code39", "nw7", "wpc-addon", "wpc", "upce-addon", "upce", "idf", "itf", "code93", "code128", "msi", "iata",
          "rss14", "rss-limited", "rss-expanded", "rss14-stacked", "rss-expanded-stacked"});
}

// Without the argument all four keys count as pulled. The names follow the order of kKeys, and
// "none" comes last so that its index, 4, lies beyond the array and gives 0.
int32_t KeyArgument(const board::Arguments& arguments, size_t index) {
  constexpr std::array kKeys{OBR_KEY_LEFT_TRIGGER, OBR_KEY_RIGHT_TRIGGER, OBR_KEY_CENTRE_TRIGGER, OBR_KEY_GRIP};
  if (arguments.size() <= index) return kKeys[0] | kKeys[1] | kKeys[2] | kKeys[3];
  const size_t choice = arguments.Choice(index, {"left", "right", "centre", "grip", "none"});
  return choice < kKeys.size() ? kKeys[choice] : 0;
}

// The verbs and the driver's requests work on the same scanner, open flag and armed failure, so
// both sides take section_ before they touch them.
class Laser : public board::Model {
 public:
  explicit Laser(std::string_view name) : Model(name) {
    AddVerb({"scan SYMBOLOGY TEXT [left|right|centre|grip|none]",
             "presents a label (code39, nw7, wpc, upce, itf, code128, rss14, ...) and pulls a trigger",
             [this](const auto& arguments) { return Scan(arguments); }});
    AddVerb({"open-result WORD", "the answer to a session's opening; 0 accepts", [this](const auto& arguments) {
               const os::Lock lock(section_);
               scanner_.set_open_result(static_cast<uint32_t>(arguments.Number(0)));
               return "";
             }});
    // The armed code waits until a request with it arrives, and a second use of the verb before
    // then replaces it.
    AddVerb({"fail CODE", "fails the next request with that control code", [this](const auto& arguments) {
               const os::Lock lock(section_);
               failing_code_ = static_cast<uint32_t>(arguments.Number(0));
               return "";
             }});
    AddVerb(
        {"limits SYMBOLOGY", "the driver's record: MIN, MAX, OUTFORMAT, CHKD and CHKCH", [this](const auto& arguments) {
           const os::Lock lock(section_);
           const OBRSymbologyOption& record = scanner_.options().symbologies[SymbologyArgument(arguments)];
           return fmt::format("{} {} {} {} {}", record.min, record.max, record.format, record.check,
                              record.output_check);
         }});
  }

  // The device and its sessions refer back to this model, so it must outlive them.
  void Start() override { os::AddDevice(u"LSC1:", std::make_shared<Device>(*this)).Ignore(); }

 private:
  class Session : public os::StreamDevice::Session {
   public:
    explicit Session(Laser& laser) : laser_(laser) {}

    int32_t Control(const os::ControlRequest& request) override { return laser_.Control(request); }

    // The scanner is released and the flag cleared under one lock, so the next opening cannot find
    // the scanner still in the old session's state.
    os::Status Close() override {
      const os::Lock lock(laser_.section_);
      laser_.scanner_.Release();
      laser_.open_ = false;
      return os::kOk;
    }

   private:
    Laser& laser_;
  };

  class Device : public os::StreamDevice {
   public:
    explicit Device(Laser& laser) : laser_(laser) {}

    os::Result<std::unique_ptr<os::StreamDevice::Session>> Open(os::Access, os::Share) override {
      const os::Lock lock(laser_.section_);
      // Testing and setting in one step admits a single session at a time. A refused opening
      // leaves the flag as it was, already true.
      if (std::exchange(laser_.open_, true)) return os::Error::kSharingViolation;
      return std::make_unique<Laser::Session>(laser_);
    }

   private:
    Laser& laser_;
  };

  int32_t Control(const os::ControlRequest& request) {
    constexpr uint32_t kSetOptions = 4;
    const os::Lock lock(section_);
    // An empty optional equals no code, so nothing fails unless a failure is armed.
    const bool fails = failing_code_ == request.code();
    if (fails) failing_code_.reset();
    // An armed failure ends the test before the scanner sees the request, so its state does not
    // change.
    if (fails || !scanner_.Control(request)) {
      Record(fmt::format("{} failed", request.code()));
      return os::Refuse(os::Error::kGeneralFailure);
    }
    // The options are read after the scanner has handled the request, so the history shows the
    // values that it left in force.
    const OBROptionBlock& options = scanner_.options();
    Record(request.code() == kSetOptions ? fmt::format("4 READCODE={:#x} KEY={:#x} OUTBUFF={}", options.readable_codes,
                                                       options.keys, options.output)
                                         : fmt::format("{}", request.code()));
    return 1;
  }

  std::string Scan(const board::Arguments& arguments) {
    const Label label{SymbologyArgument(arguments), os::ToMultibyte(os::ToWide(arguments.Text(1)))};
    // The lock covers the scan alone, and the outcome is a value of its own. Clipboard, keyboard
    // and window are served after the release, so a program that answers at once with a request
    // does not have to wait for them.
    const Scanner::Outcome outcome = [&] {
      const os::Lock lock(section_);
      return scanner_.Scan(label, KeyArgument(arguments, 2));
    }();
    if (!outcome.refusal.empty()) return "not read: " + outcome.refusal;
    if (outcome.output == OBR_TO_CLIPBOARD) ui::SetClipboardText(os::FromMultibyte(outcome.text));
    if (outcome.output == OBR_TO_KEYBOARD) ui::InjectText(os::FromMultibyte(outcome.text));
    // The message goes last, when the text has already been handed over. A message of 0 means that
    // none is posted.
    if (outcome.message != 0) ui::Handle(outcome.window).Post({outcome.message});
    return "read";
  }

  os::CriticalSection section_;
  Scanner scanner_;
  bool open_ = false;
  // Being optional rather than 0 when idle, it lets a request with code 0 be failed too.
  std::optional<uint32_t> failing_code_;
};

const board::Registration<Laser> kLaser{"laser", "the barcode reader; its history is the requests received"};

}  // namespace
}  // namespace sim
