// The flash chip: the pin that tells its size, and the date of the system image that it holds.
#include <cstdio>

#include "platform/files/file.h"
#include "sim/board/pins.h"

namespace sim {
namespace {

constexpr os::Path kDatedFile = u"\\Windows\\initobj.dat";
constexpr std::string_view kSizeKey = "size";

std::optional<os::FileTime> ParseDate(const std::string& text) {
  os::CalendarTime time;
  const int fields = std::sscanf(text.c_str(), "%4hu-%2hu-%2hu %2hu:%2hu", &time.year, &time.month, &time.day,
                                 &time.hour, &time.minute);
  return fields == 5 ? os::ToFileTime(time) : std::nullopt;
}

// The build's image is shared by all units, so this one gets a file of its own that hides the image's.
std::string DateImage(const board::Arguments& words) {
  const auto time = ParseDate(words.Text(0) + " " + words.Text(1));
  if (!time) throw board::Refusal{"there is no such date or time"};
  auto file = os::File::Open(kDatedFile, os::Access::kWrite, os::Creation::kCreateAlways);
  if (!file || !file->SetWriteTime(*time) || !file->Close()) throw board::Refusal{"the date cannot be stored"};
  return {};
}

class Flash : public board::Model {
 public:
  explicit Flash(std::string_view name) : Model(name) {
    using enum board::Needs;
    AddVerb({"size 64|128", "fits a chip of so many megabytes, from the next boot on",
             [this](const board::Arguments& words) {
               Remember(kSizeKey, words.Choice(0, {"64", "128"}) == 0 ? "64" : "128");
               return "";
             },
             kAnyUnit});
    AddVerb({"date YYYY-MM-DD HH:MM", "gives the system image this date, in UTC", DateImage, kAnyUnit});
  }

  void Start() override { Pins::Get().Drive(processor::gpio::kFlashSizePin, Recall(kSizeKey) == "128"); }
};

const board::Registration<Flash> kRegistration{"flash", "the flash chip, and the date of the system image"};

}  // namespace
}  // namespace sim
