#include <algorithm>
#include <bit>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <set>
#include <unordered_map>

#include "DrawingIo.h"
#include "EntityTypes.h"
#include "HeapAdvice.h"
#include "Names.h"
#include "Parallel.h"
#include "cadfiles/DwgReader.h"
#include "cadfiles/DxfCodes.h"
#include "cadfiles/DxfReader.h"

namespace host {
namespace {

using cadfiles::DxfError;
using cadfiles::DxfPair;
using cadfiles::DxfRecord;

// The highest handle a file may use: above it new objects would run out of handles.
constexpr std::uint64_t kMaxFileHandle = ~std::uint64_t(0) - (std::uint64_t(1) << 32);

// Typed groups from the pairs [i, end): coordinates are combined into points.
class GroupReader {
 public:
  GroupReader(const std::vector<DxfPair>& pairs, std::uint64_t line) : p_(pairs), line_(line) {}
  // Reads the numbers the reader already read from beside the pairs of its record.
  GroupReader(const DxfRecord& r) : p_(r.pairs), line_(r.line) {
    if (r.numbers.size() == r.pairs.size()) numbers_ = r.numbers.data();
  }

  // True for a Y or Z group already taken into a point read before it.
  bool taken(std::size_t i) const { return any_taken_ && taken_[i]; }

  // The handle of group i as the reader read it; 0 where it is not known (read its text then).
  std::uint64_t handle(std::size_t i) const { return numbers_ ? numbers_[i] : 0; }

  // The group that starts at pair i, made at the end of `to`; i moves on past its pairs.
  void read(std::size_t& i, GroupList& to) {
    const DxfPair& a = p_[i];
    Group& g = to.emplace_back();
    if (cadfiles::is_point_code(a.code)) return read_point(i, g);
    g.code = static_cast<std::int16_t>(a.code);
    g.kind = kind_for_code(a.code);
    switch (g.kind) {
      case VKind::Real: g.v[0] = real(i); break;
      case VKind::Int:
        g.i = numbers_ ? static_cast<std::int64_t>(numbers_[i]) : *cadfiles::parse_integer(a.value);
        break;
      case VKind::Handle:
        if (const std::uint64_t read = handle(i))
          g.i = static_cast<std::int64_t>(read);
        else
          handle_text(a, g);
        break;
      default: g.s = a.value; break;
    }
    ++i;
  }

 private:
  // A handle the reader did not read as one: 0, empty, or a name.
  [[gnu::noinline]] void handle_text(const DxfPair& a, Group& g) const {
    auto h = cadfiles::parse_handle(a.value);
    if (!h && a.value.find_first_not_of(" \t") == std::string::npos) h = 0;  // an empty reference
    if (!h && a.code >= 340 && a.code <= 349) {
      // A record's name where its handle belongs: resolved once the whole file is read.
      g.kind = VKind::Str;
      g.s = a.value;
      return;
    }
    if (!h) throw DxfError(line_, "group " + std::to_string(a.code) + " expects a handle, found \"" + a.value + "\"");
    g.i = static_cast<std::int64_t>(*h);
  }

  // Coordinates are read by their codes: the usual order is X, Y, Z, but some writers put all
  // X values of a record first. The Y and Z of a point are the first unused ones after its X and
  // before the next X of the same code.
  void read_point(std::size_t& i, Group& g) {
    int c = p_[i].code;
    Point3 pt{real(i), 0, 0};
    int dims = 1;
    std::size_t at = i + 1;
    if (at < p_.size() && p_[at].code == c + 10) {
      pt.y = real(at);
      dims = 2;
      if (++at < p_.size() && p_[at].code == c + 20) {
        pt.z = real(at);
        dims = 3;
        ++at;
      }
      i = at;
      return g.make_point(c, pt, dims);
    }
    ++i;
    if (std::size_t y = find_later(i, c, c + 10); y != 0) {
      pt.y = real(y);
      dims = 2;
      if (std::size_t z = find_later(i, c, c + 20); z != 0) {
        pt.z = real(z);
        dims = 3;
      }
    }
    g.make_point(c, pt, dims < 2 ? 2 : dims);
  }

  // The first untaken group of the code from i on, before the next group x; marks it taken.
  std::size_t find_later(std::size_t i, int x, int code) {
    for (std::size_t j = i; j < p_.size() && p_[j].code != x && p_[j].code != 1001; ++j)
      if (p_[j].code == code && !taken(j)) {
        if (!any_taken_) taken_.assign(p_.size(), false);
        any_taken_ = true;
        taken_[j] = true;
        return j;
      }
    return 0;
  }

  double real(std::size_t i) const {
    return numbers_ ? std::bit_cast<double>(numbers_[i]) : *cadfiles::parse_real(p_[i].value);
  }

