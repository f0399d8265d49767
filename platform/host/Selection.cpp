#include "Selection.h"

#include <cmath>
#include <stdexcept>

#include "Geometry.h"
#include "Host.h"
#include "Names.h"
#include "Resbuf.h"
#include "SysVars.h"

namespace host {

struct Filter::Node {
  enum Kind { And, Or, Xor, Not, Test, Apps } kind = And;
  std::vector<Node> kids;
  Group value;
  std::string op;       // relational operator of a test ("" for equality)
  WildcardSet pattern;  // texts and applications
};

namespace {

using Node = Filter::Node;

bool compare(double a, double b, std::string_view op) {
  if (op.empty() || op == "=") return a == b;
  if (op == "!=" || op == "/=" || op == "<>") return a != b;
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  if (op == ">=") return a >= b;
  if (op == "*") return true;
  return false;
}

bool compare_int(std::int64_t a, std::int64_t b, std::string_view op) {
  if (op == "&") return (a & b) != 0;
  if (op == "&=") return (a & b) == b;
  return compare(static_cast<double>(a), static_cast<double>(b), op);
}

std::vector<std::string> split_ops(const std::string& op) {
  std::vector<std::string> r;
  std::size_t s = 0;
  for (std::size_t i = 0; i <= op.size(); ++i)
    if (i == op.size() || op[i] == ',') {
      r.push_back(op.substr(s, i - s));
      s = i + 1;
    }
  while (r.size() < 3) r.push_back(r.empty() ? "" : r.back());
  return r;
}

// The entity's value for a code, with the defaults of a missing colour and linetype.
std::optional<Group> value_of(const DbObject& o, int code) {
  if (code == 0) return Group::str(0, o.type);
  if (const Group* g = o.get(code)) return *g;
  if (code == 62) return Group::integer(62, 256);
  if (code == 6) return Group::str(6, "BYLAYER");
  if (code == 8) return Group::str(8, "0");
  return std::nullopt;
}

bool test_group(const Node& n, const Group& v) {
  const Group& want = n.value;
  switch (want.kind) {
    case VKind::Str: return v.kind == VKind::Str && n.pattern.matches(v.s);
    case VKind::Int: return v.kind == VKind::Int && compare_int(v.i, want.i, n.op);
    case VKind::Real: return (v.kind == VKind::Real || v.kind == VKind::Int) && compare(v.real(), want.v[0], n.op);
    case VKind::Point: {
      if (v.kind != VKind::Point) return false;
      auto ops = split_ops(n.op);
      const Point3 a = v.pt(), b = want.pt();
      const double got[] = {a.x, a.y, a.z}, wanted[] = {b.x, b.y, b.z};
      for (int i = 0; i < 3; ++i)
        if (!compare(got[i], wanted[i], ops[static_cast<std::size_t>(i)])) return false;
      return true;
    }
    case VKind::Handle: return v.kind == VKind::Handle && v.i == want.i;
    case VKind::None: return true;
  }
  return false;
}

bool eval(const Node& n, const DbObject& o) {
  switch (n.kind) {
    case Node::And:
      for (const Node& k : n.kids)
        if (!eval(k, o)) return false;
      return true;
    case Node::Or:
      for (const Node& k : n.kids)
        if (eval(k, o)) return true;
      return false;
    case Node::Xor: {
      int c = 0;
      for (const Node& k : n.kids) c += eval(k, o) ? 1 : 0;
      return c == 1;
    }
    case Node::Not: return n.kids.empty() || !eval(n.kids[0], o);
    case Node::Apps:
      for (const XApp& x : o.xdata)
        if (n.pattern.matches(x.app)) return true;
      return false;
    case Node::Test: {
      int code = n.value.code;
      if (code >= 1000) {  // extended-data values: any group of that code
        for (const XApp& x : o.xdata)
          for (const Group& g : x.groups)
            if (g.code == code && test_group(n, g)) return true;
        return false;
      }
      auto v = value_of(o, code);
      if (v && v->kind == VKind::Real && n.value.kind == VKind::Real && list_angle_group(o.type, code)) {
        // A filter's angle is in radians like every angle in a list; the drawing keeps degrees.
        return compare(v->real(), degrees_from_list(n.value.v[0]), n.op);
      }
      return v && test_group(n, *v);
    }
  }
  return false;
}

class Parser {
 public:
  Parser(const sds_resbuf* rb, Host& h, const Drawing& d) : rb_(rb), h_(h), d_(d) {}

