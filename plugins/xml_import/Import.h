// The reader of the XML import file: parses it with libxml2 (no network, no entities, the
// document type set from our own DTD in memory), walks its nodes in document order through a
// filtering cursor, and makes the import objects that the import dialog lists.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ImportObjects.h"

typedef struct _xmlNode xmlNode;

// The node types the reader deals with.
enum class TNodeType : std::uint8_t { Element, Attribute, Text, CData, DocumentType, Other };

struct TDomNode {
  xmlNode* Node = nullptr;
  TNodeType Type = TNodeType::Other;
  int Depth = 0;  // 0 for the document's own children
  std::string NodeName() const;
  std::string NodeValue() const;  // the text of text and CDATA nodes, else empty
  int AttributeCount() const;
  std::string AttributeName(int i) const;
  std::string AttributeValue(int i) const;
};

enum class TFilterResult : std::uint8_t { Accept, Reject, Skip };

class TMyDomNodeFilter {
 public:
  TMyDomNodeFilter();
  TFilterResult acceptNode(const TDomNode& Node) const;
  std::set<TNodeType> FNodeType;
  bool FReject = false;
};

// Document-order cursor over the nodes that the filter accepts.
class TNodeIterator {
 public:
  TNodeIterator(xmlNode* DocumentFirstChild, const TMyDomNodeFilter& Filter);
  const TDomNode* NextNode();
  const TDomNode* PreviousNode();

 private:
  void Collect(xmlNode* first, int depth, const TMyDomNodeFilter& filter);
  std::vector<TDomNode> FNodes;
  std::ptrdiff_t FPos = -1;
};

// What the import objects share while one file is read.
class TReadContext {
 public:
  TReadContext(TNodeIterator& It, TUnits DefaultUnits) : Iterator(It), FDefaultUnits(DefaultUnits) {}
  TNodeIterator& Iterator;
  ImportObjects::TProject* Project = nullptr;
  double PlanElevation = 0;  // the last PLAN ELEVATION read in this file
  // The units, references of the DRAWING_INFO read last, else of the settings.
  TUnits Units() const;
  TEnvelopeReference EnvelopeReference = erFront;
  TStickReference StickReference = srCentre;
  TEnvelopeReference CurrentEnvelopeReference() const;
  TStickReference CurrentStickReference() const;

  // The next node, when it exists and its name is one of the given ones; otherwise the cursor
  // stays where it was and the result is null.
  const TDomNode* NextChild(std::initializer_list<const char*> names);
  // Takes the next node as a value element's text.
  std::string NextValue();

 private:
  TUnits FDefaultUnits;
};

struct TImportEntry {
  std::string Text;  // "PLAN - Floor Layout"
  std::unique_ptr<TImportObject> Object;
};

class TImporter {
 public:
  TImporter();
  ~TImporter();

  // Reads the file into ImportList and Project; false when an unknown node stopped the reading.
  // Unreadable values and refused documents raise an error with a clear text.
  bool ImportFile(const std::string& FileName);
  // Frees the objects of the last file.
  void Clear();

  std::vector<TImportEntry> ImportList;
  ImportObjects::TProject* Project = nullptr;  // owned through ImportList

  // The settings that apply when a file has no DRAWING_INFO, and the DTD to validate against
  // (a name beside the plug-in, blanks written as "%20", or a full path).
  TUnits Units = unMetric;
  TEnvelopeReference EnvelopeReference = erFront;
  TStickReference StickReference = srCentre;
  std::string DTDName = "Morvanta%20Import.dtd";
  // The folder where a DTD name without a folder is looked up.
  std::string PluginDir;

 private:
  void Walk(TReadContext& R, bool& result);
  TMyDomNodeFilter Filter;
};

// The full path of the DTD named by a setting: "%20" becomes a blank and a bare name is looked
// up in the folder given.
std::string ResolveDTDName(const std::string& DTDName, const std::string& Folder);