  const std::vector<DxfPair>& p_;
  std::uint64_t line_;
  const std::uint64_t* numbers_ = nullptr;
  std::vector<bool> taken_;
  bool any_taken_ = false;  // taken_ is made only for a record with coordinates apart from their X
};

// A long text written in pieces by this program (see DrawingIo.h) is joined again; lists of
// the same shape without the marker are other programs' data and stay as they are.
void join_long_texts(GroupList& g) {
  for (std::size_t i = 0; i + 4 < g.size(); ++i) {
    if (g[i].code != 1002 || g[i].s != "{" || g[i + 1].code != 1000 || g[i + 1].s != kLongTextMarker ||
        g[i + 2].code != 1071)
      continue;
    std::int64_t want = g[i + 2].i;
    std::size_t j = i + 3;
    std::string text;
    while (j < g.size() && g[j].code == 1000) text += g[j++].s;
    if (j == i + 3 || j >= g.size() || g[j].code != 1002 || g[j].s != "}") continue;
    if (static_cast<std::int64_t>(text.size()) != want) continue;
    g[i] = Group::str(1000, text);
    g.erase(g.begin() + static_cast<std::ptrdiff_t>(i + 1), g.begin() + static_cast<std::ptrdiff_t>(j + 1));
  }
}

// The number of groups the extended data of one application make, its pairs from `from` (past
// its 1001) to the next 1001, so that its list is made once at its size: a point's Y and Z that
// follow its X are part of it. Coordinates written apart from their X, which are rare, make it a
// little more than is needed.
std::size_t xdata_group_count(const DxfRecord& r, std::size_t from) {
  std::size_t n = 0;
  int x = -1, part = -1;  // the X code of the point being read, and the code that would go on with it
  for (std::size_t i = from; i < r.pairs.size(); ++i) {
    const int c = r.pairs[i].code;
    if (c == 1001) break;
    if (c == part) {
      part = part == x + 10 ? x + 20 : -1;
      continue;
    }
    part = -1;
    ++n;
    if (cadfiles::is_point_code(c)) {
      x = c;
      part = c + 10;
    }
  }
  return n;
}

// An entity whose layout the host knows is written with its own subclass markers, whatever the file
// held: markers that are not its type's (a damaged name, another type's, AcDbEntity lost) tell of
// a damaged record, whose groups other readers would file under other subclasses. It is read by
// its group codes, as before, and the file's reader is told. A record without markers is of the
// releases before them. A MINSERT is an INSERT with a marker of its own, and some writers give a
// TEXT one AcDbText only.
class EntityMarkers {
 public:
  explicit EntityMarkers(const EntityType* row) : row_(row && row->known_layout ? row : nullptr) {}

  // A marker of the record, in turn: compared with the one of its place while all match.
  void see(const DxfPair& p) {
    if (!row_) return;
    if (!row_->subclasses_by_flags && !off_) {
      const char* want = seen_ == 0                         ? "AcDbEntity"
                         : seen_ <= row_->subclasses.size() ? row_->subclasses[seen_ - 1].name
                                                            : nullptr;
      off_ = !want || p.value != want;
    }
    ++seen_;
  }

  // Once the object is read (its flags choose some types' markers).
  void check(const DxfRecord& r, const DbObject& o, std::vector<std::string>* warnings) const {
    if (!row_ || !warnings || seen_ == 0) return;
    if (!row_->subclasses_by_flags && !off_ && seen_ == row_->subclasses.size() + 1) return;
    if (row_->subclasses_by_flags && matches(r, row_->subclasses_by_flags(o))) return;
    std::vector<std::string> file, want{"AcDbEntity"};
    for (const DxfPair& p : r.pairs) {
      if (p.code == 1001) break;
      if (p.code == 100) file.push_back(p.value);
    }
    for (const Subclass& s : row_->subclasses_by_flags ? row_->subclasses_by_flags(o) : row_->subclasses)
      want.emplace_back(s.name);
    if (file == want) return;
    if (o.type == std::string_view("INSERT") && file == std::vector<std::string>{"AcDbEntity", "AcDbMInsertBlock"})
      return;
    if (o.type == std::string_view("TEXT") && file == std::vector<std::string>{"AcDbEntity", "AcDbText"}) return;
    warnings->push_back(DxfError(r.line, o.type + " holds the subclass markers " + listed(file) + " where " +
                                             listed(want) + " belong; read by its group codes")
                            .what());
  }

 private:
  // True when the record's markers are AcDbEntity and then those given, in turn.
  static bool matches(const DxfRecord& r, const Subclasses& own) {
    std::size_t k = 0;
    for (const DxfPair& p : r.pairs) {
      if (p.code == 1001) break;
      if (p.code != 100) continue;
      const char* want = k == 0 ? "AcDbEntity" : k <= own.size() ? own[k - 1].name : nullptr;
      if (!want || p.value != want) return false;
      ++k;
    }
    return k == own.size() + 1;
  }

  static std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "\"" : ", \"") + n.substr(0, 40) + "\"";
    return out.empty() ? "none" : out;
  }

  const EntityType* row_;
  std::size_t seen_ = 0;
  bool off_ = false;
};

