// The frame that the simulated devices of sim/ plug into. Not for the terminal's software.
//
// A model lives in a module made by add_sim_model and registers itself there:
//
//   const board::Registration<Laser> kLaser{"laser", "the barcode reader"};
//
// At each boot the device manager makes every model, starts them all, loads the drivers and then tells the models so. A
// model is never destroyed: a reset ends the process. For a stopped unit, `handheld sim` makes the models in its own
// process and starts none, so a constructor only adds verbs. Accesses and verbs come on any thread; a model locks for
// itself.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/result.h"

namespace board {

// ---- The test side ----

// A verb throws this to refuse, with one line for the user.
struct Refusal {
  std::string reason;
};

// The words after a verb. Asking for one that is missing or malformed refuses with the verb's usage.
class Arguments {
 public:
  Arguments(std::span<const std::string> words, std::string_view usage, std::string_view caller_folder)
      : words_(words), usage_(usage), caller_folder_(caller_folder) {}

  size_t size() const { return words_.size(); }
  const std::string& Text(size_t index) const;
  int64_t Number(size_t index) const;  // decimal or 0x...
  bool Switch(size_t index) const;     // "on" or "off"
  os::Buffer Hex(size_t index) const;
  // The position of the word among `choices`.
  size_t Choice(size_t index, std::initializer_list<std::string_view> choices) const;
  // Absolute, where the word was relative to the caller's working folder.
  std::string HostPath(size_t index) const;

 private:
  [[noreturn]] void RefuseWithUsage() const;

  std::span<const std::string> words_;
  std::string_view usage_;
  std::string_view caller_folder_;
};

enum class Needs : uint8_t {
  kRunningUnit,
  kAnyUnit,  // it only touches the surroundings
};

struct Verb {
  std::string usage;  // its name and its arguments: "add SSID CHANNEL DBM"
  std::string help;
  // Returns what is printed, without a last line end.
  std::function<std::string(const Arguments&)> run;
  Needs needs = Needs::kRunningUnit;
};

class Model {
 public:
  // `name` is the one it was registered under.
  explicit Model(std::string_view name);
  virtual ~Model() = default;

  // Before the first driver: claim addresses, add devices, start timers.
  virtual void Start() {}
  // After the last driver. The unit is ready when every model has returned from this.
  virtual void DriversLoaded() {}
  // The system is suspended, or is about to resume.
  virtual void Suspended() {}
  virtual void Resuming() {}

  const std::string& name() const { return name_; }
  const std::vector<Verb>& verbs() const { return verbs_; }

  // Adds a line to the model's history, which outlives a reset. Every model has the verbs `history`, which prints it,
  // `forget`, which empties it, and `take`, which does both at once.
  void Record(std::string_view line) const;

  // The model's surroundings: values that are kept in the unit's folder and outlive a reset and a power cut.
  std::optional<std::string> Recall(std::string_view key) const;
  void Remember(std::string_view key, std::string_view value) const;
  // A host folder of the model's own there, for what is too large for a value.
  std::string HostFolder() const;

 protected:
  void AddVerb(Verb verb) { verbs_.push_back(std::move(verb)); }

 private:
  std::string name_;
  std::vector<Verb> verbs_;
};

using ModelFactory = std::function<std::unique_ptr<Model>(std::string_view name)>;
void RegisterModel(std::string_view name, std::string_view description, ModelFactory factory);

// M's constructor takes the name, to pass it on to Model.
template <typename M>
struct Registration {
  Registration(std::string_view name, std::string_view description) {
    RegisterModel(name, description, [](std::string_view given) { return std::make_unique<M>(given); });
  }
};

// Another model, from Start on; the caller's module links the other's. Modules are made and started in the order in
// which they link each other.
Model& FindModel(std::string_view name);

template <typename M>
M& Find(std::string_view name) {
  return static_cast<M&>(FindModel(name));
}

// ---- The bus side ----

// A block of registers or ports. `width` is in bytes.
class BusDevice {
 public:
  virtual uint32_t Read(uint32_t offset, uint32_t width) = 0;
  virtual void Write(uint32_t offset, uint32_t width, uint32_t value) = 0;

 protected:
  ~BusDevice() = default;
};

// `addresses` are all the aliases of one block. Overlapping another claim is a bug.
void ClaimRegisters(std::initializer_list<uint32_t> addresses, uint32_t size, BusDevice& device);
void ClaimPorts(uint32_t port, uint32_t size, BusDevice& device);

// Memory that any process can map, zeroed at each boot. Models reach each other's through os::Region.
os::MutableBytes ClaimMemory(std::initializer_list<uint32_t> addresses, uint32_t size);

// A level interrupt fires whenever it is raised and unmasked; an edge is remembered once while it is masked.
void SetInterruptLevel(uint32_t number, bool raised);
void RaiseInterruptEdge(uint32_t number);
// For a source that the board's kernel re-arms: `done` is called inside each os::Interrupt::Done. Call it from Start.
void WatchInterruptDone(uint32_t number, std::function<void()> done);

// Answers os::KernelControl for one code.
using KernelControlHandler = std::function<os::Result<size_t>(os::Bytes input, os::MutableBytes output)>;
void ClaimKernelControl(uint32_t code, KernelControlHandler handler);

// Ends a suspend, as a wake source does. Nothing happens while the system runs.
void WakeSystem();
bool SystemSuspended();

}  // namespace board
