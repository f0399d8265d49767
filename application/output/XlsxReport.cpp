/*
 * Fills an .xlsx template with report data and writes the result as a new workbook. The zip
 * archive is unpacked into named parts in memory, the XML of the workbook and its sheets is edited
 * with libxml2, and the parts are packed again. Defined names such as "__Orders__" mark template
 * rows to repeat for each record of a table, and "<#...>" tags in cells are replaced by values.
 * Fill follows the package relationships to the sheets and gives each one its own TSheetFiller.
 * Errors are raised as exceptions, and the destination is written last, so a failed fill leaves it
 * untouched.
 */
#include "output/XlsxReport.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "system/AtomicFile.h"

namespace {

// Limits on what a template may hold, so that no archive entry sizes an allocation unchecked.
constexpr std::uint64_t kMaxTemplate = 64u << 20;
// Also keeps a part's size within the int that Parse passes to libxml2.
constexpr std::uint64_t kMaxPart = 64u << 20;
// Bounds the sum of the unpacked sizes of all parts.
constexpr std::uint64_t kMaxParts = 256u << 20;
constexpr int kMaxRow = 1048576;  // the last row of a worksheet

// ---- archive ------------------------------------------------------------------------------------

struct TPart {
  // Name is the path inside the archive without a leading slash, such as "xl/workbook.xml"; Data
  // is the unpacked content.
  std::string Name, Data;
};
using TParts = std::vector<TPart>;

// Unpacks every file entry in archive order. Template serves only for the messages.
TParts ReadArchive(const std::vector<std::uint8_t>& Bytes, const std::string& Template) {
  zip_error_t error;
  zip_error_init(&error);
  // The source borrows Bytes instead of copying them, so they must outlive the archive.
  zip_source_t* source = zip_source_buffer_create(Bytes.data(), Bytes.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  zip_error_fini(&error);
  // A successful open takes over the source; after a failed one it still has to be freed here.
  if (!archive) {
    if (source) zip_source_free(source);
    throw EXlsxReport("\"" + Template + "\" is no spreadsheet workbook (.xlsx).");
  }
  // Nothing is changed in the archive, so discarding it is the right way to close it, also when an
  // exception leaves the loop.
  std::unique_ptr<zip_t, void (*)(zip_t*)> guard(archive, zip_discard);
  TParts parts;
  std::uint64_t total = 0;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
        !(st.valid & ZIP_STAT_SIZE))
      throw EXlsxReport("The workbook \"" + Template + "\" is damaged.");
    const std::string name = st.name;
    if (name.empty() || name.back() == '/') continue;  // folders are implied by the names
    // Checked before the allocation below. A size large enough to wrap the sum is already caught
    // by the test on the single part.
    total += st.size;
    if (st.size > kMaxPart || total > kMaxParts)
      throw EXlsxReport("The workbook \"" + Template + "\" is too large for a template.");
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(archive, zip_uint64_t(i), 0), zip_fclose);
    if (!file) throw EXlsxReport("The workbook \"" + Template + "\" is damaged.");
    std::string data(st.size, '\0');
    std::uint64_t got = 0;
    // One read may deliver less than asked for, so it repeats until the stated size is reached or
    // nothing more comes.
    while (got < st.size) {
      const zip_int64_t n = zip_fread(file.get(), data.data() + got, st.size - got);
      if (n <= 0) break;
      got += std::uint64_t(n);
    }
    // One further read must return 0: it gives 1 if the entry is longer than stated and a negative
    // value on an error found at the end.
    char extra;
    if (got != st.size || zip_fread(file.get(), &extra, 1) != 0)
      throw EXlsxReport("The workbook \"" + Template + "\" is damaged (" + name + ").");
    parts.push_back({name, std::move(data)});
  }
  return parts;
}

