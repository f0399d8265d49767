#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "DrawingIo.h"
#include "EntityTypes.h"
#include "Names.h"
#include "Parallel.h"
#include "cadfiles/DxfCodes.h"
#include "cadfiles/DxfText.h"
#include "cadfiles/DxfWriter.h"

namespace host {

// A polyline's subclass by its kind: polyface mesh, polygon mesh, 3D or 2D polyline.
const Subclasses& polyline_subclasses(const DbObject& o) {
  static const Subclasses kPolyFaceMesh{{"AcDbPolyFaceMesh", {}}}, kPolygonMesh{{"AcDbPolygonMesh", {}}},
      k3dPolyline{{"AcDb3dPolyline", {}}}, k2dPolyline{{"AcDb2dPolyline", {}}};
  const std::int64_t flags = o.integer(70);
  if (flags & 64) return kPolyFaceMesh;
  if (flags & 16) return kPolygonMesh;
  if (flags & 8) return k3dPolyline;
  return k2dPolyline;
}

// A vertex's: a face record of a mesh has no point of its own.
const Subclasses& vertex_subclasses(const DbObject& o) {
  static const Subclasses kFaceRecord{{"AcDbVertex", {-9999}}, {"AcDbFaceRecord", {}}},
      kMeshVertex{{"AcDbVertex", {-9999}}, {"AcDbPolyFaceMeshVertex", {}}},
      k3dVertex{{"AcDbVertex", {-9999}}, {"AcDb3dPolylineVertex", {}}},
      k2dVertex{{"AcDbVertex", {-9999}}, {"AcDb2dVertex", {}}};
  const std::int64_t flags = o.integer(70);
  if ((flags & 128) && !(flags & 64)) return kFaceRecord;
  return (flags & 64) ? kMeshVertex : (flags & 32) ? k3dVertex : k2dVertex;
}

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
  static constexpr auto kCommon = [] {
    std::array<bool, 441> common{};
    for (int c : {6, 8, 48, 60, 62, 67, 92, 160, 284, 310, 347, 370, 390, 410, 420, 430, 440}) common[c] = true;
    return common;
  }();
  return code >= 0 && code < static_cast<int>(kCommon.size()) && kCommon[static_cast<std::size_t>(code)];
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

// The subclass markers of an entity, or of a block's begin and end.
// t: the row of o's type, nullptr for none.
const Subclasses& subclasses_of(const DbObject& o, const EntityType* t) {
  static const Subclasses kNone, kBlock{{"AcDbBlockBegin", {}}}, kEndblk{{"AcDbBlockEnd", {}}};
  if (t) return t->subclasses_by_flags ? t->subclasses_by_flags(o) : t->subclasses;
  if (o.type == "BLOCK") return kBlock;
  if (o.type == "ENDBLK") return kEndblk;
  return kNone;
}

// Where the pairs made go: straight into the file, or into records in memory.
class PairOut {
 public:
  virtual ~PairOut() = default;
  virtual void pair(int code, std::string_view value) = 0;
  // Numbers, in the texts of format_real() and format_handle(); the streams format them where
  // they go.
  virtual void real(int code, double v) {
    char buf[cadfiles::kNumberChars];
    pair(code, cadfiles::format_real(v, buf));
  }
  virtual void integer(int code, std::int64_t v) {
    char buf[cadfiles::kNumberChars];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    pair(code, std::string_view(buf, static_cast<std::size_t>(end - buf)));
  }
  virtual void handle(int code, std::uint64_t h) {
    char buf[cadfiles::kNumberChars];
    pair(code, cadfiles::format_handle(h, buf));
  }
  virtual void point(int code, const double* xyz, int dims) {
    real(code, xyz[0]);
    real(code + 10, xyz[1]);
    if (dims == 3) real(code + 20, xyz[2]);
  }
};

class StreamOut final : public PairOut {
 public:
  explicit StreamOut(cadfiles::DxfStreamWriter& w) : w_(w) {}
  void pair(int code, std::string_view value) override { w_.pair(code, value); }
  void real(int code, double v) override { w_.real(code, v); }
  void integer(int code, std::int64_t v) override { w_.integer(code, v); }
  void handle(int code, std::uint64_t h) override { w_.handle(code, h); }
  void point(int code, const double* xyz, int dims) override { w_.point(code, xyz, dims); }
  // A pair formatted already for the file's encoding.
  void formatted(std::string_view text) { w_.text(text); }

