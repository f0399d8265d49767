// SDS functions on entities, tables, result buffers, selection sets and the screen.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <map>
#include <stdexcept>

#include "Commands.h"
#include "EntityEdit.h"
#include "Host.h"
#include "Names.h"
#include "Resbuf.h"
#include "Selection.h"
#include "SysVars.h"
#include "TextMetrics.h"
#include "cadfiles/DxfCodes.h"
#include "sds.h"

using namespace host;

namespace {

// Adds a null check to Host::resolve. An erased object may still resolve, so callers that need a
// live one test erased themselves.
bool resolve(Host& h, const long* name, Drawing*& d, std::uint32_t& id) { return name && h.resolve(name, d, id); }

// Accepts 1 to 255 bytes. strchr also matches the terminating zero, so an embedded NUL is refused,
// while the unsigned cast lets bytes from 0x80 up through.
bool valid_app_name(std::string_view n) {
  if (n.empty() || n.size() > 255) return false;
  for (char c : n)
    if (std::strchr("<>/\\\":;?*|,=`", c) || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// A negative block index means the entity belongs to the drawing's main list and not to a block
// definition.
const std::vector<std::uint32_t>& container(const Drawing& d, const DbObject& o) {
  return o.block < 0 ? d.entities : d.blocks[static_cast<std::size_t>(o.block)].entities;
}

// tblnext positions per drawing and table.
std::map<std::pair<std::uint32_t, std::string>, std::size_t>& cursors() {
  // Each position is an index into what live_records returns, and it lasts from one call to the
  // next.
  static std::map<std::pair<std::uint32_t, std::string>, std::size_t> c;
  return c;
}

// sds_tblsearch and sds_tblnext both pass names through here, so "block" and "BLOCK" share one
// cursor and one record walk.
std::string table_of(const char* name) {
  std::string t = upper(name ? name : "");
  return t == "BLOCK" ? "BLOCK_RECORD" : t;
}

// The list tblsearch and tblnext answer for a record.
sds_resbuf* record_list(Host& h, const Drawing& d, const std::string& table, std::uint32_t rec) {
  const DbObject& r = d.obj(rec);
  sds_resbuf* head = rb_string(0, table == "BLOCK_RECORD" ? "BLOCK" : r.type);
  sds_resbuf* tail = head;
  auto add = [&](sds_resbuf* rb) {
    tail->rbnext = rb;
    tail = rb;
  };
  // A block is described from its definition, not from the groups of its record: name, flags, base
  // point and, as -2, its first entity that is not erased. A block without such an entity has no
  // -2, and a record without a definition gives just group 0.
  if (table == "BLOCK_RECORD") {
    std::int32_t b = d.find_block(r.str(2));
    if (b < 0) return head;
    const BlockDef& def = d.blocks[static_cast<std::size_t>(b)];
    const DbObject& begin = d.obj(def.begin);
    add(rb_string(2, def.name));
    sds_resbuf* flags = rb_alloc(70);
    flags->resval.rint = static_cast<short>(begin.integer(70));
    add(flags);
    add(rb_from_group(Group::point(10, begin.point(10)), d, h));
    for (std::uint32_t id : def.entities)
      if (!d.obj(id).erased) {
        sds_resbuf* first = rb_alloc(-2);
        h.make_name(d, id, first->resval.rlname);
        add(first);
        break;
      }
    return head;
  }
  bool in_brace = false;
  for (const Group& g : r.groups) {
    if (g.code == 102) {
      // An opening 102 starts with a brace and hides what follows; the closing 102 does not start
      // with one, so it ends the hiding. Both are dropped themselves.
      in_brace = !g.s.empty() && g.s[0] == '{';
      continue;
    }
    if (in_brace || g.code == 100 || g.code == 330 || g.code == 360) continue;
    add(rb_from_group(g, d, h));
  }
  return head;
}

// For blocks the order is that of the definitions, with *Model_Space and *Paper_Space left out. An
// unknown table gives an empty result, which callers treat as nothing found.
std::vector<std::uint32_t> live_records(const Drawing& d, const std::string& table) {
  std::vector<std::uint32_t> out;
  if (table == "BLOCK_RECORD") {
    for (const BlockDef& b : d.blocks)
      if (!d.obj(b.begin).erased && !(b.name.size() > 1 && b.name[0] == '*' &&
                                      (iequals(b.name, "*Model_Space") || iequals(b.name, "*Paper_Space"))))
        if (std::uint32_t r = d.find_record("BLOCK_RECORD", b.name); r != kNoObject) out.push_back(r);
    return out;
  }
  if (const SymbolTable* t = d.table(table))
    for (std::uint32_t id : t->records)
      if (!d.obj(id).erased) out.push_back(id);
  return out;
}

// The set stores the drawing's serial and not a pointer, so sds_ssname can look the drawing up
// again and notice when it is gone.
void new_set(Host& h, const Drawing& d, std::vector<std::uint32_t> ids, long* ss) {
  long id = h.add_set({d.serial(), std::move(ids)});
  h.name_set(id, ss);
}

}  // namespace

extern "C" {

// The caller owns the returned chain and releases it with sds_relrb. Null stands for a refused
// call, a bad name or an erased object.
sds_resbuf* sds_entget(const sds_name ent) {
  if (!Host::instance().sds_call_allowed(__func__)) return nullptr;
  Host& h = Host::instance();
  Drawing* d = nullptr;
  std::uint32_t id = 0;
  if (!resolve(h, ent, d, id) || d->obj(id).erased) return nullptr;
  return object_to_list(*d, id, h, nullptr);
}

sds_resbuf* sds_entgetx(const sds_name ent, const sds_resbuf* apps) {
  if (!Host::instance().sds_call_allowed(__func__)) return nullptr;
  Host& h = Host::instance();
  Drawing* d = nullptr;
  std::uint32_t id = 0;
  if (!resolve(h, ent, d, id) || d->obj(id).erased) return nullptr;
  // Buffers other than RTSTR are skipped. A null apps list leaves no patterns, so no extended data
  // is returned.
  std::vector<std::string> names;
  for (; apps; apps = apps->rbnext)
    if (apps->restype == RTSTR && apps->resval.rstring) names.push_back(apps->resval.rstring);
  return object_to_list(*d, id, h, &names);
}

int sds_entmod(const sds_resbuf* list) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  ParsedList pl;
  std::string error;
  Drawing* d = nullptr;
  std::uint32_t id = 0;
  // The name must be the first buffer: it selects the drawing against which parse_list then
  // resolves the other entity names.
  if (!list || list->restype != -1 || !h.resolve(list->resval.rlname, d, id)) return RTERROR;
  // The drawing is not touched unless the whole list has parsed, as modify_from_list runs after
  // parse_list succeeds.
  if (!parse_list(list, h, *d, pl, error) || modify_from_list(h, *d, id, pl, error) != RTNORM) {
    h.log("failed entmod: " + error);
    return RTERROR;
  }
  return RTNORM;
}

// Checks the name and does nothing more, so an erased entity that still resolves also gives
// RTNORM.
int sds_entupd(const sds_name ent) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  Drawing* d = nullptr;
  std::uint32_t id = 0;
  return resolve(h, ent, d, id) ? RTNORM : RTERROR;
}

int sds_entmake(const sds_resbuf* list) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  ParsedList pl;
  std::string error;
  // A null list resets the state that entmake calls share and counts as success.
  if (!list) {
    reset_make_state();
    return RTNORM;
  }
  if (!parse_list(list, h, h.drawing(), pl, error)) {
    h.log("failed entmake: " + error);
    // A list that cannot be parsed gives RTREJ, which a module can tell apart from the RTERROR of
    // a refused call.
    return RTREJ;
  }
  int r = make_from_list(h, pl, error);
  if (r != RTNORM) h.log("failed entmake: " + error);
  return r;
}