// Packs the parts, in their order, into a growing memory buffer and returns its bytes.
std::string WriteArchive(const TParts& Parts) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_error_fini(&error);
  if (!out) throw std::bad_alloc();
  // Closing the archive gives up its hold on the source. This extra reference keeps the buffer
  // alive so that it can be read afterwards; outGuard releases it.
  zip_source_keep(out);
  std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> outGuard(out, zip_source_free);
  zip_error_init(&error);
  zip_t* archive = zip_open_from_source(out, ZIP_TRUNCATE, &error);
  zip_error_fini(&error);
  if (!archive) throw EXlsxReport("The workbook cannot be written.");
  for (const TPart& p : Parts) {
    // The data is borrowed and read only when zip_close packs it, so Parts must stay unchanged
    // until then.
    zip_source_t* s = zip_source_buffer(archive, p.Data.data(), p.Data.size(), 0);
    if (!s || zip_file_add(archive, p.Name.c_str(), s, ZIP_FL_ENC_UTF_8) < 0) {
      // An added source belongs to the archive; one that could not be added is still ours to free.
      if (s) zip_source_free(s);
      zip_discard(archive);
      throw EXlsxReport("The workbook cannot be written (" + p.Name + ").");
    }
  }
  if (zip_close(archive) != 0) {
    // A failed zip_close leaves the archive open, so it needs discarding as well.
    zip_discard(archive);
    throw EXlsxReport("The workbook cannot be written.");
  }
  zip_stat_t st;
  if (zip_source_stat(out, &st) != 0 || zip_source_open(out) != 0) throw EXlsxReport("The workbook cannot be written.");
  std::string bytes(st.size, '\0');
  const zip_int64_t n = zip_source_read(out, bytes.data(), st.size);
  zip_source_close(out);
  if (n < 0 || std::uint64_t(n) != st.size) throw EXlsxReport("The workbook cannot be written.");
  return bytes;
}

// Names are compared exactly. The pointer holds only until parts are added or removed, as in
// DropPart.
TPart* FindPart(TParts& Parts, const std::string& Name) {
  for (TPart& p : Parts)
    if (p.Name == Name) return &p;
  return nullptr;
}

// ---- XML ----------------------------------------------------------------------------------------

using TDoc = std::unique_ptr<xmlDoc, void (*)(xmlDoc*)>;

