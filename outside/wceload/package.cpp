/*
 * Turns a cabinet file into a Package, and gives nothing at the first check that fails. The
 * manifest and then the setup library are taken out of the unpacked list, so what remains in the
 * list at the end becomes the package's other files.
 */
#include "outside/wceload/package.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/files/file.h"

namespace wceload {
namespace {

std::optional<PackedFile> Take(std::vector<PackedFile>& files, std::u16string_view name) {
  const auto found = std::ranges::find_if(files, [&](const auto& file) { return os::EqualsNoCase(file.name, name); });
  if (found == files.end()) return std::nullopt;
  PackedFile taken = std::move(*found);
  files.erase(found);
  return taken;
}

std::u16string Setting(const PackedFile& manifest, std::string_view key_and_sign) {
  for (const std::string_view line : os::Split(os::AsText(manifest.contents), '\n')) {
    // The sign belongs to the key, so "name=" does not match a line "names=x". The first match
    // wins, and Trim drops the CR of a CRLF line end.
    if (line.starts_with(key_and_sign)) return os::ToWide(os::Trim(line.substr(key_and_sign.size())));
  }
  return {};
}

bool IsPlainName(os::Path name) { return !name.empty() && os::FileNameOf(name) == name && !os::Climbs(name); }

}  // namespace

std::optional<Package> ReadPackage(os::Path path) {
  const auto cabinet = os::ReadFile(path);
  auto files = cabinet ? Unpack(*cabinet) : std::nullopt;
  if (!files || std::ranges::any_of(*files, os::Climbs, &PackedFile::name)) return std::nullopt;
  const auto manifest = Take(*files, u"manifest.txt");
  if (!manifest) return std::nullopt;

  Package package{.name = Setting(*manifest, "name="), .folder = Setting(*manifest, "folder=")};
  if (!IsPlainName(package.name) || package.folder.empty()) return std::nullopt;
  if (const std::u16string setup = Setting(*manifest, "setup="); !setup.empty()) {
    package.setup = Take(*files, setup);
    // A manifest may do without a setup library, but one that it names has to be in the cabinet.
    if (!package.setup) return std::nullopt;
  }
  package.files = *std::move(files);
  return package;
}

}  // namespace wceload