int sds_textbox(const sds_resbuf* ent, sds_point p1, sds_point p2) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  if (!ent || !p1 || !p2) return RTERROR;
  // A scratch entity that never enters the drawing; it collects the groups that text_box is to
  // measure. Rotation (group 50) is not among those copied.
  DbObject t;
  t.type = "TEXT";
  bool has_text = false;
  std::string style = h.sysvars().text("TEXTSTYLE");
  for (const sds_resbuf* rb = ent; rb; rb = rb->rbnext) {
    const int code = rb->restype;
    if ((code == 1 || code == 7) && rb->resval.rstring) {
      if (code == 1) has_text = true;
      if (code == 7) style = rb->resval.rstring;
      t.set(Group::str(code, rb->resval.rstring));
    } else if (code == 40 || code == 41) {
      t.set(Group::real(code, rb->resval.rreal));
    } else if (code == 72 || code == 73) {
      t.set(Group::integer(code, rb->resval.rint));
    } else if ((code == 10 || code == 11) && rb_value_kind(code) == RbValue::Point) {
      t.set(Group::point(code, {rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]}));
    }
  }
  if (!has_text) {
    h.log("failed textbox: the list has no text (group 1)");
    return RTERROR;
  }
  // Without a height in the list, the style's own height is used if it is above zero, and
  // otherwise TEXTSIZE. A style of height 0 or an unknown style therefore ends at the system
  // variable.
  if (!t.get(40)) {
    const Drawing& d = h.drawing();
    std::uint32_t s = d.find_record("STYLE", style);
    double fixed = s == kNoObject ? 0 : d.obj(s).real(40);
    t.set(Group::real(40, fixed > 0 ? fixed : h.sysvars().real("TEXTSIZE", 2.5)));
  }
  if (!t.get(10)) t.set(Group::point(10, {}));
  const std::array<Point3, 4> box = text_box(t);
  // The result is the size of the box with its first corner moved to the origin. Corners 0, 1 and
  // 3 at (1,1), (1,5) and (-1,1) give a width of 4 and a height of 2, so p2 is (4,2,0).
  p1[0] = p1[1] = p1[2] = 0;
  p2[0] = std::hypot(box[1].x - box[0].x, box[1].y - box[0].y);
  p2[1] = std::hypot(box[3].x - box[0].x, box[3].y - box[0].y);
  p2[2] = 0;
  return RTNORM;
}