// The document is a separate copy: edits reach the part only through Store, and node pointers die
// with the document.
TDoc Parse(const TPart& Part) {
  // No network, no entity substitution; a part with a document type declaration is refused.
  xmlDoc* d = xmlReadMemory(Part.Data.data(), int(Part.Data.size()), Part.Name.c_str(), nullptr,
                            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  TDoc doc(d, xmlFreeDoc);
  if (!doc || !xmlDocGetRootElement(d) || d->intSubset)
    throw EXlsxReport("The workbook part \"" + Part.Name + "\" is no readable XML.");
  return doc;
}

void Store(TPart& Part, xmlDoc* Doc) {
  xmlChar* text = nullptr;
  int size = 0;
  xmlDocDumpMemoryEnc(Doc, &text, &size, "UTF-8");
  if (!text) throw std::bad_alloc();
  Part.Data.assign(reinterpret_cast<const char*>(text), std::size_t(size));
  xmlFree(text);
}

// Compares the local name only, so an element matches with or without a namespace prefix.
bool Is(const xmlNode* N, const char* Name) {
  return N && N->type == XML_ELEMENT_NODE && xmlStrcmp(N->name, BAD_CAST Name) == 0;
}

xmlNode* Child(xmlNode* Parent, const char* Name) {
  for (xmlNode* n = Parent ? Parent->children : nullptr; n; n = n->next)
    if (Is(n, Name)) return n;
  return nullptr;
}

// The list is a snapshot, so callers may unlink or free the nodes while looping over it. A null
// parent gives an empty list.
std::vector<xmlNode*> Children(xmlNode* Parent, const char* Name) {
  std::vector<xmlNode*> out;
  for (xmlNode* n = Parent ? Parent->children : nullptr; n; n = n->next)
    if (Is(n, Name)) out.push_back(n);
  return out;
}

// A missing attribute and an empty one both give an empty string.
std::string Attr(xmlNode* N, const char* Name) {
  std::unique_ptr<xmlChar, void (*)(void*)> v(xmlGetProp(N, BAD_CAST Name), xmlFree);
  return v ? reinterpret_cast<const char*>(v.get()) : std::string();
}

// An attribute in another namespace (r:id) by its local name.
std::string AttrAnyNs(xmlNode* N, const char* Name) {
  for (xmlAttr* a = N->properties; a; a = a->next)
    if (xmlStrcmp(a->name, BAD_CAST Name) == 0 && a->ns) {
      std::unique_ptr<xmlChar, void (*)(void*)> v(xmlNodeGetContent(reinterpret_cast<xmlNode*>(a)), xmlFree);
      return v ? reinterpret_cast<const char*>(v.get()) : std::string();
    }
  return {};
}

std::string NodeText(xmlNode* N) {
  std::unique_ptr<xmlChar, void (*)(void*)> t(xmlNodeGetContent(N), xmlFree);
  return t ? reinterpret_cast<const char*>(t.get()) : std::string();
}

// The text of a shared or inline string: its <t> elements, not its phonetic runs.
void CollectT(xmlNode* N, std::string& Out) {
  // Formatted runs are joined in order, so a tag split as "<#Orders." and "Total>" by its
  // formatting is still found whole.
  for (xmlNode* n = N->children; n; n = n->next) {
    if (Is(n, "t"))
      Out += NodeText(n);
    else if (Is(n, "r"))
      CollectT(n, Out);
  }
}

void Unlink(xmlNode* N) {
  // Freeing does not detach a node from its siblings and parent, so this has to come first.
  xmlUnlinkNode(N);
  xmlFreeNode(N);
}

// ---- package relationships ----------------------------------------------------------------------

std::string Folder(const std::string& Part) {
  // Keeps the slash: "xl/workbook.xml" gives "xl/", and a name without a slash gives an empty
  // string.
  const std::size_t slash = Part.rfind('/');
  return slash == std::string::npos ? std::string() : Part.substr(0, slash + 1);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". An empty name gives "_rels/.rels", the
// relationships of the package itself.
std::string RelsOf(const std::string& Part) {
  const std::size_t slash = Part.rfind('/');
  return Folder(Part) + "_rels/" + Part.substr(slash == std::string::npos ? 0 : slash + 1) + ".rels";
}

// A leading slash counts from the package root, anything else from the folder of From: "../a.xml"
// seen from "xl/worksheets/sheet1.xml" gives "xl/a.xml". The result matches the form of TPart
// names.
std::string Resolve(const std::string& From, const std::string& Target) {
  std::string joined = Target.starts_with('/') ? Target.substr(1) : Folder(From) + Target;
  return std::filesystem::path(joined).lexically_normal().generic_string();
}

struct TRelation {
  std::string Id, Type, Part;
};

// A part without a relationships entry simply has none. External targets are skipped, as they name
// nothing in the archive.
std::vector<TRelation> Relations(TParts& Parts, const std::string& Of) {
  std::vector<TRelation> out;
  TPart* rels = FindPart(Parts, RelsOf(Of));
  if (!rels) return out;
  TDoc doc = Parse(*rels);
  for (xmlNode* r : Children(xmlDocGetRootElement(doc.get()), "Relationship"))
    if (Attr(r, "TargetMode") != "External")
      out.push_back({Attr(r, "Id"), Attr(r, "Type"), Resolve(Of, Attr(r, "Target"))});
  return out;
}

// Compares only the end of the type, because its leading part differs between the transitional and
// strict forms of the format. The first match wins.
std::string RelatedPart(const std::vector<TRelation>& Rels, const char* TypeEnd) {
  for (const TRelation& r : Rels)
    if (r.Type.ends_with(TypeEnd)) return r.Part;
  return {};
}

// Takes a part out of the package: its entry, its content type and the relationships to it.
void DropPart(TParts& Parts, const std::string& Part, const std::string& Owner) {
  // Erasing shifts the remaining parts, so the other two are looked up afterwards.
  std::erase_if(Parts, [&](const TPart& p) { return p.Name == Part; });
  if (TPart* types = FindPart(Parts, "[Content_Types].xml")) {
    TDoc doc = Parse(*types);
    for (xmlNode* o : Children(xmlDocGetRootElement(doc.get()), "Override"))
      if (Attr(o, "PartName") == "/" + Part) Unlink(o);
    Store(*types, doc.get());
  }
  if (TPart* rels = FindPart(Parts, RelsOf(Owner))) {
    TDoc doc = Parse(*rels);
    for (xmlNode* r : Children(xmlDocGetRootElement(doc.get()), "Relationship"))
      if (Resolve(Owner, Attr(r, "Target")) == Part) Unlink(r);
    Store(*rels, doc.get());
  }
}

// ---- cells and ranges ---------------------------------------------------------------------------

struct TCellRef {
  // The letters without "$"; empty for a reference to a whole row such as "$5".
  std::string Column;
  int Row = 0;
};

// Splits "$N$6" into column N and row 6. Lower case letters, a missing row, trailing characters
// and rows outside 1..kMaxRow are refused; Out may then be partly filled.
bool ParseCellRef(std::string_view Ref, TCellRef& Out) {
  std::size_t i = 0;
  while (i < Ref.size() && ((Ref[i] >= 'A' && Ref[i] <= 'Z') || Ref[i] == '$')) ++i;
  Out.Column.clear();
  for (char c : Ref.substr(0, i))
    if (c != '$') Out.Column += c;
  const std::string_view digits = Ref.substr(i);
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), Out.Row);
  return ec == std::errc() && end == digits.data() + digits.size() && Out.Row >= 1 && Out.Row <= kMaxRow;
}