 private:
  cadfiles::DxfStreamWriter& w_;
};

// Into a text of its own: a part of a file made on another thread.
class TextOut : public PairOut {
 public:
  explicit TextOut(cadfiles::DxfEncoding enc) : text(enc) {}
  void pair(int code, std::string_view value) override { text.pair(code, value); }
  void real(int code, double v) override { text.real(code, v); }
  void integer(int code, std::int64_t v) override { text.integer(code, v); }
  void handle(int code, std::uint64_t h) override { text.handle(code, h); }
  void point(int code, const double* xyz, int dims) override { text.point(code, xyz, dims); }
  cadfiles::DxfPairText text;
};

class ListOut : public PairOut {
 public:
  explicit ListOut(std::vector<DxfPair>& pairs) : pairs_(pairs) {}
  void pair(int code, std::string_view value) override { pairs_.push_back({code, std::string(value)}); }

 private:
  std::vector<DxfPair>& pairs_;
};

// A section's records: each group 0 starts one.
class SectionOut : public PairOut {
 public:
  explicit SectionOut(cadfiles::DxfSection& s) : s_(s) {}
  void pair(int code, std::string_view value) override {
    if (code == 0 || s_.records.empty()) s_.records.emplace_back();
    s_.records.back().pairs.push_back({code, std::string(value)});
  }

 private:
  cadfiles::DxfSection& s_;
};

// Groups of an object as a list of pointers: the parts of a known entity are written without
// copying their groups.
using GroupRefs = std::vector<const Group*>;
const Group& at(const GroupList& l, std::size_t i) { return l[i]; }
const Group& at(const GroupRefs& l, std::size_t i) { return *l[i]; }

// R12 readers take a VIEWPORT only with its view in the ACAD application's MVIEW list, which
// later versions keep in groups of their own: one without the list is left out.
bool r12_entity(const DbObject& o) {
  const EntityType* t = entity_type(o.type);
  if (!t || !t->r12) return false;
  if (o.type != "VIEWPORT") return true;
  for (const XApp& x : o.xdata)
    if (x.app == "ACAD" && !x.groups.empty() && x.groups[0].code == 1000 && x.groups[0].s == "MVIEW") return true;
  return false;
}

// R12 holds one paper space: the blocks of the later paper-space layouts ("*Paper_Space0", ...)
// would stand in an R12 file as blocks that nothing inserts and that readers delete as orphans.
bool later_paper_space(const BlockDef& def) {
  constexpr std::string_view kPaper = "*Paper_Space";
  return def.name.size() > kPaper.size() && iequals(std::string_view(def.name).substr(0, kPaper.size()), kPaper);
}

// R12's own groups, by record: later versions added groups that R12 readers do not know.
using GroupFilter = bool (*)(int code);

// The codes R12 has at all.
bool r12_code(int code) {
  return (code >= 0 && code <= 78) || (code >= 140 && code <= 147) || (code >= 170 && code <= 178) || code == 210 ||
         code == 999 || (code >= 1000 && code <= 1071);
}
bool r12_entity_group(int code) { return r12_code(code) && !in(code, {48, 60}); }
bool r12_block_group(int code) { return code != 4 && r12_entity_group(code); }
bool r12_table_group(int code) { return code == 2 || code == 70; }
bool r12_layer_group(int code) { return in(code, {2, 6, 62, 70}); }
bool r12_ltype_group(int code) { return in(code, {2, 3, 40, 49, 70, 72, 73}); }
bool r12_style_group(int code) { return in(code, {2, 3, 4, 40, 41, 42, 50, 70, 71}); }
bool r12_view_group(int code) { return in(code, {2, 10, 11, 12, 40, 41, 42, 43, 44, 50, 70, 71}); }
bool r12_ucs_group(int code) { return in(code, {2, 10, 11, 12, 70}); }
// A point group goes by the code of its X.
bool r12_vport_group(int code) {
  return code == 2 || code == 70 || (code >= 10 && code <= 17) || (code >= 40 && code <= 44) || code == 50 ||
         code == 51 || (code >= 71 && code <= 78);
}
bool r12_dimstyle_group(int code) {
  return (code >= 2 && code <= 7) || code == 70 || (code >= 40 && code <= 48) || (code >= 71 && code <= 78) ||
         (code >= 140 && code <= 147) || (code >= 170 && code <= 178);
}

GroupFilter r12_filter(const DbObject& o) {
  switch (o.cls) {
    case ObjClass::TableHead: return r12_table_group;
    case ObjClass::BlockBegin: return r12_block_group;
    case ObjClass::TableRecord: {
      const std::string_view t = o.type.view();
      if (t == "LAYER") return r12_layer_group;
      if (t == "LTYPE") return r12_ltype_group;
      if (t == "STYLE") return r12_style_group;
      if (t == "VIEW") return r12_view_group;
      if (t == "UCS") return r12_ucs_group;
      if (t == "VPORT") return r12_vport_group;
      if (t == "DIMSTYLE") return r12_dimstyle_group;
      return r12_table_group;  // APPID, and records of tables R12 does not have
    }
    default: return r12_entity_group;
  }
}

class Writer {
 public:
  Writer(const Drawing& d, DxfVersion v)
      : d_(d), r12_(v == DxfVersion::R12), codepage_(codepage_of(d)), unicode_(!r12_ && needs_unicode(d)) {
    find_skipped();
    handle_seed_ = d.next_handle();
    if (r12_) number_polyline_parts();
    entity_marker_ = formatted(100, "AcDbEntity");
  }

