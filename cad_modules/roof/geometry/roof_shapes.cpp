#include "roof_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "common/views/view_helpers.h"
#include "gui/DialogUnits.h"
#include "host/sds.h"
#include "roof/drafting/roof_helpers.h"
#include "roof/geometry/geometry_helpers.h"
#include "roof/model/roof_model.h"

namespace zeltroof {

using gui::TControlKind;

namespace {

using geometry_helpers::kLongOptions;
using geometry_helpers::kPi;

plan_point polar(plan_point p, double degrees, double d) {
  const double a = degrees * kPi / 180;
  return {p.x + d * std::cos(a), p.y + d * std::sin(a)};
}

double signed_area(const std::vector<plan_point>& c) {
  double s = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const plan_point a = c[i], b = c[(i + 1) % c.size()];
    s += a.x * b.y - b.x * a.y;
  }
  return s / 2;
}

// The crossing of the lines through a-b and c-d; false when they are parallel.
bool crossing(plan_point a, plan_point b, plan_point c, plan_point d, plan_point& out) {
  const double r1x = b.x - a.x, r1y = b.y - a.y, r2x = d.x - c.x, r2y = d.y - c.y;
  const double den = r1x * r2y - r1y * r2x;
  if (std::fabs(den) < 1e-12 * (std::hypot(r1x, r1y) * std::hypot(r2x, r2y))) return false;
  const double t = ((c.x - a.x) * r2y - (c.y - a.y) * r2x) / den;
  out = {a.x + t * r1x, a.y + t * r1y};
  return true;
}

struct shape_leg {
  int direction;
  // The proposed length from the lengths drawn so far (lengths[0] is L1), in millimetres when
  // `fixed`, else already in drawing units.
  std::function<double(const std::vector<double>&, double factor)> length;
};

shape_leg fixed(int direction, double mm) {
  return {direction, [mm](const std::vector<double>&, double f) { return mm * f; }};
}
shape_leg same_as(int direction, int k) {
  return {direction, [k](const std::vector<double>& l, double) { return l[static_cast<std::size_t>(k - 1)]; }};
}

enum class closing { up_from_start, start_x_last_y, last_x_start_y };

struct shape_def {
  double start_distance, start_angle;
  std::vector<shape_leg> legs;
  closing close;
};

const shape_def& shape(int k) {
  using L = std::vector<double>;
  static const shape_def shapes[kShapeCount] = {
      {6100, 215, {fixed(0, 10000), fixed(90, 7000)}, closing::up_from_start},
      {8900,
       207,
       {fixed(0, 14000),
        fixed(90, 9000),
        {180, [](const L& l, double) { return l[0] / 3; }},
        {270, [](const L& l, double) { return l[1] / 3; }},
        {180, [](const L& l, double) { return (l[0] - l[2]) / 2; }},
        {90, [](const L& l, double) { return l[1] / 3; }}},
       closing::start_x_last_y},
      {8900,
       153,
       {fixed(270, 9000), fixed(0, 6000), fixed(270, 3000), fixed(0, 5000), same_as(90, 3), same_as(0, 2),
        same_as(90, 1), same_as(180, 6), same_as(270, 3), same_as(180, 4)},
       closing::last_x_start_y},
      {8900,
       207,
       {fixed(0, 14000), fixed(90, 7000), {180, [](const L& l, double) { return 0.6 * l[0]; }}, fixed(90, 3000)},
       closing::start_x_last_y},
      {8000,
       180,
       {fixed(0, 3000), fixed(270, 5000), fixed(0, 8000), fixed(90, 7000), fixed(180, 3000), fixed(90, 3000)},
       closing::start_x_last_y},
      {10000,
       200,
       {fixed(0, 10000),
        fixed(270, 4000),
        fixed(0, 6000),
        {90, [](const L& l, double f) { return l[1] + 7000 * f; }},
        same_as(180, 1),
        fixed(90, 3000)},
       closing::start_x_last_y},
      {8900,
       207,
       {fixed(0, 14000),
        fixed(90, 7000),
        {180, [](const L& l, double) { return l[0] / 3; }},
        fixed(90, 3000),
        {180, [](const L& l, double) { return (l[0] - l[2]) / 2; }},
        same_as(270, 4)},
       closing::start_x_last_y},
      {8000,
       225,
       {fixed(0, 6000), fixed(90, 3000), fixed(0, 6000), fixed(90, 7000), same_as(180, 3), same_as(90, 2),
        same_as(180, 1), same_as(270, 6), same_as(180, 3), same_as(270, 4)},
       closing::start_x_last_y},
      {6100, 215, {fixed(0, 10000), fixed(90, 7000)}, closing::up_from_start},
  };
  return shapes[k];
}

using geometry_helpers::dialog_units;

using geometry_helpers::to_sds;

std::string length_text_in_drawing_units(double value) {
  int lunits = 2, luprec = 0;
  get_sysvar_integer("LUNITS", lunits);
  get_sysvar_integer("LUPREC", luprec);
  char text[SDS_MAX_NUMBER] = "";
  sds_rtos(value, lunits, luprec, text);
  return text;
}

// A width asked at the command line: a positive number replaces it and is stored in millimetres.
double ask_width(const char* prompt, const char* key, double fallback_mm, double factor) {
  double mm = fallback_mm;
  read_setting_number(kRoofSection, key, mm);
  double width = mm * factor;
  double reply = 0;
  if (cancel_fails(sds_getreal((std::string(prompt) + length_text_in_drawing_units(width) + ">...").c_str(), &reply)) ==
          RTNORM &&
      reply > 0) {
    width = reply;
    write_setting(kRoofSection, key, format_real(width / factor, 2, 0));
  }
  return width;
}

struct line_maker {
  std::string options;
  std::vector<std::vector<long>> made;
  bool line(plan_point from, plan_point to) {
    sds_point a, b;
    to_sds(from, a);
    to_sds(to, b);
    sds_name last;
    if (sds_command(RTSTR, "line", RTPOINT, a, RTPOINT, b, RTSTR, "", 0) != RTNORM || sds_entlast(last) != RTNORM)
      return false;
    made.push_back({last[0], last[1]});
    return true;
  }
  void support(plan_point from, plan_point to) {
    if (!line(from, to)) return;
    sds_name last = {made.back()[0], made.back()[1]};
    apply_entity_properties(last, kSupportLineLayer, "BYLAYER", sheet_option_colour(options, 10));
    set_xdata_text(last, kSupportLineApp, "1");
    set_xdata_text(last, kTrussApp, "Support_Line");
  }
  void eave(plan_point from, plan_point to, bool hip) {
    if (!line(from, to)) return;
    sds_name last = {made.back()[0], made.back()[1]};
    apply_entity_properties(last, kRoofLineLayer, sheet_option(options, 9, "line type"),
                            sheet_option_colour(options, 8));
    set_xdata_text(last, kRoofLineApp, "1");
    set_xdata_text(last, kTrussApp, "roof_line");
    if (hip) set_xdata_text(last, "HIP", "1");
  }
  void shift(double dx, double dy) {
    for (const auto& m : made) {
      sds_name e = {m[0], m[1]};
      sds_point a, b;
      if (get_entity_point(e, a, 10) != RTNORM || get_entity_point(e, b, 11) != RTNORM) continue;
      a[0] += dx;
      a[1] += dy;
      b[0] += dx;
      b[1] += dy;
      set_entity_point(e, a, 10);
      set_entity_point(e, b, 11);
    }
  }
};

// The outline drawn on a picture button, scaled into its face.
void paint_shape(int k, gui::TControl& box, gui::TCanvas& canvas) {
  const shape_outline o =
      trace_shape(kFirstShape + k, {0, 0}, 1, [](plan_point, int, double proposed) { return proposed; });
  double minx = 1e300, miny = 1e300, maxx = -1e300, maxy = -1e300;
  for (const plan_point& p : o.corners) {
    minx = std::min(minx, p.x);
    maxx = std::max(maxx, p.x);
    miny = std::min(miny, p.y);
    maxy = std::max(maxy, p.y);
  }
  const int w = box.Width(), h = box.Height();
  canvas.Brush.Color = gui::clWhite;
  canvas.FillRect({0, 0, w, h});
  const double scale = std::min((w - 12) / (maxx - minx), (h - 12) / (maxy - miny));
  std::vector<gui::TPoint> points;
  for (const plan_point& p : o.corners)
    points.push_back({static_cast<int>(w / 2 + (p.x - (minx + maxx) / 2) * scale),
                      static_cast<int>(h / 2 - (p.y - (miny + maxy) / 2) * scale)});
  points.push_back(points.front());
  canvas.Pen.Color = gui::clNavy;
  canvas.Pen.Width = 2;
  canvas.Polyline(points);
  if (k == 8) {  // the inner deck
    canvas.Pen.Width = 1;
    const int ix = static_cast<int>(2400 * scale), x0 = points[0].X, y0 = points[0].Y, x2 = points[2].X,
              y2 = points[2].Y;
    canvas.Rectangle(x0 + ix, y2 + ix, x2 - ix, y0 - ix);
  }
}

}  // namespace

