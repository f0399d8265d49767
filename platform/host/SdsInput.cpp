// SDS functions of user input, numbers and geometry.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "Geometry.h"
#include "Host.h"
#include "Input.h"
#include "Names.h"
#include "Selection.h"
#include "SysVars.h"
#include "Units.h"
#include "cadfiles/DxfCodes.h"
#include "sds.h"

using namespace host;

namespace {


enum class Parsed { Ok, Invalid, Rejected };

// The common loop of the input functions: Return, Escape, keywords, arbitrary input and
// the checks of sds_initget; `parse` reads a value from a typed answer.
int get_value(const char* prompt, const std::function<Parsed(const std::string&)>& parse, bool null_is_norm = false) {
  Host& h = Host::instance();
  Input& in = h.input();
  int flags = in.flags();
  std::string p = prompt ? prompt : "";
  int result = RTCAN;
  for (;;) {
    Answer a = in.ask(p);
    if (a.kind == AnswerKind::Cancel || a.kind == AnswerKind::NoAnswer) break;
    if (a.kind == AnswerKind::Return) {
      if (flags & SDS_RSG_NONULL) {
        if (in.reject("A value is needed.")) continue;
        break;
      }
      result = null_is_norm ? RTNORM : RTNONE;
      break;
    }
    Parsed r = parse(a.text);
    if (r == Parsed::Ok) {
      in.last_input = a.text;
      result = RTNORM;
      break;
    }
    if (r == Parsed::Invalid) {
      if (auto k = in.match_keyword(a.text)) {
        in.last_input = *k;
        result = RTKWORD;
        break;
      }
      if (flags & SDS_RSG_OTHER) {
        in.last_input = a.text;
        result = RTKWORD;
        break;
      }
    }
    if (!in.reject(r == Parsed::Rejected ? "Value out of range." : "Invalid input: " + a.text)) break;
  }
  in.clear_initget();
  return result;
}

int units() { return Host::instance().sysvars().integer("LUNITS", 2); }
Point3 last_point() { return Host::instance().sysvars().point("LASTPOINT"); }

Parsed check_number(double v, int flags) {
  if ((flags & SDS_RSG_NOZERO) && v == 0) return Parsed::Rejected;
  if ((flags & SDS_RSG_NONEG) && v < 0) return Parsed::Rejected;
  return Parsed::Ok;
}

void store_point(const Point3& p, sds_point out) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
  Host::instance().sysvars().set("LASTPOINT", Group::point(RT3DPOINT, p));
}

// A distance or angle answered with a point needs a base; without one a second point is asked.
std::optional<Point3> second_point(const Point3& first) {
  sds_point p;
  Host::instance().input().clear_initget();
  if (sds_getpoint(nullptr, "\nSecond point: ", p) != RTNORM) return std::nullopt;
  (void)first;
  return Point3{p[0], p[1], p[2]};
}

int copy_text(const std::string& s, char* out) {
  std::size_t n = std::min<std::size_t>(s.size(), SDS_MAX_INPUT - 1);
  std::memcpy(out, s.data(), n);
  out[n] = '\0';
  return s.size() > n ? RTINPUTTRUNCATED : RTNORM;
}

int get_angle_value(const sds_point base, const char* prompt, sds_real* result, bool orient) {
  Host& h = Host::instance();
  int flags = h.input().flags();
  std::optional<Point3> from;
  if (base) from = Point3{base[0], base[1], base[2]};
  double value = 0;
  bool need_second = false;
  Point3 first;
  int r = get_value(prompt, [&](const std::string& t) {
    if (auto n = parse_number(t, 2)) {
      value = *n * kPi / 180;
      return check_number(value, flags);
    }
    if (auto p = parse_point(t, last_point(), units())) {
      if (from)
        value = angle_of(*from, *p);
      else {
        need_second = true;
        first = *p;
      }
      return Parsed::Ok;
    }
    return Parsed::Invalid;
  });
  if (r == RTNORM && need_second) {
    auto s = second_point(first);
    if (!s) return RTCAN;
    value = angle_of(first, *s);
  }
  if (r == RTNORM && result) {
    double base_angle = orient ? 0 : h.sysvars().real("ANGBASE");
    double a = std::fmod(value - base_angle, 2 * kPi);
    if (a < 0) a += 2 * kPi;
    *result = a;
  }
  return r;
}

}  // namespace

