#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_set>

#include "DrawingIo.h"
#include "Names.h"
#include "cadfiles/DxfCodes.h"
#include "cadfiles/DxfText.h"
#include "cadfiles/DxfWriter.h"

namespace host {
namespace {

using cadfiles::DxfPair;
using cadfiles::DxfRecord;
using cadfiles::DxfVersion;

bool in(int code, std::initializer_list<int> codes) {
  for (int c : codes)
    if (c == code) return true;
  return false;
}

// Groups of the AcDbEntity subclass.
bool common_entity_code(int code) {
  return in(code, {6, 8, 48, 60, 62, 67, 92, 160, 284, 310, 347, 370, 390, 410, 420, 430, 440});
}

const char* record_subclass(std::string_view table) {
  if (table == "VPORT") return "AcDbViewportTableRecord";
  if (table == "LTYPE") return "AcDbLinetypeTableRecord";
  if (table == "LAYER") return "AcDbLayerTableRecord";
  if (table == "STYLE") return "AcDbTextStyleTableRecord";
  if (table == "VIEW") return "AcDbViewTableRecord";
  if (table == "UCS") return "AcDbUCSTableRecord";
  if (table == "APPID") return "AcDbRegAppTableRecord";
  if (table == "DIMSTYLE") return "AcDbDimStyleTableRecord";
  if (table == "BLOCK_RECORD") return "AcDbBlockTableRecord";
  return nullptr;
}

// Subclasses of a known entity type, each with the codes that belong to it; the one without a
// list takes every other code.
struct Subclass {
  const char* name;
  std::vector<int> codes;  // empty: all remaining codes
};

std::vector<Subclass> subclasses_of(const DbObject& o) {
  const std::string& t = o.type;
  const std::int64_t flags = o.integer(70);
  if (t == "LINE") return {{"AcDbLine", {}}};
  if (t == "POINT") return {{"AcDbPoint", {}}};
  if (t == "CIRCLE") return {{"AcDbCircle", {}}};
  if (t == "ARC") return {{"AcDbCircle", {}}, {"AcDbArc", {50, 51}}};
  if (t == "TRACE" || t == "SOLID") return {{"AcDbTrace", {}}};
  if (t == "3DFACE") return {{"AcDbFace", {}}};
  if (t == "TEXT") return {{"AcDbText", {}}, {"AcDbText", {73}}};
  if (t == "ATTRIB") return {{"AcDbText", {}}, {"AcDbAttribute", {2, 70, 73, 74, 280}}};
  if (t == "ATTDEF") return {{"AcDbText", {}}, {"AcDbAttributeDefinition", {3, 2, 70, 73, 74, 280}}};
  if (t == "INSERT") return {{"AcDbBlockReference", {}}};
  if (t == "LWPOLYLINE") return {{"AcDbPolyline", {}}};
  if (t == "POLYLINE") {
    if (flags & 64) return {{"AcDbPolyFaceMesh", {}}};
    if (flags & 16) return {{"AcDbPolygonMesh", {}}};
    if (flags & 8) return {{"AcDb3dPolyline", {}}};
    return {{"AcDb2dPolyline", {}}};
  }
  if (t == "VERTEX") {
    if ((flags & 128) && !(flags & 64)) return {{"AcDbVertex", {-9999}}, {"AcDbFaceRecord", {}}};
    const char* kind = (flags & 64) ? "AcDbPolyFaceMeshVertex" : (flags & 32) ? "AcDb3dPolylineVertex" : "AcDb2dVertex";
    return {{"AcDbVertex", {-9999}}, {kind, {}}};
  }
  if (t == "BLOCK") return {{"AcDbBlockBegin", {}}};
  if (t == "ENDBLK") return {{"AcDbBlockEnd", {}}};
  return {};  // SEQEND: AcDbEntity only
}

bool r12_entity(std::string_view t) {
  for (const char* k : {"LINE", "POINT", "CIRCLE", "ARC", "TRACE", "SOLID", "TEXT", "SHAPE", "INSERT", "ATTDEF",
                        "ATTRIB", "VERTEX", "POLYLINE", "SEQEND", "3DFACE", "VIEWPORT", "DIMENSION", "LWPOLYLINE"})
    if (t == k) return true;
  return false;
}

class Writer {
 public:
  Writer(const Drawing& d, DxfVersion v)
      : d_(d), r12_(v == DxfVersion::R12), codepage_(codepage_of(d)), unicode_(!r12_ && needs_unicode(d)) {
    find_skipped();
  }