  void parse_into(Node& parent, const char* closing) {
    while (rb_) {
      int code = rb_->restype == RTDXF0 ? 0 : rb_->restype;
      if (code == -4) {
        std::string op = upper(rb_->resval.rstring ? rb_->resval.rstring : "");
        rb_ = rb_->rbnext;
        if (closing && op == closing) return;
        Node::Kind k;
        const char* close = nullptr;
        if (op == "<AND") {
          k = Node::And;
          close = "AND>";
        } else if (op == "<OR") {
          k = Node::Or;
          close = "OR>";
        } else if (op == "<XOR") {
          k = Node::Xor;
          close = "XOR>";
        } else if (op == "<NOT") {
          k = Node::Not;
          close = "NOT>";
        } else {
          pending_op_ = op;
          continue;
        }
        Node group;
        group.kind = k;
        parse_into(group, close);
        if (k == Node::Not && group.kids.size() != 1) throw std::invalid_argument("<NOT needs exactly one operand");
        parent.kids.push_back(std::move(group));
        continue;
      }
      if (code == -3) {
        rb_ = rb_->rbnext;
        Node apps;
        apps.kind = Node::Apps;
        std::string names;
        while (rb_ && rb_->restype == 1001) {
          if (!names.empty()) names += ',';
          names += rb_->resval.rstring ? rb_->resval.rstring : "";
          rb_ = rb_->rbnext;
        }
        apps.pattern = WildcardSet(names);
        parent.kids.push_back(std::move(apps));
        continue;
      }
      auto g = group_from_rb(rb_, h_, d_);
      if (!g) throw std::invalid_argument("group " + std::to_string(code) + " cannot be a filter");
      Node t;
      t.kind = Node::Test;
      t.value = *g;
      t.op = pending_op_;
      pending_op_.clear();
      if (g->kind == VKind::Str) t.pattern = WildcardSet(g->s);
      parent.kids.push_back(std::move(t));
      rb_ = rb_->rbnext;
    }
    if (closing) throw std::invalid_argument(std::string("filter list lacks ") + closing);
  }

 private:
  const sds_resbuf* rb_;
  Host& h_;
  const Drawing& d_;
  std::string pending_op_;
};

bool keep(const Drawing& d, const DbObject& o, const Filter* f) {
  return !o.erased && !o.is_sub_entity() && (!f || f->passes(d, o));
}

std::vector<Point3> points_of(const void* list) {
  std::vector<Point3> pts;
  for (auto* rb = static_cast<const sds_resbuf*>(list); rb; rb = rb->rbnext)
    if (rb->restype == RTPOINT || rb->restype == RT3DPOINT)
      pts.push_back({rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]});
  return pts;
}

Point3 point_of(const void* p) {
  auto* v = static_cast<const double*>(p);
  return {v[0], v[1], v[2]};
}

}  // namespace

Filter::Filter(const sds_resbuf* list, Host& h, const Drawing& d) {
  if (!list) return;
  root_ = std::make_unique<Node>();
  Parser(list, h, d).parse_into(*root_, nullptr);
}

Filter::~Filter() = default;
Filter::Filter(Filter&&) noexcept = default;

bool Filter::passes(const Drawing&, const DbObject& o) const { return !root_ || eval(*root_, o); }

bool selectable(const Drawing& d, const DbObject& o) {
  std::uint32_t layer = d.find_record("LAYER", o.str(8, "0"));
  if (layer == kNoObject) return true;
  const DbObject& l = d.obj(layer);
  return (l.integer(70) & 1) == 0 && l.integer(62, 7) >= 0;
}

double pick_tolerance(Host& h) {
  return h.sysvars().integer("PICKBOX", 3) * h.sysvars().real("VIEWSIZE", 1000) / 750.0;
}

std::uint32_t last_entity(const Drawing& d) {
  for (std::size_t i = d.entities.size(); i-- > 0;) {
    const DbObject& o = d.obj(d.entities[i]);
    if (!o.erased && !o.is_sub_entity()) return d.entities[i];
  }
  return kNoObject;
}

std::vector<std::uint32_t> select_all(const Drawing& d, const Filter* f) {
  std::vector<std::uint32_t> out;
  for (std::uint32_t id : d.entities)
    if (keep(d, d.obj(id), f)) out.push_back(id);
  return out;
}

