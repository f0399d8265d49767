// The drawing database: every entity, table record, block marker and non-graphic object of one
// drawing as a group list with its handle and its extended data per registered application.
// Objects are never removed while the drawing is open (erasing only marks them), so an object's
// index, and with it its entity name, stays valid for the life of the drawing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Group.h"
#include "cadfiles/DxfFile.h"

namespace host {

// The nine symbol tables every drawing holds, in the order a DXF file writes them.
inline constexpr const char* kStandardTables[] = {"VPORT", "LTYPE", "LAYER",    "STYLE",       "VIEW",
                                                  "UCS",   "APPID", "DIMSTYLE", "BLOCK_RECORD"};

constexpr std::uint32_t kNoObject = 0xFFFFFFFFu;

struct DbObject;

// The objects of a drawing by handle: open addressing in one flat array of object numbers, the
// handles being those of the objects themselves, so that a drawing of a million objects costs no
// allocation for each and four bytes a slot. Handle 0 is never indexed; nothing is removed. An
// object keeps the handle it was indexed under.
class HandleIndex {
 public:
  explicit HandleIndex(const std::vector<DbObject>& objects) : objects_(objects) {}
  std::uint32_t find(std::uint64_t h) const;  // kNoObject when missing
  // Adds object id, which has the handle h; answers kNoObject, or the object already under h
  // (and adds nothing).
  std::uint32_t insert(std::uint64_t h, std::uint32_t id);
  void reserve(std::size_t n);
  // Asks for the memory where h is looked for or put, some lookups ahead of it.
  void prefetch(std::uint64_t h) const;

 private:
  std::size_t slot(std::uint64_t h) const;
  std::uint64_t handle_of(std::uint32_t id) const;
  void rebuild(std::size_t slots);

  const std::vector<DbObject>& objects_;
  std::vector<std::uint32_t> ids_;  // kNoObject: a free slot
  std::size_t size_ = 0;
  int shift_ = 64;  // 64 - log2 of the number of slots
};

enum class ObjClass : std::uint8_t { Entity, TableHead, TableRecord, BlockBegin, BlockEnd, NonGraphic };

struct DbObject {
  CompactString type;  // upper case: "LINE", "LAYER", "DICTIONARY"
  std::uint64_t handle = 0;
  ObjClass cls = ObjClass::Entity;
  bool erased = false;
  // Entities with known layouts keep their groups without subclass markers (they are written
  // back in the standard arrangement); everything else keeps its groups as read.
  bool raw_layout = false;
  std::int32_t block = -1;           // index of the block definition holding the entity; -1 in ENTITIES
  std::uint32_t parent = kNoObject;  // the main entity of a VERTEX, SEQEND or ATTRIB
  std::uint32_t pos = 0;             // position in its container list
  GroupList groups;                  // all groups but 0, the own handle and the extended data
  XDataList xdata;

  bool is_sub_entity() const { return parent != kNoObject; }
  const Group* get(int code) const { return find_group(groups, code); }
  Group* get(int code) { return find_group(groups, code); }
  std::string str(int code, std::string_view fallback = {}) const;
  double real(int code, double fallback = 0) const;
  std::int64_t integer(int code, std::int64_t fallback = 0) const;
  Point3 point(int code) const;
  void set(const Group& g);  // replaces the first group of that code or appends it
  // Where a group of that code not held yet goes: in an entity written as its groups stand, a
  // colour, linetype or the like goes into its common part after the layer, where readers look for
  // it, not after its own subclass's groups; anything else at the end.
  std::size_t new_group_position(int code) const;
  const XApp* xapp(std::string_view app) const;  // letter case ignored
};

struct SymbolTable {
  std::string name;  // "LAYER"
  std::uint32_t head = kNoObject;
  std::vector<std::uint32_t> records;
  std::unordered_map<std::string, std::uint32_t> index;  // upper-case name -> record
};

struct BlockDef {
  std::string name;  // fixed once the block is in the drawing's list (blocks are found by it)
  std::uint32_t begin = kNoObject;
  std::uint32_t end = kNoObject;
  std::vector<std::uint32_t> entities;
};

struct HeaderVar {
  std::string name;  // "$LUNITS"
  GroupList values;
};

// A section this host does not interpret, kept to be written back where it stood.
struct RawSection {
  cadfiles::DxfSection section;
};

class Drawing {
 public:
  explicit Drawing(std::uint32_t serial) : serial_(serial), handles_(objects) {}
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  std::uint32_t serial() const { return serial_; }