int sds_entlast(sds_name result) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  std::uint32_t id = last_entity(h.drawing());
  if (id == kNoObject || !result) return RTERROR;
  h.make_name(h.drawing(), id, result);
  return RTNORM;
}

// A null or zeroed name starts at the head of the current drawing's main list. Otherwise the
// search goes on behind the given entity in its own container, so a walk begun inside a block ends
// with that block.
int sds_entnext(const sds_name ent, sds_name result) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  if (!result) return RTERROR;
  Drawing* d = &h.drawing();
  const std::vector<std::uint32_t>* list = &d->entities;
  std::size_t from = 0;
  if (ent && (ent[0] || ent[1])) {
    std::uint32_t id = 0;
    // May point d at another drawing, which is why the list is chosen again from *d.
    if (!h.resolve(ent, d, id)) return RTERROR;
    list = &container(*d, d->obj(id));
    from = d->obj(id).pos + 1;
  }
  // Erased entries are passed over: after position 4, with 5 erased and 6 live, the answer is 6.
  for (std::size_t i = from; i < list->size(); ++i)
    if (!d->obj((*list)[i]).erased) {
      h.make_name(*d, (*list)[i], result);
      return RTNORM;
    }
  return RTERROR;
}

int sds_entdel(const sds_name ent) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  Drawing* d = nullptr;
  std::uint32_t id = 0;
  if (!resolve(h, ent, d, id) || d->obj(id).cls != ObjClass::Entity || d->obj(id).is_sub_entity()) return RTERROR;
  // Passes the opposite of the present state, so a second call on the same name undoes the first.
  // Sub-entities are refused above because they are not erased on their own.
  erase_entity(*d, id, !d->obj(id).erased);
  return RTNORM;
}