  // True when an R2000 save goes out as R2007 (UTF-8).
  bool as_r2007() const { return unicode_; }

  // The encoding of the file written.
  cadfiles::DxfEncoding file_encoding() const {
    return unicode_ ? cadfiles::DxfEncoding::Utf8 : cadfiles::DxfEncoding::ansi(codepage_);
  }

  // Each section goes out to the stream as it is made.
  void run(cadfiles::DxfStreamWriter& stream) {
    StreamOut out(stream);
    stream_ = &stream;
    direct_ = &out;
    for (const std::string& name : sections()) {
      out.pair(0, "SECTION");
      out.pair(2, name);
      section(name, out);
      out.pair(0, "ENDSEC");
    }
  }

  // The whole file in memory.
  cadfiles::DxfFile run() {
    cadfiles::DxfFile f;
    for (const std::string& name : sections()) {
      cadfiles::DxfSection& s = f.sections.emplace_back();
      s.name = name;
      if (name == "HEADER") {
        s.vars = header();
      } else if (const cadfiles::DxfSection* raw = passed_through(name)) {
        s = *raw;
      } else {
        SectionOut out(s);
        section(name, out);
      }
    }
    return f;
  }

 private:
  // The sections written, in the order read, with the standard ones that were missing.
  std::vector<std::string> sections() const {
    std::vector<std::string> order = d_.section_order;
    for (const char* s : {"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"})
      if (std::find(order.begin(), order.end(), s) == order.end()) insert_section(order, s);
    std::erase_if(order, [&](const std::string& name) {
      return r12_ && (name == "CLASSES" || name == "OBJECTS" || name == "THUMBNAILIMAGE" || name == "ACDSDATA");
    });
    return order;
  }

  void section(const std::string& name, PairOut& out) {
    out_ = &out;
    if (name == "HEADER") {
      for (const cadfiles::DxfHeaderVar& v : header()) {
        out.pair(9, v.name);
        for (const DxfPair& p : v.pairs) out.pair(p.code, p.value);
      }
    } else if (const cadfiles::DxfSection* raw = passed_through(name)) {
      for (const DxfRecord& r : raw->records)
        for (const DxfPair& p : r.pairs) out.pair(p.code, p.value);
    } else if (name == "CLASSES") {
      classes();
    } else if (name == "TABLES") {
      tables();
    } else if (name == "BLOCKS") {
      blocks();
    } else if (name == "ENTITIES") {
      entity_list(d_.entities);
    } else if (name == "OBJECTS") {
      objects();
    }
  }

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

  // A section written back as it was read: any but those the drawing is made of.
  const cadfiles::DxfSection* passed_through(std::string_view name) const {
    for (const char* s : {"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"})
      if (name == s) return name == "CLASSES" ? raw_section(name) : nullptr;
    return raw_section(name);
  }

  // Erased objects, and groups left without members, are not written; references to them go.
  void find_skipped() {
    for (const DbObject& o : d_.objects)
      if (o.erased) skipped_->insert(o.handle);
    for (std::uint32_t id : d_.nongraphic) {
      const DbObject& o = d_.obj(id);
      if (o.type != "GROUP" || o.erased) continue;
      bool any = false;
      for (const Group& g : o.groups)
        if (g.code == 340 && live(g.hnd())) any = true;
      if (!any) skipped_->insert(o.handle);
    }
  }

  bool skipped(std::uint64_t h) const { return !skipped_->empty() && skipped_->count(h); }

  bool live(std::uint64_t h) const {
    std::uint32_t id = d_.by_handle(h);
    return id != kNoObject && !d_.obj(id).erased;
  }

  // Straight to the file where the groups go there (without a virtual call for each).
  void pair(int code, std::string_view value) const {
    if (direct_)
      direct_->pair(code, value);
    else
      out_->pair(code, value);
  }
  // A pair that recurs in many records (a type, a subclass marker), formatted once as the file
  // takes it: text is formatted(code, value).
  void recurring(int code, std::string_view value, std::string_view text) const {
    if (direct_)
      direct_->formatted(text);
    else
      out_->pair(code, value);
  }
  std::string formatted(int code, std::string_view value) const {
    cadfiles::DxfPairText t(file_encoding());
    t.pair(code, value);
    return std::string(t.text());
  }

  // Values no reader would take back (not a number, infinite, too large for a 16- or 32-bit
  // group) stop the save with a message: the old file stays as it was.
  [[noreturn, gnu::cold, gnu::noinline]] static void cannot_carry(const Group& g) {
    throw cadfiles::DxfError(0, "group " + std::to_string(g.code) + " holds a value DXF cannot carry");
  }