extern "C" {

int sds_initget(int flags, const char* keywords) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host::instance().input().initget(flags, keywords ? keywords : "");
  return RTNORM;
}

int sds_getpoint(const sds_point, const char* prompt, sds_point result) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Point3 p;
  int r = get_value(prompt, [&](const std::string& t) {
    auto v = parse_point(t, last_point(), units());
    if (!v) return Parsed::Invalid;
    p = *v;
    return Parsed::Ok;
  });
  if (r == RTNORM && result) store_point(p, result);
  return r;
}

int sds_getcorner(const sds_point base, const char* prompt, sds_point result) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  if (!base) return RTERROR;
  return sds_getpoint(base, prompt, result);
}

int sds_getdist(const sds_point base, const char* prompt, sds_real* result) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  int flags = h.input().flags();
  double value = 0;
  bool need_second = false;
  Point3 first;
  int r = get_value(prompt, [&](const std::string& t) {
    if (auto n = parse_number(t, units())) {
      value = *n;
      return check_number(value, flags);
    }
    if (auto p = parse_point(t, last_point(), units())) {
      if (base)
        value = (flags & SDS_RSG_2D) ? std::hypot(p->x - base[0], p->y - base[1])
                                     : distance_of({base[0], base[1], base[2]}, *p);
      else {
        need_second = true;
        first = *p;
      }
      return Parsed::Ok;
    }
    return Parsed::Invalid;
  });
  if (r == RTNORM && need_second) {
    auto s = second_point(first);
    if (!s) return RTCAN;
    value = distance_of(first, *s);
  }
  if (r == RTNORM && result) *result = value;
  return r;
}

int sds_getangle(const sds_point base, const char* prompt, sds_real* result) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  return get_angle_value(base, prompt, result, false);
}

int sds_getorient(const sds_point base, const char* prompt, sds_real* result) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  return get_angle_value(base, prompt, result, true);
}

int sds_getint(const char* prompt, int* result) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  int flags = Host::instance().input().flags();
  long v = 0;
  int r = get_value(prompt, [&](const std::string& t) {
    auto n = cadfiles::parse_integer(t);
    if (!n || *n < -32768 || *n > 32767) return Parsed::Invalid;
    v = static_cast<long>(*n);
    return check_number(static_cast<double>(v), flags);
  });
  if (r == RTNORM && result) *result = static_cast<int>(v);
  return r;
}

int sds_getreal(const char* prompt, sds_real* result) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  int flags = Host::instance().input().flags();
  double v = 0;
  int r = get_value(prompt, [&](const std::string& t) {
    auto n = parse_number(t, 2);
    if (!n) return Parsed::Invalid;
    v = *n;
    return check_number(v, flags);
  });
  if (r == RTNORM && result) *result = v;
  return r;
}

int sds_getstring(int cronly, const char* prompt, char* result) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  h.input().clear_initget();
  Answer a = h.input().ask(prompt ? prompt : "");
  if (a.kind == AnswerKind::Cancel || a.kind == AnswerKind::NoAnswer) return RTCAN;
  std::string text = a.kind == AnswerKind::Return ? std::string() : a.text;
  if (!cronly) text = text.substr(0, text.find(' '));  // a blank ends the answer
  h.input().last_input = text;
  return result ? copy_text(text, result) : RTNORM;
}

int sds_getkword(const char* prompt, char* result) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  std::string word;
  bool any = (h.input().flags() & SDS_RSG_OTHER) != 0;
  int r = get_value(prompt, [&](const std::string& t) {
    if (auto k = h.input().match_keyword(t)) {
      word = *k;
      return Parsed::Ok;
    }
    if (any) {
      word = t;
      return Parsed::Ok;
    }
    return Parsed::Rejected;
  });
  if (r == RTNORM) {
    h.input().last_input = word;
    if (result) return copy_text(word, result);
  }
  if (r == RTKWORD) r = RTNORM;
  return r;
}