// The rows of an area "$A$5:$N$6", "$5:$6" or "A5".
bool ParseRows(std::string_view Area, int& First, int& Last) {
  const std::size_t colon = Area.find(':');
  TCellRef a, b;
  if (!ParseCellRef(Area.substr(0, colon), a)) return false;
  if (colon == std::string_view::npos)
    b = a;
  else if (!ParseCellRef(Area.substr(colon + 1), b))
    return false;
  // An area written backwards, such as "$6:$5", still gives 5 to 6.
  First = std::min(a.Row, b.Row);
  Last = std::max(a.Row, b.Row);
  return true;
}

// Template rows First to Last, both included, repeated for each record of Table. Inner holds the
// ranges inside it, also in template row numbers and sorted by row.
struct TRange {
  std::string Name, Table;
  int First = 0, Last = 0;
  std::vector<TRange> Inner;
};

// Puts each range inside the one that holds its rows; ranges that overlap otherwise, or cover the
// same rows, are an error.
std::vector<TRange> Nest(std::vector<TRange> Flat) {
  // Of ranges starting at the same row the longer comes first, so 5-9 precedes 5-6 and can take it
  // in.
  std::sort(Flat.begin(), Flat.end(),
            [](const TRange& a, const TRange& b) { return a.First != b.First ? a.First < b.First : a.Last > b.Last; });
  std::vector<TRange> top;
  // The ranges enclosing the current one, outermost first.
  std::vector<TRange*> open;
  for (TRange& r : Flat) {
    while (!open.empty() && open.back()->Last < r.First) open.pop_back();
    if (!open.empty()) {
      const TRange& outer = *open.back();
      // With 5-9 open, 8-12 fails because 12 lies beyond 9, while 5-6 fits.
      if (r.Last > outer.Last || (r.First == outer.First && r.Last == outer.Last))
        throw EXlsxReport("The ranges \"" + outer.Name + "\" and \"" + r.Name + "\" overlap.");
    }
    // Earlier ranges in this vector have already left the open stack, so growing it leaves no
    // stale pointer there.
    std::vector<TRange>& into = open.empty() ? top : open.back()->Inner;
    into.push_back(std::move(r));
    open.push_back(&into.back());
  }
  return top;
}

// The shortest text that reads back as the same double, with a point as decimal sign whatever the
// locale.
std::string NumberText(double V) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, V);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// The form a value takes inside a longer text. Empty values and numbers that are not finite give
// nothing.
std::string CellText(const TReportCell& V) {
  switch (V.Kind) {
    case TReportCell::TKind::Number: return std::isfinite(V.Number) ? NumberText(V.Number) : std::string();
    case TReportCell::TKind::Text: return V.Text;
    case TReportCell::TKind::DateTime: return ReportDateTimeText(V.Number);
    default: return {};
  }
}

// Removes value, inline text and formula, but leaves the style attribute, so the cell keeps its
// template format.
void ClearValue(xmlNode* Cell) {
  for (xmlNode* n = Cell->children; n;) {
    // Read before Unlink can free the node.
    xmlNode* next = n->next;
    if (Is(n, "v") || Is(n, "is") || Is(n, "f")) Unlink(n);
    n = next;
  }
  xmlUnsetProp(Cell, BAD_CAST "t");
}