// warnings: where an empty own handle is noted (the object gets a new handle). type: where the
// row of an entity's type is put (null for an unknown type and for other objects).
// made: a list whose room is used again from object to object (null: one of the call's own).
DbObject to_object(const DxfRecord& r, ObjClass cls, std::vector<std::string>* warnings = nullptr,
                   const EntityType** type = nullptr, GroupList* made = nullptr) {
  using namespace std::string_view_literals;
  DbObject o;
  {
    // Upper case without a string of its own: most names fit in place.
    const std::string& t = r.type();
    char buf[32];
    if (t.size() <= sizeof buf) {
      for (std::size_t k = 0; k < t.size(); ++k) buf[k] = upper_char(t[k]);
      o.type = std::string_view(buf, t.size());
    } else {
      o.type = upper(t);
    }
  }
  const EntityType* row = cls == ObjClass::Entity ? entity_type(o.type) : nullptr;
  if (type) *type = row;
  bool normalize = (row && row->known_layout) || cls == ObjClass::BlockBegin || cls == ObjClass::BlockEnd;
  o.raw_layout = !normalize;
  o.cls = cls;
  const int own_handle = o.type == "DIMSTYLE"sv ? 105 : 5;
  GroupReader reader(r);
  // The groups are made in a list that keeps its room, then moved into one of their exact size
  // (growing millions of small lists group by group fragments the heap).
  GroupList own;
  GroupList& groups = made ? *made : own;
  groups.clear();
  std::size_t i = 1;
  bool have_handle = false;
  // After its subclass marker an XRECORD holds data of any groups, in the order written.
  const bool xrecord = o.type == "XRECORD"sv;
  bool free_data = false;
  bool app_list_open = false;  // a 102 "{NAME" not closed yet
  EntityMarkers markers(row);
  while (i < r.pairs.size()) {
    const DxfPair& p = r.pairs[i];
    if (p.code == 1001) break;
    // A layer name holding a control character (a NUL, a DEL) names no layer a table can hold:
    // written back, the entity would stand on a layer no reader finds.
    if (p.code == 8 && cls != ObjClass::TableRecord && std::any_of(p.value.begin(), p.value.end(), [](char c) {
          return static_cast<unsigned char>(c) < 0x20 || c == '\x7F';
        }))
      throw DxfError(r.line + 2 * i, o.type + "'s layer name has a control character");
    if (free_data && p.code != own_handle) {
      // Its points are read as written, X, Y and Z in turn: readers take no X without its Y.
      if (cadfiles::is_point_code(p.code) && (i + 1 == r.pairs.size() || r.pairs[i + 1].code != p.code + 10))
        throw DxfError(r.line + 2 * i, "group " + std::to_string(p.code) + " of " + o.type +
                                           " holds a point without its Y (group " + std::to_string(p.code + 10) + ")");
      reader.read(i, groups);
      continue;
    }
    if (xrecord && p.code == 100 && p.value == "AcDbXrecord") free_data = true;
    if (p.code == own_handle && !have_handle) {
      if (const std::uint64_t read = reader.handle(i)) {
        o.handle = read;
        have_handle = true;
        ++i;
        continue;
      }
      auto h = cadfiles::parse_handle(p.value);
      if (!h && p.value.find_first_not_of(" \t") == std::string::npos) {
        // Other readers take an empty handle as none: the object gets a new one.
        if (warnings) warnings->push_back(DxfError(r.line, o.type + " has an empty handle; it gets a new one").what());
        have_handle = true;
        ++i;
        continue;
      }
      if (!h) throw DxfError(r.line, o.type + " has the handle \"" + p.value + "\", which is no handle");
      o.handle = *h;
      have_handle = true;
      ++i;
      continue;
    }
    // Application groups open with "{NAME" and close with "}"; other readers refuse any other text,
    // and a list that is not closed (or one closed that was not opened).
    if (p.code == 102 && p.value != "}" && (p.value.empty() || p.value[0] != '{'))
      throw DxfError(r.line + 2 * i + 1, "group 102 of " + o.type + " holds \"" + p.value.substr(0, 40) +
                                             "\" where \"{NAME\" or \"}\" belongs");
    if (p.code == 102) {
      if ((p.value == "}") != app_list_open)
        throw DxfError(r.line + 2 * i, "group 102 of " + o.type + ": " +
                                           (app_list_open ? "an application's list (\"{\") is not closed"
                                                          : "\"}\" closes no application's list"));
      app_list_open = p.value != "}";
    }
    if (normalize && p.code == 100) markers.see(p);
    if ((normalize && p.code == 100) || reader.taken(i)) {
      ++i;
      continue;
    }
    reader.read(i, groups);
  }
  if (app_list_open) throw DxfError(r.line, "group 102 of " + o.type + ": an application's list (\"{\") is not closed");
  o.groups.assign(std::make_move_iterator(groups.begin()), std::make_move_iterator(groups.end()));
  groups.clear();
  int depth = 0;                // of the control lists (1002) of the application's data
  while (i < r.pairs.size()) {  // extended data: 1001 app, then its groups
    const DxfPair& p = r.pairs[i];
    const std::uint64_t line = r.line + 2 * i;  // of the pair's group code (comments are pairs too)
    if (p.code == 1001) {
      if (depth != 0) throw DxfError(line, "extended data of " + o.type + ": a list (1002 \"{\") is not closed");
      o.xdata.push_back({p.value, {}});
      ++i;
      o.xdata.back().groups.reserve(xdata_group_count(r, i));
      continue;
    }
    if (p.code < 1000) throw DxfError(r.line, "group " + std::to_string(p.code) + " inside extended data of " + o.type);
    if (p.code == 1002) {
      // Readers rebuild the nesting of the lists: a brace that closes nothing or another text
      // in a 1002 makes the file unreadable to them.
      if (p.value == "{")
        ++depth;
      else if (p.value != "}" || --depth < 0)
        throw DxfError(line + 1, "extended data of " + o.type + ": 1002 \"" + p.value.substr(0, 40) + "\" " +
                                     (p.value == "}" ? "closes no list" : "is neither \"{\" nor \"}\""));
    }
    if (reader.taken(i)) {
      ++i;
      continue;
    }
    reader.read(i, o.xdata.back().groups);
  }
  if (depth != 0) throw DxfError(r.line, "extended data of " + o.type + ": a list (1002 \"{\") is not closed");
  for (XApp& x : o.xdata) join_long_texts(x.groups);
  markers.check(r, o, warnings);
  return o;
}

// Entities of a run of a large file, made on one of the reader's threads.
class EntityBatch : public cadfiles::DxfBatch {
 public:
  void record(DxfRecord& r) override {
    const EntityType* type = nullptr;
    objects.push_back(to_object(r, ObjClass::Entity, &warnings, &type, &made_));
    types.push_back(type);
    lines.push_back(r.line);
    warned.push_back(warnings.size());
  }
  std::vector<DbObject> objects;
  std::vector<const EntityType*> types;
  std::vector<std::uint64_t> lines;
  std::vector<std::string> warnings;
  std::vector<std::size_t> warned;  // the warnings made up to each object, so that they come in file order

 private:
  GroupList made_;  // see to_object()
};

// Takes the file's sections as they are read; the records of ENTITIES come one at a time and
// go straight into the drawing.
class Loader : public cadfiles::DxfReceiver {
 public:
  // Files from this size on have their entities made on the reader's threads, in batches, whose
  // threads fault in their memory themselves: the heap is not followed then. On one processor
  // the batches would only add copies and thread switches: the entities are made as read.
  static constexpr std::uint64_t kBatchedFile = std::uint64_t(2) << 20;

  // file_bytes: the size of the file read (0 when not known).
  explicit Loader(Drawing& d, std::uint64_t file_bytes = 0)
      : d_(d),
        batched_(file_bytes >= kBatchedFile && work_threads() > 1),
        first_(static_cast<std::uint32_t>(d.objects.size())),
        heap_(file_bytes, !batched_) {}