  // The encoding of the file written.
  cadfiles::DxfEncoding file_encoding() const {
    return unicode_ ? cadfiles::DxfEncoding::Utf8 : cadfiles::DxfEncoding::ansi(codepage_);
  }

  // With a stream, each section goes out as it is made (and its records in batches), and the
  // file answered is empty; without one, the whole file is answered.
  cadfiles::DxfFile run(cadfiles::DxfStreamWriter* stream) {
    stream_ = stream;
    cadfiles::DxfFile f;
    std::vector<std::string> order = d_.section_order;
    for (const char* s : {"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"})
      if (std::find(order.begin(), order.end(), s) == order.end()) insert_section(order, s);
    for (const std::string& name : order) {
      if (r12_ && (name == "CLASSES" || name == "OBJECTS" || name == "THUMBNAILIMAGE" || name == "ACDSDATA")) continue;
      cadfiles::DxfSection s;
      s.name = name;
      if (stream_) {
        stream_->pair(0, "SECTION");
        stream_->pair(2, name);
      }
      if (name == "HEADER")
        header(s);
      else if (name == "CLASSES")
        classes(s);
      else if (name == "TABLES")
        tables(s);
      else if (name == "BLOCKS")
        blocks(s);
      else if (name == "ENTITIES")
        entity_list(s, d_.entities);
      else if (name == "OBJECTS")
        objects(s);
      else if (const cadfiles::DxfSection* raw = raw_section(name))
        s = *raw;
      if (!stream_) {
        f.sections.push_back(std::move(s));
        continue;
      }
      for (const cadfiles::DxfHeaderVar& v : s.vars) {
        stream_->pair(9, v.name);
        for (const DxfPair& p : v.pairs) stream_->pair(p.code, p.value);
      }
      flush(s);
      stream_->pair(0, "ENDSEC");
    }
    return f;
  }

 private:
  static void insert_section(std::vector<std::string>& order, const char* s) {
    static const char* const kOrder[] = {"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"};
    auto rank = [](std::string_view n) {
      for (std::size_t i = 0; i < 6; ++i)
        if (n == kOrder[i]) return i;
      return std::size_t(6);
    };
    auto at = order.begin();
    while (at != order.end() && rank(*at) < rank(s)) ++at;
    order.insert(at, s);
  }

  const cadfiles::DxfSection* raw_section(std::string_view name) const {
    for (const RawSection& r : d_.raw_sections)
      if (r.section.name == name) return &r.section;
    return nullptr;
  }

  // Erased objects, and groups left without members, are not written; references to them go.
  void find_skipped() {
    for (const DbObject& o : d_.objects)
      if (o.erased) skipped_.insert(o.handle);
    for (std::uint32_t id : d_.nongraphic) {
      const DbObject& o = d_.obj(id);
      if (o.type != "GROUP" || o.erased) continue;
      bool any = false;
      for (const Group& g : o.groups)
        if (g.code == 340 && live(g.hnd())) any = true;
      if (!any) skipped_.insert(o.handle);
    }
  }

  bool live(std::uint64_t h) const {
    std::uint32_t id = d_.by_handle(h);
    return id != kNoObject && !d_.obj(id).erased;
  }

  static void pair(std::vector<DxfPair>& out, int code, std::string value) { out.push_back({code, std::move(value)}); }

  // Values no reader would take back (not a number, infinite, too large for a 16- or 32-bit
  // group) stop the save with a message: the old file stays as it was.
  static void check(const Group& g) {
    bool ok = true;
    if (g.kind == VKind::Real) ok = std::isfinite(g.v[0]);
    if (g.kind == VKind::Point)
      ok = std::isfinite(g.v[0]) && std::isfinite(g.v[1]) && (g.dims < 3 || std::isfinite(g.v[2]));
    if (g.kind == VKind::Int) ok = cadfiles::integer_fits(g.code, g.i);
    if (!ok) throw cadfiles::DxfError(0, "group " + std::to_string(g.code) + " holds a value DXF cannot carry");
  }

