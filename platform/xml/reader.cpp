#include "platform/xml/reader.h"

#include <expat.h>

#include <algorithm>
#include <memory>

#include "platform/base/text.h"

namespace os::xml {
namespace {

// Between a namespace and the local name. No name can hold it.
constexpr char kSeparator = '|';
constexpr size_t kSliceSize = 64 * 1024;

std::u16string LocalName(std::string_view name) { return ToWide(name.substr(name.rfind(kSeparator) + 1)); }

int CodePoint(std::string_view multibyte) {
  constexpr int kMalformed = -1;
  const std::u16string wide = FromMultibyte(multibyte);
  return wide.size() == 1 && (wide != u"?" || multibyte == "?") ? wide[0] : kMalformed;
}

int DescribeShiftJis(void* /*data*/, const XML_Char* name, XML_Encoding* encoding) {
  constexpr int kFirstOfTwoBytes = -2;
  if (!EqualsNoCase(name, "Shift_JIS")) return XML_STATUS_ERROR;
  for (size_t byte = 0; byte < std::size(encoding->map); ++byte) {
    const char c = static_cast<char>(byte);
    encoding->map[byte] = IsLeadByte(c) ? kFirstOfTwoBytes : CodePoint({&c, 1});
  }
  encoding->convert = [](void*, const char* pair) { return CodePoint({pair, 2}); };
  return XML_STATUS_OK;
}

class Reading {
 public:
  Reading(XML_Parser parser, Handler& handler) : parser_(parser), handler_(handler) {
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser, OnCharacters);
    XML_SetUnknownEncodingHandler(parser, DescribeShiftJis, nullptr);
  }

  std::optional<Failure> Run(Bytes document) {
    ByteReader rest(document);
    do {
      const std::string_view slice = AsText(rest.Take(std::min(rest.remaining(), kSliceSize)));
      if (XML_Parse(parser_, slice.data(), static_cast<int>(slice.size()), rest.remaining() == 0) != XML_STATUS_OK) {
        return stopped_ ? stopped_ : Here(Failure::Cause::kMalformed, XML_ErrorString(XML_GetErrorCode(parser_)));
      }
    } while (rest.remaining() != 0);
    return std::nullopt;
  }

 private:
  static void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& self = *static_cast<Reading*>(data);
    if (self.stopped_) return;
    if (!self.handler_.StartElement(LocalName(name))) return self.Stop();
    for (; *attributes != nullptr; attributes += 2) {
      self.handler_.Attribute(LocalName(attributes[0]), ToWide(attributes[1]));
    }
  }

  static void OnEnd(void* data, const XML_Char* name) {
    auto& self = *static_cast<Reading*>(data);
    if (!self.stopped_ && !self.handler_.EndElement(LocalName(name))) self.Stop();
  }

  static void OnCharacters(void* data, const XML_Char* text, int size) {
    auto& self = *static_cast<Reading*>(data);
    if (!self.stopped_) self.handler_.Characters(ToWide({text, static_cast<size_t>(size)}));
  }

  // The parser may still deliver an event or two afterwards.
  void Stop() {
    stopped_ = Here(Failure::Cause::kStopped, "");
    XML_StopParser(parser_, XML_FALSE);
  }

  Failure Here(Failure::Cause cause, std::string_view text) const {
    return {cause, static_cast<uint32_t>(XML_GetCurrentLineNumber(parser_)),
            static_cast<uint32_t>(XML_GetCurrentColumnNumber(parser_) + 1), ToWide(text)};
  }

  XML_Parser parser_;
  Handler& handler_;
  std::optional<Failure> stopped_;
};

}  // namespace

std::optional<Failure> Read(Bytes document, Handler& handler) {
  const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreateNS(nullptr, kSeparator),
                                                                            XML_ParserFree);
  if (!parser) return Failure{Failure::Cause::kNoReader};
  return Reading(parser.get(), handler).Run(document);
}

}  // namespace os::xml