// Looks in the current drawing alone, and treats an erased object like an unknown handle.
int sds_handent(const char* handle, sds_name ent) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  if (!handle || !ent) return RTERROR;
  auto v = cadfiles::parse_handle(handle);
  if (!v) return RTERROR;
  std::uint32_t id = h.drawing().by_handle(*v);
  if (id == kNoObject || h.drawing().obj(id).erased) return RTERROR;
  h.make_name(h.drawing(), id, ent);
  return RTNORM;
}

int sds_regapp(const char* app) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  // The name is checked before ensure_appid can change the drawing.
  if (!app || !valid_app_name(app)) return RTERROR;
  h.drawing().ensure_appid(app);
  return RTNORM;
}

int sds_tblobjname(const char* table, const char* name, sds_name result) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  if (!table || !name || !result) return RTERROR;
  Drawing& d = h.drawing();
  std::string t = upper(table);
  // BLOCK yields the object that begins the definition, whereas BLOCK_RECORD goes through the
  // table search below and yields the record. table_of would merge the two, so it is not used
  // here.
  if (t == "BLOCK") {
    std::int32_t b = d.find_block(name);
    if (b < 0) return RTERROR;
    h.make_name(d, d.blocks[static_cast<std::size_t>(b)].begin, result);
    return RTNORM;
  }
  std::uint32_t id = d.find_record(t, name);
  if (id == kNoObject) return RTERROR;
  h.make_name(d, id, result);
  return RTNORM;
}

sds_resbuf* sds_tblsearch(const char* table, const char* name, int setnext) {
  if (!Host::instance().sds_call_allowed(__func__)) return nullptr;
  Host& h = Host::instance();
  if (!table || !name) return nullptr;
  Drawing& d = h.drawing();
  std::string t = table_of(table);
  std::vector<std::uint32_t> recs = live_records(d, t);
  for (std::size_t i = 0; i < recs.size(); ++i)
    if (iequals(d.obj(recs[i]).str(2), name)) {
      // Stores the place behind the match: a record found at index 2 sets 3, and the next
      // sds_tblnext answers the record after it. Without setnext a walk in progress is
      // undisturbed.
      if (setnext) cursors()[{d.serial(), t}] = i + 1;
      return record_list(h, d, t, recs[i]);
    }
  return nullptr;
}

sds_resbuf* sds_tblnext(const char* table, int rewind) {
  if (!Host::instance().sds_call_allowed(__func__)) return nullptr;
  Host& h = Host::instance();
  if (!table) return nullptr;
  Drawing& d = h.drawing();
  std::string t = table_of(table);
  // A first use creates the entry at 0, so a walk starts at the first record even without rewind.
  std::size_t& at = cursors()[{d.serial(), t}];
  if (rewind) at = 0;
  std::vector<std::uint32_t> recs = live_records(d, t);
  // The position stays at the end, so further calls keep returning null until a rewind or a
  // setnext search moves it, or the table grows.
  if (at >= recs.size()) return nullptr;
  return record_list(h, d, t, recs[at++]);
}

// Creating, building and releasing buffers does not go through sds_call_allowed, unlike the
// functions that work on the drawing.
sds_resbuf* sds_newrb(int type) { return rb_alloc(type); }

int sds_relrb(sds_resbuf* list) {
  rb_free(list);
  return RTNORM;
}

sds_resbuf* sds_buildlist(int rtype, ...) {
  sds_resbuf* head = nullptr;
  sds_resbuf** tail = &head;
  va_list ap;
  va_start(ap, rtype);
  // A type of 0 ends the arguments, so a list that needs group 0 has to give it as RTDXF0.
  for (int t = rtype; t != 0; t = va_arg(ap, int)) {
    sds_resbuf* rb = rb_alloc(t);
    switch (rb_value_kind(t)) {
      // The argument read must have exactly the type the restype calls for, or this and all later
      // arguments are misread. A real needs 1.0 and not 1.
      case RbValue::Real: rb->resval.rreal = va_arg(ap, double); break;
      case RbValue::Point: {
        const double* p = va_arg(ap, const double*);
        // A null point leaves the zeros from rb_alloc, and a null entity name below is handled
        // alike.
        if (p) std::memcpy(rb->resval.rpoint, p, sizeof rb->resval.rpoint);
        break;
      }
      case RbValue::Short: rb->resval.rint = static_cast<short>(va_arg(ap, int)); break;
      // Needs a true long such as 5L; a plain int is undefined behaviour here, although the short
      // case above takes one.
      case RbValue::Long: rb->resval.rlong = va_arg(ap, long); break;
      case RbValue::Str: {
        const char* s = va_arg(ap, const char*);
        std::size_t n = s ? std::strlen(s) : 0;
        rb->resval.rstring = static_cast<char*>(std::malloc(n + 1));
        if (n) std::memcpy(rb->resval.rstring, s, n);
        rb->resval.rstring[n] = '\0';
        break;
      }
      case RbValue::Name: {
        const long* n = va_arg(ap, const long*);
        if (n) std::memcpy(rb->resval.rlname, n, sizeof rb->resval.rlname);
        break;
      }
      // No argument is consumed, so the next one is read as the following type.
      case RbValue::None: break;
    }
    *tail = rb;
    tail = &rb->rbnext;
  }
  va_end(ap);
  return head;
}