  void put(std::vector<DxfPair>& out, const Group& g) const {
    check(g);
    switch (g.kind) {
      case VKind::Str: pair(out, g.code, g.s); break;
      case VKind::Real: pair(out, g.code, cadfiles::format_real(g.v[0])); break;
      case VKind::Int: pair(out, g.code, std::to_string(g.i)); break;
      case VKind::Handle: pair(out, g.code, cadfiles::format_handle(g.hnd())); break;
      case VKind::Point:
        pair(out, g.code, cadfiles::format_real(g.v[0]));
        pair(out, g.code + 10, cadfiles::format_real(g.v[1]));
        if (g.dims == 3) pair(out, g.code + 20, cadfiles::format_real(g.v[2]));
        break;
      case VKind::None: break;
    }
  }

  // Groups that do not belong in the target version, and references to objects not written.
  bool drop(const Group& g) const {
    if (r12_ && in(g.code, {100, 102, 330, 360})) return true;
    if (!r12_ && g.kind == VKind::Handle && g.code != 330 && skipped_.count(g.hnd())) return true;
    return false;
  }

  void put_groups(std::vector<DxfPair>& out, const GroupList& groups) const {
    bool in_reactors = false;
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const Group& g = groups[i];
      if (g.code == 102) in_reactors = g.s == "{ACAD_REACTORS";
      if (in_reactors && g.code == 330 && skipped_.count(g.hnd())) continue;
      // A dictionary entry whose target is not written goes with its key.
      if (g.code == 3 && i + 1 < groups.size() && in(groups[i + 1].code, {350, 360}) &&
          groups[i + 1].kind == VKind::Handle && skipped_.count(groups[i + 1].hnd())) {
        ++i;
        continue;
      }
      if (!drop(g)) put(out, g);
    }
  }

  void own_handle(std::vector<DxfPair>& out, const DbObject& o) const {
    pair(out, o.type == "DIMSTYLE" ? 105 : 5, cadfiles::format_handle(o.handle));
  }

  // owner: the handle of the table that holds a table record (0 for other objects).
  DxfRecord record(const DbObject& o, std::uint64_t owner = 0) const {
    DxfRecord r;
    auto& out = r.pairs;
    pair(out, 0, o.type);
    own_handle(out, o);
    try {
      if (o.raw_layout)
        raw_groups(out, o, owner);
      else
        arranged_groups(out, o);
      xdata(out, o);
    } catch (const cadfiles::DxfError& e) {
      throw cadfiles::DxfError(0, "cannot save " + o.type + " " + cadfiles::format_handle(o.handle) + ": " + e.what());
    }
    return r;
  }

  void raw_groups(std::vector<DxfPair>& out, const DbObject& o, std::uint64_t owner = 0) const {
    bool has_owner = o.get(330) != nullptr;
    bool has_marker = o.get(100) != nullptr;
    if (r12_ || (has_owner && has_marker)) {
      put_groups(out, o.groups);
      return;
    }
    // Written from a file of an older version: supply owner and subclass markers.
    GroupList g;
    std::size_t i = 0;
    if (o.cls == ObjClass::TableHead && !o.groups.empty() && o.groups[0].code == 2) g.push_back(o.groups[i++]);
    while (i < o.groups.size() && (o.groups[i].code == 102 || o.groups[i].code == 330 || o.groups[i].code == 360))
      g.push_back(o.groups[i++]);
    if (!has_owner) g.push_back(Group::handle(330, o.cls == ObjClass::TableHead ? 0 : owner ? owner : d_.owner_of(o)));
    if (!has_marker) {
      if (o.cls == ObjClass::TableHead) {
        g.push_back(Group::str(100, "AcDbSymbolTable"));
      } else if (o.cls == ObjClass::TableRecord) {
        g.push_back(Group::str(100, "AcDbSymbolTableRecord"));
        if (const char* sc = record_subclass(o.type)) g.push_back(Group::str(100, sc));
      }
    }
    g.insert(g.end(), o.groups.begin() + static_cast<std::ptrdiff_t>(i), o.groups.end());
    put_groups(out, g);
  }

