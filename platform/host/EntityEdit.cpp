#include "EntityEdit.h"

#include <algorithm>
#include <map>

#include "EntityTypes.h"
#include "Host.h"
#include "Names.h"
#include "SysVars.h"
#include "TextMetrics.h"
#include "sds.h"

namespace host {
namespace {

bool is_table(std::string_view t) {
  for (const char* n : {"LAYER", "LTYPE", "STYLE", "VIEW", "UCS", "APPID", "DIMSTYLE", "VPORT"})
    if (t == n) return true;
  return false;
}

const char* record_class(std::string_view t) {
  if (t == "LAYER") return "AcDbLayerTableRecord";
  if (t == "LTYPE") return "AcDbLinetypeTableRecord";
  if (t == "STYLE") return "AcDbTextStyleTableRecord";
  if (t == "VIEW") return "AcDbViewTableRecord";
  if (t == "UCS") return "AcDbUCSTableRecord";
  if (t == "APPID") return "AcDbRegAppTableRecord";
  if (t == "DIMSTYLE") return "AcDbDimStyleTableRecord";
  return "AcDbViewportTableRecord";
}

struct MakeState {
  std::uint32_t drawing = 0;
  bool in_block = false;
  DbObject block_begin;
  std::vector<DbObject> block_entities;  // main entities and their sub-entities, in order
  bool in_complex = false;
  std::vector<DbObject> complex;  // main entity first
};

MakeState& state() {
  static MakeState s;
  return s;
}

// Replaces, code by code, the groups of the old list with those given (repeated codes
// positionally; extra ones are inserted after the last of their code, missing ones dropped).
void merge_groups(DbObject& o, const GroupList& given) {
  GroupList& old = o.groups;
  std::vector<int> codes;
  for (const Group& g : given)
    if (std::find(codes.begin(), codes.end(), g.code) == codes.end()) codes.push_back(g.code);
  for (int code : codes) {
    std::vector<const Group*> vals;
    for (const Group& g : given)
      if (g.code == code) vals.push_back(&g);
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < old.size(); ++i)
      if (old[i].code == code) at.push_back(i);
    std::size_t k = 0;
    for (; k < vals.size() && k < at.size(); ++k) old[at[k]] = *vals[k];
    if (k < vals.size()) {
      std::size_t pos = at.empty() ? o.new_group_position(code) : at.back() + 1;
      for (std::size_t j = k; j < vals.size(); ++j, ++pos)
        old.insert(old.begin() + static_cast<std::ptrdiff_t>(pos), *vals[j]);
    } else {
      for (std::size_t j = at.size(); j-- > k;) old.erase(old.begin() + static_cast<std::ptrdiff_t>(at[j]));
    }
  }
}

bool apply_xdata(Drawing& d, DbObject& o, const std::vector<XApp>& given, std::string& error) {
  for (const XApp& x : given) {
    std::uint32_t app = d.find_record("APPID", x.app);
    if (app == kNoObject) {
      error = "application " + x.app + " is not registered";
      return false;
    }
    std::string name = d.obj(app).str(2, x.app);
    auto it = std::find_if(o.xdata.begin(), o.xdata.end(), [&](const XApp& a) { return iequals(a.app, name); });
    if (x.groups.empty()) {  // an application without data: its data go
      if (it != o.xdata.end()) o.xdata.erase(it);
    } else if (it != o.xdata.end()) {
      it->groups = x.groups;
    } else {
      o.xdata.push_back({name, x.groups});
    }
  }
  return true;
}

// The normal form of an entity's groups: layer by its existing spelling (layers are made on
// use), colour by layer dropped, the vertex count of a light polyline, a justified text's
// insertion point from its alignment point.
void normalise(Host& h, Drawing& d, DbObject& o) {
  std::string layer = o.str(8);
  if (layer.empty()) layer = h.sysvars().text("CLAYER");
  o.set(Group::str(8, d.layer_name(layer.empty() ? "0" : layer)));
  if (const Group* c = o.get(62); c && c->kind == VKind::Int && c->i == 256)
    std::erase_if(o.groups, [](const Group& g) { return g.code == 62; });
  if (o.type == "LWPOLYLINE") {
    std::int64_t n = 0;
    for (const Group& g : o.groups) n += g.code == 10;
    if (Group* c = o.get(90))
      c->i = n;
    else
      o.groups.insert(o.groups.begin(), Group::integer(90, n));
  }
  if (const int valign = text_valign_group(o.type)) {
    if (o.get(11) && (o.integer(72) != 0 || o.integer(valign) != 0))
      o.set(Group::point(10, text_start_from_alignment(o)));
    if (!o.get(10)) o.set(Group::point(10, o.point(11)));
  }
}

bool check(const DbObject& o, std::string& error) {
  if (const EntityType* t = entity_type(o.type))
    for (int code : t->required)
      if (!o.get(code)) {
        error = o.type + " needs group " + std::to_string(code);
        return false;
      }
  if (text_valign_group(o.type) && !o.get(10) && !o.get(11)) {
    error = o.type + " needs group 10";
    return false;
  }
  return true;
}

std::uint32_t place(Drawing& d, DbObject o, std::int32_t block, std::uint32_t parent) {
  o.parent = parent;
  std::uint32_t id = d.add_object(std::move(o));
  d.place_entity(id, block);
  return id;
}

int make_record(Host& h, Drawing& d, const ParsedList& l, std::string& error) {
  const Group* name = find_group(l.groups, 2);
  if (!name || name->kind != VKind::Str || name->s.empty()) {
    error = l.type + " needs a name (group 2)";
    return RTREJ;
  }
  if (d.find_record(l.type, name->s) != kNoObject) {
    error = l.type + " " + name->s + " exists already";
    return RTREJ;
  }
  GroupList g{Group::str(100, "AcDbSymbolTableRecord"), Group::str(100, record_class(l.type))};
  for (const Group& x : l.groups)
    if (x.code != 100 && x.code != 330 && x.code != 102) g.push_back(x);
  if (!find_group(g, 70)) g.push_back(Group::integer(70, 0));
  std::uint32_t id = d.add_record(l.type, name->s, g);
  if (!apply_xdata(d, d.obj(id), l.xdata, error)) {
    d.obj(id).erased = true;
    return RTERROR;
  }
  (void)h;
  return RTNORM;
}

}  // namespace