int sds_ssget(const char* mode, const void* pt1, const void* pt2, const sds_resbuf* filter, sds_name ss) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  if (!ss) return RTERROR;
  Drawing& d = h.drawing();
  try {
    Filter f(filter, h, d);
    std::vector<std::uint32_t> ids;
    // With neither a mode nor a point, the selection comes from a command context given no tokens,
    // and the filter is applied to its result afterwards. The other branch hands the filter to
    // select_entities.
    if (!mode && !pt1) {
      std::vector<Token> none;
      std::size_t pos = 0;
      CommandContext c(h, "select", none, pos, true);
      for (std::uint32_t id : c.selection())
        if (f.passes(d, d.obj(id))) ids.push_back(id);
      // Leaves before previous_selection is changed, so a selection that comes to nothing keeps
      // the earlier one.
      if (ids.empty()) return RTERROR;
    } else {
      std::string error;
      if (select_entities(h, mode, pt1, pt2, f, ids, &error) != RTNORM) {
        if (!error.empty()) h.transcript.print("\nsds_ssget: " + error + "\n");
        return RTERROR;
      }
    }
    // Copied first, because the next line moves ids away.
    h.previous_selection = {d.serial(), ids};
    new_set(h, d, std::move(ids), ss);
    return RTNORM;
  } catch (const std::invalid_argument& e) {
    h.transcript.print(std::string("\nsds_ssget: ") + e.what() + "\n");
    return RTERROR;
  } catch (const CommandCancelled&) {
    // A cancelled selection has its own code and prints nothing, so the module can tell it from a
    // failed one.
    return RTCAN;
  } catch (const CommandError& e) {
    h.transcript.print("\n" + e.message + "\n");
    return RTERROR;
  }
}

int sds_sslength(const sds_name ss, long* length) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  SelectionSet* s = Host::instance().find_set(ss);
  if (!s || !length) return RTERROR;
  *length = static_cast<long>(s->ids.size());
  return RTNORM;
}

int sds_ssname(const sds_name ss, long index, sds_name ent) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  SelectionSet* s = h.find_set(ss);
  // Valid indexes run from 0 to the length minus 1. The negative test comes first, since the cast
  // would turn -1 into a huge number.
  if (!s || !ent || index < 0 || static_cast<std::size_t>(index) >= s->ids.size()) return RTERROR;
  // A set can outlast its drawing, in which case its ids no longer name anything.
  Drawing* d = h.drawing_by_serial(s->drawing);
  if (!d) return RTERROR;
  h.make_name(*d, s->ids[static_cast<std::size_t>(index)], ent);
  return RTNORM;
}