shape_outline trace_shape(int button, plan_point base, double factor, const leg_length& leg) {
  shape_outline o;
  const int k = button - kFirstShape;
  if (k < 0 || k >= kShapeCount) return o;
  const shape_def& s = shape(k);
  const plan_point start = polar(base, s.start_angle, s.start_distance * factor);
  std::vector<double> lengths;
  o.corners.push_back(start);
  for (const shape_leg& l : s.legs) {
    const double length = leg(o.corners.back(), l.direction, l.length(lengths, factor));
    lengths.push_back(length);
    o.corners.push_back(polar(o.corners.back(), l.direction, length));
  }
  const plan_point last = o.corners.back();
  switch (s.close) {
    case closing::up_from_start: o.corners.push_back(polar(start, 90, lengths[1])); break;
    case closing::start_x_last_y: o.corners.push_back({start.x, last.y}); break;
    case closing::last_x_start_y: o.corners.push_back({last.x, start.y}); break;
  }
  const std::vector<plan_point>& c = o.corners;
  switch (button) {
    case 1074:
    case 1082: o.ref_a = c[0], o.ref_b = c[2]; break;
    case 1075:
    case 1077: o.ref_a = c[1], o.ref_b = c.back(); break;
    case 1076: o.ref_a = c[0], o.ref_b = {c[6].x, c[4].y}; break;
    case 1078:
    case 1079: o.ref_a = c[3], o.ref_b = c.back(); break;
    case 1080: o.ref_a = c[0], o.ref_b = {c[1].x, c[4].y}; break;
    case 1081: o.ref_a = c[4], o.ref_b = c[10]; break;
  }
  return o;
}

