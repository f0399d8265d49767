#include "roof_planes.h"

#include <cmath>
#include <cstdlib>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "gui/DialogUnits.h"
#include "host/sds.h"
#include "roof/geometry/geometry_helpers.h"
#include "roof/model/roof_model.h"

namespace zeltroof {

using gui::TControlKind;

namespace {

using geometry_helpers::kPi;
constexpr const char* kSettingsKey = "3d Settings";
constexpr const char* kInsertKey = "3d inserts";

struct corner_view {
  const char* block;
  const char* viewpoint;
  const char* item;
};
const corner_view kViews[4] = {{"3Dtopleft", "1,1,1", "Top Left"},
                               {"3Dtopright", "-1,1,1", "Top Right"},
                               {"3Dbottomleft", "1,-1,1", "Bottom Left"},
                               {"3Dbottomright", "-1,-1,1", "Bottom Right"}};

using geometry_helpers::dialog_units;

struct settings_3d {
  std::string text;
  double factor = 1, rl = 0, pitch = 0;
  int lunits = 2, luprec = 4;
  void load() {
    get_drawing_units(factor, lunits, luprec);
    text = "2400 23.0";
    std::string stored;
    if (read_setting(kRoofSection, kSettingsKey, stored) == 1) text = stored;
    // The saved level and pitch are read whole: a damaged setting is refused naming it.
    const kept_record saved = kept_record_of(text, kSettingsKey, "the roof plane settings");
    rl = saved.number(0, "level") * factor;
    pitch = saved.number(1, "pitch", {0, 89.99});
  }
};

std::string length_text(double value, int lunits, int luprec) {
  char text[SDS_MAX_NUMBER] = "";
  sds_rtos(value, lunits, luprec, text);
  return text;
}

bool planes(sds_name out) {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "polyline", 8, k3dRoofLayer, 0);
  const int rc = sds_ssget("X", nullptr, nullptr, filter, out);
  sds_relrb(filter);
  return rc == RTNORM;
}

void delete_planes() {
  sds_name ss;
  if (planes(ss)) {
    erase_selection(ss);
    sds_ssfree(ss);
  }
  sds_redraw(nullptr, 0);
}

bool block_exists(const char* name) {
  sds_name rec;
  return sds_tblobjname("BLOCK", name, rec) == RTNORM;
}

// The four corner views, made from the planes as they stand when none of them exists yet.
void make_corner_views(const sds_name planes_set) {
  for (const corner_view& v : kViews)
    if (block_exists(v.block)) return;
  sds_name first;
  sds_point base_world;
  if (sds_ssname(planes_set, 0, first) != RTNORM) return;
  sds_name vertex;
  if (sds_entnext(first, vertex) != RTNORM || get_entity_point(vertex, base_world, 10) != RTNORM) return;
  for (const corner_view& v : kViews) {
    sds_command(RTSTR, "vpoint", RTSTR, v.viewpoint, 0);
    // The base point in user coordinates. The host's user systems keep the world's axes and move
    // only their origin, so no system is turned to the view.
    sds_point origin = {0, 0, 0};
    get_sysvar_point("UCSORG", origin);
    sds_point base = {base_world[0] - origin[0], base_world[1] - origin[1], base_world[2] - origin[2]};
    sds_name set = {planes_set[0], planes_set[1]};
    sds_command(RTSTR, "block", RTSTR, v.block, RT3DPOINT, base, RTPICKS, set, RTSTR, "", 0);
    sds_command(RTSTR, "oops", 0);
    sds_command(RTSTR, "plan", RTSTR, "w", 0);
  }
}

// How far p lies from the axis through a and b, positive on the axis's left (seen from a to b),
// negative on its right; 0 for an axis of no length.
double across_axis(const point3& a, const point3& b, const point3& p) {
  const double lx = b.x - a.x, ly = b.y - a.y, length = std::hypot(lx, ly);
  return length > 0 ? (lx * (p.y - a.y) - ly * (p.x - a.x)) / length : 0;
}

}  // namespace

