// A model's arguments, history and surroundings.
#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>

#include "platform/base/text.h"
#include "platform/devices/board.h"
#include "platform/posix/descriptor.h"
#include "platform/posix/unit.h"

namespace board {
namespace {

// Everything that a model keeps on disk lies in this folder: its history, a value- file for each
// key, their drafts and the files folder. It is made by the first write, or by HostFolder.
std::string ModelFolder(const Model& model) { return posix::UnitFolder() + "/surroundings/" + model.name(); }
std::string HistoryFile(const Model& model) { return ModelFolder(model) + "/history"; }

// Keeps a line from being recorded between `take` reading the history and emptying it. While the unit runs, its models
// and the verbs run on them are all in the device manager's process.
std::mutex history_lock;

// A key may hold anything, such as a network's name.
std::string ValueFile(const Model& model, std::string_view key) {
  std::string file = ModelFolder(model) + "/value-";
  // Letters and digits stay, and each other byte becomes % and two hex digits: "my net/5" is kept
  // in value-my%20net%2F5. The % is escaped as well, so two keys never share a file, and no key
  // can bring in a slash.
  for (const unsigned char c : key) {
    file += std::isalnum(c) ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
  }
  return file;
}

void MakeFolder(const std::filesystem::path& folder) {
  std::error_code shows_at_first_use;
  // This overload reports instead of throwing. A folder that could not be made then shows as a
  // failed open of a file in it.
  std::filesystem::create_directories(folder, shows_at_first_use);
}

std::optional<std::string> ReadFile(const std::string& path) {
  const posix::Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  const auto contents = file ? posix::ReadAll(file.get()) : std::nullopt;
  if (!contents) return std::nullopt;
  return std::string(os::AsText(*contents));
}

// `mode` is an extra flag for open, O_APPEND or O_TRUNC, and not the permissions, which are 0666
// less the umask.
bool WriteFile(const std::string& path, int mode, std::string_view text) {
  const auto create = [&] {
    return posix::Descriptor(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | mode, 0666));
  };
  posix::Descriptor file = create();
  // The first open fails while the model has no folder yet. Any other cause fails again below and
  // gives false.
  if (!file) {
    MakeFolder(std::filesystem::path(path).parent_path());
    file = create();
  }
  return file && posix::WriteAll(file.get(), os::TextBytes(text));
}

}  // namespace

// Index 0 is the first word after the verb. RefuseWithUsage throws, so neither this method nor
// those built on it go on with a word that is missing or malformed.
const std::string& Arguments::Text(size_t index) const {
  if (index >= words_.size()) RefuseWithUsage();
  return words_[index];
}

int64_t Arguments::Number(size_t index) const {
  const auto number = os::ParseNumber(Text(index));
  if (!number) RefuseWithUsage();
  return *number;
}

bool Arguments::Switch(size_t index) const { return Choice(index, {"off", "on"}) == 1; }

os::Buffer Arguments::Hex(size_t index) const {
  auto bytes = os::FromHex(Text(index));
  if (!bytes) RefuseWithUsage();
  return *std::move(bytes);
}

// The result is the position in `choices`: Switch passes off and on, so "on" gives 1 and any third
// word is refused.
size_t Arguments::Choice(size_t index, std::initializer_list<std::string_view> choices) const {
  const auto* choice = std::ranges::find(choices, Text(index));
  if (choice == choices.end()) RefuseWithUsage();
  return static_cast<size_t>(choice - choices.begin());
}

// A relative word is joined to the folder of whoever typed it, as this process may work in
// another: "x.bin" from /tmp becomes /tmp/x.bin. An absolute word replaces that folder altogether.
std::string Arguments::HostPath(size_t index) const { return std::filesystem::path(caller_folder_) / Text(index); }

void Arguments::RefuseWithUsage() const { throw Refusal{fmt::format("usage: {}", usage_)}; }

Model::Model(std::string_view name) : name_(name) {
  const auto history = [this] {
    std::string lines = ReadFile(HistoryFile(*this)).value_or("");
    if (lines.ends_with('\n')) lines.pop_back();
    return lines;
  };
  AddVerb({"history", "prints what the device has recorded", [history](const Arguments&) { return history(); },
           Needs::kAnyUnit});
  AddVerb({"forget", "empties the history",
           [this](const Arguments&) {
             const std::scoped_lock lock(history_lock);
             unlink(HistoryFile(*this).c_str());
             return std::string();
           },
           Needs::kAnyUnit});
  AddVerb({"take", "prints the history and empties it, so that no line falls between the two",
           [this, history](const Arguments&) {
             const std::scoped_lock lock(history_lock);
             // `history` must not take the lock itself: it is held here, and a std::mutex cannot
             // be locked twice by one thread.
             std::string lines = history();
             unlink(HistoryFile(*this).c_str());
             return lines;
           },
           Needs::kAnyUnit});
}

// The file is opened anew for each line, so the first line after a `take` or `forget` creates it
// again.
void Model::Record(std::string_view line) const {
  const std::scoped_lock lock(history_lock);
  WriteFile(HistoryFile(*this), O_APPEND, fmt::format("{}\n", line));
}

std::optional<std::string> Model::Recall(std::string_view key) const { return ReadFile(ValueFile(*this, key)); }

void Model::Remember(std::string_view key, std::string_view value) const {
  // Written aside and renamed, so that a reader or a power cut meets the old value or the new one.
  const std::string draft = fmt::format("{}/draft-{}", ModelFolder(*this), gettid());
  // The thread's id keeps two threads from writing one draft. The draft lies in the same folder as
  // the value, since rename replaces a file in one step only within a file system.
  if (!WriteFile(draft, O_TRUNC, value) || rename(draft.c_str(), ValueFile(*this, key).c_str()) != 0) {
    throw Refusal{fmt::format("cannot keep \"{}\" in {}", key, ModelFolder(*this))};
  }
}

// A subfolder, so that names chosen in it cannot collide with the history or the values.
std::string Model::HostFolder() const {
  std::string folder = ModelFolder(*this) + "/files";
  MakeFolder(folder);
  return folder;
}

}  // namespace board