  bool by_record(std::string_view section) override { return section == "ENTITIES"; }
  // to_object() reads numbers from beside the pairs.
  bool number_texts() const override { return false; }

  void warning(std::uint64_t line, const std::string& text) override { warn(line, text); }

  void record(DxfRecord& r, std::uint64_t bytes_left) override {
    make_room(bytes_left);
    if (++records_ % 1024 == 0) heap_.follow();
    entity(r, -1);
  }

  // The entities of a large file are made on the reader's threads, a run of the file at a time.
  std::unique_ptr<cadfiles::DxfBatch> batch() override {
    if (!batched_) return nullptr;
    return std::make_unique<EntityBatch>();
  }

  void take(cadfiles::DxfBatch& b, std::uint64_t bytes_left) override {
    auto& batch = static_cast<EntityBatch&>(b);
    std::size_t told = 0;
    for (std::size_t i = 0; i < batch.objects.size(); ++i) {
      make_room(bytes_left);
      for (; told < batch.warned[i]; ++told) warnings_.push_back(std::move(batch.warnings[told]));
      place(std::move(batch.objects[i]), batch.types[i], batch.lines[i], -1);
    }
    for (; told < batch.warnings.size(); ++told) warnings_.push_back(std::move(batch.warnings[told]));
    batch.objects.clear();
    batch.types.clear();
    batch.lines.clear();
    batch.warnings.clear();
    batch.warned.clear();
  }

  void section(cadfiles::DxfSection&& s) override {
    // Header variables read after the HEADER section (or without one) come as a second HEADER.
    auto& order = d_.section_order;
    if (s.name != "HEADER")
      order.push_back(s.name);
    else if (std::find(order.begin(), order.end(), "HEADER") == order.end())
      order.insert(order.begin(), s.name);
    if (s.name == "HEADER") {
      read_header(s);
    } else if (s.name == "TABLES") {
      read_tables(s);
    } else if (s.name == "BLOCKS") {
      check_block_cycles(s);
      read_blocks(s);
    } else if (s.name == "ENTITIES") {
      read_entities(s.records, -1, 0, s.records.size());
    } else if (s.name == "OBJECTS") {
      read_objects(s);
    } else {
      d_.raw_sections.push_back({std::move(s)});
    }
  }

  // Once the whole file is read: objects without a handle get new ones above every handle the
  // file uses; a handle used twice would make every reference to it ambiguous.
  // A handle used twice is kept by the object read first (references to it lead there, as in
  // other readers); the later one gets a new handle.
  void finish() {
    std::uint32_t from = first_;
    for (;;) {
      auto [a, b] = d_.index_handles(from);
      if (a == kNoObject) break;
      const std::uint64_t la = lines_[a - first_], lb = lines_[b - first_];
      DbObject& later = d_.obj(b);
      const std::uint64_t old = later.handle;
      later.handle = d_.take_handle();
      warn(lb, "handle " + cadfiles::format_handle(old) + " is used twice (lines " + std::to_string(la) + " and " +
                   std::to_string(lb) + "); the " + later.type + " of line " + std::to_string(lb) + " gets handle " +
                   cadfiles::format_handle(later.handle));
      from = b;
    }
    resolve_names();
    check_block_owners();
    for (std::string& w : warnings_) d_.load_warnings.push_back(std::move(w));
  }

 private:
  void warn(std::uint64_t line, const std::string& text) { warnings_.push_back(DxfError(line, text).what()); }

  // A block and its record carry one name: a BLOCK whose owner (330) is a record of another name
  // was renamed on one side ("*Model_Space" left with a record "*]"), and other readers, going by
  // the record, find the model space (or the block) without its entities.
  void check_block_owners() const {
    for (const BlockDef& b : d_.blocks) {
      if (b.begin < first_) continue;
      const Group* owner = d_.obj(b.begin).get(330);
      if (!owner || owner->kind != VKind::Handle || owner->hnd() == 0) continue;
      const std::uint32_t rec = d_.by_handle(owner->hnd());
      if (rec == kNoObject || d_.obj(rec).type != "BLOCK_RECORD") continue;
      const std::string name = d_.obj(rec).str(2);
      if (iequals(name, b.name)) continue;
      throw DxfError(line_of(b.begin), "BLOCK \"" + b.name.substr(0, 40) + "\" belongs to the BLOCK_RECORD \"" +
                                           name.substr(0, 40) + "\" of line " + std::to_string(line_of(rec)) +
                                           ", of another name: a block and its record have one name");
    }
  }

  // Where an object read from this file starts (0 for one made here or before).
  std::uint64_t line_of(std::uint32_t id) const {
    return id >= first_ && id - first_ < lines_.size() ? lines_[id - first_] : 0;
  }

  // Names read where 340-349 refer to a record by handle: the record of that name in the table
  // the owner's group means, else the first of the usual tables that has it. A name no record
  // has is kept as read.
  void resolve_names() {
    for (std::uint32_t id = first_; id < d_.objects.size(); ++id) {
      DbObject& o = d_.obj(id);
      for (Group& g : o.groups) {
        if (g.code < 340 || g.code > 349 || g.kind != VKind::Str) continue;
        const std::string name(g.s);
        std::uint32_t rec = kNoObject;
        if (const char* t = named_table(o.type, g.code)) {
          rec = d_.find_record(t, name);
        } else {
          for (const char* t2 : {"STYLE", "LTYPE", "LAYER", "BLOCK_RECORD"})
            if ((rec = d_.find_record(t2, name)) != kNoObject) break;
        }
        if (rec != kNoObject) {
          g = Group::handle(g.code, d_.obj(rec).handle);
        } else {
          const std::uint64_t line = id - first_ < lines_.size() ? lines_[id - first_] : 0;
          warn(line, o.type + " names \"" + name + "\" in group " + std::to_string(g.code) +
                         ", which no record has; kept as read");
        }
      }
    }
  }