std::vector<typed_line> offset_edges(const std::vector<plan_point>& corners, double width) {
  std::vector<typed_line> out;
  const std::size_t n = corners.size();
  if (n < 3) return out;
  // Outwards is to the right of an anticlockwise outline.
  const double side = signed_area(corners) > 0 ? 1 : -1;
  std::vector<std::pair<plan_point, plan_point>> moved;
  for (std::size_t i = 0; i < n; ++i) {
    const plan_point a = corners[i], b = corners[(i + 1) % n];
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    if (l <= 0) continue;  // a leg of no length has no side
    const double nx = side * (b.y - a.y) / l * width, ny = -side * (b.x - a.x) / l * width;
    moved.push_back({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}});
  }
  const std::size_t m = moved.size();
  std::vector<plan_point> ends(m);
  for (std::size_t i = 0; i < m; ++i) {
    const auto& prev = moved[(i + m - 1) % m];
    const auto& next = moved[i];
    if (!crossing(prev.first, prev.second, next.first, next.second, ends[i])) ends[i] = next.first;
  }
  for (std::size_t i = 0; i < m; ++i) out.push_back({ends[i], ends[(i + 1) % m], ""});
  return out;
}

zr_shapes::zr_shapes() : module_dialog("zr_shapes") {
  const gui::TDialogUnits du = dialog_units();
  du.Apply(*this, 254, 196);
  du.Place(add_control(TControlKind::GroupBox, -1, "Available Roof Shapes"), 7, 3, 240, 166);
  for (int k = 0; k < kShapeCount; ++k) {
    gui::TControl& box = add_control(TControlKind::PaintBox, kFirstShape + k);
    du.Place(box, 16 + 76 * (k % 3), 16 + 50 * (k / 3), 70, 46);
    box.OnPaint = [k](gui::TControl& sender, gui::TCanvas& canvas) { paint_shape(k, sender, canvas); };
    const int id = kFirstShape + k;
    on(id, notification::clicked, [this, id] {
      chosen = id;
      EndDialog(kOk);
    });
  }
  du.Place(add_control(TControlKind::Button, kOk, "OK"), 136, 176, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 194, 176, 50, 14);
}

