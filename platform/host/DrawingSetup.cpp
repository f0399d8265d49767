// The tables, records, blocks and objects that every drawing holds, filled in when a drawing is
// made new or read from a file that lacks them (an R12 file has no block records, layouts or
// dictionaries).
#include "Database.h"
#include "Names.h"
#include "cadfiles/DxfCodes.h"

namespace host {
namespace {

using namespace group_makers;

GroupList rec(const char* subclass, GroupList rest) {
  GroupList g{S(100, "AcDbSymbolTableRecord"), S(100, subclass)};
  g.insert(g.end(), rest.begin(), rest.end());
  return g;
}

void ensure_records(Drawing& d) {
  auto need = [&](const char* table, const char* name, const char* subclass, GroupList rest) {
    if (d.find_record(table, name) != kNoObject) return;
    GroupList g{S(2, name)};
    g.insert(g.end(), rest.begin(), rest.end());
    d.add_record(table, name, rec(subclass, std::move(g)));
  };
  need("VPORT", "*Active", "AcDbViewportTableRecord",
       {I(70, 0),
        P(10, 0, 0, 0, 2),
        P(11, 1, 1, 0, 2),
        P(12, 0, 0, 0, 2),
        P(13, 0, 0, 0, 2),
        P(14, 0.5, 0.5, 0, 2),
        P(15, 0.5, 0.5, 0, 2),
        P(16, 0, 0, 1),
        P(17, 0, 0, 0),
        R(40, 1000),
        R(41, 1.34),
        R(42, 50),
        R(43, 0),
        R(44, 0),
        R(50, 0),
        R(51, 0),
        I(71, 0),
        I(72, 1000),
        I(73, 1),
        I(74, 3),
        I(75, 0),
        I(76, 0),
        I(77, 0),
        I(78, 0)});
  const GroupList lt{I(70, 0), S(3, ""), I(72, 65), I(73, 0), R(40, 0)};
  need("LTYPE", "ByBlock", "AcDbLinetypeTableRecord", lt);
  need("LTYPE", "ByLayer", "AcDbLinetypeTableRecord", lt);
  need("LTYPE", "Continuous", "AcDbLinetypeTableRecord", {I(70, 0), S(3, "Solid line"), I(72, 65), I(73, 0), R(40, 0)});
  need("LAYER", "0", "AcDbLayerTableRecord", {I(70, 0), I(62, 7), S(6, "Continuous")});
  need("STYLE", "Standard", "AcDbTextStyleTableRecord",
       {I(70, 0), R(40, 0), R(41, 1), R(50, 0), I(71, 0), R(42, 2.5), S(3, "txt"), S(4, "")});
  need("APPID", "ACAD", "AcDbRegAppTableRecord", {I(70, 0)});
  need("DIMSTYLE", "Standard", "AcDbDimStyleTableRecord", {I(70, 0)});
}

std::uint32_t add_nongraphic(Drawing& d, const char* type, GroupList groups) {
  DbObject o;
  o.type = type;
  o.cls = ObjClass::NonGraphic;
  o.raw_layout = true;
  o.groups = std::move(groups);
  std::uint32_t id = d.add_object(std::move(o));
  d.nongraphic.push_back(id);
  return id;
}

std::uint32_t add_dictionary(Drawing& d, std::uint64_t owner) {
  return add_nongraphic(d, "DICTIONARY", {H(330, owner), S(100, "AcDbDictionary"), I(281, 1)});
}

GroupList layout_groups(std::uint64_t dict, const char* name, int tab, std::uint64_t block_record) {
  return {H(330, dict),
          S(100, "AcDbPlotSettings"),
          S(1, ""),
          S(2, "none_device"),
          S(4, ""),
          S(6, ""),
          R(40, 0),
          R(41, 0),
          R(42, 0),
          R(43, 0),
          R(44, 0),
          R(45, 0),
          R(46, 0),
          R(47, 0),
          R(48, 0),
          R(49, 0),
          R(140, 0),
          R(141, 0),
          R(142, 1),
          R(143, 1),
          I(70, tab == 0 ? 1024 : 0),
          I(72, 1),
          I(73, 0),
          I(74, 5),
          S(7, ""),
          I(75, 16),
          I(76, 0),
          I(77, 2),
          I(78, 300),
          R(147, 1),
          R(148, 0),
          R(149, 0),
          S(100, "AcDbLayout"),
          S(1, name),
          I(70, 1),
          I(71, tab),
          P(10, 0, 0, 0, 2),
          P(11, 420, 297, 0, 2),
          P(12, 0, 0, 0),
          P(14, 1e20, 1e20, 1e20),
          P(15, -1e20, -1e20, -1e20),
          R(146, 0),
          P(13, 0, 0, 0),
          P(16, 1, 0, 0),
          P(17, 0, 1, 0),
          I(76, 0),
          H(330, block_record)};
}

// Links a layout to its block record (group 340 of the record).
void link_layout(Drawing& d, std::uint32_t record, std::uint32_t layout) {
  DbObject& r = d.obj(record);
  for (Group& g : r.groups)
    if (g.code == 340) {
      g = H(340, d.obj(layout).handle);
      return;
    }
  r.groups.push_back(H(340, d.obj(layout).handle));
}

// A layout names its block record (the 330 of its AcDbLayout part) as the record names the
// layout (340). Where the record was given a new handle when the drawing was read (the file used
// its handle twice), the layout follows the record that names it: readers look the record up.
void relink_layouts(Drawing& d) {
  const SymbolTable* records = d.table("BLOCK_RECORD");
  if (!records) return;
  for (std::uint32_t rid : records->records) {
    const DbObject& rec = d.obj(rid);
    const Group* to = rec.get(340);
    if (rec.erased || !to || to->kind != VKind::Handle) continue;
    const std::uint32_t lay = d.by_handle(to->hnd());
    if (lay == kNoObject || d.obj(lay).type != "LAYOUT") continue;
    Group* back = nullptr;
    bool in_layout = false;
    for (Group& g : d.obj(lay).groups) {
      if (g.code == 100) in_layout = g.kind == VKind::Str && g.s == "AcDbLayout";
      if (in_layout && g.code == 330 && g.kind == VKind::Handle) back = &g;
    }
    if (!back || back->hnd() == rec.handle) continue;
    const std::uint32_t named = d.by_handle(back->hnd());
    const bool fine = named != kNoObject && d.obj(named).type == "BLOCK_RECORD" && !d.obj(named).erased;
    if (!fine) *back = Group::handle(330, rec.handle);
  }
}

// The block record a layout names: the 330 of its AcDbLayout part (null when it has none).
Group* layout_record_group(DbObject& layout) {
  Group* found = nullptr;
  bool in_layout = false;
  for (Group& g : layout.groups) {
    if (g.code == 100) in_layout = g.kind == VKind::Str && g.s == "AcDbLayout";
    if (in_layout && g.code == 330) found = &g;
  }
  return found;
}

bool live_of_type(const Drawing& d, std::uint32_t id, std::string_view type) {
  return id != kNoObject && !d.obj(id).erased && d.obj(id).type == type;
}

// A layout's plot settings come first, under their subclass marker: without it readers take the
// layout for no layout and refuse the file. A first marker of another name is that marker
// damaged; where there is none before the layout's own, it goes back in after the layout's owner
// and the application data before it.
void mend_plot_settings_marker(Drawing& d, DbObject& layout, const std::string& key) {
  GroupList& g = layout.groups;
  const auto first = std::find_if(g.begin(), g.end(), [](const Group& x) { return x.code == 100; });
  const auto named = [&](std::string_view name) { return first->kind == VKind::Str && first->s == name; };
  if (first != g.end() && named("AcDbPlotSettings")) return;
  if (first != g.end() && !named("AcDbLayout")) {
    *first = Group::str(100, "AcDbPlotSettings");
  } else {
    std::size_t at = 0;
    while (at < g.size()) {
      if (g[at].code == 102 && g[at].kind == VKind::Str && !g[at].s.empty() && g[at].s[0] == '{') {
        while (at < g.size() && !(g[at].code == 102 && g[at].kind == VKind::Str && g[at].s == "}")) ++at;
        ++at;
      } else if (g[at].code == 5 || g[at].code == 330 || g[at].code == 360) {
        ++at;
      } else {
        break;
      }
    }
    g.insert(g.begin() + static_cast<std::ptrdiff_t>(std::min(at, g.size())), Group::str(100, "AcDbPlotSettings"));
  }
  d.load_warnings.push_back("layout \"" + key + "\" (LAYOUT " + cadfiles::format_handle(layout.handle) +
                            ") had no plot settings marker; it is put back");
}

// Readers find each layout through the layout dictionary and its block record through the
// layout: an entry that leads to no layout, or a layout that leads to no block record, makes the
// file unreadable to them. A layout whose block record names it is linked to that record again;
// what cannot be mended is left out of the drawing, with a warning.
void repair_layouts(Drawing& d, std::uint32_t layouts) {
  GroupList& entries = d.obj(layouts).groups;
  for (std::size_t i = 0; i + 1 < entries.size();) {
    if (entries[i].code != 3 || (entries[i + 1].code != 350 && entries[i + 1].code != 360)) {
      ++i;
      continue;
    }
    const std::string key(entries[i].s);
    const std::uint32_t target = entries[i + 1].kind == VKind::Handle ? d.by_handle(entries[i + 1].hnd()) : kNoObject;
    std::string fault;
    if (target == kNoObject || d.obj(target).erased) {
      fault = "names no object";
    } else if (d.obj(target).type != "LAYOUT") {
      fault = "names a " + std::string(d.obj(target).type) + ", no layout";
    } else {
      DbObject& layout = d.obj(target);
      mend_plot_settings_marker(d, layout, key);
      Group* back = layout_record_group(layout);
      if (!back || back->kind != VKind::Handle || !live_of_type(d, d.by_handle(back->hnd()), "BLOCK_RECORD")) {
        std::uint32_t named_by = kNoObject;  // a block record that names the layout
        if (const SymbolTable* records = d.table("BLOCK_RECORD"))
          for (std::uint32_t rid : records->records) {
            const Group* to = d.obj(rid).get(340);
            if (!d.obj(rid).erased && to && to->kind == VKind::Handle && to->hnd() == layout.handle) named_by = rid;
          }
        if (named_by != kNoObject && back) {
          *back = H(330, d.obj(named_by).handle);
        } else if (named_by != kNoObject && layout.get(100)) {
          layout.groups.push_back(H(330, d.obj(named_by).handle));
          if (!layout_record_group(layout)) layout.groups.pop_back();  // no AcDbLayout part to hold it
        }
        if (!layout_record_group(layout) || named_by == kNoObject) {
          layout.erased = true;
          fault = "names a layout without a block record";
        } else {
          d.load_warnings.push_back("layout \"" + key + "\" (LAYOUT " + cadfiles::format_handle(layout.handle) +
                                    ") named no block record; linked to the block record that names it");
        }
      }
    }
    if (fault.empty()) {
      i += 2;
      continue;
    }
    d.load_warnings.push_back("the layout dictionary's entry \"" + key + "\" " + fault + "; left out");
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i),
                  entries.begin() + static_cast<std::ptrdiff_t>(i + 2));
  }
}