  // The table whose records a DIMSTYLE's references name: its text style, arrow blocks and
  // linetypes. nullptr where the owner does not tell.
  static const char* named_table(const std::string& type, int code) {
    if (type != "DIMSTYLE") return code == 340 ? "STYLE" : nullptr;
    if (code == 340) return "STYLE";
    if (code >= 341 && code <= 344) return "BLOCK_RECORD";
    if (code >= 345 && code <= 347) return "LTYPE";
    return nullptr;
  }

  // line: where the object's record starts in the file (0 for one made here).
  std::uint32_t add(DbObject&& o, std::uint64_t line) {
    if (o.handle != 0) {
      check_room(o.handle, line);
      d_.reserve_handle(o.handle);
    }
    // A file is at most a few gigabytes: its lines are counted in 32 bits.
    lines_.push_back(static_cast<std::uint32_t>(std::min<std::uint64_t>(line, UINT32_MAX)));
    return d_.add_read_object(std::move(o));
  }

  // The drawing's lists are grown to hold what the rest of the file is likely to bring, judged by
  // the records read so far: growing them by doubling would copy them and hold both copies.
  void make_room(std::uint64_t bytes_left) {
    const std::size_t n = d_.objects.size();
    if (!counting_) {
      counting_ = true;
      start_left_ = bytes_left;
      start_count_ = n;
    }
    if (n < d_.objects.capacity()) return;
    const double read = static_cast<double>(start_left_ - bytes_left);
    const double count = static_cast<double>(n - start_count_);
    std::size_t want = n * 2;
    if (read > 0 && count >= 256) {
      // Small records first and large ones after would make the guess too high: it grows the
      // lists by at most a million more than doubling would.
      const double guess = count / read * static_cast<double>(bytes_left) * 1.05;
      want = n + 64 + static_cast<std::size_t>(std::min(guess, static_cast<double>(n + (std::size_t(1) << 20))));
    }
    d_.objects.reserve(want);
    lines_.reserve(want - first_);
    d_.entities.reserve(d_.entities.size() + (want - n));
    heap_.buffer(d_.objects.data(), d_.objects.capacity() * sizeof(DbObject));
    heap_.buffer(lines_.data(), lines_.capacity() * sizeof(std::uint32_t));
    heap_.buffer(d_.entities.data(), d_.entities.capacity() * sizeof(std::uint32_t));
  }

  static void check_room(std::uint64_t h, std::uint64_t line) {
    if (h > kMaxFileHandle)
      throw DxfError(line, "handle " + cadfiles::format_handle(h) + " leaves no handles for new objects");
  }

  // Blocks that insert themselves, directly or through others, would have no end when drawn or
  // exploded: the file is refused, naming the cycle. A dimension shows its block as an insert
  // does. Where two definitions share a name, readers differ in which one they keep: a reference
  // to the name leads to both.
  static void check_block_cycles(const cadfiles::DxfSection& s) {
    std::unordered_map<std::string, std::vector<std::size_t>> index;
    std::vector<std::string> names;
    std::vector<std::vector<std::pair<std::string, std::uint64_t>>> refs;  // block name, line
    for (const DxfRecord& r : s.records) {
      if (r.type() == "BLOCK") {
        const DxfPair* n = r.find(2);
        std::string name = upper(n ? n->value : "");
        index[name].push_back(names.size());
        names.push_back(name);
        refs.emplace_back();
      } else if (const EntityType* t = entity_type(r.type()); t && t->block_group && !refs.empty()) {
        if (const DxfPair* n = r.find(t->block_group)) refs.back().push_back({upper(n->value), r.line});
      }
    }
    std::vector<std::vector<std::pair<std::size_t, std::uint64_t>>> edges(names.size());  // block, line
    for (std::size_t b = 0; b < names.size(); ++b)
      for (const auto& [target, line] : refs[b])
        if (auto it = index.find(target); it != index.end())
          for (std::size_t t : it->second) edges[b].push_back({t, line});
    // Depth-first search without recursion; state 1 = on the current path, 2 = done.
    std::vector<char> state(names.size(), 0);
    for (std::size_t root = 0; root < names.size(); ++root) {
      if (state[root]) continue;
      std::vector<std::pair<std::size_t, std::size_t>> path{{root, 0}};  // block, next edge
      state[root] = 1;
      while (!path.empty()) {
        auto& [b, next] = path.back();
        if (next == edges[b].size()) {
          state[b] = 2;
          path.pop_back();
          continue;
        }
        const auto [target, line] = edges[b][next++];
        if (state[target] == 2) continue;
        if (state[target] == 1) {
          std::string cycle;
          bool on = false;
          for (const auto& step : path) {
            on = on || step.first == target;
            if (on) cycle += "\"" + names[step.first] + "\" -> ";
          }
          throw DxfError(line,
                         "block \"" + names[target] + "\" inserts itself: " + cycle + "\"" + names[target] + "\"");
        }
        state[target] = 1;
        path.push_back({target, 0});
      }
    }
  }

  // A second HEADER holds variables read outside the first: each takes the place of one of its
  // name.
  void read_header(const cadfiles::DxfSection& s) {
    const bool again = header_read_;
    header_read_ = true;
    for (const cadfiles::DxfHeaderVar& v : s.vars) {
      if (v.name == "$HANDSEED" && !v.pairs.empty())
        if (auto h = cadfiles::parse_handle(v.pairs[0].value); h && *h > 0) {
          check_room(*h, 0);
          d_.reserve_handle(*h - 1);
        }
      HeaderVar hv{v.name, {}};
      GroupReader reader(v.pairs, 0);
      for (std::size_t i = 0; i < v.pairs.size();) {
        if (reader.taken(i))
          ++i;
        else
          reader.read(i, hv.values);
      }
      if (again) {
        auto same =
            std::find_if(d_.header.begin(), d_.header.end(), [&](const HeaderVar& h) { return h.name == hv.name; });
        if (same != d_.header.end()) {
          *same = std::move(hv);
          continue;
        }
      }
      d_.header.push_back(std::move(hv));
    }
  }