  std::string path;  // where the drawing was read from or last saved ("" for a new one)
  // content_state() when the drawing was last read, made or saved.
  mutable std::uint64_t saved_state = 0;
  int untitled = 1;  // the number of a new drawing's name ("Drawing1.dwg")
  std::vector<DbObject> objects;
  std::vector<std::uint32_t> entities;    // the ENTITIES section, in drawing order
  std::vector<SymbolTable> tables;        // in file order
  std::vector<BlockDef> blocks;           // in file order
  std::vector<std::uint32_t> nongraphic;  // the OBJECTS section, in file order
  std::vector<HeaderVar> header;
  std::vector<std::string> section_order;  // names of the sections as read
  std::vector<RawSection> raw_sections;    // CLASSES and sections the host does not interpret
  // What the reader took although it was out of place, each naming its line ("line 12: ...").
  std::vector<std::string> load_warnings;

  DbObject& obj(std::uint32_t id) { return objects[id]; }
  const DbObject& obj(std::uint32_t id) const { return objects[id]; }
  bool valid(std::uint32_t id) const { return id < objects.size(); }

  std::uint32_t by_handle(std::uint64_t h) const;
  // Adds an object; a handle of 0 (or one already taken) gets the next free handle.
  std::uint32_t add_object(DbObject o);
  std::uint64_t take_handle() { return next_handle_++; }
  void reserve(std::size_t objects_expected);
  // For readers of a file, where new handles must lie above every handle the whole file uses:
  // objects are added under the handle they were read with (0 for none) and not looked up;
  // index_handles() then gives those from `first` on without a handle the next free ones and
  // indexes them. It answers the first two objects found with the same handle (and indexes
  // nothing more), or {kNoObject, kNoObject}.
  std::uint32_t add_read_object(DbObject&& o);
  std::pair<std::uint32_t, std::uint32_t> index_handles(std::uint32_t first);
  std::uint64_t next_handle() const { return next_handle_; }
  void reserve_handle(std::uint64_t h) {
    if (h >= next_handle_) next_handle_ = h + 1;
  }

  // Appends an entity to the ENTITIES section (or to a block when block >= 0).
  void place_entity(std::uint32_t id, std::int32_t block = -1);

  SymbolTable* table(std::string_view name);
  const SymbolTable* table(std::string_view name) const;
  SymbolTable& ensure_table(std::string_view name);
  // The record of a table by name, letter case ignored; kNoObject when missing.
  std::uint32_t find_record(std::string_view table, std::string_view name) const;
  // Adds a record with the groups given (name, flags and the rest; subclass markers supplied).
  std::uint32_t add_record(std::string_view table, std::string_view name, GroupList groups);
  void index_record(SymbolTable& t, std::uint32_t id);

  // Creates what is missing: the layer with colour 7 and linetype "Continuous"; the
  // application's APPID record. Both answer the record.
  std::uint32_t ensure_layer(std::string_view name);
  std::uint32_t ensure_appid(std::string_view name);
  // The exact spelling of an existing layer for a name given in any letter case (the name
  // itself when the layer is new, after creating it).
  std::string layer_name(std::string_view name);

  // The first block of the name (any letter case) that is not erased; -1 when missing. Found
  // through an index that takes in the blocks appended since the last call.
  std::int32_t find_block(std::string_view name) const;
  std::int32_t add_block(std::string_view name, const Point3& base, std::int64_t flags);

  const HeaderVar* header_var(std::string_view name) const;
  void set_header(std::string_view name, GroupList values);

  // The owner handle written for an entity (its block record) and for other objects.
  std::uint64_t owner_of(const DbObject& o) const;
  std::uint64_t block_record_handle(std::int32_t block) const;
  std::uint64_t model_space_record() const { return block_record_handle(find_block("*Model_Space")); }

  // Fills in the tables, records, blocks and objects that every drawing holds.
  void ensure_structure();

  // The root dictionary's entry (for example "ACAD_GROUP"); kNoObject when missing.
  std::uint32_t dictionary_entry(std::uint32_t dict, std::string_view key) const;
  void add_dictionary_entry(std::uint32_t dict, std::string_view key, std::uint32_t target);
  std::uint32_t root_dictionary() const;

 private:
  std::uint32_t serial_;
  std::uint64_t next_handle_ = 0x30;
  HandleIndex handles_;
  // Positions in `blocks` by upper-case name, for the first blocks_indexed_ blocks.
  mutable std::unordered_map<std::string, std::vector<std::int32_t>> block_index_;
  mutable std::size_t blocks_indexed_ = 0;
};

// A fingerprint of the drawing's objects, extended data, header and entity order: it differs
// once anything in the drawing was changed.
std::uint64_t content_state(const Drawing& d);

// Entity types whose groups the host knows how to arrange (subclass markers are dropped on
// reading and written back in the standard arrangement).
bool known_entity_layout(std::string_view type);

}  // namespace host