// XML 1.0 has no place for control characters other than tab and line ends: a text holding one
// (a name pasted from elsewhere) would make the whole sheet unreadable, so they are left out.
std::string XmlSafe(std::string Text) {
  std::erase_if(Text,
                [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r'; });
  return Text;
}

// Date-times are stored as plain day numbers, and the cell's template style decides how they show.
// Texts are stored in the cell itself, which leaves the shared string table and its indexes alone.
void SetValue(xmlNode* Cell, const TReportCell& V) {
  ClearValue(Cell);
  const bool number = V.Kind == TReportCell::TKind::Number || V.Kind == TReportCell::TKind::DateTime;
  // The cell stays, cleared but formatted.
  if (V.Kind == TReportCell::TKind::Empty || (number && !std::isfinite(V.Number))) return;
  if (number) {
    xmlNewTextChild(Cell, Cell->ns, BAD_CAST "v", BAD_CAST NumberText(V.Number).c_str());
    return;
  }
  xmlSetProp(Cell, BAD_CAST "t", BAD_CAST "inlineStr");
  xmlNode* is = xmlNewChild(Cell, Cell->ns, BAD_CAST "is", nullptr);
  // xmlNewTextChild escapes "&" and "<", which xmlNewChild does not do for its content.
  xmlNode* t = xmlNewTextChild(is, Cell->ns, BAD_CAST "t", BAD_CAST XmlSafe(V.Text).c_str());
  // Without this mark, leading and trailing blanks could be lost on reading.
  xmlNodeSetSpacePreserve(t, 1);
}

// ---- one worksheet ------------------------------------------------------------------------------

class TSheetFiller {
 public:
  // Good for one sheet, since the row lists and the row counter build up during Fill. Data and
  // Shared are held by reference and must outlive the object.
  TSheetFiller(IReportData& Data, const std::vector<std::string>& Shared, std::string Sheet)
      : FData(Data), FShared(Shared), FSheet(std::move(Sheet)) {}

  // Takes the template rows out of sheetData, writes the result rows into it and then adapts the
  // merged cells, which need the row positions recorded on the way.
  void Fill(xmlDoc* Doc, std::vector<TRange> Ranges) {
    xmlNode* root = xmlDocGetRootElement(Doc);
    xmlNode* data = Child(root, "sheetData");
    if (!data) throw EXlsxReport("The sheet \"" + FSheet + "\" has no cells.");
    int next = 1, last = 0;
    for (xmlNode* row : Children(data, "row")) {
      // A row without a number follows the one before it: after row 5 it is row 6.
      int r = next;
      if (const std::string attr = Attr(row, "r"); !attr.empty()) {
        const auto [end, ec] = std::from_chars(attr.data(), attr.data() + attr.size(), r);
        if (ec != std::errc() || end != attr.data() + attr.size() || r < 1 || r > kMaxRow)
          throw EXlsxReport("The sheet \"" + FSheet + "\" has a row numbered \"" + attr + "\".");
      }
      xmlUnlinkNode(row);
      FRows[r].reset(row);
      next = r + 1;
      last = std::max(last, r);
    }
    FData_ = data;
    // A range may reach past the last stored row. This must come before Ranges is moved away
    // below.
    for (const TRange& g : Ranges) last = std::max(last, g.Last);
    Emit(1, last, Nest(std::move(Ranges)));
    if (FOut > kMaxRow) throw EXlsxReport("The sheet \"" + FSheet + "\" would have more rows than a sheet holds.");
    if (xmlNode* dim = Child(root, "dimension")) Unlink(dim);  // optional; it would be out of date
    MoveMerges(Child(root, "mergeCells"));
  }

 private:
  struct TFreeNode {
    void operator()(xmlNode* n) const { xmlFreeNode(n); }
  };

  // Writes template rows From to To, calling itself for each record of a range. With rows 1-10 and
  // a range 5-6 of three records, rows 1-4 stay, 5-6 fill rows 5-10, and 7-10 become 11-14. Ranges
  // must be sorted and disjoint, as Nest leaves them.
  void Emit(int From, int To, const std::vector<TRange>& Ranges) {
    int r = From;
    std::size_t i = 0;
    while (r <= To) {
      if (i < Ranges.size() && Ranges[i].First == r) {
        const TRange& g = Ranges[i++];
        // A negative count means an unknown table. With 0 records the rows vanish and the
        // following ones move up. An inner range is counted anew for each outer record, after that
        // record was selected.
        const int count = FData.RecordCount(g.Table);
        if (count < 0) throw EXlsxReport("The range \"" + g.Name + "\" names no table of this report.");
        // Lookup accepts fields of this table only while it is listed here.
        FActive.push_back(g.Table);
        for (int k = 0; k < count; ++k) {
          FData.SetRecord(g.Table, k);
          Emit(g.First, g.Last, g.Inner);
        }
        FActive.pop_back();
        r = g.Last + 1;
        continue;
      }
      // Plain rows run up to the row before the next range, or to the end.
      const int stop = i < Ranges.size() ? std::min(To, Ranges[i].First - 1) : To;
      for (; r <= stop; ++r) EmitRow(r);
    }
  }

  void EmitRow(int Row) {
    // Counted even when the template stores no such row, so blank rows keep their place.
    const int out = ++FOut;
    FInstances[Row].push_back(out);
    auto found = FRows.find(Row);
    if (found == FRows.end()) return;
    // A deep copy, because the template row may be needed again for the next record.
    xmlNode* row = xmlCopyNode(found->second.get(), 1);
    xmlAddChild(FData_, row);
    xmlSetProp(row, BAD_CAST "r", BAD_CAST std::to_string(out).c_str());
    for (xmlNode* cell : Children(row, "c")) {
      TCellRef ref;
      const std::string at = Attr(cell, "r");
      if (!at.empty() && ParseCellRef(at, ref))
        xmlSetProp(cell, BAD_CAST "r", BAD_CAST(ref.Column + std::to_string(out)).c_str());
      // Messages name the cell's address in the template, where the tag can be found.
      Substitute(cell, at.empty() ? "row " + std::to_string(Row) : at);
    }
  }

  // The cell's text, or an empty string for numbers and other types, which therefore cannot hold
  // tags.
  std::string StringOf(xmlNode* Cell) {
    const std::string type = Attr(Cell, "t");
    if (type == "inlineStr") {
      std::string s;
      if (xmlNode* is = Child(Cell, "is")) CollectT(is, s);
      return s;
    }
    if (type != "s") return {};
    const std::string v = NodeText(Child(Cell, "v"));
    std::size_t index = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), index);
    if (ec != std::errc() || end != v.data() + v.size() || index >= FShared.size())
      throw EXlsxReport("The cell " + Attr(Cell, "r") + " of sheet \"" + FSheet + "\" names no shared text.");
    return FShared[index];
  }

  // A tag without a dot is a report value. Otherwise the first dot separates table and field:
  // "Orders.Customer.Name" is field "Customer.Name" of table "Orders".
  TReportCell Lookup(const std::string& Tag, const std::string& Where) {
    const std::size_t dot = Tag.find('.');
    if (dot == std::string::npos) {
      TReportCell v;
      if (!FData.ReportValue(Tag, v))
        throw EXlsxReport("The tag \"<#" + Tag + ">\" in cell " + Where + " of sheet \"" + FSheet +
                          "\" names no report value.");
      return v;
    }
    const std::string table = Tag.substr(0, dot);
    // Outside its range no record has been selected for the row being written.
    if (std::find(FActive.begin(), FActive.end(), table) == FActive.end())
      throw EXlsxReport("The tag \"<#" + Tag + ">\" in cell " + Where + " of sheet \"" + FSheet +
                        "\" is outside a range of table \"" + table + "\".");
    return FData.FieldValue(table, Tag.substr(dot + 1));
  }

  void Substitute(xmlNode* Cell, const std::string& Where) {
    const std::string text = StringOf(Cell);
    // Cells without a tag stay as copied, formulas included.
    if (text.find("<#") == std::string::npos) return;
    std::string result;
    std::size_t at = 0, tags = 0;
    TReportCell single;
    while (at < text.size()) {
      const std::size_t open = text.find("<#", at);
      const std::size_t close = open == std::string::npos ? open : text.find('>', open);
      // An opening "<#" without a closing ">" stays in the cell as ordinary text.
      if (close == std::string::npos) {
        result += text.substr(at);
        break;
      }
      result += text.substr(at, open - at);
      single = Lookup(text.substr(open + 2, close - open - 2), Where);
      result += CellText(single);
      ++tags;
      at = close + 1;
    }
    // A cell holding just one tag keeps the value's type: "<#Total>" with 12.5 becomes a number,
    // while "Sum: <#Total>" becomes the text "Sum: 12.5".
    const bool alone = tags == 1 && text.starts_with("<#") && text.find('>') == text.size() - 1;
    SetValue(Cell, alone ? single : TReportCell::Str(result));
  }

  // Replaces the merged areas of the template by those of the rows written. An area that cannot be
  // parsed is left out.
  void MoveMerges(xmlNode* Merges) {
    if (!Merges) return;
    std::vector<std::string> refs;
    for (xmlNode* m : Children(Merges, "mergeCell")) {
      const std::string ref = Attr(m, "ref");
      Unlink(m);
      const std::size_t colon = ref.find(':');
      TCellRef a, b;
      if (colon == std::string::npos || !ParseCellRef(ref.substr(0, colon), a) ||
          !ParseCellRef(ref.substr(colon + 1), b))
        continue;
      // A row that was not written gets an empty list here. Adding to a map moves no other entry,
      // so top stays valid during the second lookup.
      const std::vector<int>& top = FInstances[a.Row];
      const std::vector<int>& bottom = FInstances[b.Row];
      if (a.Row == b.Row) {
        // A merge within one row is repeated for each copy: B5:D5 written to rows 5 to 7 gives
        // three.
        for (int r : top) refs.push_back(a.Column + std::to_string(r) + ":" + b.Column + std::to_string(r));
      } else if (top.size() == 1 && bottom.size() == 1) {
        // A merge over several rows stays only if its first and last row were each written once.
        // It stretches with the rows between: A1:A8 around a range 5-6 of three records becomes
        // A1:A12.
        refs.push_back(a.Column + std::to_string(top[0]) + ":" + b.Column + std::to_string(bottom[0]));
      }
    }
    if (refs.empty()) {
      // The format expects at least one entry in the list.
      Unlink(Merges);
      return;
    }
    for (const std::string& r : refs)
      xmlSetProp(xmlNewChild(Merges, Merges->ns, BAD_CAST "mergeCell", nullptr), BAD_CAST "ref", BAD_CAST r.c_str());
    xmlSetProp(Merges, BAD_CAST "count", BAD_CAST std::to_string(refs.size()).c_str());
  }

  IReportData& FData;
  const std::vector<std::string>& FShared;
  std::string FSheet;
  xmlNode* FData_ = nullptr;  // the sheet's sheetData, which receives the rows written
  // Template rows by number, detached from the tree and freed with this object. They still refer
  // to their document, so the filler must be gone before it.
  std::map<int, std::unique_ptr<xmlNode, TFreeNode>> FRows;
  std::map<int, std::vector<int>> FInstances;  // template row -> the rows written from it
  std::vector<std::string> FActive;            // tables of the ranges being written, outermost first
  // The number of the last row written, 0 before the first.
  int FOut = 0;
};