  // Known entities (and block markers): prefix groups, AcDbEntity, then the type's subclasses.
  void arranged_groups(std::vector<DxfPair>& out, const DbObject& o) const {
    GroupList prefix, common, rest;
    bool in_brace = false;
    for (const Group& g : o.groups) {
      if (g.code == 102) in_brace = g.s.size() > 0 && g.s[0] == '{';
      if (in_brace || g.code == 102 || g.code == 330 || g.code == 360) {
        prefix.push_back(g);
        if (g.code == 102 && g.s == "}") in_brace = false;
      } else if (common_entity_code(g.code)) {
        common.push_back(g);
      } else {
        rest.push_back(g);
      }
    }
    if (!r12_ && !find_group(prefix, 330)) prefix.push_back(Group::handle(330, d_.owner_of(o)));
    put_groups(out, prefix);
    if (!r12_) pair(out, 100, "AcDbEntity");
    if (o.cls == ObjClass::Entity && !find_group(common, 8)) common.insert(common.begin(), Group::str(8, "0"));
    put_groups(out, common);
    std::vector<Subclass> subs = subclasses_of(o);
    if (subs.empty()) {
      put_groups(out, rest);
      return;
    }
    std::vector<GroupList> parts(subs.size());
    std::size_t rest_part = 0;
    for (std::size_t k = 0; k < subs.size(); ++k)
      if (subs[k].codes.size() == 0) {
        rest_part = k;
        break;
      }
    for (const Group& g : rest) {
      std::size_t k = rest_part;
      for (std::size_t s = 0; s < subs.size(); ++s)
        if (std::find(subs[s].codes.begin(), subs[s].codes.end(), g.code) != subs[s].codes.end()) k = s;
      parts[k].push_back(g);
    }
    for (std::size_t s = 0; s < subs.size(); ++s) {
      if (!r12_) pair(out, 100, subs[s].name);
      put_groups(out, parts[s]);
    }
  }

  void xdata(std::vector<DxfPair>& out, const DbObject& o) const {
    for (const XApp& x : o.xdata) {
      pair(out, 1001, x.app);
      for (const Group& g : x.groups) {
        if (g.code == 1000 && cadfiles::encoded_size(g.s, encoding()) > kMaxXdataText)
          long_text(out, g.s);
        else
          put(out, g);
      }
    }
  }

  cadfiles::DxfEncoding encoding() const { return cadfiles::DxfEncoding::ansi(codepage_); }

  // The drawing's code page when this layer knows it, else 1252.
  static int codepage_of(const Drawing& d) {
    const HeaderVar* v = d.header_var("$DWGCODEPAGE");
    if (!v || v->values.empty() || v->values[0].kind != VKind::Str) return 1252;
    return cadfiles::codepage_of(v->values[0].s).value_or(1252);
  }

  // Characters beyond U+FFFF exist in no code page: a drawing holding them is written as UTF-8
  // under the R2007 version tag.
  static bool needs_unicode(const Drawing& d) {
    auto any = [](const GroupList& gl) {
      for (const Group& g : gl)
        if (g.kind == VKind::Str && cadfiles::has_supplementary(g.s)) return true;
      return false;
    };
    for (const DbObject& o : d.objects) {
      if (o.erased) continue;
      if (any(o.groups)) return true;
      for (const XApp& x : o.xdata)
        if (cadfiles::has_supplementary(x.app) || any(x.groups)) return true;
    }
    for (const HeaderVar& v : d.header)
      if (any(v.values)) return true;
    for (const RawSection& r : d.raw_sections)
      for (const DxfRecord& rec : r.section.records)
        for (const DxfPair& p : rec.pairs)
          if (cadfiles::has_supplementary(p.value)) return true;
    return false;
  }

  // Adds a record to the section made; with a stream, full batches go out at once.
  void emit(cadfiles::DxfSection& s, DxfRecord&& r) const {
    s.records.push_back(std::move(r));
    if (stream_ && s.records.size() >= 4096) flush(s);
  }

