/*
 * Keeps the kinds of simulated device that modules register and the models made from them, and
 * runs the words of a `sim` command. Loading a module fills the list of kinds through
 * board::RegisterModel, so MakeModels loads first and then makes one model of each kind.
 * RunSimCommand finds the device by the first word and the verb by the second, and hands the rest
 * to the verb. Refusals are thrown from any depth and turned into an answer there.
 */
#include "platform/devices/model_list.h"

#include <dlfcn.h>
#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/devices/device_table.h"
#include "platform/posix/unit.h"

namespace devices {
namespace {

using board::Refusal;

struct ModelKind {
  std::string name;
  std::string description;
  board::ModelFactory make;
};

struct ModelList {
  std::vector<ModelKind> kinds;
  std::vector<std::unique_ptr<board::Model>> models;
};

// Made at first use, so it is there for a registration that comes during static initialization. It
// is never deleted, so no static destructor takes it from code that still runs at exit.
ModelList& TheList() {
  static auto* list = new ModelList;
  return *list;
}

// Each module registers its models as it is loaded, after the modules that it links.
void LoadModules() {
  // A set sorts the paths. A folder is listed in no particular order, and the order of loading
  // decides the order of kinds and models.
  std::set<std::filesystem::path> modules;
  for (const auto& entry : std::filesystem::directory_iterator(posix::BuildFolder() + "/sim")) {
    if (entry.path().extension() == ".so") modules.insert(entry.path());
  }
  for (const auto& module : modules) {
    // The handle is dropped and never closed, because the factories and models need the module's
    // code. Loading a module that is already loaded does not run its initializers again, so its
    // kinds are not registered twice.
    if (!dlopen(module.c_str(), RTLD_LAZY)) throw Refusal{fmt::format("cannot load a simulated device: {}", dlerror())};
  }
}

// The reference points into the vector and holds only until the next registration.
const ModelKind& FindKind(std::string_view name) {
  const auto& kinds = TheList().kinds;
  const auto kind = std::ranges::find(kinds, name, &ModelKind::name);
  if (kind == kinds.end()) throw Refusal{fmt::format("there is no simulated device \"{}\"; `sim` lists them", name)};
  return *kind;
}

// Two aligned columns, in alphabetical order.
std::string Tabulate(std::vector<std::pair<std::string_view, std::string_view>> rows) {
  std::ranges::sort(rows);
  size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.first.size());
  std::string table;
  // With "gps" and "buzzer" the width is 6, so "gps" gets three spaces of padding before the two
  // that part the columns. The line break precedes every row but the first, so the text does not
  // end in one.
  for (const auto& [left, right] : rows)
    table += fmt::format("{}{:{}}  {}", table.empty() ? "" : "\n", left, width, right);
  return table;
}

std::string ListKinds() {
  std::vector<std::pair<std::string_view, std::string_view>> rows;
  for (const ModelKind& kind : TheList().kinds) rows.emplace_back(kind.name, kind.description);
  return Tabulate(std::move(rows));
}

std::string ListVerbs(const board::Model& model) {
  std::vector<std::pair<std::string_view, std::string_view>> rows;
  for (const board::Verb& verb : model.verbs()) rows.emplace_back(verb.usage, verb.help);
  return Tabulate(std::move(rows));
}

// A usage of "move X Y" gives "move". Without a space, find returns npos and the whole usage is
// the name.
std::string_view NameOf(const board::Verb& verb) {
  return std::string_view(verb.usage).substr(0, verb.usage.find(' '));
}

std::string RunOn(const board::Model& model, const SimCommand& command) {
  if (command.words.size() == 1) return ListVerbs(model);
  const std::string& name = command.words[1];
  const auto verb = std::ranges::find(model.verbs(), name, NameOf);
  if (verb == model.verbs().end()) {
    throw Refusal{fmt::format("\"{0}\" has no verb \"{1}\"; `sim {0}` lists them", model.name(), name)};
  }
  if (verb->needs == board::Needs::kRunningUnit && !InManager()) {
    throw Refusal{fmt::format("the unit is not running, which `sim {} {}` needs", model.name(), name)};
  }
  const std::string usage = fmt::format("sim {} {}", model.name(), verb->usage);
  // There are at least two words here, so the span is at worst empty: "gps move 1 2" leaves "1 2".
  return verb->run(board::Arguments(std::span(command.words).subspan(2), usage, command.caller_folder));
}

std::string Run(const SimCommand& command) {
  if (!InManager()) LoadModules();
  if (command.words.empty()) return ListKinds();
  const ModelKind& kind = FindKind(command.words[0]);
  // Outside the manager the model is a temporary, which lives until RunOn has returned its text.
  return InManager() ? RunOn(board::FindModel(kind.name), command) : RunOn(*kind.make(kind.name), command);
}

}  // namespace

void MakeModels() {
  LoadModules();
  ModelList& list = TheList();
  // Each model joins the list before the next is made, so a factory that calls FindModel finds
  // only those of kinds registered earlier.
  for (const ModelKind& kind : list.kinds) list.models.push_back(kind.make(kind.name));
}

std::span<const std::unique_ptr<board::Model>> Models() { return TheList().models; }

SimAnswer RunSimCommand(const SimCommand& command) {
  try {
    return {.text = Run(command)};
  } catch (const Refusal& refusal) {
    return {.refused = true, .text = refusal.reason};
  } catch (const std::exception& error) {
    // Standard exceptions, such as a modules folder that cannot be listed, also become a refused
    // answer.
    return {.refused = true, .text = error.what()};
  }
}

}  // namespace devices

namespace board {

void RegisterModel(std::string_view name, std::string_view description, ModelFactory factory) {
  auto& kinds = devices::TheList().kinds;
  // FindKind and FindModel stop at the first match, so a second kind of the same name could never
  // be reached.
  assert(std::ranges::count(kinds, name, &devices::ModelKind::name) == 0 && "two models have one name");
  kinds.push_back({std::string(name), std::string(description), std::move(factory)});
}

// Until MakeModels has run there are no models, and every name is refused.
Model& FindModel(std::string_view name) {
  for (const auto& model : devices::Models()) {
    if (model->name() == name) return *model;
  }
  throw Refusal{fmt::format("the simulated device \"{}\" is not running", name)};
}

}  // namespace board
