// Entity, selection, view and screen-mark helpers over the host's SDS API.
#include "entity_helpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"

namespace {

constexpr int kNotFound = -5002;

resbuf_owner fetch(const sds_name ent) { return resbuf_owner(ent ? sds_entget(ent) : nullptr, sds_relrb); }

sds_resbuf* first_group(sds_resbuf* list, int code) {
  for (sds_resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == code) return rb;
  return nullptr;
}

// Changes the first group with the code through the given edit and updates the entity.
template <class Edit>
int modify_first(const sds_name ent, int code, Edit edit) {
  resbuf_owner list = fetch(ent);
  if (sds_resbuf* rb = first_group(list.get(), code)) {
    edit(rb);
    sds_entmod(list.get());
  }
  return RTNORM;
}

void replace_string(sds_resbuf* rb, const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (!copy) return;
  std::memcpy(copy, text.c_str(), text.size() + 1);
  std::free(rb->resval.rstring);
  rb->resval.rstring = copy;
}

int clamp_colour(long index) { return static_cast<int>(std::clamp(index, 1L, 256L)); }

void copy_point(const sds_point from, sds_point to) { std::memcpy(to, from, sizeof(sds_point)); }

// Adds an entity to a set; an empty name gets a new set.
void add_to_set(const sds_name ent, sds_name ss) {
  sds_name result = {0, 0};
  if (sds_ssadd(ent, ss, result) == RTNORM) ss[0] = result[0], ss[1] = result[1];
}

bool same_name(const sds_name a, const sds_name b) { return a[0] == b[0] && a[1] == b[1]; }

// Draws a host line and answers the new entity; false when the host made none.
bool make_line(const sds_point from, const sds_point to, sds_name made) {
  sds_name before = {0, 0};
  sds_entlast(before);
  sds_point a, b;
  copy_point(from, a);
  copy_point(to, b);
  if (sds_command(RTSTR, "line", RT3DPOINT, a, RT3DPOINT, b, RTSTR, "", 0) != RTNORM) return false;
  return sds_entlast(made) == RTNORM && !same_name(made, before);
}

struct line_style {
  int colour = 0;
  std::string linetype, layer;
  bool has_colour = false, has_linetype = false, has_layer = false;
};

line_style read_style(const sds_name ent) {
  line_style s;
  s.has_colour = get_entity_integer(ent, s.colour, 62) == RTNORM;
  s.has_linetype = get_entity_string(ent, s.linetype, 6) == RTNORM;
  s.has_layer = get_entity_string(ent, s.layer, 8) == RTNORM;
  return s;
}

// The new line takes the source's colour, linetype and layer through the group setters.
void apply_style(const sds_name ent, const line_style& s) {
  if (s.has_colour) set_entity_integer(ent, s.colour, 62);
  if (s.has_linetype) set_entity_string(ent, s.linetype, 6);
  if (s.has_layer) set_entity_string(ent, s.layer, 8);
}

std::string entity_type(const sds_name ent) {
  std::string type;
  get_entity_string(ent, type, 0);
  return type;
}

}  // namespace

int get_entity_string(const sds_name ent, std::string& out, int code) {
  resbuf_owner list = fetch(ent);
  sds_resbuf* rb = first_group(list.get(), code);
  if (!rb || !rb->resval.rstring) return kNotFound;
  out = rb->resval.rstring;
  return RTNORM;
}

int get_entity_real(const sds_name ent, double& out, int code) {
  resbuf_owner list = fetch(ent);
  sds_resbuf* rb = first_group(list.get(), code);
  if (!rb) return kNotFound;
  out = rb->resval.rreal;
  return RTNORM;
}

int get_entity_integer(const sds_name ent, int& out, int code) {
  resbuf_owner list = fetch(ent);
  sds_resbuf* rb = first_group(list.get(), code);
  if (!rb) return kNotFound;
  out = rb->resval.rint;
  return RTNORM;
}

int get_entity_point(const sds_name ent, sds_point out, int code) {
  resbuf_owner list = fetch(ent);
  sds_resbuf* rb = first_group(list.get(), code);
  if (!rb) return kNotFound;
  copy_point(rb->resval.rpoint, out);
  return RTNORM;
}

int set_entity_integer(const sds_name ent, int value, int code) {
  resbuf_owner list = fetch(ent);
  if (!list) return RTNORM;
  sds_resbuf* rb = first_group(list.get(), code);
  if (!rb) {
    // An entity that takes the value from its layer (colour, line weight) holds no group for it:
    // the group is added, after the entity's own groups and before any extended data.
    sds_resbuf* last = list.get();
    while (last->rbnext && last->rbnext->restype != -3) last = last->rbnext;
    rb = sds_newrb(code);
    if (!rb) return RTNORM;
    rb->rbnext = last->rbnext;
    last->rbnext = rb;
  }
  rb->resval.rint = static_cast<short>(value);
  sds_entmod(list.get());
  return RTNORM;
}