void zr_shapes::run_rrs() {
  zr_shapes dialog;
  std::string options = sheet_options_setting(12, kLongOptions);
  double factor = 1;
  int lunits = 2, luprec = 0;
  get_drawing_units(factor, lunits, luprec);
  sds_point centre = {0, 0, 0};
  get_sysvar_point("VIEWCTR", centre);
  if (dialog.DoModal() != kOk || dialog.chosen == 0) {
    sds_redraw(nullptr, 0);
    return;
  }
  line_maker lines{options, {}};
  // Each leg is shown and asked; a positive number replaces the proposed length.
  const leg_length ask = [&](plan_point from, int direction, double proposed) {
    sds_point a, b;
    to_sds(from, a);
    to_sds(polar(from, direction, proposed), b);
    sds_grdraw(a, b, 2, 0);
    mark_mid_point(a, b, 2);
    double reply = 0;
    double length = proposed;
    if (cancel_fails(sds_getreal(
            ("\nEnter Distance For This Leg...< " + length_text_in_drawing_units(proposed) + " >...").c_str(),
            &reply)) == RTNORM &&
        reply > 0)
      length = reply;
    lines.support(from, polar(from, direction, length));
    return length;
  };
  const shape_outline o = trace_shape(dialog.chosen, {centre[0], centre[1]}, factor, ask);
  const std::vector<plan_point>& c = o.corners;
  lines.support(c[c.size() - 2], c.back());  // the closing corner, then back to the start
  lines.support(c.back(), c.front());
  const bool deck = dialog.chosen == 1082;
  double inner = 0;
  if (deck) {
    inner = ask_width("\nEnter Required Inner Width...< ", "zr_inner_width", 2400, factor);
    const double shortest =
        std::min(std::hypot(c[1].x - c[0].x, c[1].y - c[0].y), std::hypot(c[2].x - c[1].x, c[2].y - c[1].y));
    if (2 * inner < shortest) {
      for (const typed_line& l : offset_edges(c, -inner)) lines.support(l.from, l.to);
    } else {
      sds_alert("Sorry...The Inner Width Leaves No Deck...");
      inner = 0;
    }
  }
  const double eave = ask_width("\nEnter Required Eave Width...< ", "zr_eave_width", 600, factor);
  for (const typed_line& l : offset_edges(c, eave)) lines.eave(l.from, l.to, false);
  if (deck && inner > 0) {
    const double root2 = std::sqrt(2.0);
    const int inward[4] = {45, 135, 225, 315};
    for (int i = 0; i < 4; ++i)
      lines.eave(polar(c[static_cast<std::size_t>(i)], inward[i], inner * root2),
                 polar(c[static_cast<std::size_t>(i)], inward[i] + 180, eave * root2), true);
  }
  lines.shift(centre[0] - (o.ref_a.x + o.ref_b.x) / 2, centre[1] - (o.ref_a.y + o.ref_b.y) / 2);
  sds_redraw(nullptr, 0);
}

}  // namespace zeltroof
