#include "BlockImport.h"

#include "DrawingIo.h"
#include "EntityTypes.h"
#include "Names.h"

namespace host {
namespace {

void copy_record(Drawing& dst, const Drawing& src, const char* table, const std::string& name) {
  if (name.empty() || dst.find_record(table, name) != kNoObject) return;
  std::uint32_t id = src.find_record(table, name);
  if (id == kNoObject) {
    if (std::string_view(table) == "LAYER") dst.ensure_layer(name);
    return;
  }
  const DbObject& r = src.obj(id);
  GroupList g;
  for (const Group& x : r.groups)
    if (x.kind != VKind::Handle) g.push_back(x);  // owner and pointers belong to the source
  std::uint32_t nid = dst.add_record(table, name, g);
  dst.obj(nid).xdata = r.xdata;
}

void copy_block(Drawing& dst, const Drawing& src, const std::string& name);

void copy_resources(Drawing& dst, const Drawing& src, const DbObject& o) {
  copy_record(dst, src, "LAYER", o.str(8, "0"));
  if (const Group* g = o.get(6)) copy_record(dst, src, "LTYPE", g->s);
  const EntityType* t = entity_type(o.type);
  if (t && t->style_group) copy_record(dst, src, "STYLE", o.str(t->style_group));
  for (const XApp& x : o.xdata) dst.ensure_appid(x.app);
  if (t && t->block_group) copy_block(dst, src, o.str(t->block_group));
}

void copy_block(Drawing& dst, const Drawing& src, const std::string& name) {
  if (name.empty() || dst.find_block(name) >= 0) return;
  std::int32_t sb = src.find_block(name);
  if (sb < 0) return;
  const BlockDef& def = src.blocks[static_cast<std::size_t>(sb)];
  const DbObject& begin = src.obj(def.begin);
  std::int32_t nb = dst.add_block(name, begin.point(10), begin.integer(70));
  for (std::uint32_t id : def.entities)
    if (!src.obj(id).erased && !src.obj(id).is_sub_entity()) clone_entity(dst, src, id, nb);
}

DbObject copy_of(const DbObject& s) {
  DbObject o;
  o.type = s.type;
  o.cls = s.cls;
  o.raw_layout = s.raw_layout;
  o.xdata = s.xdata;
  bool in_brace = false;
  for (const Group& g : s.groups) {
    if (g.code == 102) {
      in_brace = !g.s.empty() && g.s[0] == '{';
      continue;
    }
    if (in_brace || g.kind == VKind::Handle) continue;  // links into the source drawing
    o.groups.push_back(g);
  }
  return o;
}

}  // namespace

std::uint32_t clone_entity(Drawing& dst, const Drawing& src, std::uint32_t id, std::int32_t block) {
  // src may be dst: take what is needed before the drawing grows.
  const DbObject& s = src.obj(id);
  const std::vector<std::uint32_t>& list =
      s.block < 0 ? src.entities : src.blocks[static_cast<std::size_t>(s.block)].entities;
  std::vector<std::uint32_t> subs;
  for (std::size_t i = s.pos + 1; i < list.size() && src.obj(list[i]).parent == id; ++i) subs.push_back(list[i]);
  DbObject main = copy_of(s);
  copy_resources(dst, src, src.obj(id));
  std::uint32_t nid = dst.add_object(std::move(main));
  dst.place_entity(nid, block);
  for (std::uint32_t sub_id : subs) {
    DbObject sub = copy_of(src.obj(sub_id));
    copy_resources(dst, src, src.obj(sub_id));
    sub.parent = nid;
    std::uint32_t sid = dst.add_object(std::move(sub));
    dst.place_entity(sid, block);
  }
  return nid;
}

std::int32_t import_as_block(Drawing& dst, const Drawing& src, const std::string& name) {
  Point3 base;
  if (const HeaderVar* v = src.header_var("$INSBASE"); v && !v->values.empty()) base = v->values[0].pt();
  // Nested blocks first, so that the new block's inserts find them.
  for (std::uint32_t id : src.entities)
    if (!src.obj(id).erased && !src.obj(id).is_sub_entity()) copy_resources(dst, src, src.obj(id));
  std::int32_t b = dst.add_block(name, base, 0);
  for (std::uint32_t id : src.entities) {
    const DbObject& o = src.obj(id);
    if (o.erased || o.is_sub_entity() || o.integer(67) == 1) continue;
    clone_entity(dst, src, id, b);
  }
  return b;
}

std::unique_ptr<Drawing> extract_drawing(const Drawing& src, const std::vector<std::uint32_t>& ids, const Point3& base,
                                         std::uint32_t serial) {
  auto d = new_drawing(serial);
  for (const char* v : {"$LUNITS", "$LUPREC", "$DIMTXT", "$DIMZIN", "$LTSCALE", "$INSUNITS", "$MEASUREMENT"})
    if (const HeaderVar* hv = src.header_var(v)) d->set_header(v, hv->values);
  d->set_header("$INSBASE", {Group::point(10, base)});
  for (std::uint32_t id : ids) clone_entity(*d, src, id, -1);
  return d;
}

}  // namespace host