int set_entity_string(const sds_name ent, const std::string& text, int code) {
  return modify_first(ent, code, [&](sds_resbuf* rb) { replace_string(rb, text); });
}

int set_entity_point(const sds_name ent, const sds_point point, int code) {
  return modify_first(ent, code, [&](sds_resbuf* rb) { copy_point(point, rb->resval.rpoint); });
}

void set_entity_text(const sds_name ent, const std::string& text) {
  resbuf_owner list = fetch(ent);
  if (!list) return;
  for (sds_resbuf* rb = list.get(); rb; rb = rb->rbnext)
    if (rb->restype == 1) replace_string(rb, text);
  sds_entmod(list.get());
}

bool is_unset_colour(const std::string& code) { return code.empty() || code == "x" || code == "X" || code == "-"; }

int colour_index_of_code(const std::string& code) {
  static const std::map<std::string, int> letters = {{"A", 256}, {"B", 60}, {"C", 140},
                                                     {"D", 201}, {"E", 85}, {"F", 31}};
  auto it = letters.find(code);
  if (it != letters.end()) return it->second;
  if (is_unset_colour(code)) return 1;  // a record that holds no colour: the default
  double n = 0;
  const std::string why = number_refusal(code, n);
  if (!why.empty()) throw record_error("the colour \"" + code + "\"" + why + " nor a letter A to F");
  return n >= 1 ? truncate_to_int(n) : 1;
}

void set_entity_colour_code(const sds_name ent, const std::string& code) {
  set_entity_integer(ent, colour_index_of_code(code), 62);
}

int set_entity_properties(const sds_name ent, const std::string& layer, const std::string& linetype, int colour) {
  set_entity_string(ent, layer, 8);
  set_entity_string(ent, linetype, 6);
  sds_name e = {ent[0], ent[1]};
  sds_command(RTSTR, "change", RTENAME, e, RTSTR, "", RTSTR, "P", RTSTR, "c", RTSHORT, colour, RTSTR, "", 0);
  return RTNORM;
}

int set_last_entity_properties(const std::string& layer, const std::string& linetype, int colour) {
  sds_name last = {0, 0};
  if (sds_entlast(last) == RTNORM) {
    set_entity_string(last, layer, 8);
    set_entity_string(last, linetype, 6);
    set_entity_integer(last, colour, 62);
  }
  sds_command(RTSTR, "change", RTSTR, "l", RTSTR, "", RTSTR, "P", RTSTR, "c", RTSHORT, colour, RTSTR, "", 0);
  return RTNORM;
}

long selection_count(const sds_name ss) {
  long n = 0;
  if ((ss[0] || ss[1]) && sds_sslength(ss, &n) == RTNORM) return n;
  return 0;
}

void free_selection(sds_name ss) {
  if (ss[0] || ss[1]) sds_ssfree(ss);
  ss[0] = ss[1] = 0;
}

bool change_to_loaded_linetype(const sds_name ent, const std::string& linetype) {
  sds_resbuf* loaded = sds_tblsearch("LTYPE", linetype.c_str(), 0);
  if (!loaded) return false;
  sds_relrb(loaded);
  sds_name e = {ent[0], ent[1]};
  return sds_command(RTSTR, "change", RTENAME, e, RTSTR, "", RTSTR, "P", RTSTR, "lt", RTSTR, linetype.c_str(), RTSTR,
                     "", 0) == RTNORM;
}

int read_lisp_symbol(const std::string& name, std::string& out) {
  sds_resbuf* value = nullptr;
  int status = sds_getsym(name.c_str(), &value);
  resbuf_owner owned(value, sds_relrb);
  if (status == RTNORM && value) {
    if (value->restype == RTSTR && value->resval.rstring)
      out = value->resval.rstring;
    else if (value->restype == RTREAL)
      out = format_real(value->resval.rreal, 2, 6);
    else if (value->restype == RTSHORT)
      out = format_real(value->resval.rint, 2, 0);
    else if (value->restype == RTLONG)
      out = format_real(static_cast<double>(value->resval.rlong), 2, 0);
  }
  return status;
}

