// The XML import reader on libxml2.
#include "Import.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>

#include <stdexcept>

#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "interface/PluginHelpers.h"
#include "system/AtomicFile.h"
#include "system/Folders.h"
#include "xml/SafeXml.h"

namespace {

std::string Str(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

TNodeType TypeOf(const xmlNode* n) {
  switch (n->type) {
    case XML_ELEMENT_NODE: return TNodeType::Element;
    case XML_ATTRIBUTE_NODE: return TNodeType::Attribute;
    case XML_TEXT_NODE: return TNodeType::Text;
    case XML_CDATA_SECTION_NODE: return TNodeType::CData;
    case XML_DTD_NODE: return TNodeType::DocumentType;
    default: return TNodeType::Other;
  }
}

xmlAttr* AttributeAt(xmlNode* n, int i) {
  if (!n || n->type != XML_ELEMENT_NODE) return nullptr;
  xmlAttr* a = n->properties;
  for (; a && i > 0; --i) a = a->next;
  return a;
}

struct TDtdFree {
  void operator()(xmlDtd* d) const { xmlFreeDtd(d); }
};

void Silent(void*, const char*, ...) {}

// Refuses what the reader will not take: no document type for the root, or declared entities.
void CheckDocumentType(xmlDoc* doc) {
  xmlDtd* dtd = doc->intSubset;
  if (!dtd || Str(dtd->name) != "MORVANTA_IMPORT")
    throw std::runtime_error(gui::Translate("The XML file has no document type declaration for MORVANTA_IMPORT"));
  if (xml::DeclaresEntities(*doc))
    throw std::runtime_error(gui::Translate("The XML file declares entities, which the import does not accept"));
}

// Validates against our DTD; as the reader has always done, the outcome is not acted on.
void Validate(xmlDoc* doc, const std::string& dtdPath) {
  std::vector<std::uint8_t> bytes;
  if (dtdPath.empty() || sys::ReadWholeFile(dtdPath, bytes, 1 << 20) != 0) return;
  xmlParserInputBufferPtr buf = xmlParserInputBufferCreateMem(reinterpret_cast<const char*>(bytes.data()),
                                                              int(bytes.size()), XML_CHAR_ENCODING_NONE);
  if (!buf) return;
  std::unique_ptr<xmlDtd, TDtdFree> dtd(xmlIOParseDTD(nullptr, buf, XML_CHAR_ENCODING_NONE));
  if (!dtd) return;
  xmlValidCtxtPtr v = xmlNewValidCtxt();
  if (!v) return;
  v->error = Silent;
  v->warning = Silent;
  xmlValidateDtd(v, doc, dtd.get());
  xmlFreeValidCtxt(v);
}

}  // namespace

// ---- nodes

std::string TDomNode::NodeName() const {
  switch (Type) {
    case TNodeType::Text: return "#text";
    case TNodeType::CData: return "#cdata-section";
    default: return Str(Node->name);
  }
}

std::string TDomNode::NodeValue() const {
  if (Type != TNodeType::Text && Type != TNodeType::CData) return {};
  return Str(Node->content);
}

int TDomNode::AttributeCount() const {
  int n = 0;
  for (xmlAttr* a = AttributeAt(Node, 0); a; a = a->next) ++n;
  return n;
}

std::string TDomNode::AttributeName(int i) const {
  xmlAttr* a = AttributeAt(Node, i);
  return a ? Str(a->name) : std::string();
}

std::string TDomNode::AttributeValue(int i) const {
  xmlAttr* a = AttributeAt(Node, i);
  if (!a) return {};
  xmlChar* v = xmlNodeListGetString(Node->doc, a->children, 1);
  std::string s = Str(v);
  xmlFree(v);
  return s;
}

TMyDomNodeFilter::TMyDomNodeFilter()
    : FNodeType{TNodeType::Element, TNodeType::Attribute, TNodeType::Text, TNodeType::CData, TNodeType::DocumentType} {}

TFilterResult TMyDomNodeFilter::acceptNode(const TDomNode& n) const {
  if (FNodeType.count(n.Type)) {
    if (n.Type == TNodeType::Text && n.NodeValue().find_first_of("\r\n") != std::string::npos)
      return TFilterResult::Reject;
    return TFilterResult::Accept;
  }
  return FReject ? TFilterResult::Reject : TFilterResult::Skip;
}

TNodeIterator::TNodeIterator(xmlNode* first, const TMyDomNodeFilter& filter) { Collect(first, 0, filter); }

void TNodeIterator::Collect(xmlNode* first, int depth, const TMyDomNodeFilter& filter) {
  for (xmlNode* n = first; n; n = n->next) {
    TDomNode d{n, TypeOf(n), depth};
    if (filter.acceptNode(d) == TFilterResult::Accept) FNodes.push_back(d);
    // The document type's declarations are no nodes of the document's content.
    if (n->type == XML_ELEMENT_NODE) Collect(n->children, depth + 1, filter);
  }
}

const TDomNode* TNodeIterator::NextNode() {
  if (FPos + 1 >= std::ptrdiff_t(FNodes.size())) {
    FPos = std::ptrdiff_t(FNodes.size());
    return nullptr;
  }
  return &FNodes[++FPos];
}

const TDomNode* TNodeIterator::PreviousNode() {
  if (FPos <= 0) {
    FPos = -1;
    return nullptr;
  }
  return &FNodes[--FPos];
}

// ---- read context

TUnits TReadContext::Units() const {
  return Project && Project->DrawingInfo ? Project->DrawingInfo->Units : FDefaultUnits;
}
TEnvelopeReference TReadContext::CurrentEnvelopeReference() const {
  return Project && Project->DrawingInfo ? Project->DrawingInfo->EnvelopeReference : EnvelopeReference;
}
TStickReference TReadContext::CurrentStickReference() const {
  return Project && Project->DrawingInfo ? Project->DrawingInfo->StickReference : StickReference;
}

const TDomNode* TReadContext::NextChild(std::initializer_list<const char*> names) {
  const TDomNode* n = Iterator.NextNode();
  if (!n) return nullptr;
  const std::string name = n->NodeName();
  for (const char* want : names)
    if (name == want) return n;
  Iterator.PreviousNode();
  return nullptr;
}

std::string TReadContext::NextValue() {
  const TDomNode* n = Iterator.NextNode();
  return n ? n->NodeValue() : std::string();
}

// ---- importer

std::string ResolveDTDName(const std::string& DTDName, const std::string& Folder) {
  std::string name = DTDName;
  for (std::size_t at; (at = name.find("%20")) != std::string::npos;) name.replace(at, 3, " ");
  if (name.empty() || name[0] == '/') return name;
  return sys::IncludeTrailingPathDelimiter(Folder) + name;
}

TImporter::TImporter() = default;
TImporter::~TImporter() = default;

void TImporter::Clear() {
  Project = nullptr;
  ImportList.clear();
}

bool TImporter::ImportFile(const std::string& FileName) {
  const auto bytes = sys::ReadFileOrThrow(FileName, std::uint64_t(512) << 20);
  Clear();
  // No outside resource is ever loaded while the file is read, nor while its DTD (from memory)
  // validates it.
  xml::TNoOutsideResources noOutsideResources;
  xml::TDocument doc = xml::ParseSafely({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  if (!doc) {
    gui::MessageDlg(gui::Translate("Unable to parse XML document"), gui::TMsgDlgType::mtError, gui::mbOK);
    return false;
  }
  CheckDocumentType(doc.get());
  Validate(doc.get(), ResolveDTDName(DTDName, PluginDir));
  TNodeIterator it(doc->children, Filter);
  TReadContext R(it, Units);
  R.EnvelopeReference = EnvelopeReference;
  R.StickReference = StickReference;
  const TDomNode* first = it.NextNode();
  if (!first || first->NodeName() != "MORVANTA_IMPORT") return false;
  bool result = true;
  Walk(R, result);
  return result;
}

void TImporter::Walk(TReadContext& R, bool& result) {
  const std::string listText = gui::Translate(" - %s");
  for (const TDomNode* n = R.Iterator.NextNode(); n; n = R.Iterator.NextNode()) {
    const std::string name = n->NodeName();
    if (name == "MORVANTA_IMPORT" && !Project) {
      auto p = std::make_unique<ImportObjects::TProject>(R, *n);
      Project = p.get();
      R.Project = Project;
      ImportList.push_back({name + FormatText(listText, p->AttList0), std::move(p)});
    } else if (name == "DRAWING_INFO" && Project) {
      Project->DrawingInfo = std::make_unique<TDrawingInfo>(R, *n);
    } else if (name == "PLAN" && Project) {
      auto p = std::make_unique<ImportObjects::TPlan>(R, *n);
      ImportList.push_back({name + FormatText(listText, p->AttList0), std::move(p)});
    } else {
      result = false;
      return;
    }
  }
}