// ---- the workbook -------------------------------------------------------------------------------

struct TSheet {
  std::string Name, Part;
};

// Splits "'Year''s end'!$5:$6" into the sheet "Year's end" and the area "$5:$6". The last "!"
// counts, as a quoted sheet name may contain one. Without any, the result is empty and Area is
// unchanged.
std::string SheetOfArea(std::string Reference, std::string& Area) {
  const std::size_t bang = Reference.rfind('!');
  if (bang == std::string::npos) return {};
  Area = Reference.substr(bang + 1);
  std::string sheet = Reference.substr(0, bang);
  if (sheet.size() >= 2 && sheet.front() == '\'' && sheet.back() == '\'') {
    sheet = sheet.substr(1, sheet.size() - 2);
    for (std::size_t i = sheet.find("''"); i != std::string::npos; i = sheet.find("''", i + 1)) sheet.erase(i, 1);
  }
  return sheet;
}

// Reads the sheets and the ranges of the workbook part, and takes the ranges' names out of it.
std::map<std::string, std::vector<TRange>> TakeRanges(xmlDoc* Workbook, const std::vector<TSheet>& Sheets) {
  std::map<std::string, std::vector<TRange>> ranges;
  xmlNode* names = Child(xmlDocGetRootElement(Workbook), "definedNames");
  for (xmlNode* n : Children(names, "definedName")) {
    const std::string name = Attr(n, "name");
    // "__Orders__" stands for table "Orders". Other defined names, and a bare "____", stay in the
    // workbook.
    if (name.size() <= 4 || !name.starts_with("__") || !name.ends_with("__")) continue;
    TRange g;
    g.Name = name;
    g.Table = name.substr(2, name.size() - 4);
    std::string area;
    const std::string sheet = SheetOfArea(NodeText(n), area);
    if (std::none_of(Sheets.begin(), Sheets.end(), [&](const TSheet& s) { return s.Name == sheet; }) ||
        !ParseRows(area, g.First, g.Last))
      throw EXlsxReport("The range \"" + name + "\" does not name rows of a sheet (" + NodeText(n) + ").");
    ranges[sheet].push_back(std::move(g));
    Unlink(n);
  }
  if (names && !Child(names, "definedName")) Unlink(names);
  return ranges;
}

