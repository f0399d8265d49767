#include "doors.h"

#include <cmath>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "drafting_helpers.h"
#include "tools/calculators/tools_settings.h"

namespace {

constexpr const char* kDoorLayer = "arch_door";
constexpr int kDoorColour = 255;

struct vec {
  double x, y;
};

struct pt {
  double x = 0, y = 0;
  pt() = default;
  pt(double a, double b) : x(a), y(b) {}
  explicit pt(const sds_point p) : x(p[0]), y(p[1]) {}
  void to(sds_point out) const { out[0] = x, out[1] = y, out[2] = 0; }
};

pt operator+(pt p, vec v) { return {p.x + v.x, p.y + v.y}; }
pt operator-(pt p, vec v) { return {p.x - v.x, p.y - v.y}; }
vec operator*(double k, vec v) { return {k * v.x, k * v.y}; }
vec operator-(vec v) { return {-v.x, -v.y}; }
double dist(pt a, pt b) { return std::hypot(a.x - b.x, a.y - b.y); }
vec direction(pt from, pt to) {
  const double l = dist(from, to);
  return l > 0 ? vec{(to.x - from.x) / l, (to.y - from.y) / l} : vec{0, 0};
}
pt toward(pt from, pt to, double d) { return from + d * direction(from, to); }
pt mid(pt a, pt b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// A polyline answer: a vertex, or a word of the polyline command ("a", "s", "l").
struct step {
  bool word;
  pt p;
  const char* text;
  step(pt q) : word(false), p(q), text(nullptr) {}
  step(const char* t) : word(true), p(), text(t) {}
};

void send_polyline(const std::vector<step>& steps) {
  sds_resbuf* head = sds_buildlist(RTSTR, "polyline", 0);
  sds_resbuf* tail = head;
  auto append = [&](sds_resbuf* rb) {
    tail->rbnext = rb;
    tail = rb;
  };
  for (const step& s : steps) {
    if (s.word) {
      append(sds_buildlist(RTSTR, s.text, 0));
    } else {
      sds_point p;
      s.p.to(p);
      append(sds_buildlist(RTPOINT, p, 0));
    }
  }
  append(sds_buildlist(RTSTR, "", 0));
  sds_cmd(head);
  sds_relrb(head);
}

void draw_line(pt a, pt b) {
  sds_point p, q;
  a.to(p), b.to(q);
  sds_command(RTSTR, "line", RTPOINT, p, RTPOINT, q, RTSTR, "", 0);
}

// The face lines between two lines through the jambs are trimmed along the fence c1-c2.
void trim_with_fence(const sds_name edges, pt c1, pt c2) {
  sds_point p, q;
  c1.to(p), c2.to(q);
  sds_command(RTSTR, "trim", RTPICKS, edges, RTSTR, "", RTSTR, "f", RTPOINT, p, RTPOINT, q, RTSTR, "", RTSTR, "", 0);
}

// The point picked with a typed size allowed; answers the last request's status. A positive
// number typed becomes the size (stored under the value name) and the point is asked again.
int pick_with_size(double& size, const char* value, const std::string& first_prompt, const std::string& again_prompt,
                   const char* other_prompt, sds_point m, sds_point other) {
  set_osmode(512);
  int ortho = 0;
  get_sysvar_integer("orthomode", ortho);
  set_sysvar_integer("orthomode", 0);
  sds_initget(128, nullptr);
  int status = sds_getpoint(nullptr, (first_prompt + format_real(size, 2, 0) + " >...").c_str(), m);
  if (status != RTNORM && status != RTCAN) {
    char typed[512] = "";
    sds_getinput(typed);
    double d = 0;
    if (sds_distof(typed, 2, &d) == RTNORM && d > 0) {
      size = d;
      write_setting_real("zelttools", value, size);
      status = sds_getpoint(nullptr, (again_prompt + format_real(size, 2, 0) + " >...").c_str(), m);
    } else {
      status = RTERROR;
    }
  }
  if (status == RTNORM) status = sds_getpoint(m, other_prompt, other);
  set_osmode(0);
  set_sysvar_integer("orthomode", ortho);
  return status;
}

// The line of the far face at the point, polylines made lines first; f is the foot of m on it.
int far_face_foot(const sds_point at, const sds_point m, sds_point f) {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "LWPOLYLINE,LINE", 0);
  sds_name found, lines = {0, 0};
  int status = sds_ssget(nullptr, at, nullptr, filter, found);
  if (status == RTNORM) {
    explode_polylines_to_lines(found, lines);
    sds_ssfree(found);
    if (lines[0] || lines[1]) sds_ssfree(lines);
    status = sds_ssget(nullptr, at, nullptr, filter, found);
  }
  sds_relrb(filter);
  if (status != RTNORM) return RTERROR;
  sds_name face;
  sds_point p, q;
  const bool read = sds_ssname(found, 0, face) == RTNORM && get_entity_point(face, p, 10) == RTNORM &&
                    get_entity_point(face, q, 11) == RTNORM;
  sds_ssfree(found);
  if (!read) return RTERROR;
  sds_point mm = {m[0], m[1], m[2]};
  perpendicular_foot(mm, p, q, f);
  return RTNORM;
}

void write_label(pt at, double height, double rotation, const std::string& text) {
  sds_point p;
  at.to(p);
  sds_command(RTSTR, "text", RTSTR, "M", RTPOINT, p, RTREAL, height, RTREAL, rotation, RTSTR, text.c_str(), 0);
}

}  // namespace