  void flush(cadfiles::DxfSection& s) const {
    for (const DxfRecord& r : s.records) stream_->record(r);
    s.records.clear();
  }

  void long_text(std::vector<DxfPair>& out, const std::string& s) const {
    pair(out, 1002, "{");
    pair(out, 1000, kLongTextMarker);
    pair(out, 1071, std::to_string(s.size()));
    std::size_t start = 0;
    while (start < s.size()) {
      // Whole characters, as many as fit in one line.
      std::size_t end = start;
      std::size_t best = start;
      while (end < s.size()) {
        std::size_t next = end + 1;
        while (next < s.size() && (static_cast<unsigned char>(s[next]) & 0xC0) == 0x80) ++next;
        if (cadfiles::encoded_size(std::string_view(s).substr(start, next - start), encoding()) > 250) break;
        best = end = next;
      }
      if (best == start) best = start + 1;  // cannot happen for valid text; never loop forever
      pair(out, 1000, s.substr(start, best - start));
      start = best;
    }
    pair(out, 1002, "}");
  }

  void header(cadfiles::DxfSection& s) const {
    auto set = [&](const char* name, std::vector<DxfPair> p) {
      for (auto& v : s.vars)
        if (v.name == name) {
          v.pairs = std::move(p);
          return;
        }
      s.vars.push_back({name, std::move(p)});
    };
    set("$ACADVER", {{1, r12_ ? "AC1009" : unicode_ ? "AC1021" : "AC1015"}});
    for (const HeaderVar& v : d_.header) {
      if (v.name == "$ACADVER") continue;
      cadfiles::DxfHeaderVar hv{v.name, {}};
      for (const Group& g : v.values) put(hv.pairs, g);
      s.vars.push_back(std::move(hv));
    }
    set("$DWGCODEPAGE", {{3, cadfiles::codepage_name(codepage_)}});
    set("$HANDSEED", {{5, cadfiles::format_handle(d_.next_handle())}});
    if (r12_) set("$HANDLING", {{70, "1"}});
  }

  void classes(cadfiles::DxfSection& s) const {
    if (const cadfiles::DxfSection* raw = raw_section("CLASSES")) {
      s = *raw;
      return;
    }
    auto cls = [&](const char* dxf, const char* cpp, const char* app) {
      DxfRecord r;
      r.pairs = {{0, "CLASS"}, {1, dxf}, {2, cpp}, {3, app}, {90, "0"}, {280, "0"}, {281, "0"}};
      emit(s, std::move(r));
    };
    cls("ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault", "ObjectDBX Classes");
    cls("ACDBPLACEHOLDER", "AcDbPlaceHolder", "ObjectDBX Classes");
    cls("LAYOUT", "AcDbLayout", "ObjectDBX Classes");
  }

  void tables(cadfiles::DxfSection& s) const {
    for (const SymbolTable& t : d_.tables) {
      if (r12_ && t.name == "BLOCK_RECORD") continue;
      std::size_t count = 0;
      for (std::uint32_t id : t.records)
        if (!d_.obj(id).erased) ++count;
      DbObject head = d_.obj(t.head);
      if (Group* g = head.get(70))
        g->i = static_cast<std::int64_t>(count);
      else
        head.groups.push_back(Group::integer(70, static_cast<std::int64_t>(count)));
      DxfRecord hr;
      pair(hr.pairs, 0, "TABLE");
      // The table's name comes first, then its handle.
      const Group* name = head.get(2);
      pair(hr.pairs, 2, name ? name->s : t.name);
      if (!r12_) own_handle(hr.pairs, head);
      std::erase_if(head.groups, [](const Group& g) { return g.code == 2; });
      raw_groups(hr.pairs, head);
      emit(s, std::move(hr));
      for (std::uint32_t id : t.records)
        if (!d_.obj(id).erased) emit(s, record(d_.obj(id), head.handle));
      DxfRecord end;
      pair(end.pairs, 0, "ENDTAB");
      emit(s, std::move(end));
    }
  }

