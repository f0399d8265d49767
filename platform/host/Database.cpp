/*
 * Keeps a drawing's objects in one flat vector and finds them by number, by handle or by name. An
 * object's number is its position in that vector, and the tables, block lists and handle index
 * hold such numbers, not pointers. New objects come in through add_object, which settles the
 * handle, stores the object and then indexes it; a file reader uses add_read_object for each
 * object and index_handles afterwards. The handle index reads handles back from the vector, so an
 * object must be stored before its number is inserted. Records are found through each table's own
 * name index, blocks through one that find_block extends when asked.
 */
#include "Database.h"

#include <algorithm>
#include <bit>

#include "EntityTypes.h"
#include "HeapAdvice.h"
#include "Names.h"

namespace host {
namespace {

using namespace group_makers;

GroupList record_head(const char* subclass) { return {S(100, "AcDbSymbolTableRecord"), S(100, subclass)}; }

GroupList append(GroupList a, GroupList b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// Handles of one drawing mostly follow each other: the multiplication spreads them over the
// table, whose top bits pick the slot.
std::size_t HandleIndex::slot(std::uint64_t h) const {
  // With 64 slots shift_ is 58, which leaves the top six bits, 0 to 63. Before the first rebuild
  // shift_ is 64, a shift C++ does not define for this type, so callers make sure that there are
  // slots first.
  return static_cast<std::size_t>((h * 0x9E3779B97F4A7C15ull) >> shift_);
}

std::uint64_t HandleIndex::handle_of(std::uint32_t id) const { return objects_[id].handle; }

std::uint32_t HandleIndex::find(std::uint64_t h) const {
  if (h == 0 || ids_.empty()) return kNoObject;
  const std::size_t mask = ids_.size() - 1;
  // The search wraps round by the mask, which needs a power of two as the slot count. It ends
  // because insert keeps at least half of the slots free, and the first free slot proves the
  // handle missing, as entries are never taken out.
  for (std::size_t i = slot(h);; i = (i + 1) & mask) {
    const std::uint32_t id = ids_[i];
    if (id == kNoObject || handle_of(id) == h) return id;
  }
}

void HandleIndex::prefetch(std::uint64_t h) const {
  if (!ids_.empty()) __builtin_prefetch(&ids_[slot(h)]);
}

std::uint32_t HandleIndex::insert(std::uint64_t h, std::uint32_t id) {
  if (h == 0) return kNoObject;
  // Growth comes before the slot is worked out, because rebuild changes shift_ and moves every
  // entry. With 64 slots the 33rd handle triggers it: 33 * 2 = 66 is more than 64, so the table
  // goes to 128.
  if ((size_ + 1) * 2 > ids_.size()) rebuild(std::max<std::size_t>(64, ids_.size() * 2));
  const std::size_t mask = ids_.size() - 1;
  std::size_t i = slot(h);
  for (; ids_[i] != kNoObject; i = (i + 1) & mask)
    if (handle_of(ids_[i]) == h) return ids_[i];
  ids_[i] = id;
  ++size_;
  return kNoObject;
}

void HandleIndex::reserve(std::size_t n) {
  // Rounds up to a power of two with room for n handles at half load: n = 100 needs 200 slots and
  // gets 256. A table already that large is left alone.
  std::size_t slots = 64;
  while (slots < n * 2) slots *= 2;
  if (slots > ids_.size()) rebuild(slots);
}

void HandleIndex::rebuild(std::size_t slots) {
  // A drawing of a million objects has an index of some 8 MB, first touched here.
  std::vector<std::uint32_t> ids;
  // reserve allocates without writing, so the advice is given before resize fills the slots and
  // touches their pages.
  ids.reserve(slots);
  advise_huge_pages(ids.data(), slots * sizeof(std::uint32_t));
  ids.resize(slots, kNoObject);
  ids.swap(ids_);
  // For a power of two the trailing zeros are its logarithm: 128 slots give 7 and a shift of 57.
  // This and the zeroed size_ must be in place before the old entries go back in, as insert uses
  // both and counts each entry again.
  shift_ = 64 - std::countr_zero(slots);
  size_ = 0;
  for (std::uint32_t id : ids)
    if (id != kNoObject) insert(handle_of(id), id);
}

std::string DbObject::str(int code, std::string_view fallback) const {
  const Group* g = get(code);
  return g && g->kind == VKind::Str ? g->s.str() : std::string(fallback);
}

double DbObject::real(int code, double fallback) const {
  const Group* g = get(code);
  // An integer group is accepted as a real number, but integer() does not take a real one: it
  // answers the fallback and rounds nothing.
  return g && (g->kind == VKind::Real || g->kind == VKind::Int) ? g->real() : fallback;
}

std::int64_t DbObject::integer(int code, std::int64_t fallback) const {
  const Group* g = get(code);
  return g && g->kind == VKind::Int ? g->i : fallback;
}

Point3 DbObject::point(int code) const {
  const Group* g = get(code);
  return g && g->kind == VKind::Point ? g->pt() : Point3{};
}

void DbObject::set(const Group& g) {
  // Overwriting in place keeps the group's position, which matters in a list whose order carries
  // meaning, such as one with subclass markers.
  if (Group* old = get(g.code)) {
    *old = g;
    return;
  }
  groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(new_group_position(g.code)), g);
}

std::size_t DbObject::new_group_position(int code) const {
  static constexpr int kCommonCodes[] = {6, 48, 60, 62, 370, 420, 430, 440};
  if (raw_layout && std::find(std::begin(kCommonCodes), std::end(kCommonCodes), code) != std::end(kCommonCodes)) {
    // In a raw list with codes 330, 100, 8, 100, 10, a new colour (62) gets position 3, right
    // after the layer and before the second subclass marker. Without a layer group it goes to the
    // end, like other codes.
    auto layer = std::find_if(groups.begin(), groups.end(), [](const Group& x) { return x.code == 8; });
    if (layer != groups.end()) return static_cast<std::size_t>(layer - groups.begin()) + 1;
  }
  return groups.size();
}

const XApp* DbObject::xapp(std::string_view app) const {
  for (const XApp& x : xdata)
    if (iequals(x.app, app)) return &x;
  return nullptr;
}

bool known_entity_layout(std::string_view type) {
  const EntityType* t = entity_type(type);
  return t && t->known_layout;
}

std::uint32_t Drawing::by_handle(std::uint64_t h) const { return handles_.find(h); }

void Drawing::reserve(std::size_t n) {
  objects.reserve(n);
  handles_.reserve(n);
}

std::uint32_t Drawing::add_object(DbObject o) {
  // Only the object's own handle is replaced here; groups elsewhere that name the old handle still
  // mean the object that had it first.
  if (o.handle == 0 || handles_.find(o.handle) != kNoObject) o.handle = take_handle();
  // Keeps next_handle_ above every handle added here, which is why take_handle needs no lookup:
  // after 0x100 is added, the next one given out is at least 0x101.
  reserve_handle(o.handle);
  auto id = static_cast<std::uint32_t>(objects.size());
  const std::uint64_t h = o.handle;
  objects.push_back(std::move(o));  // the index finds the handle in the object
  handles_.insert(h, id);
  return id;
}

// Neither indexes the object nor raises next_handle_. The reader has to pass the file's handles to
// reserve_handle before index_handles runs, or a handle made up there could equal one read from
// the file.
std::uint32_t Drawing::add_read_object(DbObject&& o) {
  auto id = static_cast<std::uint32_t>(objects.size());
  objects.push_back(std::move(o));
  return id;
}

std::pair<std::uint32_t, std::uint32_t> Drawing::index_handles(std::uint32_t first) {
  handles_.reserve(objects.size());
  // The slots of a large drawing's handles lie all over its index: each is asked for some
  // objects ahead, so that the memory is on its way when the object is indexed.
  constexpr std::uint32_t kAhead = 16;
  for (std::uint32_t id = first; id < objects.size(); ++id) {
    if (id + kAhead < objects.size()) handles_.prefetch(objects[id + kAhead].handle);
    DbObject& o = objects[id];
    if (o.handle == 0) o.handle = take_handle();
    // The earlier object comes first in the answer. Objects before the duplicate stay indexed,
    // while the duplicate and those after it do not, so by_handle does not find them.
    if (std::uint32_t first_id = handles_.insert(o.handle, id); first_id != kNoObject) return {first_id, id};
  }
  return {kNoObject, kNoObject};
}

void Drawing::place_entity(std::uint32_t id, std::int32_t block) {
  DbObject& o = objects[id];
  o.block = block;
  std::vector<std::uint32_t>& list = block < 0 ? entities : blocks[static_cast<std::size_t>(block)].entities;
  // Taken before the push, so the size is the index the entity is about to get: in a list of three
  // it becomes 3.
  o.pos = static_cast<std::uint32_t>(list.size());
  list.push_back(id);
}

SymbolTable* Drawing::table(std::string_view name) {
  for (SymbolTable& t : tables)
    if (iequals(t.name, name)) return &t;
  return nullptr;
}

const SymbolTable* Drawing::table(std::string_view name) const {
  for (const SymbolTable& t : tables)
    if (iequals(t.name, name)) return &t;
  return nullptr;
}

// Inserting a table can move the others in the vector, so references and pointers to tables
// obtained earlier must not be used after this call.
SymbolTable& Drawing::ensure_table(std::string_view name) {
  if (SymbolTable* t = table(name)) return *t;
  SymbolTable t;
  t.name = upper(name);
  DbObject head;
  head.type = "TABLE";
  head.cls = ObjClass::TableHead;
  head.raw_layout = true;
  head.groups = {S(2, t.name), H(330, 0), S(100, "AcDbSymbolTable"), I(70, 0)};
  if (t.name == "DIMSTYLE") head.groups.push_back(S(100, "AcDbDimStyleTable"));
  t.head = add_object(std::move(head));
  // Keep the standard order of tables.
  auto rank = [](std::string_view n) {
    // LAYER has rank 2, so it passes VPORT and LTYPE and lands before STYLE, rank 3. A name
    // outside the standard nine has rank 9 and goes last, behind others of that kind.
    for (std::size_t i = 0; i < std::size(kStandardTables); ++i)
      if (n == kStandardTables[i]) return i;
    return std::size(kStandardTables);
  };
  auto at = tables.begin();
  while (at != tables.end() && rank(at->name) <= rank(t.name)) ++at;
  return *tables.insert(at, std::move(t));
}

std::uint32_t Drawing::find_record(std::string_view tname, std::string_view name) const {
  const SymbolTable* t = table(tname);
  if (!t) return kNoObject;
  auto it = t->index.find(upper(name));
  // An erased record keeps its index entry until a new record of the same name overwrites it;
  // until then the name counts as missing.
  if (it == t->index.end() || objects[it->second].erased) return kNoObject;
  return it->second;
}

void Drawing::index_record(SymbolTable& t, std::uint32_t id) {
  const DbObject& o = objects[id];
  t.index[upper(o.str(2))] = id;
}

std::uint32_t Drawing::add_record(std::string_view tname, std::string_view name, GroupList groups) {
  SymbolTable& t = ensure_table(tname);
  DbObject o;
  o.type = t.name;
  o.cls = ObjClass::TableRecord;
  o.raw_layout = true;
  // The owner handle leads the groups, ahead of the subclass markers that callers pass in.
  o.groups.push_back(H(330, objects[t.head].handle));
  o.groups.insert(o.groups.end(), groups.begin(), groups.end());
  // index_record takes the name from group 2, so the record must have one by then. If the caller's
  // groups hold a different name, that one is indexed, not the argument.
  if (!o.get(2)) o.groups.push_back(S(2, name));
  std::uint32_t id = add_object(std::move(o));
  SymbolTable& t2 = *table(tname);  // add_object does not move tables, but stay safe
  t2.records.push_back(id);
  index_record(t2, id);
  return id;
}

std::uint32_t Drawing::ensure_layer(std::string_view name) {
  std::uint32_t id = find_record("LAYER", name);
  // An erased layer is not revived: find_record reports it missing, and a fresh record with the
  // default properties takes over the name.
  if (id != kNoObject) return id;
  return add_record("LAYER", name,
                    append(record_head("AcDbLayerTableRecord"), {S(2, name), I(70, 0), I(62, 7), S(6, "Continuous")}));
}

std::string Drawing::layer_name(std::string_view name) { return objects[ensure_layer(name)].str(2, name); }

std::uint32_t Drawing::ensure_appid(std::string_view name) {
  std::uint32_t id = find_record("APPID", name);
  if (id != kNoObject) return id;
  return add_record("APPID", name, append(record_head("AcDbRegAppTableRecord"), {S(2, name), I(70, 0)}));
}

std::int32_t Drawing::find_block(std::string_view name) const {
  // Drawings of architects hold thousands of blocks and many more inserts: a search through
  // the whole list for each would make reading and saving them quadratic.
  if (blocks_indexed_ > blocks.size()) {
    // The list has become shorter than the indexed part, so stored positions may lie past its end;
    // everything is indexed again from the start.
    block_index_.clear();
    blocks_indexed_ = 0;
  }
  for (; blocks_indexed_ < blocks.size(); ++blocks_indexed_)
    block_index_[upper(blocks[blocks_indexed_].name)].push_back(static_cast<std::int32_t>(blocks_indexed_));
  auto it = block_index_.find(upper(name));
  if (it == block_index_.end()) return -1;
  // One name can have several positions, since an erased block stays in the list beside a later
  // one of the same name. They were appended in ascending order, so the first live match is the
  // earliest in the list.
  for (std::int32_t i : it->second) {
    const BlockDef& b = blocks[static_cast<std::size_t>(i)];
    if (iequals(b.name, name) && !objects[b.begin].erased) return i;
  }
  return -1;
}

// Reuses a live block record of that name but does not look for a live block: callers check with
// find_block first, which would otherwise go on answering the earlier one.
std::int32_t Drawing::add_block(std::string_view name, const Point3& base, std::int64_t flags) {
  std::uint32_t rec = find_record("BLOCK_RECORD", name);
  if (rec == kNoObject)
    rec = add_record("BLOCK_RECORD", name, append(record_head("AcDbBlockTableRecord"), {S(2, name)}));
  std::uint64_t owner = objects[rec].handle;
  DbObject b;
  b.type = "BLOCK";
  b.cls = ObjClass::BlockBegin;
  b.raw_layout = true;
  b.groups = {H(330, owner),
              S(100, "AcDbEntity"),
              S(8, "0"),
              S(100, "AcDbBlockBegin"),
              S(2, name),
              I(70, flags),
              P(10, base.x, base.y, base.z),
              S(3, name),
              S(1, "")};
  DbObject e;
  e.type = "ENDBLK";
  e.cls = ObjClass::BlockEnd;
  e.raw_layout = true;
  e.groups = {H(330, owner), S(100, "AcDbEntity"), S(8, "0"), S(100, "AcDbBlockEnd")};
  BlockDef def;
  def.name = std::string(name);
  def.begin = add_object(std::move(b));
  def.end = add_object(std::move(e));
  // The block joins the list only once both markers are stored, because find_block reads the
  // erased flag through begin.
  blocks.push_back(std::move(def));
  return static_cast<std::int32_t>(blocks.size() - 1);
}

const HeaderVar* Drawing::header_var(std::string_view name) const {
  for (const HeaderVar& v : header)
    if (iequals(v.name, name)) return &v;
  return nullptr;
}

void Drawing::set_header(std::string_view name, GroupList values) {
  for (HeaderVar& v : header)
    if (iequals(v.name, name)) {
      v.values = std::move(values);
      return;
    }
  header.push_back({upper(name), std::move(values)});
}

std::uint64_t Drawing::block_record_handle(std::int32_t block) const {
  // Lets callers pass on find_block's -1 unchecked; the answer is then 0, no owner.
  if (block < 0 || static_cast<std::size_t>(block) >= blocks.size()) return 0;
  const DbObject& b = objects[blocks[static_cast<std::size_t>(block)].begin];
  const Group* g = b.get(330);
  // The BLOCK marker's own owner handle takes precedence; the lookup by name serves blocks that
  // carry none.
  if (g && g->kind == VKind::Handle && g->hnd() != 0) return g->hnd();
  std::uint32_t rec = find_record("BLOCK_RECORD", blocks[static_cast<std::size_t>(block)].name);
  return rec == kNoObject ? 0 : objects[rec].handle;
}

std::uint64_t Drawing::owner_of(const DbObject& o) const {
  // A stored owner wins over anything derived. Without one, a sub-entity belongs to its main
  // entity, and an entity to its block's record; outside a block, group 67 set to 1 selects paper
  // space, anything else model space.
  if (const Group* g = o.get(330); g && g->kind == VKind::Handle) return g->hnd();
  if (o.parent != kNoObject) return objects[o.parent].handle;
  if (o.cls == ObjClass::Entity) {
    if (o.block >= 0) return block_record_handle(o.block);
    bool paper = o.integer(67) == 1;
    return block_record_handle(find_block(paper ? "*Paper_Space" : "*Model_Space"));
  }
  return 0;
}

std::uint32_t Drawing::root_dictionary() const {
  // The first dictionary in list order counts as the root, so the order of nongraphic matters.
  for (std::uint32_t id : nongraphic)
    if (objects[id].type == "DICTIONARY") return id;
  return kNoObject;
}

std::uint32_t Drawing::dictionary_entry(std::uint32_t dict, std::string_view key) const {
  if (dict == kNoObject) return kNoObject;
  const GroupList& gl = objects[dict].groups;
  // Written as i + 1 < size because size - 1 would wrap round on an empty list. A key counts only
  // if the group right after it is a 350 or 360 handle.
  for (std::size_t i = 0; i + 1 < gl.size(); ++i)
    if (gl[i].code == 3 && gl[i].s == key && (gl[i + 1].code == 350 || gl[i + 1].code == 360))
      return by_handle(gl[i + 1].hnd());
  return kNoObject;
}

void Drawing::add_dictionary_entry(std::uint32_t dict, std::string_view key, std::uint32_t target) {
  // Key and handle must stay neighbours in this order, as dictionary_entry reads them as a pair.
  objects[dict].groups.push_back(S(3, key));
  objects[dict].groups.push_back(H(350, objects[target].handle));
}

}  // namespace host