// What lies in the space the user works in: the paper-space layout while TILEMODE is 0, else
// model space. Windows, fences and picks see only that space; "X" and "ALL" see the whole drawing.
static bool in_current_space(Host& h, const DbObject& o) {
  return (o.integer(67) == 1) == (h.sysvars().integer("TILEMODE", 1) == 0);
}

template <typename Test>
std::vector<std::uint32_t> select_by_shape(Host& h, const Drawing& d, const Filter* f, Test test) {
  std::vector<std::uint32_t> out;
  for (std::uint32_t id : d.entities) {
    const DbObject& o = d.obj(id);
    if (!keep(d, o, f) || !selectable(d, o) || !in_current_space(h, o)) continue;
    if (test(entity_shape(d, id))) out.push_back(id);
  }
  return out;
}

std::vector<std::uint32_t> select_window(Host& h, const Drawing& d, const Point3& a, const Point3& b, bool crossing,
                                         const Filter* f) {
  std::vector<Point3> poly{{std::min(a.x, b.x), std::min(a.y, b.y), 0},
                           {std::max(a.x, b.x), std::min(a.y, b.y), 0},
                           {std::max(a.x, b.x), std::max(a.y, b.y), 0},
                           {std::min(a.x, b.x), std::max(a.y, b.y), 0}};
  return select_by_shape(h, d, f, [&](const Shape& s) {
    return crossing ? shape_crosses_polygon(s, poly) : shape_inside_polygon(s, poly);
  });
}

std::vector<std::uint32_t> select_polygon(Host& h, const Drawing& d, const std::vector<Point3>& poly, bool crossing,
                                          const Filter* f) {
  return select_by_shape(h, d, f, [&](const Shape& s) {
    return crossing ? shape_crosses_polygon(s, poly) : shape_inside_polygon(s, poly);
  });
}

std::vector<std::uint32_t> select_fence(Host& h, const Drawing& d, const std::vector<Point3>& fence, const Filter* f) {
  return select_by_shape(h, d, f, [&](const Shape& s) { return shape_crosses_fence(s, fence); });
}

std::uint32_t pick_at(Host& h, const Drawing& d, const Point3& p, const Filter* f) {
  double tol = pick_tolerance(h);
  for (std::size_t i = d.entities.size(); i-- > 0;) {
    std::uint32_t id = d.entities[i];
    const DbObject& o = d.obj(id);
    if (!keep(d, o, f) || !selectable(d, o) || !in_current_space(h, o)) continue;
    if (shape_near_point(entity_shape(d, id), p, tol)) return id;
  }
  return kNoObject;
}

int select_entities(Host& h, const char* mode_text, const void* pt1, const void* pt2, const Filter& f,
                    std::vector<std::uint32_t>& out, std::string* error) {
  const Drawing& d = h.drawing();
  out.clear();
  if (!mode_text) {
    if (!pt1) {
      if (error) *error = "interactive selection is not a mode";
      return RTERROR;
    }
    std::uint32_t id = pick_at(h, d, point_of(pt1), &f);
    if (id != kNoObject) out.push_back(id);
  } else {
    std::string mode = upper(mode_text);
    if (!mode.empty() && mode[0] == '_') mode.erase(0, 1);
    if (mode == "X") {
      out = select_all(d, &f);
    } else if (mode == "W" || mode == "C") {
      if (!pt1 || !pt2) {
        if (error) *error = "mode " + mode + " needs two corners";
        return RTERROR;
      }
      out = select_window(h, d, point_of(pt1), point_of(pt2), mode == "C", &f);
    } else if (mode == "WP" || mode == "CP" || mode == "F") {
      std::vector<Point3> pts = points_of(pt1);
      if (pts.size() < (mode == "F" ? 2u : 3u)) {
        if (error) *error = "mode " + mode + " needs a list of points";
        return RTERROR;
      }
      out = mode == "F" ? select_fence(h, d, pts, &f) : select_polygon(h, d, pts, mode == "CP", &f);
    } else if (mode == "P") {
      if (h.previous_selection.drawing == d.serial())
        for (std::uint32_t id : h.previous_selection.ids.list())
          if (keep(d, d.obj(id), &f)) out.push_back(id);
    } else if (mode == "L") {
      std::uint32_t id = last_entity(d);
      if (id != kNoObject && keep(d, d.obj(id), &f)) out.push_back(id);
    } else if (mode == "I") {
    } else {
      if (error) *error = "unknown selection mode \"" + std::string(mode_text) + "\"";
      return RTERROR;
    }
  }
  return out.empty() ? RTERROR : RTNORM;
}

}  // namespace host