int choose_colour_index(int& index) {
  index = clamp_colour(index);
  resbuf_owner args(sds_buildlist(RTSTR, "acad_colordlg", RTLONG, static_cast<long>(index), RTSTR, "nil", 0),
                    sds_relrb);
  sds_resbuf* answer = nullptr;
  int status = sds_invoke(args.get(), &answer);
  resbuf_owner owned(answer, sds_relrb);
  int result = kNotFound;
  if (status == RTNORM && answer) {
    if (answer->restype == RTSHORT)
      index = clamp_colour(answer->resval.rint), result = RTNORM;
    else if (answer->restype == RTLONG)
      index = clamp_colour(answer->resval.rlong), result = RTNORM;
  }
  index = clamp_colour(index);
  return result;
}

int choose_colour_text(std::string& index) {
  // The chooser starts from the colour shown; one that is no number starts it with none chosen,
  // and only the colour the user then chooses is kept.
  double shown = 0;
  if (read_number_text(index, shown) != number_reading::number) shown = 0;
  int n = truncate_to_int(shown);
  int status = choose_colour_index(n);
  if (status == RTNORM) index = format_integer(n, 2, 0);
  return status;
}

void get_drawing_units(double& factor, int& lunits, int& luprec) {
  get_sysvar_integer("lunits", lunits);
  get_sysvar_integer("luprec", luprec);
  factor = lunits == 2 ? 1.0 : 1 / 25.4;
}

void add_last_entity_to_selection(sds_name ss) {
  sds_name last = {0, 0};
  if (sds_entlast(last) == RTNORM) add_to_set(last, ss);
}

void erase_selection(const sds_name ss) {
  long count = 0;
  if (sds_sslength(ss, &count) != RTNORM) return;
  sds_name ent;
  for (long i = 0; i < count; ++i)
    if (sds_ssname(ss, i, ent) == RTNORM) sds_entdel(ent);
}

void group_selection(sds_name ss) {
  long count = 0;
  if (sds_sslength(ss, &count) == RTNORM && count >= 2) {
    double cdate = 0;
    get_sysvar_real("CDATE", cdate);
    std::string stamp = format_real(cdate, 2, 10);
    std::string name = stamp.size() > 10 ? stamp.substr(stamp.size() - 10) : stamp;
    sds_command(RTSTR, "-group", RTSTR, "c", RTSTR, name.c_str(), RTSTR, "Zeltseries", RTPICKS, ss, RTSTR, "", 0);
  }
  sds_ssfree(ss);
  sds_redraw(nullptr, 1);
  // The set is gone whether or not a group was made: a caller must not use its name again.
  ss[0] = ss[1] = 0;
}

void explode_polylines_to_lines(const sds_name ss, sds_name out) {
  long count = 0;
  if (sds_sslength(ss, &count) != RTNORM) return;
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(ss, i, ent) != RTNORM) continue;
    std::string type = entity_type(ent);
    if (type == "LWPOLYLINE")
      explode_lwpolyline(ent, out);
    else if (type == "POLYLINE")
      sds_alert("Sorry...This was a heavy weight polyline...You will need to explode it first...");
    else if (type == "LINE")
      copy_line_entity(ent, out);
  }
}

namespace {

struct polyline_outline {
  std::vector<std::array<double, 3>> vertices;
  std::map<std::size_t, double> widths;  // the end width after vertex k, stored under k + 1
};

polyline_outline read_outline(const sds_name polyline) {
  polyline_outline o;
  resbuf_owner list = fetch(polyline);
  bool closed = false;
  for (sds_resbuf* rb = list.get(); rb; rb = rb->rbnext) {
    if (rb->restype == 10)
      o.vertices.push_back({rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]});
    else if (rb->restype == 41)
      o.widths[o.vertices.size()] = rb->resval.rreal;
    else if (rb->restype == 70)
      closed = (rb->resval.rint & 1) != 0;
  }
  if (closed && !o.vertices.empty()) {
    o.vertices.push_back(o.vertices.front());
    if (o.widths.count(1)) o.widths[o.vertices.size()] = o.widths[1];
  }
  return o;
}

void delete_all(const std::vector<std::array<long, 2>>& made) {
  for (const auto& m : made) {
    sds_name e = {m[0], m[1]};
    sds_entdel(e);
  }
}

}  // namespace