  void blocks(cadfiles::DxfSection& s) const {
    for (std::size_t b = 0; b < d_.blocks.size(); ++b) {
      const BlockDef& def = d_.blocks[b];
      if (d_.obj(def.begin).erased) continue;
      DxfRecord begin = record(d_.obj(def.begin));
      if (r12_ && def.name.size() > 1 && def.name[0] == '*' &&
          (iequals(def.name, "*Model_Space") || iequals(def.name, "*Paper_Space")))
        for (DxfPair& p : begin.pairs)
          if (p.code == 2 || p.code == 3) p.value[0] = '$';
      emit(s, std::move(begin));
      entity_list(s, def.entities);
      emit(s, record(d_.obj(def.end)));
    }
  }

  void entity_list(cadfiles::DxfSection& s, const std::vector<std::uint32_t>& ids) const {
    for (std::uint32_t id : ids) {
      const DbObject& o = d_.obj(id);
      if (o.erased || (o.parent != kNoObject && d_.obj(o.parent).erased)) continue;
      if (r12_ && !r12_entity(o.type)) continue;
      if (r12_ && o.type == "LWPOLYLINE") {
        lwpolyline_as_polyline(s, o);
        continue;
      }
      emit(s, record(o));
    }
  }

  // R12 has no LWPOLYLINE: it becomes a POLYLINE with its VERTEX entities.
  void lwpolyline_as_polyline(cadfiles::DxfSection& s, const DbObject& o) const {
    DbObject pl;
    pl.type = "POLYLINE";
    pl.handle = o.handle;
    double elevation = o.real(38);
    for (const Group& g : o.groups)
      if (common_entity_code(g.code) || in(g.code, {39, 210})) pl.groups.push_back(g);
    pl.groups.push_back(Group::integer(66, 1));
    pl.groups.push_back(Group::point(10, {0, 0, elevation}));
    pl.groups.push_back(Group::integer(70, o.integer(70) & 1));
    if (const Group* w = o.get(43)) {
      pl.groups.push_back(Group::real(40, w->real()));
      pl.groups.push_back(Group::real(41, w->real()));
    }
    pl.xdata = o.xdata;
    emit(s, record(pl));
    std::string layer = o.str(8, "0");
    const Group* vertex = nullptr;
    auto flush = [&](GroupList extra) {
      DxfRecord v;
      pair(v.pairs, 0, "VERTEX");
      pair(v.pairs, 8, layer);
      Point3 p = vertex->pt();
      put(v.pairs, Group::point(10, {p.x, p.y, elevation}));
      for (const Group& g : extra) put(v.pairs, g);
      emit(s, std::move(v));
    };
    GroupList extra;
    for (const Group& g : o.groups) {
      if (g.code == 10) {
        if (vertex) flush(extra);
        vertex = &g;
        extra.clear();
      } else if (vertex && in(g.code, {40, 41, 42})) {
        extra.push_back(g);
      }
    }
    if (vertex) flush(extra);
    DxfRecord end;
    pair(end.pairs, 0, "SEQEND");
    pair(end.pairs, 8, layer);
    emit(s, std::move(end));
  }

  void objects(cadfiles::DxfSection& s) const {
    for (std::uint32_t id : d_.nongraphic) {
      const DbObject& o = d_.obj(id);
      if (o.erased || skipped_.count(o.handle)) continue;
      if (o.type == "GROUP") {
        DbObject g = o;
        std::erase_if(g.groups, [&](const Group& x) { return x.code == 340 && !live(x.hnd()); });
        emit(s, record(g));
      } else {
        emit(s, record(o));
      }
    }
  }

  const Drawing& d_;
  bool r12_;
  int codepage_;
  bool unicode_;
  cadfiles::DxfStreamWriter* stream_ = nullptr;
  std::unordered_set<std::uint64_t> skipped_;
};

}  // namespace

cadfiles::DxfFile to_dxf(const Drawing& d, DxfVersion version) { return Writer(d, version).run(nullptr); }

void save_drawing(const Drawing& d, const std::string& path, DxfVersion version) {
  Writer w(d, version);
  cadfiles::DxfStreamWriter out(path, w.file_encoding());
  w.run(&out);
  out.commit();
  d.saved_state = content_state(d);
}

}  // namespace host