double zu_door::half_width_in_doors(kind k) {
  switch (k) {
    case single_passage:
    case single_cavity:
    case single_robe: return 0.5;
    case double_passage:
    case double_cavity:
    case double_robe:
    case two_leaf_bifold:
    case two_door_robe: return 1;
    case triple_robe:
    case three_leaf_bifold:
    case three_door_robe: return 1.5;
    case four_leaf_bifold:
    case four_door_robe: return 2;
    case five_leaf_bifold:
    case five_door_robe: return 2.5;
    case six_leaf_bifold:
    case six_door_robe: return 3;
  }
  return 0.5;
}

std::string zu_door::label_prefix(kind k) {
  const int doors = static_cast<int>(2 * half_width_in_doors(k) + 0.5);
  return doors > 1 ? std::to_string(doors) + "x" : "";
}

zu_door& zu_door::state() {
  static zu_door d;
  return d;
}

zu_door::zu_door() {
  read_setting_number("zelttools", tools_settings::kDoorSize.name, door_size);
  get_sysvar_real("dimtxt", text_height);
}

void zu_door::tag_last(const std::string& type) {
  add_last_entity_to_selection(set_);
  set_last_entity_properties(kDoorLayer, "continuous", kDoorColour);
  set_xdata_on_last_entity("door_type", type);
  set_xdata_on_last_entity("door_size", format_real(door_size, 2, 0));
}

int zu_door::pick_opening() {
  return pick_with_size(
      door_size, tools_settings::kDoorSize.name, "\nEnter New Door Size or Select Mid Point for Door Insertion...< ",
      "\nSelect Mid Point for Door Insertion...< ", "\nSelect Hinge Side for Door Insertion...", m_, h_);
}

int zu_door::find_far_face() { return far_face_foot(h_, m_, f_); }

void zu_door::draw(kind k) {
  kind_ = k;
  prefix_ = label_prefix(k);
  int osmode = 0;
  get_sysvar_integer("osmode", osmode);
  set_sysvar_real("plinewid", 0);
  if (pick_opening() == RTNORM && find_far_face() == RTNORM) {
    set_[0] = set_[1] = 0;
    draw_kind();
    draw_label();
    group_selection(set_);
  }
  set_osmode(osmode);
  sds_redraw(nullptr, 1);
}

