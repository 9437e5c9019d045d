/*
 * Reads an update catalog from XML and writes it back. LoadCatalog fetches the file and hands it
 * to ParseCatalog, where the elements described by CatalogFormat store their texts straight into
 * the catalog as the document is read; Validate then checks that the required texts are there. A
 * failure at any of these steps gives a message instead of a catalog. CatalogDocument goes the
 * other way with element names of its own, so a new or renamed element has to be changed on both
 * sides.
 */
#include "updater/common/catalog.h"

#include "platform/base/text.h"
#include "platform/xml/writer.h"

namespace updater {
namespace {

using os::xml::Writer;

constexpr Keyword<bool> kYesNo[] = {{u"yes", true}, {u"no", false}};
constexpr std::u16string_view kVersionDown = u"versiondown";

// The handlers keep a reference to the module, which must stay where it is until its elements have
// been read. Only "no" has an effect; any other value of the attribute leaves disp as it was.
CSwcElement TitleLeaf(SwuModule& module) {
  CSwcElement leaf = TextLeaf(u"title", module.title);
  leaf.on_attribute = [&module](std::u16string_view name, std::u16string_view value) {
    if (os::EqualsNoCase(name, u"disp") && os::EqualsNoCase(value, u"no")) module.disp = false;
  };
  return leaf;
}

CSwcElement FileNameLeaf(SwuModule& module) {
  CSwcElement leaf = TextLeaf(u"module", module.module);
  leaf.on_attribute = [&module](std::u16string_view name, std::u16string_view value) {
    // One r in either case is enough, wherever it stands, so "R" and "hr" both mark the file as
    // read-only.
    if (os::EqualsNoCase(name, u"attr") && value.find_first_of(u"rR") != value.npos) module.read_only = true;
  };
  return leaf;
}

std::vector<CSwcElement> ModuleElements(SwuModule& module) {
  using Text = std::u16string_view;
  // A destination of "." is stored as an empty text, which WriteModule leaves out, so the dot does
  // not come back on writing. A comparison other than "versiondown" gives false.
  return {
      TitleLeaf(module),
      Leaf(u"state", module.state, [](Text text) { return ModuleState{LeadingNumber(text)}; }),
      FileNameLeaf(module),
      TextLeaf(u"date", module.date),
      Leaf(u"version", module.version, ParseVersion),
      TextLeaf(u"type", module.type),
      Leaf(u"destination", module.destination, [](Text text) { return std::u16string(text == u"." ? u"" : text); }),
      KeywordLeaf(u"copytowork", module.copytowork, kYesNo),
      KeywordLeaf(u"execution", module.execution, kYesNo),
      TextLeaf(u"parameter", module.parameter),
      KeywordLeaf(u"deleted", module.deleted, kYesNo),
      Leaf(u"comparison", module.versiondown, [](Text text) { return os::EqualsNoCase(text, kVersionDown); }),
      Leaf(u"size", module.size, LeadingNumber),
      TextLeaf(u"checksum", module.checksum),
      KeywordLeaf(u"reset", module.reset, kYesNo),
  };
}

DocumentFormat CatalogFormat(CSwuUpdateCatalog& catalog) {
  const CSwcElement identities =
      Container(u"identities", {TextLeaf(u"title", catalog.title), Leaf(u"version", catalog.version, ParseVersion),
                                TextLeaf(u"date", catalog.date), TextLeaf(u"savepath", catalog.savepath)});
  // For each list element on_start must add the module before children binds to the last one,
  // which is why children is a function and not a ready list. Adding a module may move the earlier
  // ones, but their elements have been read by then.
  const CSwcElement list{
      .name = u"list",
      .children = [&catalog] { return ModuleElements(catalog.modules.back()); },
      .on_start = [&catalog] { catalog.modules.emplace_back(); },
  };
  return {Container(u"ModuleIdentities", {identities, Container(u"release", {list})}),
          u"更新カタログファイルの書式に誤りがあります"};
}

Writer::Attributes AttributeIf(bool wanted, Writer::Attribute attribute) {
  return wanted ? Writer::Attributes{std::move(attribute)} : Writer::Attributes{};
}

// What is as in a new module is left out.
void WriteModule(Writer& xml, const SwuModule& module) {
  xml.Open("list", {{"magic", u"1"}});
  xml.LeafUnlessEmpty("title", module.title, AttributeIf(!module.disp, {"disp", u"no"}));
  xml.LeafUnlessEmpty("module", module.module, AttributeIf(module.read_only, {"attr", u"r"}));
  if (module.state != ModuleState::kInstalled) xml.Leaf("state", os::DecimalText(static_cast<int32_t>(module.state)));
  // There are three cases: kNoVersion has a text of its own, 0 is the value of a new module and is
  // left out, and the rest is written as a version.
  if (module.version == kNoVersion) {
    xml.Leaf("version", kNoVersionText);
  } else if (module.version != 0) {
    xml.Leaf("version", VersionText(module.version));
  }
  xml.LeafUnlessEmpty("date", module.date);
  xml.LeafUnlessEmpty("type", module.type);
  xml.LeafUnlessEmpty("destination", module.destination);
  if (module.copytowork) xml.Leaf("copytowork", u"yes");
  if (module.execution) xml.Leaf("execution", u"yes");
  // The reverse of the flags above: reset is on in a new module, so only "no" needs writing.
  if (!module.reset) xml.Leaf("reset", u"no");
  xml.LeafUnlessEmpty("parameter", module.parameter);
  if (module.deleted) xml.Leaf("deleted", u"yes");
  if (module.versiondown) xml.Leaf("comparison", kVersionDown);
  if (module.size != 0) xml.Leaf("size", os::DecimalText(module.size));
  xml.LeafUnlessEmpty("checksum", module.checksum);
  xml.Close();
}

}  // namespace

// Gives the message for the first missing text, or nothing when the catalog is complete. A catalog
// without modules passes.
std::optional<std::u16string> CSwuUpdateCatalog::Validate() const {
  if (title.empty()) return u"システム名称の指定がありません";
  if (savepath.empty()) return u"ルートパスの指定がありません";
  for (const SwuModule& module : modules) {
    if (module.title.empty()) return u"表示名称の指定がありません";
    if (module.module.empty()) return u"ファイル名の指定がありません";
  }
  return std::nullopt;
}

Parsed<CSwuUpdateCatalog> ParseCatalog(os::Path path, os::Bytes contents) {
  CSwuUpdateCatalog catalog;
  // The format writes into the local catalog by reference, so on an error it may be partly filled.
  // It is dropped then, and only the message is returned.
  auto message = ReadDocument(CatalogFormat(catalog), path, contents);
  if (!message) message = catalog.Validate();
  if (message) return {.message = *std::move(message)};
  return {std::move(catalog)};
}

Parsed<CSwuUpdateCatalog> LoadCatalog(os::Path path) {
  const auto [contents, message] = LoadDocument(path);
  return contents ? ParseCatalog(path, *contents) : Parsed<CSwuUpdateCatalog>{.message = message};
}

std::optional<std::string> CatalogDocument(const CSwuUpdateCatalog& catalog) {
  Writer xml;
  xml.Open("ModuleIdentities");
  xml.Open("identities");
  xml.Leaf("title", catalog.title);
  xml.Leaf("version", VersionText(catalog.version));
  xml.Leaf("date", catalog.date);
  xml.Leaf("savepath", catalog.savepath);
  xml.Close();
  // Without modules there is no release element at all. Finish is called while ModuleIdentities,
  // and release if there is one, are still open.
  if (!catalog.modules.empty()) xml.Open("release");
  for (const SwuModule& module : catalog.modules) WriteModule(xml, module);
  return xml.Finish();
}

}  // namespace updater