// Cells refer to these texts by position, so empty entries are kept too. Without a shared string
// part the list is empty.
std::vector<std::string> SharedStrings(TParts& Parts, const std::string& Part) {
  std::vector<std::string> out;
  TPart* shared = Part.empty() ? nullptr : FindPart(Parts, Part);
  if (!shared) return out;
  TDoc doc = Parse(*shared);
  for (xmlNode* si : Children(xmlDocGetRootElement(doc.get()), "si")) {
    std::string s;
    CollectT(si, s);
    out.push_back(std::move(s));
  }
  return out;
}

void Fill(TParts& Parts, IReportData& Data) {
  // The empty owner stands for the package, whose relationships lead to the workbook part wherever
  // it is stored.
  std::string book = RelatedPart(Relations(Parts, ""), "/officeDocument");
  TPart* bookPart = book.empty() ? nullptr : FindPart(Parts, book);
  if (!bookPart) throw EXlsxReport("The template holds no workbook.");
  const std::vector<TRelation> rels = Relations(Parts, book);
  TDoc workbook = Parse(*bookPart);
  std::vector<TSheet> sheets;
  for (xmlNode* s : Children(Child(xmlDocGetRootElement(workbook.get()), "sheets"), "sheet")) {
    const std::string id = AttrAnyNs(s, "id");
    // A sheet entry refers to its part through a relationship id. Entries of another type, such as
    // chart sheets, are passed over and stay as they are.
    for (const TRelation& r : rels)
      if (r.Id == id && r.Type.ends_with("/worksheet")) sheets.push_back({Attr(s, "name"), r.Part});
  }
  auto ranges = TakeRanges(workbook.get(), sheets);
  const std::vector<std::string> shared = SharedStrings(Parts, RelatedPart(rels, "/sharedStrings"));
  for (const TSheet& s : sheets) {
    TPart* part = FindPart(Parts, s.Part);
    if (!part) throw EXlsxReport("The sheet \"" + s.Name + "\" is missing from the template.");
    TDoc doc = Parse(*part);
    // Sheets without ranges get an empty list and are still filled, since they may hold tags of
    // report values.
    TSheetFiller(Data, shared, s.Name).Fill(doc.get(), std::move(ranges[s.Name]));
    Store(*part, doc.get());
  }
  Store(*FindPart(Parts, book), workbook.get());
  // The calculation chain lists formula cells by place, which have moved: the program reading
  // the workbook makes a new one.
  if (const std::string chain = RelatedPart(rels, "/calcChain"); !chain.empty()) DropPart(Parts, chain, book);
}

}  // namespace