std::vector<double> plane_elevations(const std::vector<point3>& corners, point3 a, point3 b, point3 rise, double rl,
                                     double pitch) {
  std::vector<double> z;
  const double t = std::tan(pitch * kPi / 180);
  // The rising side is the side of the axis the rise point lies on, wherever on that side it was
  // picked: square off the axis or at a ridge or valley corner.
  const double rising = across_axis(a, b, rise);
  for (const point3& p : corners) {
    const double d = across_axis(a, b, p);
    if (std::fabs(d) < 1e-9) {
      z.push_back(rl);
      continue;
    }
    const bool up = rising != 0 && (d > 0) == (rising > 0);
    z.push_back(rl + (up ? 1 : -1) * t * std::fabs(d));
  }
  return z;
}

point3 square_rise_point(point3 a, point3 b, point3 rise, double pitch) {
  const double lx = b.x - a.x, ly = b.y - a.y, length = std::hypot(lx, ly);
  const point3 mid{(a.x + b.x) / 2, (a.y + b.y) / 2, 0};
  if (!(length > 0)) return mid;
  const double d = across_axis(a, b, rise);
  return {mid.x - ly / length * d, mid.y + lx / length * d, std::tan(pitch * kPi / 180) * std::fabs(d)};
}

std::vector<std::vector<int>> plane_faces(int n) {
  std::vector<std::vector<int>> faces;
  if (n < 3) return faces;
  // Fans of up to four corners from corner 1; an edge shared by two faces is hidden.
  for (int start = 2; start < n;) {
    const int last = std::min(start + 2, n);
    std::vector<int> face = {1};
    for (int k = start; k <= last; ++k) face.push_back(k);
    const bool first = start == 2, final_face = last == n;
    if (!first) face[0] = -1;                     // the edge 1 -> start lies inside
    if (!final_face) face.back() = -face.back();  // the edge last -> 1 lies inside
    faces.push_back(face);
    start = last;
  }
  return faces;
}