int sds_getinput(char* result) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  if (!result) return RTERROR;
  return copy_text(Host::instance().input().last_input, result);
}

int sds_entsel(const char* prompt, sds_name ent, sds_point pick) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  Drawing& d = h.drawing();
  std::uint32_t found = kNoObject;
  Point3 at;
  int r = get_value(prompt ? prompt : "\nSelect object: ", [&](const std::string& t) {
    if (t.size() > 9 && istarts_with(t, "<handle ") && t.back() == '>') {
      std::string body = t.substr(8, t.size() - 9);
      auto space = body.find(' ');
      auto hv = cadfiles::parse_handle(body.substr(0, space));
      std::uint32_t id = hv ? d.by_handle(*hv) : kNoObject;
      if (id == kNoObject || d.obj(id).erased) return Parsed::Rejected;
      if (d.obj(id).is_sub_entity()) id = d.obj(id).parent;
      found = id;
      at = d.obj(id).point(10);
      if (space != std::string::npos)
        if (auto p = parse_point(body.substr(space + 1), last_point(), units())) at = *p;
      return Parsed::Ok;
    }
    auto p = parse_point(t, last_point(), units());
    if (!p) return Parsed::Invalid;
    at = *p;
    found = pick_at(h, d, *p, nullptr);
    return Parsed::Ok;
  });
  if (r == RTNONE) return RTERROR;  // Return picks nothing
  if (r != RTNORM) return r;
  if (found == kNoObject) {
    h.transcript.print("Nothing found.\n");
    return RTERROR;
  }
  if (ent) h.make_name(d, found, ent);
  if (pick) store_point(at, pick);
  return RTNORM;
}

int sds_rtos(sds_real value, int unit, int precision, char* result) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  if (!result) return RTERROR;
  if (unit == -1) unit = h.sysvars().integer("LUNITS", 2);
  if (precision == -1) precision = h.sysvars().integer("LUPREC", 4);
  UnitSettings s{h.sysvars().integer("DIMZIN", 0), h.sysvars().integer("UNITMODE", 0)};
  auto text = real_to_text(value, unit, precision, s);
  if (!text || text->size() >= SDS_MAX_NUMBER) return RTERROR;
  std::memcpy(result, text->c_str(), text->size() + 1);
  return RTNORM;
}

int sds_distof(const char* text, int unit, sds_real* result) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  if (!text || !result) return RTERROR;
  if (unit == -1) unit = Host::instance().sysvars().integer("LUNITS", 2);
  auto v = text_to_distance(text, unit);
  if (!v) return RTERROR;
  *result = *v;
  return RTNORM;
}

sds_real sds_angle(const sds_point p1, const sds_point p2) {
  return angle_of({p1[0], p1[1], p1[2]}, {p2[0], p2[1], p2[2]});
}

sds_real sds_distance(const sds_point p1, const sds_point p2) {
  return distance_of({p1[0], p1[1], p1[2]}, {p2[0], p2[1], p2[2]});
}

void sds_polar(const sds_point base, sds_real angle, sds_real distance, sds_point result) {
  Point3 p = polar_of({base[0], base[1], base[2]}, angle, distance);
  result[0] = p.x;
  result[1] = p.y;
  result[2] = p.z;
}

int sds_inters(const sds_point from1, const sds_point to1, const sds_point from2, const sds_point to2, int teston,
               sds_point result) {
  Point3 out;
  if (!intersect({from1[0], from1[1], from1[2]}, {to1[0], to1[1], to1[2]}, {from2[0], from2[1], from2[2]},
                 {to2[0], to2[1], to2[2]}, teston != 0, out))
    return RTNONE;
  result[0] = out.x;
  result[1] = out.y;
  result[2] = out.z;
  return RTNORM;
}

}  // extern "C"