void explode_lwpolyline(const sds_name polyline, sds_name out) {
  line_style style = read_style(polyline);
  polyline_outline o = read_outline(polyline);
  std::vector<std::array<long, 2>> made;
  // Every line is made before the polyline goes, so a failure loses nothing.
  for (std::size_t k = o.vertices.size(); k-- > 1;) {
    // A repeated vertex (a closed outline whose last vertex repeats its first, as many programs
    // write it) is no edge: a line of no length would become a member of no length.
    if (o.vertices[k][0] == o.vertices[k - 1][0] && o.vertices[k][1] == o.vertices[k - 1][1]) continue;
    sds_name line;
    if (!make_line(o.vertices[k].data(), o.vertices[k - 1].data(), line)) {
      delete_all(made);
      return;
    }
    made.push_back({line[0], line[1]});
    auto w = o.widths.find(k + 1);
    set_xdata_real(line, "width", w == o.widths.end() ? 0.0 : w->second);
    apply_style(line, style);
  }
  sds_entdel(polyline);
  for (const auto& m : made) {
    sds_name e = {m[0], m[1]};
    add_to_set(e, out);
  }
}

void copy_line_entity(const sds_name line, sds_name out) {
  line_style style = read_style(line);
  sds_point a, b;
  if (get_entity_point(line, a, 10) != RTNORM || get_entity_point(line, b, 11) != RTNORM) return;
  sds_name copy;
  if (!make_line(a, b, copy)) return;  // the original stays when no copy was made
  add_to_set(copy, out);
  apply_style(copy, style);
  sds_entdel(line);
}

void sort_selection_by_position(sds_name ss) {
  long count = 0;
  if (sds_sslength(ss, &count) != RTNORM || count == 0) return;
  std::vector<std::array<long, 2>> names;
  std::vector<double> keys;
  sds_point far_point = {0, 0, 0};
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(ss, i, ent) != RTNORM) continue;
    sds_point a = {0, 0, 0}, b = {0, 0, 0};
    get_entity_point(ent, a, 10);
    get_entity_point(ent, b, 12);
    if (names.empty()) sds_polar(a, 135 * std::numbers::pi / 180, 1000000, far_point);
    names.push_back({ent[0], ent[1]});
    keys.push_back(std::min(sds_distance(a, far_point), sds_distance(b, far_point)));
  }
  std::vector<std::size_t> order(names.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return keys[x] < keys[y]; });
  sds_name sorted = {0, 0};
  for (std::size_t i : order) {
    sds_name e = {names[i][0], names[i][1]};
    add_to_set(e, sorted);
  }
  sds_ssfree(ss);
  ss[0] = sorted[0];
  ss[1] = sorted[1];
}

void get_view_entity_extents(const sds_name view, sds_point lower_left, sds_point upper_right) {
  sds_point centre = {0, 0, 0};
  double height = 0, width = 0;
  get_entity_point(view, centre, 10);
  get_entity_real(view, height, 40);
  get_entity_real(view, width, 41);
  lower_left[0] = centre[0] - width / 2;
  lower_left[1] = centre[1] - height / 2;
  upper_right[0] = lower_left[0] + width;
  upper_right[1] = lower_left[1] + height;
  lower_left[2] = upper_right[2] = 0;
}

int get_view_extents(const std::string& name, sds_point lower_left, sds_point upper_right) {
  sds_name view;
  int status = sds_tblobjname("VIEW", name.c_str(), view);
  if (status != RTNORM) return status;
  get_view_entity_extents(view, lower_left, upper_right);
  return RTNORM;
}

int get_view_extents_by_number(int number, sds_point lower_left, sds_point upper_right) {
  return get_view_extents(format_integer(number, 2, 0), lower_left, upper_right);
}

bool in_numbered_views(const sds_name ent, const std::vector<int>& views) {
  sds_point c1, c2, c3, c4, a, b;
  if (views.empty() || get_entity_corners(ent, c1, c2, c3, c4) != RTNORM) return false;
  for (const int view : views)
    if (get_view_extents_by_number(view, a, b) == RTNORM && c1[0] >= a[0] && c1[0] <= b[0] && c1[1] >= a[1] &&
        c1[1] <= b[1])
      return true;
  return false;
}

int get_view_record_extents(int number, sds_point lower_left, sds_point upper_right, sds_name view) {
  int status = sds_tblobjname("VIEW", format_integer(number, 2, 0).c_str(), view);
  if (status != RTNORM) return status;
  get_view_entity_extents(view, lower_left, upper_right);
  return RTNORM;
}

int draw_temporary_line(const sds_point from, const sds_point to) {
  sds_name line;
  if (make_line(from, to, line)) set_entity_properties(line, "temp", "Continuous", 1);
  return RTNORM;
}

void mark_point(const sds_point point, int colour) {
  double viewsize = 0;
  get_sysvar_real("VIEWSIZE", viewsize);
  for (int step = 0; step < 12; ++step) {
    sds_point end;
    sds_polar(point, step * 30 * std::numbers::pi / 180, 0.03 * viewsize, end);
    sds_grdraw(point, end, colour, 0);
  }
}
