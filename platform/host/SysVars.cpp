#include "SysVars.h"

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Host.h"
#include "HostPaths.h"
#include "Names.h"
#include "View.h"
#include "cadfiles/DxfCodes.h"
#include "sds.h"
#include "system/Folders.h"

namespace host {
namespace {

enum class T { Short, Real, Str, Pt2, Pt3 };
enum class Where { Drawing, Session, Computed };

struct Def {
  const char* name;
  T type;
  Where where;
  double num;        // default number (x of a point)
  const char* text;  // default text
  int lo, hi;        // range of a short (lo > hi: none)
  int header_code;   // group code of a text in the header
};

// The variables this host knows. Read-only ones are the computed ones without a setter.
const Def kDefs[] = {
    {"ACADVER", T::Str, Where::Computed, 0, "15.0", 1, 0, 1},
    {"ANGBASE", T::Real, Where::Drawing, 0, "", 1, 0, 0},
    {"ANGDIR", T::Short, Where::Drawing, 0, "", 0, 1, 0},
    {"APERTURE", T::Short, Where::Session, 10, "", 1, 50, 0},
    {"ATTDIA", T::Short, Where::Session, 0, "", 0, 1, 0},
    {"ATTREQ", T::Short, Where::Session, 1, "", 0, 1, 0},
    {"AUNITS", T::Short, Where::Drawing, 0, "", 0, 4, 0},
    {"AUPREC", T::Short, Where::Drawing, 0, "", 0, 8, 0},
    {"BLIPMODE", T::Short, Where::Session, 0, "", 0, 1, 0},
    {"CDATE", T::Real, Where::Computed, 0, "", 1, 0, 0},
    {"CHAMFERA", T::Real, Where::Drawing, 0, "", 1, 0, 0},
    {"CHAMFERB", T::Real, Where::Drawing, 0, "", 1, 0, 0},
    {"CECOLOR", T::Str, Where::Session, 0, "BYLAYER", 1, 0, 0},
    {"CELTYPE", T::Str, Where::Drawing, 0, "ByLayer", 1, 0, 6},
    {"CLAYER", T::Str, Where::Drawing, 0, "0", 1, 0, 8},
    {"CMDDIA", T::Short, Where::Session, 1, "", 0, 1, 0},
    {"CMDECHO", T::Short, Where::Session, 1, "", 0, 1, 0},
    {"COPYMODE", T::Short, Where::Session, 0, "", 0, 1, 0},
    {"CTAB", T::Str, Where::Computed, 0, "Model", 1, 0, 0},
    {"CVPORT", T::Short, Where::Computed, 2, "", 1, 0, 0},
    {"DATE", T::Real, Where::Computed, 0, "", 1, 0, 0},
    {"DIMASZ", T::Real, Where::Drawing, 2.5, "", 1, 0, 0},
    {"DIMEXO", T::Real, Where::Drawing, 0.625, "", 1, 0, 0},
    {"DIMLFAC", T::Real, Where::Drawing, 1, "", 1, 0, 0},
    {"DIMSCALE", T::Real, Where::Drawing, 1, "", 1, 0, 0},
    {"DIMSTYLE", T::Str, Where::Drawing, 0, "Standard", 1, 0, 2},
    {"DIMTXT", T::Real, Where::Drawing, 2.5, "", 1, 0, 0},
    {"DIMZIN", T::Short, Where::Drawing, 0, "", 0, 15, 0},
    {"DWGNAME", T::Str, Where::Computed, 0, "", 1, 0, 0},
    {"EXEDIR", T::Str, Where::Computed, 0, "", 1, 0, 0},
    {"DWGPREFIX", T::Str, Where::Computed, 0, "", 1, 0, 0},
    {"DWGTITLED", T::Short, Where::Computed, 0, "", 1, 0, 0},
    {"EXPERT", T::Short, Where::Session, 0, "", 0, 5, 0},
    {"EXPLEVEL", T::Short, Where::Session, 3, "", 0, 3, 0},
    {"EXTMAX", T::Pt3, Where::Computed, 0, "", 1, 0, 0},
    {"EXTMIN", T::Pt3, Where::Computed, 0, "", 1, 0, 0},
    {"FILEDIA", T::Short, Where::Session, 1, "", 0, 1, 0},
    {"FILLETRAD", T::Real, Where::Drawing, 0, "", 1, 0, 0},
    {"FILLMODE", T::Short, Where::Drawing, 1, "", 0, 1, 0},
    {"HIGHLIGHT", T::Short, Where::Session, 1, "", 0, 1, 0},
    {"INSBASE", T::Pt3, Where::Drawing, 0, "", 1, 0, 0},
    {"INSUNITS", T::Short, Where::Drawing, 4, "", 0, 24, 0},
    {"LASTPOINT", T::Pt3, Where::Session, 0, "", 1, 0, 0},
    {"LIMMAX", T::Pt2, Where::Drawing, 420, "", 1, 0, 0},
    {"LIMMIN", T::Pt2, Where::Drawing, 0, "", 1, 0, 0},
    {"LOGINNAME", T::Str, Where::Computed, 0, "", 1, 0, 0},
    {"LTSCALE", T::Real, Where::Drawing, 1, "", 1, 0, 0},
    {"LUNITS", T::Short, Where::Drawing, 2, "", 1, 5, 0},
    {"LUPREC", T::Short, Where::Drawing, 4, "", 0, 8, 0},
    {"MEASUREMENT", T::Short, Where::Drawing, 1, "", 0, 1, 0},
    {"MENUECHO", T::Short, Where::Session, 0, "", 0, 15, 0},
    {"MILLISECS", T::Real, Where::Computed, 0, "", 1, 0, 0},
    {"MIRRTEXT", T::Short, Where::Drawing, 0, "", 0, 1, 0},
    {"OFFSETDIST", T::Real, Where::Session, -1, "", 1, 0, 0},
    {"ORTHOMODE", T::Short, Where::Drawing, 0, "", 0, 1, 0},
    {"OSMODE", T::Short, Where::Session, 0, "", 0, 32767, 0},
    {"PDMODE", T::Short, Where::Drawing, 0, "", 1, 0, 0},
    {"PDSIZE", T::Real, Where::Drawing, 0, "", 1, 0, 0},
    {"PICKBOX", T::Short, Where::Session, 3, "", 0, 50, 0},
    {"PLATFORM", T::Str, Where::Computed, 0, "Linux", 1, 0, 0},
    {"PLINEWID", T::Real, Where::Drawing, 0, "", 1, 0, 0},
    {"SAVEFILE", T::Str, Where::Computed, 0, "", 1, 0, 0},
    {"SAVEFILEPATH", T::Str, Where::Session, 0, "", 1, 0, 0},
    {"SAVETIME", T::Short, Where::Session, 10, "", 0, 600, 0},
    {"SCREENSIZE", T::Pt2, Where::Computed, 1000, "", 1, 0, 0},
    {"SNAPANG", T::Real, Where::Drawing, 0, "", 1, 0, 0},
    {"SNAPMODE", T::Short, Where::Drawing, 0, "", 0, 1, 0},
    {"SORTENTS", T::Short, Where::Session, 127, "", 0, 127, 0},
    {"TEMPPREFIX", T::Str, Where::Computed, 0, "", 1, 0, 0},
    {"TEXTSIZE", T::Real, Where::Drawing, 2.5, "", 1, 0, 0},
    {"TEXTSTYLE", T::Str, Where::Drawing, 0, "Standard", 1, 0, 7},
    {"TILEMODE", T::Short, Where::Drawing, 1, "", 0, 1, 0},
    {"UNITMODE", T::Short, Where::Drawing, 0, "", 0, 1, 0},
    {"UCSORG", T::Pt3, Where::Drawing, 0, "", 1, 0, 0},
    {"USERI1", T::Short, Where::Drawing, 0, "", 1, 0, 0},
    {"USERI2", T::Short, Where::Drawing, 0, "", 1, 0, 0},
    {"USERI3", T::Short, Where::Drawing, 0, "", 1, 0, 0},
    {"USERI4", T::Short, Where::Drawing, 0, "", 1, 0, 0},
    {"USERI5", T::Short, Where::Drawing, 0, "", 1, 0, 0},
    {"USERR1", T::Real, Where::Drawing, 0, "", 1, 0, 0},
    {"USERR2", T::Real, Where::Drawing, 0, "", 1, 0, 0},
    {"USERR3", T::Real, Where::Drawing, 0, "", 1, 0, 0},
    {"USERR4", T::Real, Where::Drawing, 0, "", 1, 0, 0},
    {"USERR5", T::Real, Where::Drawing, 0, "", 1, 0, 0},
    {"USERS1", T::Str, Where::Session, 0, "", 1, 0, 0},
    {"USERS2", T::Str, Where::Session, 0, "", 1, 0, 0},
    {"USERS3", T::Str, Where::Session, 0, "", 1, 0, 0},
    {"USERS4", T::Str, Where::Session, 0, "", 1, 0, 0},
    {"USERS5", T::Str, Where::Session, 0, "", 1, 0, 0},
    {"VIEWCTR", T::Pt3, Where::Computed, 0, "", 1, 0, 0},
    {"VIEWDIR", T::Pt3, Where::Computed, 0, "", 1, 0, 0},
    {"VIEWSIZE", T::Real, Where::Computed, 0, "", 1, 0, 0},
    {"WNDLCMD", T::Short, Where::Session, 0, "", 0, 3, 0},
    {"_VENDORNAME", T::Str, Where::Computed, 0, "", 1, 0, 0},
    {"_VERNUM", T::Str, Where::Computed, 0, "", 1, 0, 0},
};

const Def* find_def(std::string_view name) {
  std::string n = upper(name);
  for (const Def& d : kDefs)
    if (n == d.name) return &d;
  return nullptr;
}

int rt_of(T t) {
  switch (t) {
    case T::Short: return RTSHORT;
    case T::Real: return RTREAL;
    case T::Str: return RTSTR;
    case T::Pt2: return RTPOINT;
    case T::Pt3: return RT3DPOINT;
  }
  return RTNONE;
}

Group make(T t, double num, std::string_view text) {
  Group g;
  g.code = static_cast<std::int16_t>(rt_of(t));
  switch (t) {
    case T::Short:
      g.kind = VKind::Int;
      g.i = static_cast<std::int64_t>(num);
      break;
    case T::Real:
      g.kind = VKind::Real;
      g.v[0] = num;
      break;
    case T::Str:
      g.kind = VKind::Str;
      g.s = std::string(text);
      break;
    case T::Pt2:
    case T::Pt3:
      g.kind = VKind::Point;
      g.v[0] = num;
      g.v[1] = t == T::Pt2 && num ? num * 297 / 420 : 0;
      break;
  }
  return g;
}

// Converts the header groups of a drawing-held variable (codes 70, 40, 10, texts) to the value.
std::optional<Group> from_header(const Def& d, const GroupList& values) {
  if (values.empty()) return std::nullopt;
  const Group& v = values[0];
  Group g = make(d.type, 0, "");
  switch (d.type) {
    case T::Short:
      if (v.kind != VKind::Int) return std::nullopt;
      g.i = v.i;
      break;
    case T::Real:
      if (v.kind != VKind::Real && v.kind != VKind::Int) return std::nullopt;
      g.v[0] = v.real();
      break;
    case T::Str:
      if (v.kind != VKind::Str) return std::nullopt;
      g.s = v.s;
      break;
    case T::Pt2:
    case T::Pt3:
      if (v.kind != VKind::Point) return std::nullopt;
      g.set_pt(v.pt());
      break;
  }
  return g;
}

GroupList to_header(const Def& d, const Group& g) {
  switch (d.type) {
    case T::Short: return {Group::integer(70, g.i)};
    case T::Real: return {Group::real(40, g.v[0])};
    case T::Str: return {Group::str(d.header_code ? d.header_code : 1, g.s)};
    case T::Pt2: return {Group::point(10, g.pt(), 2)};
    case T::Pt3: return {Group::point(10, g.pt(), 3)};
  }
  return {};
}

double julian_of(const std::tm& t) {
  // Days since the Julian epoch, with the time of day as fraction.
  int y = t.tm_year + 1900, m = t.tm_mon + 1, d = t.tm_mday;
  int a = (14 - m) / 12;
  int yy = y + 4800 - a;
  int mm = m + 12 * a - 3;
  long jdn = d + (153 * mm + 2) / 5 + 365L * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
  return static_cast<double>(jdn) + (t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec) / 86400.0;
}

std::string file_part(const std::string& path) {
  auto s = path.find_last_of('/');
  return s == std::string::npos ? path : path.substr(s + 1);
}

std::string folder_part(const std::string& path) {
  auto s = path.find_last_of('/');
  return s == std::string::npos ? std::string() : path.substr(0, s + 1);
}

}  // namespace

SysVars::SysVars(Host& h) : h_(h) {
  for (const Def& d : kDefs)
    if (d.where == Where::Session) session_[d.name] = make(d.type, d.num, d.text);
  session_["SAVEFILEPATH"].s = user_temp_folder();
}

bool SysVars::exists(std::string_view name) const { return find_def(name) != nullptr; }

std::optional<Group> SysVars::get(std::string_view name) const {
  const Def* d = find_def(name);
  if (!d) return std::nullopt;
  if (d->where == Where::Session) return session_.at(d->name);
  if (d->where == Where::Drawing) {
    std::string hname = std::string("$") + d->name;
    if (const HeaderVar* hv = h_.drawing().header_var(hname))
      if (auto g = from_header(*d, hv->values)) return g;
    return make(d->type, d->num, d->text);
  }
  if (auto f = fixed_.find(d->name); f != fixed_.end()) return f->second;
  Group g = make(d->type, d->num, d->text);
  const Drawing& dw = h_.drawing();
  std::string n = d->name;
  if (n == "CDATE") {
    g.v[0] = h_.cdate();
  } else if (n == "DATE") {
    g.v[0] = julian_of(h_.now());
  } else if (n == "MILLISECS") {
    g.v[0] = static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
  } else if (n == "DWGNAME") {
    g.s = dw.path.empty() ? "Drawing" + std::to_string(dw.untitled) + ".dwg" : file_part(dw.path);
  } else if (n == "DWGPREFIX") {
    g.s = dw.path.empty() ? current_folder() : folder_part(dw.path);
  } else if (n == "EXEDIR") {
    std::string dir = sys::ProgramDir();
    if (!dir.empty() && dir.back() != '/') dir += '/';
    g.s = dir;
  } else if (n == "DWGTITLED") {
    g.i = dw.path.empty() ? 0 : 1;
  } else if (n == "VIEWCTR") {
    View v = current_view(dw);
    g.v[0] = v.centre.x;
    g.v[1] = v.centre.y;
  } else if (n == "VIEWSIZE") {
    g.v[0] = current_view(dw).height;
  } else if (n == "VIEWDIR") {
    g.set_pt(h_.view_dir);
  } else if (n == "EXTMIN" || n == "EXTMAX") {
    Extents e = drawing_extents(dw);
    Point3 p = n == "EXTMIN" ? e.min : e.max;
    g.set_pt(p);
  } else if (n == "SAVEFILE") {
    g.s = ".sv$";  // the ending of automatic saves; SAVEFILEPATH is their folder
  } else if (n == "TEMPPREFIX") {
    g.s = user_temp_folder();
  } else if (n == "LOGINNAME") {
    const char* u = std::getenv("USER");
    g.s = u ? u : "user";
  } else if (n == "CTAB") {
    // In paper space (TILEMODE 0) the name of the layout whose block is the current paper space
    // (group 1 of its AcDbLayout part; the plot settings part has a group 1 of its own).
    if (integer("TILEMODE", 1) == 0)
      if (std::uint32_t rec = dw.find_record("BLOCK_RECORD", "*Paper_Space"); rec != kNoObject)
        if (const Group* to = dw.obj(rec).get(340); to && to->kind == VKind::Handle)
          if (std::uint32_t lay = dw.by_handle(to->hnd()); lay != kNoObject && dw.obj(lay).type == "LAYOUT") {
            bool in_layout = false;
            for (const Group& grp : dw.obj(lay).groups) {
              if (grp.code == 100) in_layout = grp.kind == VKind::Str && grp.s == "AcDbLayout";
              if (in_layout && grp.code == 1 && grp.kind == VKind::Str && !grp.s.empty()) g.s = grp.s;
            }
          }
  } else if (n == "_VENDORNAME") {
    g.s = h_.vendor_name;
  } else if (n == "_VERNUM") {
    g.s = "1.0";
  } else if (n == "SCREENSIZE") {
    g.v[0] = h_.screen_width;
    g.v[1] = h_.screen_height;
  }
  return g;
}

int SysVars::set(std::string_view name, const Group& value, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return RTERROR;
  };
  const Def* d = find_def(name);
  if (!d) return fail("unknown variable " + std::string(name));
  if (d->where == Where::Computed) return fail(std::string(d->name) + " is read-only");
  Group g = make(d->type, 0, "");
  switch (d->type) {
    case T::Short:
      if (value.kind != VKind::Int) return fail(std::string(d->name) + " needs an integer");
      if (d->lo <= d->hi && (value.i < d->lo || value.i > d->hi))
        return fail(std::string(d->name) + " must be between " + std::to_string(d->lo) + " and " +
                    std::to_string(d->hi));
      g.i = value.i;
      break;
    case T::Real:
      if (value.kind != VKind::Real && value.kind != VKind::Int) return fail(std::string(d->name) + " needs a number");
      g.v[0] = value.real();
      break;
    case T::Str:
      if (value.kind != VKind::Str) return fail(std::string(d->name) + " needs a text");
      g.s = value.s;
      break;
    case T::Pt2:
    case T::Pt3:
      if (value.kind != VKind::Point) return fail(std::string(d->name) + " needs a point");
      g.set_pt({value.v[0], value.v[1], d->type == T::Pt2 ? 0 : value.z()});
      break;
  }
  std::string n = d->name;
  if (n == "CLAYER") {
    std::uint32_t id = h_.drawing().find_record("LAYER", g.s);
    if (id == kNoObject) return fail("layer " + g.s + " does not exist");
    g.s = h_.drawing().obj(id).str(2, g.s);
  }
  if (d->where == Where::Session)
    session_[n] = g;
  else
    h_.drawing().set_header(std::string("$") + n, to_header(*d, g));
  if (n != "LASTPOINT") {
    std::string shown = g.kind == VKind::Int   ? std::to_string(g.i)
                        : g.kind == VKind::Str ? "\"" + g.s + "\""
                        : g.kind == VKind::Real
                            ? cadfiles::format_real(g.v[0])
                            : "(" + cadfiles::format_real(g.v[0]) + "," + cadfiles::format_real(g.v[1]) + "," +
                                  cadfiles::format_real(g.z()) + ")";
    h_.log("setvar " + n + " " + shown);
  }
  return RTNORM;
}