// Days count from 30 December 1899, the fraction being the time of day: 1.75 gives "31/12/1899
// 18:00". Values that are not finite or lie beyond 3 million days give an empty string, which
// keeps the year in range.
std::string ReportDateTimeText(double Days) {
  using namespace std::chrono;
  if (!std::isfinite(Days) || std::fabs(Days) > 3e6) return {};
  // Rounding to whole minutes before the split lets 0.9999 carry over to 00:00 of the next day.
  long long minutes = std::llround(Days * 1440.0);
  long long day = minutes / 1440, minute = minutes % 1440;
  // Division truncates towards zero, so times before the start day need a borrow: -0.25 is -360
  // minutes, which becomes day -1 at minute 1080, or 18:00.
  if (minute < 0) {
    minute += 1440;
    --day;
  }
  const year_month_day date{sys_days{1899y / December / 30} + days{day}};
  char text[40];
  std::snprintf(text, sizeof text, "%02u/%02u/%04d %02lld:%02lld", unsigned(date.day()), unsigned(date.month()),
                int(date.year()), minute / 60, minute % 60);
  return text;
}

// The template is read completely before anything is written, and Dest is touched only once the
// whole new archive exists in memory.
void RunXlsxReport(const std::string& Template, const std::string& Dest, IReportData& Data) {
  const std::vector<std::uint8_t> bytes = sys::ReadFileOrThrow(Template, kMaxTemplate);
  TParts parts = ReadArchive(bytes, Template);
  Fill(parts, Data);
  const std::string out = WriteArchive(parts);
  sys::WriteFileOrThrow(Dest, out.data(), out.size());
}
