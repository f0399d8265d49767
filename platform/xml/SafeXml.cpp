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

TDocument ParseSafely(std::string_view bytes, TParseError* first) {
  TParseError kept;
  TParseError& errors = first ? *first : kept;
  errors = {};
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
  TNoOutsideResources noOutsideResources;
  TErrorsKept quiet(errors);
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) throw std::bad_alloc();
  // No network; no DTD loaded nor entity substituted (neither option is given).
  TDocument doc(xmlCtxtReadMemory(ctxt, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOWARNING));
  const bool wellFormed = ctxt->wellFormed != 0;
  xmlFreeParserCtxt(ctxt);
  if (!wellFormed) doc.reset();
  return doc;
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