void ensure_objects(Drawing& d) {
  std::uint32_t root = d.root_dictionary();
  if (root == kNoObject) {
    root = add_dictionary(d, 0);
    // The root dictionary must come first.
    d.nongraphic.pop_back();
    d.nongraphic.insert(d.nongraphic.begin(), root);
  }
  std::uint64_t rh = d.obj(root).handle;
  for (const char* name :
       {"ACAD_COLOR", "ACAD_GROUP", "ACAD_LAYOUT", "ACAD_MATERIAL", "ACAD_MLEADERSTYLE", "ACAD_MLINESTYLE",
        "ACAD_PLOTSETTINGS", "ACAD_PLOTSTYLENAME", "ACAD_SCALELIST", "ACAD_TABLESTYLE", "ACAD_VISUALSTYLE"}) {
    if (d.dictionary_entry(root, name) != kNoObject) continue;
    std::uint32_t dict;
    if (std::string_view(name) == "ACAD_PLOTSTYLENAME") {
      dict = add_nongraphic(d, "ACDBDICTIONARYWDFLT", {H(330, rh), S(100, "AcDbDictionary"), I(281, 1)});
      std::uint32_t normal = add_nongraphic(d, "ACDBPLACEHOLDER", {H(330, d.obj(dict).handle)});
      d.add_dictionary_entry(dict, "Normal", normal);
      d.obj(dict).groups.push_back(S(100, "AcDbDictionaryWithDefault"));
      d.obj(dict).groups.push_back(H(340, d.obj(normal).handle));
    } else {
      dict = add_dictionary(d, rh);
    }
    d.add_dictionary_entry(root, name, dict);
  }
  std::uint32_t layouts = d.dictionary_entry(root, "ACAD_LAYOUT");
  relink_layouts(d);
  if (layouts != kNoObject) repair_layouts(d, layouts);
  struct Want {
    const char* layout;
    const char* block;
    int tab;
  };
  for (Want w : {Want{"Model", "*Model_Space", 0}, Want{"Layout1", "*Paper_Space", 1}}) {
    std::uint32_t record = d.find_record("BLOCK_RECORD", w.block);
    if (record == kNoObject || layouts == kNoObject) continue;
    if (const Group* g = d.obj(record).get(340); g && live_of_type(d, d.by_handle(g->hnd()), "LAYOUT")) continue;
    std::uint32_t lay = d.dictionary_entry(layouts, w.layout);
    if (lay == kNoObject) {
      lay = add_nongraphic(d, "LAYOUT", layout_groups(d.obj(layouts).handle, w.layout, w.tab, d.obj(record).handle));
      d.add_dictionary_entry(layouts, w.layout, lay);
    }
    link_layout(d, record, lay);
  }
}

}  // namespace

void Drawing::ensure_structure() {
  for (const char* t : kStandardTables) ensure_table(t);
  ensure_records(*this);
  for (const char* b : {"*Model_Space", "*Paper_Space"})
    if (find_block(b) < 0) add_block(b, {}, 0);
  // Every block has its record, and every BLOCK and ENDBLK names it as owner.
  for (BlockDef& b : blocks) {
    std::uint32_t rec = find_record("BLOCK_RECORD", b.name);
    if (rec == kNoObject)
      rec = add_record("BLOCK_RECORD", b.name,
                       {S(100, "AcDbSymbolTableRecord"), S(100, "AcDbBlockTableRecord"), S(2, b.name)});
    for (std::uint32_t id : {b.begin, b.end}) {
      DbObject& o = objects[id];
      if (Group* g = o.get(330); g && g->kind == VKind::Handle && g->hnd() != 0) continue;
      if (Group* g = o.get(330))
        *g = H(330, objects[rec].handle);
      else
        o.groups.insert(o.groups.begin(), H(330, objects[rec].handle));
    }
  }
  ensure_objects(*this);
}

}  // namespace host