void zu_door::draw_kind() {
  const double s = door_size, h = s * half_width_in_doors(kind_);
  const pt m(m_), f(f_), hinge(h_);
  const vec u = direction(hinge, f), v = direction(m, f);
  const double t = dist(m, f);
  const pt ap = m + h * u, bp = f + h * u, am = m - h * u, bm = f - h * u;

  auto passage = [&](pt j, pt k, pt& p, pt& q) {
    p = j + s * v;
    q = toward(j, mid(p, k), s);
  };
  auto robe = [&](pt j, pt k, pt& p, pt& q) {
    const pt p0 = j + s * v;
    const pt p1 = toward(k, p0, dist(k, p0) / 3);
    p = toward(j, p1, s);
    q = toward(j, mid(p, k), s);
  };
  // Bifold leaf ends at the jamb j folding into the opening along w; the third leaf parallel to
  // the first, or folding back towards it.
  auto leaves = [&](pt j, vec w, int count, bool third_parallel) {
    std::vector<step> out;
    const pt l1 = toward(j, j + s * v + (s / 4) * w, s);
    const pt l2 = toward(l1, j + (s / 2) * w, s);
    out.push_back(l1);
    out.push_back(l2);
    if (count == 3) out.push_back(third_parallel ? l2 + s * direction(j, l1) : toward(l2, l1 + (s / 2) * w, s));
    return out;
  };
  auto jamb_trim = [&] {
    sds_name edges = {0, 0};
    draw_line(ap, bp);
    add_last_entity_to_selection(edges);
    draw_line(am, bm);
    add_last_entity_to_selection(edges);
    const pt c1 = mid(ap, am), c2 = mid(bp, bm);
    trim_with_fence(edges, toward(c1, c2, -25), toward(c2, c1, -25));
    erase_selection(edges);
    sds_ssfree(edges);
  };
  auto door_set_trim = [&] { trim_with_fence(set_, m - 5 * v, f + 5 * v); };
  auto polyline = [&](std::vector<step> steps, const std::string& type) {
    send_polyline(steps);
    tag_last(type);
  };
  auto joined = [](std::vector<step> a, const std::vector<step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };

  pt p1, q1, p2, q2, p3, q3;
  switch (kind_) {
    case single_passage:
      jamb_trim();
      passage(bm, bp, p1, q1);
      polyline({am, p1, "a", "s", q1, bp, ap}, "Single Passage");
      break;
    case double_passage:
      jamb_trim();
      passage(bm, f, p1, q1);
      passage(bp, f, p2, q2);
      polyline({am, p1, "a", "s", q1, f, "s", q2, p2, "l", ap}, "Double Passage");
      break;
    case single_cavity: {
      jamb_trim();
      polyline({ap, bp}, "XXX");
      const pt cm = mid(am, bm);
      polyline({cm + (s / 2) * u, cm, am, bm}, "Single Cavity Slider");
      break;
    }
    case double_cavity: {
      jamb_trim();
      const pt cp = mid(ap, bp), cm = mid(am, bm);
      polyline({cp - (s / 2) * u, cp, ap, bp}, "Double Cavity");
      polyline({cm + (s / 2) * u, cm, am, bm}, "XXX");
      break;
    }
    case single_robe:
      jamb_trim();
      robe(bm, bp, p1, q1);
      polyline({am, bm, p1, "a", "s", q1, bp, "l", ap}, "Single Robe");
      break;
    case double_robe:
      jamb_trim();
      robe(bm, f, p1, q1);
      robe(bp, f, p2, q2);
      polyline({am, bm, p1, "a", "s", q1, f, "s", q2, p2, "l", bp, ap}, "Double Robe");
      break;
    case triple_robe: {
      jamb_trim();
      const pt g1 = bp - s * u, g2 = g1 - s * u;
      robe(bp, g1, p1, q1);
      robe(g2, g1, p2, q2);
      robe(bm, g2, p3, q3);
      polyline({ap, bp, p1, "a", "s", q1, g1, "s", q2, p2, "l", g2, "a", "s", q3, p3, "l", bm, am}, "Triple Robe");
      break;
    }
    case two_leaf_bifold:
      polyline({ap, bp}, "Two Leaf Bifold");
      polyline(joined({am, bm}, leaves(bm, u, 2, false)), "XXX");
      door_set_trim();
      break;
    case three_leaf_bifold:
      polyline({ap, bp}, "Three Leaf Bifold");
      polyline(joined({am, bm}, leaves(bm, u, 3, true)), "XXX");
      door_set_trim();
      break;
    case four_leaf_bifold:
      polyline(joined({ap, bp}, leaves(bp, -u, 2, false)), "Four Leaf Bifold");
      polyline(joined({am, bm}, leaves(bm, u, 2, false)), "XXX");
      door_set_trim();
      break;
    case five_leaf_bifold:
      polyline(joined({ap, bp}, leaves(bp, -u, 3, false)), "Five Leaf Bifold");
      polyline(joined({am, bm}, leaves(bm, u, 2, false)), "XXX");
      door_set_trim();
      break;
    case six_leaf_bifold:
      polyline(joined({ap, bp}, leaves(bp, -u, 3, false)), "Six Leaf Bifold");
      polyline(joined({am, bm}, leaves(bm, u, 3, true)), "XXX");
      door_set_trim();
      break;
    default: {  // sliding robes: runs of S alternately a third and two thirds into the wall
      jamb_trim();
      static const char* const kNames[] = {"Two Door Sliding Robe", "Three Door Sliding Robe", "Four Door Sliding Robe",
                                           "Five Door Sliding Robe", "Six Door Sliding Robe"};
      const int doors = static_cast<int>(kind_) - static_cast<int>(two_door_robe) + 2;
      std::vector<step> steps = {ap, bp};
      pt at = ap + (t / 3) * v;
      steps.push_back(at);
      for (int i = 0; i < doors; ++i) {
        if (i > 0) {
          at = at + ((i % 2) ? (t / 3) : -(t / 3)) * v;
          steps.push_back(at);
        }
        at = at - s * u;
        steps.push_back(at);
      }
      steps.push_back(am);
      steps.push_back(bm);
      polyline(steps, kNames[doors - 2]);
      break;
    }
  }
}