  // Each kind of value is checked where it is written. Made part of the loops that write the
  // groups.
  template <class Out>
  [[gnu::always_inline]] static void put(Out& out, const Group& g) {
    switch (g.kind) {
      case VKind::Str: out.pair(g.code, g.s); break;
      case VKind::Real:
        if (!std::isfinite(g.v[0])) cannot_carry(g);
        out.real(g.code, g.v[0]);
        break;
      case VKind::Int:
        if (!cadfiles::integer_fits(g.code, g.i)) cannot_carry(g);
        out.integer(g.code, g.i);
        break;
      case VKind::Handle: out.handle(g.code, g.hnd()); break;
      case VKind::Point: {
        const double xyz[3] = {g.v[0], g.v[1], g.dims == 3 ? g.z() : 0.0};
        if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2])) cannot_carry(g);
        out.point(g.code, xyz, g.dims == 3 ? 3 : 2);
        break;
      }
      case VKind::None: break;
    }
  }
  [[gnu::always_inline]] void put(const Group& g) const {
    if (direct_)
      put(*direct_, g);
    else
      put(*out_, g);
  }

  // Groups that do not belong in the target version, and references to objects not written.
  bool drop(const Group& g) const {
    if (r12_ && (in(g.code, {100, 102, 330, 360}) || (keeps_ && !keeps_(g.code)))) return true;
    if (!r12_ && g.kind == VKind::Handle && g.code != 330 && skipped(g.hnd())) return true;
    return false;
  }

  template <class List>
  void put_groups(const List& groups) const {
    bool in_reactors = false;
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const Group& g = at(groups, i);
      if (g.code == 102) in_reactors = g.s == "{ACAD_REACTORS";
      if (in_reactors && g.code == 330 && skipped(g.hnd())) continue;
      // A draw-order entry (SORTENTSTABLE) of an entity not written goes with its sort handle.
      if (g.code == 331 && g.kind == VKind::Handle && i + 1 < groups.size() && at(groups, i + 1).code == 5 &&
          !live(g.hnd())) {
        ++i;
        continue;
      }
      // A dictionary entry whose target is not written goes with its key.
      if (g.code == 3 && i + 1 < groups.size()) {
        const Group& next = at(groups, i + 1);
        if (in(next.code, {350, 360}) && next.kind == VKind::Handle && skipped(next.hnd())) {
          ++i;
          continue;
        }
      }
      if (!drop(g)) put(g);
    }
  }

  void own_handle(const DbObject& o) const { own_handle(o, o.type.view()); }
  // type: o's, taken once for the record.
  void own_handle(const DbObject& o, std::string_view type) const {
    const int code = type == std::string_view("DIMSTYLE") ? 105 : 5;
    if (direct_)
      direct_->handle(code, o.handle);
    else
      out_->handle(code, o.handle);
  }

  // owner: the handle of the table that holds a table record (0 for other objects).
  void record(const DbObject& o, std::uint64_t owner = 0) {
    const std::string_view type = o.type.view();
    const TypeRow* row = o.raw_layout ? nullptr : type_row(type);
    if (row)
      recurring(0, type, row->type_pair);
    else
      pair(0, type);
    own_handle(o, type);
    if (r12_) keeps_ = r12_filter(o);
    try {
      if (o.raw_layout)
        raw_groups(o, owner);
      else
        arranged_groups(o, row ? row->row : entity_type(type));
      xdata(o);
    } catch (const cadfiles::DxfError& e) {
      throw cadfiles::DxfError(0, "cannot save " + o.type + " " + cadfiles::format_handle(o.handle) + ": " + e.what());
    }
  }

  void raw_groups(const DbObject& o, std::uint64_t owner = 0) const {
    bool has_owner = o.get(330) != nullptr;
    bool has_marker = o.get(100) != nullptr;
    if (r12_ || (has_owner && has_marker)) {
      put_groups(o.groups);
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
    put_groups(g);
  }

  // Known entities (and block markers): prefix groups, AcDbEntity, then the type's subclasses.
  // row: the row of o's type (nullptr for none).
  void arranged_groups(const DbObject& o, const EntityType* row) {
    static const Group kLayer0 = Group::str(8, "0");
    prefix_.clear();
    common_.clear();
    rest_.clear();
    bool in_brace = false, has_owner = false, has_layer = false;
    for (const Group& g : o.groups) {
      if (g.code == 102) in_brace = g.s.size() > 0 && g.s[0] == '{';
      if (in_brace || g.code == 102 || g.code == 330 || g.code == 360) {
        prefix_.push_back(&g);
        has_owner = has_owner || g.code == 330;
        if (g.code == 102 && g.s == "}") in_brace = false;
      } else if (common_entity_code(g.code)) {
        common_.push_back(&g);
        has_layer = has_layer || g.code == 8;
      } else {
        rest_.push_back(&g);
      }
    }
    if (!r12_ && !has_owner) {
      owner_ = Group::handle(330, d_.owner_of(o));
      prefix_.push_back(&owner_);
    }
    put_groups(prefix_);
    if (!r12_) recurring(100, "AcDbEntity", entity_marker_);
    if (o.cls == ObjClass::Entity && !has_layer) common_.insert(common_.begin(), &kLayer0);
    put_groups(common_);
    const Subclasses& subs = subclasses_of(o, row);
    if (subs.empty()) {
      put_groups(rest_);
      return;
    }
    const Layout& layout = layout_of(subs);
    if (subs.size() == 1) {  // the common case: all the rest is the one subclass's
      if (!r12_) recurring(100, layout.names[0], layout.markers[0]);
      put_groups(rest_);
      return;
    }
    if (parts_.size() < subs.size()) parts_.resize(subs.size());
    for (std::size_t s = 0; s < subs.size(); ++s) parts_[s].clear();
    for (const Group* g : rest_) parts_[layout.part_of(g->code)].push_back(g);
    for (std::size_t s = 0; s < subs.size(); ++s) {
      if (!r12_) recurring(100, layout.names[s], layout.markers[s]);
      put_groups(parts_[s]);
    }
  }

  // Where the groups of an entity go among its subclasses: made once for each list of subclasses.
  struct Layout {
    Layout(const Subclasses& s, const Writer& w) : subs(&s) {
      for (const Subclass& sub : s) {
        names.emplace_back(sub.name);
        markers.push_back(w.formatted(100, sub.name));
      }
      for (std::size_t k = 0; k < s.size(); ++k)
        if (s[k].codes.empty()) {
          rest_part = k;
          break;
        }
      for (int code = 0; code < static_cast<int>(by_code.size()); ++code)
        by_code[static_cast<std::size_t>(code)] = static_cast<std::uint16_t>(find_part(code));
    }
    // The last subclass that names the code, else the one that takes the rest.
    std::size_t find_part(int code) const {
      std::size_t k = rest_part;
      for (std::size_t s = 0; s < subs->size(); ++s)
        if (std::find((*subs)[s].codes.begin(), (*subs)[s].codes.end(), code) != (*subs)[s].codes.end()) k = s;
      return k;
    }
    std::size_t part_of(int code) const {
      return code >= 0 && code < static_cast<int>(by_code.size()) ? by_code[static_cast<std::size_t>(code)]
                                                                  : find_part(code);
    }
    const Subclasses* subs;
    std::vector<std::string_view> names;  // of the markers, their lengths told once
    std::vector<std::string> markers;     // their pairs, formatted
    std::size_t rest_part = 0;
    std::array<std::uint16_t, 1072> by_code{};
  };
  // Subclass lists are the types' own (or fixed ones chosen by flags): they are told apart by
  // where they are.
  const Layout& layout_of(const Subclasses& subs) {
    for (const auto& l : layouts_)
      if (l->subs == &subs) return *l;
    layouts_.push_back(std::make_shared<const Layout>(subs, *this));
    return *layouts_.back();
  }

  // The row of an object's type, with the pair that starts its records. A drawing has a few
  // types and a great many entities: the rows met are kept by name, the first 16 (nullptr for
  // a type after them).
  struct TypeRow {
    std::string name;
    const EntityType* row;
    std::string type_pair;
  };
  const TypeRow* type_row(std::string_view name) {
    // Names of a few letters: compared here rather than by a call for each.
    auto same = [](std::string_view a, std::string_view b) {
      if (a.size() != b.size()) return false;
      for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
      return true;
    };
    for (const TypeRow& known : type_rows_)
      if (same(known.name, name)) return &known;
    if (type_rows_.size() >= 16) return nullptr;
    type_rows_.push_back({std::string(name), entity_type(name), formatted(0, name)});
    return &type_rows_.back();
  }

  void xdata(const DbObject& o) const {
    for (const XApp& x : o.xdata) {
      pair(1001, x.app);
      for (const Group& g : x.groups) {
        if (g.code == 1000 && cadfiles::encoded_size(g.s, encoding()) > kMaxXdataText)
          long_text(g.s);
        else
          put(g);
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

 public:
  // Characters beyond U+FFFF exist in no code page, and a literal "\U+00FC" reads back as an
  // escape from a code-page file (or, escaped, as another text to readers that keep escapes):
  // a drawing holding either is written as UTF-8 under the R2007 version tag.
  static bool needs_unicode(const Drawing& d) {
    auto any = [](const GroupList& gl) {
      for (const Group& g : gl)
        if (g.kind == VKind::Str && cadfiles::needs_utf8(g.s)) return true;
      return false;
    };
    // The objects of a large drawing are looked through in parts at once.
    constexpr std::size_t kPart = std::size_t(1) << 16;
    std::atomic<bool> found{false};
    in_parallel((d.objects.size() + kPart - 1) / kPart, [&](std::size_t p) {
      for (std::size_t i = p * kPart; i < std::min(d.objects.size(), (p + 1) * kPart) && !found; ++i) {
        const DbObject& o = d.objects[i];
        if (o.erased) continue;
        bool here = any(o.groups);
        for (const XApp& x : o.xdata) here = here || cadfiles::needs_utf8(x.app) || any(x.groups);
        if (here) found = true;
      }
    });
    if (found) return true;
    for (const HeaderVar& v : d.header)
      if (any(v.values)) return true;
    for (const RawSection& r : d.raw_sections)
      for (const DxfRecord& rec : r.section.records)
        for (const DxfPair& p : rec.pairs)
          if (cadfiles::needs_utf8(p.value)) return true;
    return false;
  }

 private:
  void long_text(const std::string& s) const {
    pair(1002, "{");
    pair(1000, kLongTextMarker);
    pair(1071, std::to_string(s.size()));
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
      pair(1000, std::string_view(s).substr(start, best - start));
      start = best;
    }
    pair(1002, "}");
  }

  std::vector<cadfiles::DxfHeaderVar> header() const {
    std::vector<cadfiles::DxfHeaderVar> vars;
    auto set = [&](const char* name, std::vector<DxfPair> p) {
      for (auto& v : vars)
        if (v.name == name) {
          v.pairs = std::move(p);
          return;
        }
      vars.push_back({name, std::move(p)});
    };
    set("$ACADVER", {{1, r12_ ? "AC1009" : unicode_ ? "AC1021" : "AC1015"}});
    for (const HeaderVar& v : d_.header) {
      if (v.name == "$ACADVER") continue;
      // Variables of later versions hold groups R12 does not have.
      if (r12_ && std::any_of(v.values.begin(), v.values.end(), [](const Group& g) { return !r12_code(g.code); }))
        continue;
      cadfiles::DxfHeaderVar hv{v.name, {}};
      ListOut out(hv.pairs);
      for (const Group& g : v.values) put(out, g);
      vars.push_back(std::move(hv));
    }
    set("$DWGCODEPAGE", {{3, cadfiles::codepage_name(codepage_)}});
    set("$HANDSEED", {{5, cadfiles::format_handle(handle_seed_)}});
    if (r12_) set("$HANDLING", {{70, "1"}});
    return vars;
  }

  void classes() const {
    auto cls = [&](const char* dxf, const char* cpp, const char* app) {
      for (const DxfPair& p : std::initializer_list<DxfPair>{
               {0, "CLASS"}, {1, dxf}, {2, cpp}, {3, app}, {90, "0"}, {280, "0"}, {281, "0"}})
        pair(p.code, p.value);
    };
    cls("ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault", "ObjectDBX Classes");
    cls("ACDBPLACEHOLDER", "AcDbPlaceHolder", "ObjectDBX Classes");
    cls("LAYOUT", "AcDbLayout", "ObjectDBX Classes");
  }

  void tables() {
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
      pair(0, "TABLE");
      // The table's name comes first, then its handle.
      const Group* name = head.get(2);
      pair(2, name ? name->s.view() : std::string_view(t.name));
      if (!r12_) own_handle(head);
      std::erase_if(head.groups, [](const Group& g) { return g.code == 2; });
      if (r12_) keeps_ = r12_filter(head);
      raw_groups(head);
      for (std::uint32_t id : t.records)
        if (!d_.obj(id).erased) record(d_.obj(id), head.handle);
      pair(0, "ENDTAB");
    }
  }

  void blocks() {
    for (std::size_t b = 0; b < d_.blocks.size(); ++b) {
      const BlockDef& def = d_.blocks[b];
      if (d_.obj(def.begin).erased || (r12_ && later_paper_space(def))) continue;
      if (r12_ && def.name.size() > 1 && def.name[0] == '*' &&
          (iequals(def.name, "*Model_Space") || iequals(def.name, "*Paper_Space"))) {
        // R12 names the two layout blocks with a dollar sign.
        DbObject begin = d_.obj(def.begin);
        for (Group& g : begin.groups)
          if ((g.code == 2 || g.code == 3) && g.kind == VKind::Str && !g.s.empty()) g.s[0] = '$';
        record(begin);
      } else {
        record(d_.obj(def.begin));
      }
      entity_list(def.entities);
      record(d_.obj(def.end));
    }
  }

  void entity_list(const std::vector<std::uint32_t>& ids) {
    if (stream_ && ids.size() >= kEntitiesInParts && work_threads() > 1 && in_parts(ids)) return;
    for (std::uint32_t id : ids) entity(id);
  }

  void entity(std::uint32_t id) {
    const DbObject& o = d_.obj(id);
    if (o.erased || (o.parent != kNoObject && d_.obj(o.parent).erased)) return;
    if (r12_ && !r12_entity(o)) return;
    if (r12_ && o.type == "LWPOLYLINE") {
      lwpolyline_as_polyline(id, o);
      return;
    }
    record(o);
  }

  // A long list of entities is made in parts on other threads, each part by a copy of this
  // writer into a text of its own, and the parts go to the file in order. Answers false when no
  // thread could be had (the list is then written here).
  static constexpr std::size_t kEntitiesInParts = 20000, kPart = 2048;
  bool in_parts(const std::vector<std::uint32_t>& ids) {
    const unsigned workers = work_threads();  // this thread only hands their texts on
    const std::size_t parts = (ids.size() + kPart - 1) / kPart;
    struct Part {
      explicit Part(cadfiles::DxfEncoding enc) : out(enc) {}
      TextOut out;
      std::exception_ptr error;
      bool done = false;
    };
    // Each worker works ahead of the file by at most two parts: a part's place is taken again
    // once the file has its text.
    std::vector<std::unique_ptr<Part>> places;
    for (unsigned k = 0; k < 2 * workers; ++k) places.push_back(std::make_unique<Part>(file_encoding()));
    std::mutex m;
    std::condition_variable cv;
    std::size_t next = 0, written = 0;
    bool stop = false;
    d_.find_block("*Model_Space");  // the index of blocks is complete: the copies only read it
    auto work = [&] {
      Writer w(*this);
      w.stream_ = nullptr;
      w.direct_ = nullptr;
      std::unique_lock<std::mutex> lock(m);
      for (;;) {
        cv.wait(lock, [&] { return stop || next >= parts || next < written + places.size(); });
        if (stop || next >= parts) return;
        const std::size_t p = next++;
        Part& part = *places[p % places.size()];
        lock.unlock();
        part.out.text.clear();
        w.out_ = &part.out;
        try {
          for (std::size_t i = p * kPart; i < std::min(ids.size(), (p + 1) * kPart); ++i) w.entity(ids[i]);
        } catch (...) {
          part.error = std::current_exception();
        }
        lock.lock();
        part.done = true;
        cv.notify_all();
      }
    };
    std::vector<std::thread> threads;
    struct Join {
      std::vector<std::thread>& threads;
      std::mutex& m;
      std::condition_variable& cv;
      bool& stop;
      ~Join() {
        {
          std::lock_guard<std::mutex> lock(m);
          stop = true;
          cv.notify_all();
        }
        for (std::thread& t : threads) t.join();
      }
    } join{threads, m, cv, stop};
    for (unsigned k = 0; k < workers; ++k) {
      try {
        threads.emplace_back(work);
      } catch (const std::system_error&) {
        break;
      }
    }
    if (threads.empty()) return false;
    for (std::size_t p = 0; p < parts; ++p) {
      Part& part = *places[p % places.size()];
      {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return part.done; });
      }
      if (part.error) std::rethrow_exception(part.error);  // the first fault in the file's order
      stream_->text(part.out.text.text());
      std::lock_guard<std::mutex> lock(m);
      part.done = false;
      written = p + 1;
      cv.notify_all();
    }
    return true;
  }

  // R12 readers that keep handles ($HANDLING 1) want one on every entity: the VERTEX and SEQEND
  // entities made of a light polyline get handles of their own, numbered in drawing order.
  void number_polyline_parts() {
    part_handles_ = std::make_shared<std::unordered_map<std::uint32_t, std::uint64_t>>();
    auto visit = [&](const std::vector<std::uint32_t>& ids) {
      for (std::uint32_t id : ids) {
        const DbObject& o = d_.obj(id);
        if (o.erased || o.type != "LWPOLYLINE") continue;
        (*part_handles_)[id] = handle_seed_;
        for (const Group& g : o.groups)
          if (g.code == 10) ++handle_seed_;
        ++handle_seed_;  // the SEQEND
      }
    };
    visit(d_.entities);
    for (const BlockDef& def : d_.blocks)
      if (!d_.obj(def.begin).erased) visit(def.entities);
  }

  // R12 has no LWPOLYLINE: it becomes a POLYLINE with its VERTEX entities.
  void lwpolyline_as_polyline(std::uint32_t id, const DbObject& o) {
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
    record(pl);
    std::string layer = o.str(8, "0");
    const Group* vertex = nullptr;
    std::uint64_t handle = part_handles_->at(id);
    char buf[cadfiles::kNumberChars];
    auto flush = [&](const GroupList& extra) {
      pair(0, "VERTEX");
      pair(5, cadfiles::format_handle(handle++, buf));
      pair(8, layer);
      Point3 p = vertex->pt();
      put(Group::point(10, {p.x, p.y, elevation}));
      for (const Group& g : extra) put(g);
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
    pair(0, "SEQEND");
    pair(5, cadfiles::format_handle(handle, buf));
    pair(8, layer);
  }

  void objects() {
    for (std::uint32_t id : d_.nongraphic) {
      const DbObject& o = d_.obj(id);
      if (o.erased || skipped(o.handle)) continue;
      if (o.type == "GROUP") {
        DbObject g = o;
        std::erase_if(g.groups, [&](const Group& x) { return x.code == 340 && !live(x.hnd()); });
        record(g);
      } else {
        record(o);
      }
    }
  }

  const Drawing& d_;
  bool r12_;
  int codepage_;
  bool unicode_;
  PairOut* out_ = nullptr;
  cadfiles::DxfStreamWriter* stream_ = nullptr;  // the file, when the sections go straight to it
  StreamOut* direct_ = nullptr;                  // out_ itself then, called without a virtual call
  // Shared with the copies that write parts of a long entity list.
  std::shared_ptr<std::unordered_set<std::uint64_t>> skipped_ = std::make_shared<std::unordered_set<std::uint64_t>>();
  // Reused by arranged_groups().
  GroupRefs prefix_, common_, rest_;
  std::vector<GroupRefs> parts_;
  std::vector<TypeRow> type_rows_;  // a row is used only while its record is written
  std::string entity_marker_;
  std::vector<std::shared_ptr<const Layout>> layouts_;
  Group owner_;
  GroupFilter keeps_ = nullptr;  // the groups of the record being written that R12 has
  // R12 saves: the first handle of the VERTEX and SEQEND entities a light polyline becomes,
  // by its object number; those handles lie above every handle of the drawing.
  std::shared_ptr<std::unordered_map<std::uint32_t, std::uint64_t>> part_handles_;
  std::uint64_t handle_seed_ = 0;
};

}  // namespace