zr_r3d::zr_r3d() : module_dialog("zr_r3d") {
  const gui::TDialogUnits du = dialog_units();
  du.Apply(*this, 180, 84);
  du.Place(add_control(TControlKind::GroupBox, -1, "3D Creation Options"), 7, 3, 166, 46);
  du.Place(add_control(TControlKind::Label, -1, "Roof RL"), 14, 18, 60, 8);
  du.Place(add_control(TControlKind::Edit, kRl), 80, 16, 80, 12);
  du.Place(add_control(TControlKind::Label, -1, "Roof Pitch"), 14, 34, 60, 8);
  du.Place(add_control(TControlKind::Edit, kPitch), 80, 32, 80, 12);
  du.Place(add_control(TControlKind::Button, kOk, "Save"), 7, 62, 38, 14);
  du.Place(add_control(TControlKind::Button, kInsert3d, "Insert 3D"), 49, 62, 38, 14);
  du.Place(add_control(TControlKind::Button, kDelete, "Delete"), 91, 62, 38, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Close"), 133, 62, 40, 14);
  bind_text(kRl, rl);
  bind_text(kPitch, pitch);
  on(kInsert3d, notification::clicked, [this] {
    chosen = kInsert3d;
    EndDialog(kCancel);
  });
  on(kDelete, notification::clicked, [this] {
    chosen = kDelete;
    EndDialog(kCancel);
  });
}

void zr_r3d::run_r3d() {
  int osmode = 0;
  get_sysvar_integer("OSMODE", osmode);
  settings_3d s;
  s.load();
  set_osmode(33);
  std::vector<point3> corners;
  sds_point p;
  auto end = [&] { set_osmode(osmode); };
  // Return opens the setup; Escape (RTCAN) cancels the command and draws nothing.
  int rc = cancel_fails(sds_getpoint(nullptr, "\nReturn for Setup or Select Points for Roof Plane...", p));
  if (rc == RTNONE) {
    zr_r3d dialog;
    dialog.rl = length_text(s.rl, s.lunits, s.luprec);
    dialog.pitch = format_real(s.pitch, 2, 3);
    const int result = dialog.DoModal();
    if (result != kOk) {
      set_osmode(osmode);
      if (dialog.chosen == kDelete)
        delete_planes();
      else if (dialog.chosen == kInsert3d)
        zr_insert_3d::run_insert();
      else
        fail_command();  // Close: the user ended the command before it made a plane
      return;
    }
    double rl_units = 0;
    if (sds_distof(dialog.rl.c_str(), s.lunits, &rl_units) != RTNORM) rl_units = text_to_real(dialog.rl);
    write_setting(kRoofSection, kSettingsKey, format_real(rl_units / s.factor, 2, 0) + " " + dialog.pitch);
    s.load();
    rc = cancel_fails(sds_getpoint(nullptr, "\nSelect Points for Roof Plane...", p));
  }
  if (rc != RTNORM) return end();
  corners.push_back({p[0], p[1], 0});
  sds_point next;
  // Return ends the corners; Escape cancels the plane.
  while ((rc = cancel_fails(sds_getpoint(p, "\nSelect Points for Roof Plane...", next))) == RTNORM) {
    corners.push_back({next[0], next[1], 0});
    p[0] = next[0];
    p[1] = next[1];
    p[2] = next[2];
  }
  if (rc != RTNONE || corners.size() < 2) return end();
  sds_point a, b;
  // Return takes the first two corners as the axis; Escape cancels.
  rc = cancel_fails(sds_getpoint(nullptr, "\nSelect First Point for Pitching Axis...", a));
  if (rc == RTNORM) {
    if (cancel_fails(sds_getpoint(a, "\nSelect Next Point for Pitching Axis...", b)) != RTNORM) return end();
  } else if (rc != RTNONE) {
    return end();
  } else {
    a[0] = corners[0].x, a[1] = corners[0].y, a[2] = 0;
    b[0] = corners[1].x, b[1] = corners[1].y, b[2] = 0;
  }
  set_osmode(0);
  int ortho = 0;
  get_sysvar_integer("ORTHOMODE", ortho);
  set_sysvar_integer("ORTHOMODE", 1);
  sds_point mid, rise;
  mid_point(a, b, mid);
  set_sysvar_real("SNAPANG", std::fmod(sds_angle(a, b) + kPi / 2, 2 * kPi));
  const int got = cancel_fails(sds_getpoint(mid, "\nSelect Direction for Roof Rise...", rise));
  set_sysvar_integer("ORTHOMODE", ortho);
  set_sysvar_real("SNAPANG", 0);
  if (got != RTNORM || corners.size() < 3) return end();
  // A rise point on the axis gives the plane no side to rise to: its slope would be a guess.
  const double axis = sds_distance(a, b);
  const double off_axis =
      axis > 0 ? std::fabs((b[0] - a[0]) * (rise[1] - a[1]) - (b[1] - a[1]) * (rise[0] - a[0])) / axis : 0;
  if (!(off_axis > 1e-6 * std::max(1.0, axis))) {
    sds_alert("Sorry...the Direction for Roof Rise lies on the Pitching Axis: no roof plane was drawn...");
    fail_command();
    return end();
  }
  // A pitch of 90 degrees or more has no finite rise.
  if (!(s.pitch < 90 && s.pitch > -90)) {
    sds_alert("Sorry...Roof Pitch is Incorrect...");
    fail_command();
    return end();
  }
  const std::vector<double> z =
      plane_elevations(corners, {a[0], a[1], 0}, {b[0], b[1], 0}, {rise[0], rise[1], 0}, s.rl, s.pitch);
  sds_resbuf* list = sds_buildlist(RTSTR, "pface", 0);
  sds_resbuf* tail = list;
  auto add = [&](sds_resbuf* rb) {
    tail->rbnext = rb;
    while (tail->rbnext) tail = tail->rbnext;
  };
  for (std::size_t i = 0; i < corners.size(); ++i) {
    sds_point v = {corners[i].x, corners[i].y, z[i]};
    add(sds_buildlist(RT3DPOINT, v, 0));
  }
  add(sds_buildlist(RTSTR, "", 0));
  for (const std::vector<int>& face : plane_faces(static_cast<int>(corners.size()))) {
    for (int k : face) add(sds_buildlist(RTSHORT, k, 0));
    add(sds_buildlist(RTSTR, "", 0));
  }
  add(sds_buildlist(RTSTR, "", 0));
  const int drawn = sds_cmd(list);
  sds_relrb(list);
  if (drawn == RTNORM) {
    set_xdata_on_last_entity("zr_planes", s.text);
    // The rise recorded square off the axis's middle, as ortho mode would have picked it, so that
    // the two points give the plane's direction and slope wherever the rise point was picked.
    const point3 square = square_rise_point({a[0], a[1], 0}, {b[0], b[1], 0}, {rise[0], rise[1], 0}, s.pitch);
    sds_point end = {square.x, square.y, square.z};
    sds_name mesh;
    if (sds_entlast(mesh) == RTNORM) {
      set_xdata_point(mesh, "zr_start", mid);
      set_xdata_point(mesh, "zr_end", end);
    }
    set_last_entity_properties(k3dRoofLayer, "continuous", k3dRoofColour);
  }
  end();
}

zr_insert_3d::zr_insert_3d() : module_dialog("zr_insert_3d") {
  const gui::TDialogUnits du = dialog_units();
  du.Apply(*this, 200, 150);
  du.Place(add_control(TControlKind::TreeView, kTree), 7, 7, 100, 116);
  du.Place(add_control(TControlKind::Label, -1, "Drawing Insert Scale"), 114, 9, 80, 8);
  du.Place(add_control(TControlKind::Edit, kScale), 114, 20, 70, 12);
  du.Place(add_control(TControlKind::CheckBox, kErase, "Erase Original Entities"), 114, 40, 84, 10);
  du.Place(add_control(TControlKind::Button, kOk, "Insert"), 88, 130, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 144, 130, 50, 14);
  bind_text(kScale, scale);
  bind_check(kErase, erase);
  on(kTree, notification::double_clicked, [this] { OnOK(); });
}

bool zr_insert_3d::OnInitDialog() {
  gui::TControl& tree = control(kTree);
  tree.Root().Clear();
  gui::TTreeNode& root = tree.Root().Add("Available Views");
  for (const char* item : {"Bottom Left", "Bottom Right", "Top Left", "Top Right"}) root.Add(item);
  root.Expanded = true;
  tree.TreeChanged();
  return module_dialog::OnInitDialog();
}

void zr_insert_3d::OnOK() {
  if (!UpdateData(true)) return;
  const gui::TTreeNode* node = control(kTree).Selected();
  chosen_view = node ? node->Text : std::string();
  EndDialog(kOk);
}

void zr_insert_3d::run_insert() {
  std::string stored = "1 1";
  read_setting(kRoofSection, kInsertKey, stored);
  double scale = kept_record_of(stored, kInsertKey, "the roof view settings").number(0, "scale", kNotNegative);
  bool erase = std::atoi(get_record_field(stored, 1).c_str()) == 1;
  sds_name set;
  const bool have_planes = planes(set);
  if (!have_planes && !block_exists("3Dtopleft")) {
    sds_redraw(nullptr, 0);
    return;
  }
  if (have_planes) make_corner_views(set);
  bool erased = false;
  for (;;) {
    zr_insert_3d dialog;
    dialog.scale = format_real(scale, 2, 3);
    dialog.erase = erase;
    if (dialog.DoModal() != kOk) break;
    scale = text_to_real(dialog.scale);
    write_setting(kRoofSection, kInsertKey, format_real(scale, 2, 3) + " " + (dialog.erase ? "1" : "0"));
    if (dialog.chosen_view.size() <= 4) break;
    for (const corner_view& v : kViews) {
      if (dialog.chosen_view != v.item) continue;
      int expert = 0;
      get_sysvar_integer("EXPERT", expert);
      set_sysvar_integer("EXPERT", 5);
      sds_printf("\nSelect Insertin Point...\n");
      if (sds_command(RTSTR, "insert", RTSTR, v.block, RTSTR, "\\", RTREAL, scale, RTREAL, scale, RTSTR, "0", 0) ==
          RTNORM)
        set_xdata_on_last_entity("zr_3d_insert", "1");
      set_sysvar_integer("EXPERT", expert);
    }
    if (dialog.erase && !erased && have_planes) {
      erase_selection(set);
      erased = true;
    }
    erase = false;  // the dialog comes back with the box cleared
  }
  if (have_planes) sds_ssfree(set);
  sds_redraw(nullptr, 0);
}

}  // namespace zeltroof