void zu_door::draw_label() {
  const pt m(m_), f(f_), hinge(h_);
  const vec v = direction(m, f);
  pt at = mid(m, f);
  switch (kind_) {
    case double_passage:
    case double_robe:
    case triple_robe: at = at - (text_height / 2) * v; break;
    case single_cavity:
    case two_door_robe:
    case three_door_robe:
    case four_door_robe:
    case five_door_robe:
    case six_door_robe: at = at - text_height * v; break;
    default: break;
  }
  write_label(at, text_height, readable_angle_between(h_, f_), prefix_ + format_real(door_size, 2, 0));
  tag_last("text");
}

void zu_arch::run_aar() {
  double width = 900, height = 2.5;
  read_setting_number("zelttools", tools_settings::kArchSize.name, width);
  get_sysvar_real("dimtxt", height);
  int osmode = 0;
  get_sysvar_integer("osmode", osmode);
  set_sysvar_real("plinewid", 0);
  sds_point m, o, f;
  auto tag_last = [&](const char* type) {
    set_last_entity_properties(kDoorLayer, "continuous", kDoorColour);
    set_xdata_on_last_entity("arch_type", type);
    set_xdata_on_last_entity("arch_size", format_real(width, 2, 0));
  };
  if (pick_with_size(width, tools_settings::kArchSize.name, "\nEnter New Arch Width or Select Mid Point for Arch...< ",
                     "\nSelect Mid Point for Arch...< ", "\nSelect Other Side of Arch...", m, o) == RTNORM &&
      far_face_foot(o, m, f) == RTNORM) {
    const pt pm(m), pf(f), po(o);
    const vec u = direction(po, pf);
    const double h = width / 2;
    const pt ap = pm + h * u, bp = pf + h * u, am = pm - h * u, bm = pf - h * u;
    sds_name edges = {0, 0};
    draw_line(ap, bp);
    add_last_entity_to_selection(edges);
    draw_line(am, bm);
    add_last_entity_to_selection(edges);
    const pt c1 = mid(ap, am), c2 = mid(bp, bm);
    trim_with_fence(edges, toward(c1, c2, -25), toward(c2, c1, -25));
    // The jambs are the arch's own lines. The entity last made by the trim may be a piece of a
    // wall face, which stays on its layer.
    for (const auto& e : drafting::entities_of(edges)) {
      const sds_name jamb = {e[0], e[1]};
      set_entity_properties(jamb, kDoorLayer, "continuous", kDoorColour);
      set_xdata_text(jamb, "arch_type", "Arch");
      set_xdata_text(jamb, "arch_size", format_real(width, 2, 0));
    }
    sds_ssfree(edges);
    write_label(mid(pm, pf), height, readable_angle_between(o, f), "Arch");
    tag_last("text");
    set_last_entity_properties(kDoorLayer, "continuous", kDoorColour);
  }
  set_osmode(osmode);
  sds_redraw(nullptr, 1);
}