int sds_ssadd(const sds_name ent, const sds_name ss, sds_name result) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  if (!result) return RTERROR;
  bool has_ent = ent && (ent[0] || ent[1]);
  Drawing* d = nullptr;
  std::uint32_t id = 0;
  if (has_ent && (!h.resolve(ent, d, id) || d->obj(id).erased)) return RTERROR;
  // Without a set a new one is made, holding the entity if one was given and empty otherwise. With
  // a set, the entity is added in place and result receives the same set's name, not a copy.
  if (!ss || (!ss[0] && !ss[1])) {
    std::vector<std::uint32_t> ids;
    if (has_ent) ids.push_back(id);
    new_set(h, has_ent ? *d : h.drawing(), std::move(ids), result);
    return RTNORM;
  }
  SelectionSet* s = h.find_set(ss);
  if (!s) return RTERROR;
  if (has_ent) {
    // An empty set takes over the drawing of its first entity; after that, entities of other
    // drawings are refused because ids are meaningful within one drawing.
    if (s->ids.empty()) s->drawing = d->serial();
    if (s->drawing != d->serial()) return RTERROR;
    s->ids.add(id);
  }
  result[0] = ss[0];
  result[1] = ss[1];
  return RTNORM;
}

int sds_ssdel(const sds_name ent, const sds_name ss) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  SelectionSet* s = h.find_set(ss);
  Drawing* d = nullptr;
  std::uint32_t id = 0;
  if (!s || !resolve(h, ent, d, id) || d->serial() != s->drawing) return RTERROR;
  // An entity that is not in the set is an error, not a silent success.
  if (!s->ids.remove(id)) return RTERROR;
  return RTNORM;
}

int sds_ssfree(const sds_name ss) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  return Host::instance().free_set(ss) ? RTNORM : RTERROR;
}

int sds_redraw(const sds_name ent, int) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  // Without an entity this wipes the markers that sds_grdraw and sds_grvecs have gathered. With
  // one, the name is merely checked, and the mode argument is ignored in both cases.
  if (!ent || (!ent[0] && !ent[1])) {
    h.markers.clear();
    return RTNORM;
  }
  Drawing* d = nullptr;
  std::uint32_t id = 0;
  return h.resolve(ent, d, id) ? RTNORM : RTERROR;
}

int sds_grdraw(const sds_point from, const sds_point to, int colour, int highlight) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  if (!from || !to) return RTERROR;
  // The colour is stored with its sign, unlike in sds_grvecs, where a negative one means
  // highlighting.
  Host::instance().markers.push_back({{from[0], from[1], from[2]}, {to[0], to[1], to[2]}, colour, highlight != 0});
  return RTNORM;
}

int sds_grvecs(const sds_resbuf* vectors, sds_matrix matrix) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  int colour = 7;
  bool highlight = false;
  auto apply = [&](const double* p) {
    Point3 r{p[0], p[1], p[2]};
    if (!matrix) return r;
    // Points are treated as columns, with the shift in the fourth column: an identity matrix with
    // matrix[0][3] = 5 moves x from 1 to 6.
    return Point3{matrix[0][0] * p[0] + matrix[0][1] * p[1] + matrix[0][2] * p[2] + matrix[0][3],
                  matrix[1][0] * p[0] + matrix[1][1] * p[1] + matrix[1][2] * p[2] + matrix[1][3],
                  matrix[2][0] * p[0] + matrix[2][1] * p[1] + matrix[2][2] * p[2] + matrix[2][3]};
  };
  for (const sds_resbuf* rb = vectors; rb; rb = rb->rbnext) {
    if (rb->restype == RTSHORT) {
      // Holds for the vectors that follow until the next RTSHORT: -3 gives colour 3 with
      // highlighting on. Vectors ahead of any colour use 7.
      colour = rb->resval.rint;
      highlight = colour < 0;
      if (colour < 0) colour = -colour;
      continue;
    }
    if ((rb->restype == RTPOINT || rb->restype == RT3DPOINT) && rb->rbnext &&
        (rb->rbnext->restype == RTPOINT || rb->rbnext->restype == RT3DPOINT)) {
      h.markers.push_back({apply(rb->resval.rpoint), apply(rb->rbnext->resval.rpoint), colour, highlight});
      // Steps over the end point, so the loop's own advance lands on the next pair and vectors do
      // not share points.
      rb = rb->rbnext;
      continue;
    }
    // A point without a partner or a buffer of another type stops the call, but vectors already
    // added stay in the markers.
    return RTERROR;
  }
  return RTNORM;
}

}  // extern "C"