  // A table's, a record's or a block's name holding a control character (a NUL, a DEL) is no name
  // a program wrote: written back, other readers refuse the file or take the name for another
  // (a model space's block record so named would leave the model space empty).
  static void check_name(const std::string& name, std::uint64_t line, const std::string& what) {
    if (std::none_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }))
      return;
    std::string shown;
    for (char c : name.substr(0, 40)) shown += static_cast<unsigned char>(c) < 0x20 || c == '\x7F' ? '?' : c;
    throw DxfError(line, what + " \"" + shown + "\" has a control character in its name");
  }

  // A block's name holds none of the characters names may not hold (a "*" only first, as the
  // special blocks' names begin): other readers refuse a file with such a block, and one so
  // damaged out of "*Model_Space" is no model space either.
  static void check_block_name(const std::string& name, std::uint64_t line, const std::string& what) {
    const auto bad = name.find_first_of("<>/\\\":;?*=`", name.empty() || name[0] != '*' ? 0 : 1);
    if (bad == std::string::npos) return;
    throw DxfError(
        line, what + " \"" + name.substr(0, 40) + "\" holds \"" + name[bad] + "\", which no name of a block may hold");
  }

  void read_tables(const cadfiles::DxfSection& s) {
    std::string current;  // the name of the TABLE open ("" when none is)
    for (const DxfRecord& r : s.records) {
      const std::string& t = r.type();
      if (t == "TABLE") {
        DbObject head = to_object(r, ObjClass::TableHead);
        std::string name = upper(head.str(2));
        if (name.empty()) throw DxfError(r.line, "TABLE without a name");
        check_name(name, r.line, "TABLE");
        // A DXF file has its nine tables only: a table of another name is one whose name was damaged,
        // and other readers refuse the file written back.
        if (!is_standard_table(name))
          throw DxfError(r.line, "TABLE \"" + name.substr(0, 40) + "\" is no table a DXF file has");
        current = name;
        // Readers find a table by its name as DXF spells it, in capitals.
        for (Group& g : head.groups)
          if (g.code == 2 && g.kind == VKind::Str) g.s = name;
        if (!d_.table(name)) {
          SymbolTable table;
          table.name = name;
          table.head = add(std::move(head), r.line);
          d_.tables.push_back(std::move(table));
        }
      } else if (t == "ENDTAB") {
        current.clear();
      } else {
        // Records of the standard tables outside their TABLE (programs that write carelessly)
        // go into their own table, as other readers' recovery puts them.
        SymbolTable* into = current.empty() ? nullptr : d_.table(current);
        if (!into) {
          if (!is_standard_table(t)) throw DxfError(r.line, "table record " + t + " outside a TABLE");
          into = &own_table(t);
          warn(r.line, "table record " + t + " outside a TABLE, read into the " + into->name + " table");
        } else if (!iequals(into->name, t) && is_standard_table(t) && is_standard_table(into->name)) {
          const std::string in = into->name;
          into = &own_table(t);
          warn(r.line, "table record " + t + " in the " + in + " TABLE, read into the " + into->name + " table");
        } else if (!iequals(into->name, t)) {
          // A record whose type names no table is one whose type was damaged: written back, other
          // readers take it for no record of the table, and what refers to it finds nothing.
          throw DxfError(r.line, "table record \"" + t.substr(0, 40) + "\" in the " + into->name +
                                     " TABLE is no record a table holds");
        }
        check_record_markers(r, into->name);
        // Records are found by their names: a record without one cannot be referred to, and no
        // reader takes it back. A text style for a shape file has none (flag 1).
        const DxfPair* name = r.find(2);
        const bool nameless = !name || name->value.find_first_not_of(' ') == std::string::npos;
        if (nameless && !shape_file_style(r)) throw DxfError(r.line, "table record " + t + " without a name (group 2)");
        if (name) check_name(name->value, r.line, "table record " + t);
        if (name && iequals(t, "BLOCK_RECORD")) {
          check_block_name(name->value, r.line, "table record " + t);
          // Each block has one record, which its BLOCK and its entities name as their owner: a
          // second of the name leaves readers to choose, and one that takes the other finds a
          // model space without its entities.
          if (auto same = into->index.find(upper(name->value)); !nameless && same != into->index.end())
            throw DxfError(r.line, "table record " + t + " \"" + name->value.substr(0, 40) +
                                       "\" is given twice (lines " + std::to_string(line_of(same->second)) + " and " +
                                       std::to_string(r.line) + ")");
        }
        std::uint32_t id = add(to_object(r, ObjClass::TableRecord, &warnings_), r.line);
        into->records.push_back(id);
        if (!nameless) d_.index_record(*into, id);
      }
    }
  }

  // A table record of a file with subclass markers holds the two its table's records hold, in
  // turn: with one of them damaged, other readers read its name under no marker of theirs and
  // refuse the file written back.
  static void check_record_markers(const DxfRecord& r, const std::string& table) {
    static const std::pair<const char*, const char*> kMarkers[] = {
        {"VPORT", "AcDbViewportTableRecord"},    {"LTYPE", "AcDbLinetypeTableRecord"},
        {"LAYER", "AcDbLayerTableRecord"},       {"STYLE", "AcDbTextStyleTableRecord"},
        {"VIEW", "AcDbViewTableRecord"},         {"UCS", "AcDbUCSTableRecord"},
        {"APPID", "AcDbRegAppTableRecord"},      {"DIMSTYLE", "AcDbDimStyleTableRecord"},
        {"BLOCK_RECORD", "AcDbBlockTableRecord"}};
    std::vector<const std::string*> markers;
    for (const DxfPair& p : r.pairs) {
      if (p.code == 1001) break;
      if (p.code == 100) markers.push_back(&p.value);
    }
    if (markers.empty()) return;  // a file of the releases before subclass markers
    const char* own = nullptr;
    for (const auto& [name, marker] : kMarkers)
      if (iequals(table, name)) own = marker;
    // Its two only: readers take the groups after a third marker (one given again) for another
    // subclass's, and lose the record's name.
    const bool whole = own && markers.size() == 2 && *markers[0] == "AcDbSymbolTableRecord" && *markers[1] == own;
    if (!whole) {
      std::string held;
      for (std::size_t k = 0; k < markers.size() && k < 4; ++k)
        held += (k ? "\", \"" : "\"") + markers[k]->substr(0, 40);
      throw DxfError(r.line, "table record " + table + " holds the subclass markers " + held +
                                 (markers.size() > 4 ? "\" ..." : "\"") + " where \"AcDbSymbolTableRecord\", \"" +
                                 (own ? own : "") + "\" belong");
    }
  }

  static bool is_standard_table(const std::string& type) {
    for (const char* t : {"VPORT", "LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "APPID", "DIMSTYLE", "BLOCK_RECORD"})
      if (iequals(type, t)) return true;
    return false;
  }

  static bool shape_file_style(const DxfRecord& r) {
    if (!iequals(r.type(), "STYLE")) return false;
    const DxfPair* flags = r.find(70);
    auto f = flags ? cadfiles::parse_integer(flags->value) : std::nullopt;
    return f && (*f & 1);
  }

  // The table of the name, made as the file would have written it when missing.
  SymbolTable& own_table(const std::string& type) {
    const std::string name = upper(type);
    if (SymbolTable* t = d_.table(name)) return *t;
    DbObject head;
    head.type = "TABLE";
    head.cls = ObjClass::TableHead;
    head.raw_layout = true;
    head.groups = {Group::str(2, name), Group::handle(330, 0), Group::str(100, "AcDbSymbolTable"),
                   Group::integer(70, 0)};
    if (name == "DIMSTYLE") head.groups.push_back(Group::str(100, "AcDbDimStyleTable"));
    SymbolTable table;
    table.name = name;
    table.head = add(std::move(head), 0);
    d_.tables.push_back(std::move(table));
    return d_.tables.back();
  }

  void read_blocks(cadfiles::DxfSection& s) {
    std::size_t i = 0;
    while (i < s.records.size()) {
      const DxfRecord& r = s.records[i];
      if (r.type() != "BLOCK") throw DxfError(r.line, r.type() + " outside a BLOCK definition");
      std::size_t end = i + 1;
      while (end < s.records.size() && s.records[end].type() != "ENDBLK") ++end;
      if (end == s.records.size()) throw DxfError(r.line, "BLOCK without ENDBLK");
      BlockDef def;
      def.begin = add(to_object(r, ObjClass::BlockBegin, &warnings_), r.line);
      def.name = d_.obj(def.begin).str(2);
      if (def.name.find_first_not_of(' ') == std::string::npos)
        throw DxfError(r.line, "BLOCK without a name (group 2)");
      check_name(def.name, r.line, "BLOCK");
      check_block_name(def.name, r.line, "BLOCK");
      check_name(d_.obj(def.begin).str(3), r.line, "BLOCK");
      // R12 names the two layout blocks with a dollar sign.
      if (def.name.size() > 1 && def.name[0] == '$' &&
          (iequals(def.name, "$Model_Space") || iequals(def.name, "$Paper_Space"))) {
        def.name[0] = '*';
        for (Group& g : d_.obj(def.begin).groups)
          if ((g.code == 2 || g.code == 3) && g.kind == VKind::Str) g.s = def.name;
      }
      def.end = add(to_object(s.records[end], ObjClass::BlockEnd, &warnings_), s.records[end].line);
      d_.blocks.push_back(std::move(def));
      read_entities(s.records, static_cast<std::int32_t>(d_.blocks.size() - 1), i + 1, end);
      i = end + 1;
    }
  }

  // Records of a section kept whole: each record's text is released once it is converted, so that
  // the file and the drawing are not held whole side by side.
  void read_entities(std::vector<DxfRecord>& recs, std::int32_t block, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      entity(recs[i], block);
      std::vector<DxfPair>().swap(recs[i].pairs);
    }
    end_sequence(block);
  }

  // An entity in drawing order: VERTEX, ATTRIB and SEQEND belong to the POLYLINE or INSERT
  // before them.
  void entity(const DxfRecord& r, std::int32_t block) {
    const EntityType* type = nullptr;
    DbObject o = to_object(r, ObjClass::Entity, &warnings_, &type, &made_);
    place(std::move(o), type, r.line, block);
  }

  // t: the row of the entity's type (null when unknown).
  void place(DbObject&& o, const EntityType* t, std::uint64_t line, std::int32_t block) {
    using namespace std::string_view_literals;
    // The structure of the tables and blocks has no place among the entities: a block or a table
    // opened or closed there is a damaged file, and read as entities they would stand in model
    // space (or in the block) as objects no reader draws.
    for (const char* s : {"BLOCK", "ENDBLK", "TABLE", "ENDTAB"})
      if (o.type == std::string_view(s))
        throw DxfError(line,
                       o.type +
                           (block < 0 ? " in the ENTITIES section"
                                      : " inside the definition of block \"" +
                                            d_.blocks[static_cast<std::size_t>(block)].name.substr(0, 40) + "\"") +
                           ", where it has no place");
    bool sub = parent_ != kNoObject && t && t->sub_entity;
    // A SEQEND ends the vertices of a POLYLINE or the attributes of an INSERT: one that ends none
    // holds nothing, and written back it would stand alone as an entity of its own.
    if (!sub && o.type == "SEQEND"sv) {
      warn(line, "SEQEND that ends no POLYLINE or INSERT, left out");
      return;
    }
    if (!sub) end_sequence(block);
    if (sub) o.parent = parent_;
    bool ends = sub && o.type == "SEQEND"sv;
    bool starts = t && owns_parts(*t, o);
    std::uint32_t id = add(std::move(o), line);
    d_.place_entity(id, block);
    if (ends) parent_ = kNoObject;
    if (starts) parent_ = id;
  }

  // A sequence that lacks its SEQEND gets one.
  void end_sequence(std::int32_t block) {
    if (parent_ == kNoObject) return;
    DbObject end;
    end.type = "SEQEND";
    end.parent = parent_;
    end.groups.push_back(Group::str(8, d_.obj(parent_).str(8, "0")));
    std::uint32_t id = add(std::move(end), 0);
    d_.place_entity(id, block);
    parent_ = kNoObject;
  }

  // A layout holds its plot settings and then its own part, under their two markers (a lost or
  // damaged first one is put back once the drawing is read). A marker beyond them (one given again:
  // lines repeated, or two layouts run together) leaves readers to take the groups after it for no
  // part of a layout, and to lose its block record.
  static void check_layout_markers(const DxfRecord& r) {
    std::string held;
    std::size_t n = 0;
    for (const DxfPair& p : r.pairs) {
      if (p.code == 1001) break;
      if (p.code != 100) continue;
      if (n < 4) held += (n ? ", \"" : "\"") + p.value.substr(0, 40) + "\"";
      ++n;
    }
    if (n > 2)
      throw DxfError(r.line, "LAYOUT holds the subclass markers " + held + (n > 4 ? " ..." : "") +
                                 " where \"AcDbPlotSettings\", \"AcDbLayout\" belong");
  }

  // An MLINESTYLE's element count (71) is followed by its elements, each opening with its offset
  // (49) and then its colour (62) and linetype (6): readers take a colour or a linetype after the
  // count and before any offset for an element that is not there, and refuse the file.
  // Its own part opens with its subclass marker: without one (a damaged copy of a style's tail,
  // its elements' groups alone) readers find no style there and refuse the file.
  static void check_mline_style_elements(const DxfRecord& r) {
    bool marked = false;
    for (const DxfPair& p : r.pairs) {
      if (p.code == 1001) break;
      marked = marked || (p.code == 100 && iequals(p.value, "AcDbMlineStyle"));
    }
    if (!marked) throw DxfError(r.line, "MLINESTYLE holds no \"AcDbMlineStyle\" subclass marker (group 100)");
    bool counted = false;
    for (std::size_t i = 1; i < r.pairs.size(); ++i) {
      const int code = r.pairs[i].code;
      if (code == 1001 || (counted && code == 49)) return;
      if (code == 71) counted = true;
      if (counted && (code == 62 || code == 6))
        throw DxfError(r.line + 2 * i, "MLINESTYLE holds group " + std::to_string(code) +
                                           " after its element count (group 71), before any element's offset "
                                           "(group 49)");
    }
  }

  void read_objects(const cadfiles::DxfSection& s) {
    // The section opens with the root dictionary, from which readers find every other object: one
    // whose first object is something else (a damaged type) is refused by them.
    if (!s.records.empty() && !iequals(s.records[0].type(), "DICTIONARY"))
      throw DxfError(s.records[0].line, "the OBJECTS section opens with " + s.records[0].type().substr(0, 40) +
                                            " where its root DICTIONARY belongs");
    for (const DxfRecord& r : s.records) {
      // The structure of the tables and blocks has no place among the objects: a damaged type
      // turned into one, and written back it would open a block or a table no reader can read.
      for (const char* t : {"BLOCK", "ENDBLK", "TABLE", "ENDTAB"})
        if (iequals(r.type(), t)) throw DxfError(r.line, r.type() + " in the OBJECTS section, where it has no place");
      if (iequals(r.type(), "LAYOUT")) check_layout_markers(r);
      if (iequals(r.type(), "MLINESTYLE")) check_mline_style_elements(r);
      std::uint32_t id = add(to_object(r, ObjClass::NonGraphic, &warnings_), r.line);
      d_.nongraphic.push_back(id);
    }
  }

  Drawing& d_;
  const bool batched_;
  GroupList made_;  // see to_object()
  std::vector<std::string> warnings_;
  bool header_read_ = false;
  const std::uint32_t first_;         // the first object read
  std::vector<std::uint32_t> lines_;  // where each object read starts in the file, from first_ on
  std::uint32_t parent_ = kNoObject;  // the POLYLINE or INSERT whose sequence is open
  HeapAdvice heap_;
  std::size_t records_ = 0;       // of ENTITIES
  bool counting_ = false;         // records of ENTITIES have come
  std::uint64_t start_left_ = 0;  // bytes left at the first of them
  std::size_t start_count_ = 0;   // objects before it
};

}  // namespace