cadfiles::DxfFile to_dxf(const Drawing& d, DxfVersion version) { return Writer(d, version).run(); }

bool save_drawing(const Drawing& d, const std::string& path, DxfVersion version, bool as_saved) {
  Writer w(d, version);
  cadfiles::DxfStreamWriter out(path, w.file_encoding());
  w.run(out);
  if (!as_saved) {
    out.commit();
    return w.as_r2007();
  }
  // The fingerprint is taken while the disk makes the file durable, which it only waits for.
  std::uint64_t state = 0;
  out.commit([&] { state = content_state(d); });
  d.saved_state = state;
  return w.as_r2007();
}

bool saved_as_r2007(const Drawing& d) { return Writer::needs_unicode(d); }

std::string left_out_of_r12(const Drawing& d) {
  std::map<std::string, std::size_t> count;
  auto visit = [&](const std::vector<std::uint32_t>& ids) {
    for (std::uint32_t id : ids) {
      const DbObject& o = d.obj(id);
      if (!o.erased && (o.parent == kNoObject || !d.obj(o.parent).erased) && !r12_entity(o))
        ++count[std::string(o.type)];
    }
  };
  visit(d.entities);
  for (const BlockDef& def : d.blocks)
    if (!d.obj(def.begin).erased && !later_paper_space(def)) visit(def.entities);
  std::string out;
  for (const auto& [type, n] : count) out += (out.empty() ? "" : ", ") + std::to_string(n) + " " + type;
  return out;
}