int SysVars::set_from_text(std::string_view name, std::string_view text, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return RTERROR;
  };
  const Def* d = find_def(name);
  if (!d) return fail("unknown variable " + std::string(name));
  const std::string shown(text);
  Group g = make(d->type, 0, "");
  switch (d->type) {
    case T::Short: {
      auto n = cadfiles::parse_real(shown);
      if (!n || *n != std::floor(*n) || std::abs(*n) > 32767) return fail(std::string(d->name) + " needs an integer");
      g.i = static_cast<std::int64_t>(*n);
      break;
    }
    case T::Real: {
      auto n = cadfiles::parse_real(shown);
      if (!n) return fail(std::string(d->name) + " needs a number");
      g.v[0] = *n;
      break;
    }
    case T::Str: g.s = shown; break;
    case T::Pt2:
    case T::Pt3: {
      std::vector<double> v;
      std::size_t at = 0;
      for (;;) {
        std::size_t comma = shown.find(',', at);
        auto n = cadfiles::parse_real(shown.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (!n) return fail(std::string(d->name) + " needs a point x,y");
        v.push_back(*n);
        if (comma == std::string::npos) break;
        at = comma + 1;
      }
      if (v.size() < 2 || v.size() > 3) return fail(std::string(d->name) + " needs a point x,y");
      v.resize(3, 0.0);
      g.set_pt({v[0], v[1], d->type == T::Pt2 ? 0 : v[2]});
      break;
    }
  }
  if (d->where != Where::Computed) return set(d->name, g, error);
  fixed_[d->name] = g;
  h_.log(std::string("setvar ") + d->name + " " + shown + " (fixed for the session)");
  return RTNORM;
}

int SysVars::integer(std::string_view name, int fallback) const {
  auto g = get(name);
  return g && g->kind == VKind::Int ? static_cast<int>(g->i) : fallback;
}

double SysVars::real(std::string_view name, double fallback) const {
  auto g = get(name);
  return g && (g->kind == VKind::Real || g->kind == VKind::Int) ? g->real() : fallback;
}

std::string SysVars::text(std::string_view name) const {
  auto g = get(name);
  return g && g->kind == VKind::Str ? g->s.str() : std::string();
}

Point3 SysVars::point(std::string_view name) const {
  auto g = get(name);
  return g && g->kind == VKind::Point ? g->pt() : Point3{};
}

}  // namespace host