void reset_make_state() { state() = MakeState{}; }

int make_from_list(Host& h, const ParsedList& l, std::string& error) {
  Drawing& d = h.drawing();
  MakeState& st = state();
  if (st.drawing != d.serial()) {
    reset_make_state();
    st.drawing = d.serial();
  }
  if (l.type.empty()) {
    error = "the list has no entity type (group 0)";
    return RTREJ;
  }
  if (is_table(l.type)) return make_record(h, d, l, error);
  DbObject o;
  o.type = l.type;
  for (const Group& g : l.groups)
    if (g.code != 100 && g.code != 330 && g.code != 102 && g.code != 360 && g.code != -2) o.groups.push_back(g);
  if (!apply_xdata(d, o, l.xdata, error)) return RTERROR;
  if (o.type == "BLOCK") {
    if (st.in_block || st.in_complex) {
      error = "a BLOCK cannot start inside another definition";
      return RTREJ;
    }
    if (o.str(2).empty()) {
      error = "BLOCK needs a name (group 2)";
      return RTREJ;
    }
    st.in_block = true;
    st.block_begin = std::move(o);
    st.block_entities.clear();
    return RTNORM;
  }
  if (o.type == "ENDBLK") {
    if (!st.in_block || st.in_complex) {
      error = "ENDBLK without its BLOCK";
      return RTREJ;
    }
    std::string name = st.block_begin.str(2);
    if (std::int32_t old = d.find_block(name); old >= 0)
      d.obj(d.blocks[static_cast<std::size_t>(old)].begin).erased = true;
    std::int32_t b = d.add_block(name, st.block_begin.point(10), st.block_begin.integer(70));
    d.obj(d.blocks[static_cast<std::size_t>(b)].begin).xdata = st.block_begin.xdata;
    std::uint32_t parent = kNoObject;
    for (DbObject& e : st.block_entities) {
      bool sub = is_sub_entity_type(e.type);
      std::uint32_t id = place(d, std::move(e), b, sub ? parent : kNoObject);
      if (!sub) parent = id;
    }
    st.in_block = false;
    st.block_entities.clear();
    return RTNORM;
  }
  if (!known_entity_layout(o.type)) {
    error = "entities of type " + o.type + " cannot be made in this host";
    return RTREJ;
  }
  normalise(h, d, o);
  if (!check(o, error)) return RTREJ;
  bool sub = is_sub_entity_type(o.type);
  if (sub != st.in_complex) {
    error = sub ? o.type + " without its POLYLINE or INSERT"
                : "the POLYLINE or INSERT before " + o.type + " lacks its SEQEND";
    st.in_complex = false;
    st.complex.clear();
    return RTREJ;
  }
  bool starts = owns_parts(o);
  if (o.type == "INSERT" && d.find_block(o.str(2)) < 0) {
    error = "block " + o.str(2) + " is not defined";
    return RTREJ;
  }
  if (starts || sub) {
    st.in_complex = o.type != "SEQEND";
    st.complex.push_back(std::move(o));
    if (st.in_complex) return RTNORM;
  } else {
    st.complex.push_back(std::move(o));
  }
  // A whole entity (and its sub-entities) is complete.
  std::vector<DbObject> items = std::move(st.complex);
  st.complex.clear();
  if (st.in_block) {
    for (DbObject& e : items) st.block_entities.push_back(std::move(e));
    return RTNORM;
  }
  std::uint32_t parent = kNoObject;
  // TILEMODE 0: the entity (and its sub-entities) goes to paper space unless the list says.
  const bool paper = h.sysvars().integer("TILEMODE", 1) == 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (paper && !items[i].get(67)) items[i].set(Group::integer(67, 1));
    std::uint32_t id = place(d, std::move(items[i]), -1, i == 0 ? kNoObject : parent);
    if (i == 0) parent = id;
  }
  return RTNORM;
}