std::string layouts_left_out_of_r12(const Drawing& d) {
  std::string out;
  for (const BlockDef& def : d.blocks) {
    if (d.obj(def.begin).erased || !later_paper_space(def)) continue;
    std::size_t n = 0;
    for (std::uint32_t id : def.entities)
      if (!d.obj(id).erased) ++n;
    // The layout's name (group 1 of its AcDbLayout part, the plot settings part having a group 1
    // of its own), through the block record's link to its LAYOUT; the block's name where there is none.
    std::string name = def.name;
    if (const std::uint32_t rec = d.find_record("BLOCK_RECORD", def.name); rec != kNoObject)
      if (const Group* to = d.obj(rec).get(340); to && to->kind == VKind::Handle)
        if (const std::uint32_t lay = d.by_handle(to->hnd()); lay != kNoObject && d.obj(lay).type == "LAYOUT") {
          bool in_layout = false;
          for (const Group& g : d.obj(lay).groups) {
            if (g.code == 100) in_layout = g.kind == VKind::Str && g.s == "AcDbLayout";
            if (in_layout && g.code == 1 && g.kind == VKind::Str && !g.s.empty()) name = std::string(g.s.view());
          }
        }
    out += (out.empty() ? "\"" : ", \"") + name + "\" (" + std::to_string(n) + (n == 1 ? " entity)" : " entities)");
  }
  return out;
}

}  // namespace host