void load_into(Drawing& d, cadfiles::DxfFile&& file) {
  Loader loader(d);
  for (cadfiles::DxfSection& s : file.sections) loader.section(std::move(s));
  loader.finish();
  d.load_warnings.insert(d.load_warnings.begin(), file.warnings.begin(), file.warnings.end());
  d.ensure_structure();
}

std::unique_ptr<Drawing> load_drawing(const std::string& path, std::uint32_t serial) {
  auto d = std::make_unique<Drawing>(serial);
  d->path = path;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  Loader loader(*d, ec ? 0 : size);
  cadfiles::read_drawing(path, loader);  // a DWG through its converter
  loader.finish();
  d->ensure_structure();  // mends what it can of the file's structure, with warnings
  // A file damaged throughout would fill the terminal: the first warnings stand for the rest.
  constexpr std::size_t kShown = 20;
  for (std::size_t i = 0; i < d->load_warnings.size() && i < kShown; ++i)
    std::cerr << "warning: " << path << ": " << d->load_warnings[i] << "\n";
  if (d->load_warnings.size() > kShown)
    std::cerr << "warning: " << path << ": " << d->load_warnings.size() - kShown << " more such warnings\n";
  d->saved_state = content_state(*d);
  return d;
}

std::unique_ptr<Drawing> new_drawing(std::uint32_t serial) {
  auto d = std::make_unique<Drawing>(serial);
  d->ensure_structure();
  d->saved_state = content_state(*d);
  return d;
}

}  // namespace host