int modify_from_list(Host& h, Drawing& d, std::uint32_t id, const ParsedList& l, std::string& error) {
  const DbObject& o = d.obj(id);
  const std::string old_name = o.str(2);
  if (o.erased) {
    error = "the entity is erased";
    return RTERROR;
  }
  GroupList given;
  for (const Group& g : l.groups) {
    if (g.code == 330 || g.code == 102 || g.code == 360 || g.code == -2) continue;
    if (g.code == 100 && !o.raw_layout) continue;
    given.push_back(g);
  }
  DbObject next = o;
  merge_groups(next, given);
  if (!apply_xdata(d, next, l.xdata, error)) return RTERROR;
  if (next.cls == ObjClass::Entity) {
    normalise(h, d, next);
    if (!check(next, error)) return RTERROR;
    if (next.type == "INSERT" && d.find_block(next.str(2)) < 0) {
      error = "block " + next.str(2) + " is not defined";
      return RTERROR;
    }
  }
  if (next.cls == ObjClass::TableRecord && !iequals(next.str(2), old_name)) {
    if (d.find_record(next.type, next.str(2)) != kNoObject) {
      error = next.type + " " + next.str(2) + " exists already";
      return RTERROR;
    }
    SymbolTable* t = d.table(next.type);
    if (t) t->index.erase(upper(old_name));
    d.obj(id) = std::move(next);
    if (t) d.index_record(*t, id);
    return RTNORM;
  }
  d.obj(id) = std::move(next);
  return RTNORM;
}

}  // namespace host
