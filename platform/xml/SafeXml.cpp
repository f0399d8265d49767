#include "xml/SafeXml.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <cctype>
#include <limits>
#include <new>

namespace xml {

namespace {

xmlParserInputPtr RefuseEntity(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

void KeepFirstError(void* context, xmlErrorPtr error) {
  auto* first = static_cast<TParseError*>(context);
  if (first->Held || !error || error->level < XML_ERR_ERROR) return;
  first->Held = true;
  first->Line = error->line;
  first->Column = error->int2;
  first->Message = error->message ? error->message : "";
  while (!first->Message.empty() && std::isspace(static_cast<unsigned char>(first->Message.back())))
    first->Message.pop_back();
}

// libxml2's error handler for one parse: the errors kept in `first`, none printed; the handler
// before it back after.
class TErrorsKept {
 public:
  explicit TErrorsKept(TParseError& first) : FHandler(xmlStructuredError), FContext(xmlStructuredErrorContext) {
    xmlSetStructuredErrorFunc(&first, KeepFirstError);
  }
  ~TErrorsKept() { xmlSetStructuredErrorFunc(FContext, FHandler); }
  TErrorsKept(const TErrorsKept&) = delete;
  TErrorsKept& operator=(const TErrorsKept&) = delete;

 private:
  xmlStructuredErrorFunc FHandler;
  void* FContext;
};

}  // namespace

TNoOutsideResources::TNoOutsideResources() : FPrevious(xmlGetExternalEntityLoader()) {
  xmlSetExternalEntityLoader(RefuseEntity);
}

TNoOutsideResources::~TNoOutsideResources() { xmlSetExternalEntityLoader(FPrevious); }

TDocument ParseSafely(std::string_view bytes, TParseError* first, bool utf8) {
  TParseError kept;
  TParseError& errors = first ? *first : kept;
  errors = {};
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
  TNoOutsideResources noOutsideResources;
  TErrorsKept quiet(errors);
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) throw std::bad_alloc();
  // No network; no DTD loaded nor entity substituted (neither option is given).
  // A text turned into UTF-8 keeps the declaration it had ("UTF-16"), which no longer holds.
  TDocument doc(xmlCtxtReadMemory(ctxt, bytes.data(), static_cast<int>(bytes.size()), nullptr, utf8 ? "UTF-8" : nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOWARNING | (utf8 ? XML_PARSE_IGNORE_ENC : 0)));
  const bool wellFormed = ctxt->wellFormed != 0;
  xmlFreeParserCtxt(ctxt);
  if (!wellFormed) doc.reset();
  return doc;
}

TUtf8Text AsUtf8(std::string_view bytes) {
  TUtf8Text out;
  const bool little =
      bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE;
  const bool big =
      bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE && static_cast<unsigned char>(bytes[1]) == 0xFF;
  if (!little && !big) {
    out.Text.assign(bytes);
    return out;
  }
  out.FromUtf16 = true;
  out.Text.reserve(bytes.size());
  std::size_t line = 1;
  auto unit_at = [&](std::size_t i) {
    const unsigned a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return little ? a | b << 8 : a << 8 | b;
  };
  auto fail = [&](const char* why) {
    out.Text.clear();
    out.Error = "line " + std::to_string(line) + ": " + why + ": the file is not well formed";
    return out;
  };
  for (std::size_t i = 2; i < bytes.size(); i += 2) {
    if (i + 1 >= bytes.size()) return fail("an odd byte at the end of UTF-16 text");
    unsigned c = unit_at(i);
    if (c >= 0xDC00 && c <= 0xDFFF) return fail("a UTF-16 low surrogate without its high surrogate");
    if (c >= 0xD800 && c <= 0xDBFF) {
      const unsigned low = i + 3 < bytes.size() ? unit_at(i + 2) : 0;
      if (low < 0xDC00 || low > 0xDFFF) return fail("a UTF-16 high surrogate without its low surrogate");
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    if (c == '\n') ++line;
    if (c < 0x80) {
      out.Text += static_cast<char>(c);
    } else if (c < 0x800) {
      out.Text += static_cast<char>(0xC0 | c >> 6);
      out.Text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out.Text += static_cast<char>(0xE0 | c >> 12);
      out.Text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out.Text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out.Text += static_cast<char>(0xF0 | c >> 18);
      out.Text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out.Text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out.Text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool DeclaresEntities(const xmlDoc& doc) {
  const xmlDtd* dtd = doc.intSubset;
  if (!dtd) return false;
  if (dtd->entities || dtd->pentities) return true;
  for (const xmlNode* n = dtd->children; n; n = n->next)
    if (n->type == XML_ENTITY_DECL) return true;
  return false;
}

}  // namespace xml
