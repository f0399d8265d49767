// The accessories table of c:toa: the command, the collection and the table.
#include "truss/reports/zt_onpage_access.h"
#include "common/module_frame.h"

#include <strings.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "truss/reports/report_helpers.h"
#include "truss/reports/zt_roof_area.h"
#include "truss/settings/job_records.h"
#include "truss/settings/truss_settings.h"
#include "truss/support/support_routines.h"

namespace {

constexpr std::size_t kDefaultOptions = 53;

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool begins(const std::string& line, const std::string& key) { return line.compare(0, key.size(), key) == 0; }

// Field n of a library or settings record, read whole: a placeholder or a field the record leaves
// out reads as 0, one that is no number is refused naming the record.
// Field n of a record (a system file's line, a setting, an entity's record) as it stands, refused
// naming the record when it is cut before it; a record the file or entity does not hold (empty)
// holds none.
std::string text_field(const std::string& record, int n) {
  if (record_field_count(record) == 0) return {};
  return kept_record_of(record, "record",
                        "the record \"" + record.substr(0, 60) + (record.size() > 60 ? "...\"" : "\""))
      .field(n, "field " + std::to_string(n));
}

double number(const std::string& record, int n) {
  return field_or_unset(record, n, "the record \"" + record.substr(0, 60) + (record.size() > 60 ? "...\"" : "\""),
                        "a number");
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

int find_no_case(const std::vector<std::string>& items, const std::string& text) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (strcasecmp(items[i].c_str(), text.c_str()) == 0) return static_cast<int>(i);
  return -1;
}

double cos_pitch(const sds_name e) {
  double pitch = truss_reports::number_of(e, "zt_pi");
  return std::cos(pitch * std::numbers::pi / 180);
}

std::string label_of(const sds_name e) {
  std::string label;
  label = truss_reports::text_of(e, "zt_labeled");
  return label.size() < 2 ? "?" : label;
}

// A member's two ends: points 10 and 11, or its centre line.
void ends(const sds_name e, bool member, sds_point a, sds_point b) {
  if (member) {
    get_member_end_points(e, a, b);
  } else {
    get_entity_point(e, a, 10);
    get_entity_point(e, b, 11);
  }
}

void along(const sds_point from, const sds_point towards, double distance, sds_point out) {
  sds_polar(from, sds_angle(from, towards), distance, out);
}

// How many lines of the set the segment p-q crosses, each line lengthened by `extend` at both ends.
int crossings(const sds_point p, const sds_point q, const owned_selection& lines, bool member, double extend) {
  int n = 0;
  for (long i = 0, count = lines.count(); i < count; ++i) {
    sds_name e;
    if (!lines.at(i, e)) continue;
    sds_point a, b, x;
    ends(e, member, a, b);
    if (extend != 0 && sds_distance(a, b) > 0) {
      sds_point a2, b2;
      along(a, b, -extend, a2);
      along(b, a, -extend, b2);
      std::copy(a2, a2 + 3, a);
      std::copy(b2, b2 + 3, b);
    }
    if (sds_inters(p, q, a, b, 1, x) == RTNORM) ++n;
  }
  return n;
}

// The test segment from `back` beyond p (away from q) to `ahead` towards q.
void end_segment(const sds_point p, const sds_point q, double back, double ahead, sds_point s1, sds_point s2) {
  along(p, q, -back, s1);
  along(p, q, ahead, s2);
}

}  // namespace

// Type codes as the truss type list holds them: the rules compare them without letter case.
const std::vector<std::string> zt_onpage_access::kClassifyingTypes = {"STD",
                                                                      "TRUNC",
                                                                      "JACK",
                                                                      "JACK-LH",
                                                                      "JACK-RH",
                                                                      "LH-JACK",
                                                                      "RH-JACK",
                                                                      "GIRDER",
                                                                      "RADIAL",
                                                                      "DUTCH",
                                                                      "TRUNCGIRDER",
                                                                      "GABLE",
                                                                      "TRUNCSADDLE",
                                                                      "PARRALEL",
                                                                      "HALFTRUNC",
                                                                      "HALFSADDLE",
                                                                      "HALFGIRDER",
                                                                      "HALFTRUNCSADDLE",
                                                                      "HALFTRUNCGIRDER",
                                                                      "HALFDUTCH",
                                                                      "HALFGABLE",
                                                                      "HALF",
                                                                      "TRUNCGABLE",
                                                                      "HALFTRUNCGABLE",
                                                                      "RHHALFTRUNC",
                                                                      "RHHALFSADDLE",
                                                                      "RHHALFGIRDER",
                                                                      "RHHALFTRUNCSADDLE",
                                                                      "RHHALFTRUNCGIRDER",
                                                                      "RHHALFDUTCH",
                                                                      "RHHALFGABLE",
                                                                      "RHHALF",
                                                                      "TRUNCGABLE",
                                                                      "RHHALFTRUNCGABLE"};
const std::vector<std::string> zt_onpage_access::kCountingTypes = {"STD",
                                                                   "TRUNC",
                                                                   "GIRDER",
                                                                   "RADIAL",
                                                                   "GABLE",
                                                                   "DUTCH",
                                                                   "TRUNCGABLE",
                                                                   "TRUNCGIRDER",
                                                                   "TRUNCSADDLE",
                                                                   "PARRALEL",
                                                                   "HALF",
                                                                   "HALFGABLE",
                                                                   "HALFTRUNC",
                                                                   "HALFTRUNCGABLE",
                                                                   "HALFSADDLE",
                                                                   "HALFGIRDER",
                                                                   "HALFTRUNCSADDLE",
                                                                   "HALFTRUNCGIRDER",
                                                                   "HALFDUTCH",
                                                                   "RHHALF",
                                                                   "RHHALFGABLE",
                                                                   "RHHALFTRUNC",
                                                                   "RHHALFTRUNCGABLE",
                                                                   "RHHALFSADDLE",
                                                                   "RHHALFGIRDER",
                                                                   "RHHALFTRUNCSADDLE",
                                                                   "RHHALFTRUNCGIRDER",
                                                                   "RHHALFDUTCH"};

const std::array<int, zt_onpage_access::kOptions> zt_onpage_access::kOptionBoxes = {
    1034, 1043, 1044, 1035, 1045, 1046, 1036, 1047, 1048, 1037, 1049, 1050, 1038, 1051, 1052, 1039, 1053,
    1054, 1040, 1055, 1056, 1041, 1057, 1058, 1042, 0,    1060, 1062, 1063, 1064, 1065, 1066, 1067};

zt_onpage_access::zt_onpage_access() : module_dialog("zt_onpage_access") {
  using gui::TControlKind;
  SetCaption("Zelt Series Software");
  // Dialog units at 1.5 pixels.
  auto du = [](double v) { return static_cast<int>(v * 1.5 + 0.5); };
  SetClientSize(du(205), du(224));
  add_control(TControlKind::GroupBox, -1, "Accessories Report Options").SetBounds(du(7), du(5), du(191), du(166));
  struct row {
    const char* kind;
    int first;  // option position of the kind's box
    bool brackets;
  };
  static const row kRows[] = {
      {"Jack Rafters", 0, true},   {"Hip Rafters", 3, true},      {"Ties and Trimmers", 6, true},
      {"Spare", 9, true},          {"Packers", 12, true},         {"Valley Supports", 15, true},
      {"Roof Bracing", 18, true},  {"Pitching Plates", 21, true}, {"Truss Components", 24, false},
      {"Roof Battens", 27, false}, {"Safety Battens", 31, false}, {"Ceiling Battens", 29, false}};
  int y = 18;
  for (const row& r : kRows) {
    auto box = [&](int position, const char* caption, int x) {
      const int id = kOptionBoxes[position];
      add_control(TControlKind::CheckBox, id, caption).SetBounds(du(x), du(y), du(x == 16 ? 75 : 48), du(10));
      bind_check(id, flags[position]);
      if (r.first == 9) control(id).SetEnabled(false);
    };
    box(r.first, r.kind, 16);
    if (r.brackets) {
      box(r.first + 1, "Brackets", 95);
      box(r.first + 2, "Fasteners", 146);
    } else {
      box(r.first + (r.first == 24 ? 2 : 1), "Fasteners", 146);
    }
    y += 13;
  }
  auto button = [&](int id, const char* caption, int x, int by) {
    return &add_control(TControlKind::Button, id, caption).SetBounds(du(x), du(by), du(50), du(14));
  };
  button(kSelectAll, "Select All", 16, 175);
  button(kDeselectAll, "Deselect All", 139, 175);
  button(kOk, "Continue", 16, 195)->SetDefault();
  button(kDefault, "Default", 79, 195)->SetDefault(false);
  button(kCancel, "Cancel", 139, 195)->SetDefault(false);
  on_user(kSelectAll, notification::clicked, [this] {
    UpdateData(true);
    options.assign(56, '1');
    flags.fill(true);
    show_values();
  });
  on_user(kDeselectAll, notification::clicked, [this] {
    UpdateData(true);
    options.assign(55, '0');
    flags.fill(false);
    show_values();
  });
  on_user(kDefault, notification::clicked, [this] {
    UpdateData(true);
    job_settings = zelttruss::read_job_truss_settings();
    zelttruss::read_system_lines(text_field(job_settings, 1), system_lines);
    for (const std::string& line : system_lines) {
      if (text_field(line, 0) != "DEFAULT_TOA") continue;
      options = text_field(line, 1);
      write_setting("Zelttruss", "zt_aoptions", options);
      set_flags(options);
    }
    show_values();
  });
}

void zt_onpage_access::set_flags(const std::string& text) {
  for (int i = 0; i < kOptions; ++i) flags[i] = static_cast<std::size_t>(i) < text.size() && text[i] == '1';
}

bool zt_onpage_access::OnInitDialog() {
  SetCaption(get_dialog_title());
  show_values();
  return true;
}

void zt_onpage_access::OnOK() {
  if (!UpdateData(true)) return;
  std::string text;
  for (bool f : flags) text += f ? '1' : '0';
  text.append(24, '1');
  options = text;
  write_setting("Zelttruss", "zt_aoptions", text);
  EndDialog(kOk);
}

int zt_onpage_access::show_options(const std::string& system_name, const std::string& option_text) {
  auto dialog = gui::CreateForm<zt_onpage_access>();
  dialog->system = system_name;
  dialog->options = option_text;
  dialog->set_flags(option_text);
  return dialog->DoModal();
}

void zt_onpage_access::read_options() {
  get_drawing_units(factor, lunits, luprec);
  options.assign(kDefaultOptions, '1');
  std::string stored;
  if (read_setting("Zelttruss", "zt_aoptions", stored) == 1) options = stored;
  ceiling_batten.clear();
  sds_name job;
  if (sds_tblobjname("LAYER", "0", job) == RTNORM)
    ceiling_batten = truss_reports::text_of(job, "zt_batten_ceiling batten");
  if (ceiling_batten.empty()) read_setting("Zelttruss", "zt_batten_ceiling batten", ceiling_batten);
}

int zt_onpage_access::options_dialog() {
  read_options();
  return show_options(system, options);
}

bool zt_onpage_access::option(int position) const {
  return position >= 0 && static_cast<std::size_t>(position) < options.size() && options[position] == '1';
}

void zt_onpage_access::run_toa() {
  zt_onpage_access command;
  command.run();
  sds_redraw(nullptr, 1);
}

int zt_onpage_access::select_trusses() {
  static const char* const kTypes = "LINE,TRACE";
  static const char* const kApps = "zt_truss,zt_sy,support_line,roof_line,zt_eave";
  sds_prompt("\nSelect Trusses for On-page Summary or Return for Global Selection...\n");
  int status = cancel_fails(trusses.select(nullptr, kTypes, kApps));
  if (status != RTNORM && status != RTCAN) status = trusses.select("X", kTypes, kApps);
  return status;
}

int zt_onpage_access::pick_location() {
  set_osmode(1);
  std::string stored;
  alignment = read_setting("Zelttruss", "TOA align", stored) == 1 ? stored : "L";
  char keyword[512] = {0};
  sds_initget(0, "S L C R");
  int status = sds_getpoint(
      nullptr,
      ("'S' for Settings or Select Location for Report...Left, Centre, Right < " + alignment + " >...").c_str(), base_);
  bool keyword_read = false;
  if (status == RTKWORD) {
    sds_getinput(keyword);
    keyword_read = true;
    if (upper(keyword) == "S") {
      show_options(system, options);
      sds_initget(0, "L C R");
      status = sds_getpoint(
          nullptr, ("Select Location for Report...Left, Centre, Right < " + alignment + " >...").c_str(), base_);
      keyword_read = false;
      if (status == RTKWORD) sds_getinput(keyword), keyword_read = true;
    }
  }
  if (status == RTKWORD && keyword_read) {
    alignment = keyword;
    status = sds_getpoint(nullptr, ("Select Location for Report...< " + alignment + " >...").c_str(), base_);
  }
  set_osmode(0);
  write_setting("Zelttruss", "TOA align", alignment.substr(0, 1));
  return status;
}

void zt_onpage_access::read_job() {
  job_settings = zelttruss::read_job_truss_settings();
  system = text_field(job_settings, 1);
  zelttruss::read_system_lines(system, system_lines);
}

void zt_onpage_access::classify() {
  static const std::pair<const char*, owned_selection zt_onpage_access::*> kMarkers[] = {
      {"zt_hip", &zt_onpage_access::hips},           {"zt_eave", &zt_onpage_access::eaves},
      {"zt_jack", &zt_onpage_access::jacks},         {"zt_brace", &zt_onpage_access::braces},
      {"zt_trimmer", &zt_onpage_access::trimmers},   {"zt_packer", &zt_onpage_access::packers},
      {"support_line", &zt_onpage_access::supports}, {"zt_vsupport", &zt_onpage_access::valleys},
      {"zt_girder", &zt_onpage_access::girders},     {"zt_saddle", &zt_onpage_access::saddles},
      {"zt_trunc", &zt_onpage_access::truncated}};
  for (long i = 0, n = trusses.count(); i < n; ++i) {
    sds_name e;
    if (!trusses.at(i, e)) continue;
    for (const auto& [app, set] : kMarkers)
      if (has_xdata(e, app)) (this->*set).add(e);
    std::string type;
    if (truss_reports::text_kept(e, "zt_ty", type) && find_no_case(kClassifyingTypes, type) >= 0) typed.add(e);
  }
}

void zt_onpage_access::take_roof_measures() {
  zt_roof_area area;
  area.compute(trusses.name());
  roof_area = area.roof_area;
  ceiling_area = area.plan_area;
  perimeter = area.perimeter_with_eaves;
  mean_span = area.mean_width;
  summed_length = area.end_truss_length;
  mean_spacing = area.mean_spacing;
  roof_groups = area.loading_set_areas;
  if (area.no_standard_trusses)
    sds_printf("\nNo standard trusses selected: the roof measures that need a mean span are left out\n");
}

void zt_onpage_access::release() {
  for (owned_selection* s : {&trusses, &hips, &eaves, &jacks, &braces, &trimmers, &packers, &supports, &valleys,
                             &girders, &saddles, &truncated, &typed})
    s->release();
  free_selection(drawn_);
  part_names.clear();
  part_quantities.clear();
  fastener_names.clear();
  fastener_quantities.clear();
  rows.clear();
  row_quantities.clear();
  system_lines.clear();
}

bool zt_onpage_access::divisor(double value, const std::string& record) const {
  if (value != 0 && std::isfinite(value)) return true;
  sds_printf("\nAccessory left out: a divisor of 0 in %s\n", record.c_str());
  return false;
}

// Adding rows, parts and fasteners.

void zt_onpage_access::add_row(const std::string& record, double quantity) {
  if (record.size() <= 10 || upper(text_field(record, 0)) == "NONE") return;
  const int at = find_no_case(rows, record);
  if (at < 0) {
    rows.push_back(record);
    row_quantities.push_back(std::ceil(quantity));
  } else {
    row_quantities[at] += quantity;
  }
}

namespace {

void add_named(std::vector<std::string>& names, std::vector<double>& quantities, const std::string& name,
               double quantity) {
  if (name.size() <= 1 || upper(name) == "NONE") return;
  const int at = find_no_case(names, name);
  if (at < 0) {
    names.push_back(upper(name));
    quantities.push_back(std::ceil(quantity));
  } else {
    quantities[at] += std::ceil(quantity);
  }
}

}  // namespace

void zt_onpage_access::add_part(const std::string& name, double quantity) {
  add_named(part_names, part_quantities, name, quantity);
}

void zt_onpage_access::add_fastener(const std::string& name, double quantity) {
  add_named(fastener_names, fastener_quantities, name, quantity);
}

// Record lookups.

std::string zt_onpage_access::plate_record(const char* kind) const {
  const std::string load = text_field(job_settings, 6);
  const std::string k1 = std::string(kind) + " " + load, k2 = std::string(kind) + " XXXX-" + text_after_dash(load);
  const std::string fallback = std::string(kind) + " DEFAULT";
  for (const std::string& line : system_lines)
    if (line.find(k1) != std::string::npos || line.find(k2) != std::string::npos || begins(line, fallback)) return line;
  return {};
}

std::string zt_onpage_access::accessory_record(const std::string& kind) const {
  const std::string load = text_field(job_settings, 6);
  const std::string k1 = "ACCESSORIES " + kind + " " + load, k2 = "ACCESSORIES XXXX-" + text_after_dash(load),
                    k3 = "ACCESSORIES " + kind + " DEFAULT";
  for (const std::string& line : system_lines)
    if (begins(line, k1) || begins(line, k2) || begins(line, k3)) return line;
  return {};
}

std::string zt_onpage_access::library_record(const char* section, const std::string& name) const {
  for (const std::string& line : system_lines)
    if (begins(line, section) && text_field(line, 1) == name) return line;
  return {};
}

std::string zt_onpage_access::library_part_number(const std::string& name) const {
  for (const std::string& line : system_lines) {
    const std::string f0 = text_field(line, 0);
    if ((f0 == "AVAILABLE_BATTEN" || f0 == "AVAILABLE_VALLEY") && text_field(line, 1) == name)
      return text_field(line, 2);
  }
  return "NA";
}

std::string zt_onpage_access::batten_setting(const std::string& key) const {
  std::string setting;
  sds_name job;
  if (sds_tblobjname("LAYER", "0", job) == RTNORM) truss_reports::text_kept(job, "zt_batten_" + key, setting);
  if (setting.empty()) read_setting("Zelttruss", "zt_batten_" + key, setting);
  // A job whose battens were never set orders its system's default battens of the roof load.
  if (setting.empty()) setting = zelttruss::system_batten_default(system, key);
  return setting.empty() ? "NONE" : setting;
}

// The rules, in the order the table lists them.

void zt_onpage_access::collect() {
  pitching_plates();
  jack_rafter_rows(jacks, "Jack Rafter", 0);
  jack_rafter_connections();
  saddle_components();
  jack_rafter_rows(hips, "Hip Rafter", 3);
  hip_rafter_connections();
  truss_connections();
  valley_supports();
  roof_bracing();
  trimmers_and_ties();
  packer_rows();
  ceiling_battens();
  roof_battens();
}

void zt_onpage_access::pitching_plates() {
  const std::string r = plate_record("PLATE");
  if (supports.empty() || r.size() < 3) return;
  const double stock = number(r, 4) - number(r, 5), bd = number(r, 7), fd = number(r, 9);
  if (!divisor(stock, r)) return;
  double c = 0, b = 0, a = 0;
  for (long i = 0, n = supports.count(); i < n; ++i) {
    sds_name e;
    if (!supports.at(i, e)) continue;
    sds_point p, q;
    ends(e, false, p, q);
    // Each line adds its own plates' brackets and fasteners, not the running total's.
    const double own = sds_distance(p, q) / stock;
    c += own;
    if (bd != 0) b += own / bd + 1;
    if (fd != 0) a += own / fd + 1;
  }
  if (option(21) && c > 0)
    add_row("? " + quoted(text_field(r, 2)) + " " + quoted(text_field(r, 3)) + " " + text_field(r, 4), c);
  if (option(22) && b > 0 && divisor(bd, r)) add_part(text_field(r, 6), b);
  if (option(23) && a > 0 && divisor(fd, r)) add_fastener(text_field(r, 8), a);
}

double eave_overhang(const owned_selection& eaves, const sds_point p, double u) {
  for (long i = 0, n = eaves.count(); i < n; ++i) {
    sds_name e;
    if (!eaves.at(i, e)) continue;
    sds_point a, b;
    get_member_end_points(e, a, b);
    if (sds_distance(a, p) < 2 * u || sds_distance(b, p) < 2 * u) return sds_distance(a, b) / u;
  }
  return 0;
}

void zt_onpage_access::jack_rafter_rows(owned_selection& members, const char* description, int gate) {
  if (!option(gate)) return;
  for (long i = 0, n = members.count(); i < n; ++i) {
    sds_name e;
    if (!members.at(i, e)) continue;
    sds_point p;
    get_entity_point(e, p, 10);
    const double length = (get_member_length(e) / factor + eave_overhang(eaves, p, factor)) / cos_pitch(e);
    add_row(label_of(e) + " " + quoted(description) + " NA " + format_real(length, 2, 0), 1);
  }
}

namespace {

struct connection_counts {
  double c1 = 0, c2 = 0, c3 = 0, c4 = 0;
};

}  // namespace

static void add_connections(zt_onpage_access& a, const std::string& record, const connection_counts& n, bool parts,
                            bool fasteners) {
  const double counts[] = {n.c1, n.c2, n.c3, n.c4};
  for (int k = 0; k < 4; ++k) {
    const int field = 3 + 4 * k;
    if (parts) a.add_part(text_field(record, field), number(record, field + 1) * counts[k]);
    if (fasteners) a.add_fastener(text_field(record, field + 2), number(record, field + 3) * counts[k]);
  }
}

void zt_onpage_access::jack_rafter_connections() {
  if (!option(1) && !option(2)) return;
  connection_counts n;
  for (long i = 0, count = jacks.count(); i < count; ++i) {
    sds_name e;
    if (!jacks.at(i, e)) continue;
    sds_point p, q, s1, s2;
    ends(e, false, p, q);
    n.c2 += crossings(p, q, truncated, true, 0);
    end_segment(p, q, 20, 550, s1, s2);
    n.c1 += crossings(s1, s2, supports, true, 2);
    end_segment(p, q, -20, -120, s1, s2);
    n.c4 += crossings(s1, s2, girders, true, 0);
    n.c3 += 1;
  }
  add_connections(*this, accessory_record("JACK"), n, option(1), option(2));
}

void zt_onpage_access::saddle_components() {
  double n = 0;
  for (long i = 0, count = saddles.count(); i < count; ++i) {
    sds_name e;
    if (!saddles.at(i, e)) continue;
    double spacing = truss_reports::number_of(e, "zt_sp");
    sds_point p, q;
    ends(e, false, p, q);
    if (!divisor(spacing, "the spacing zt_sp of saddle " + label_of(e))) continue;
    n += std::ceil(sds_distance(p, q) / spacing);
  }
  if (n <= 0) return;
  const std::string r = accessory_record("TRUSS");
  connection_counts counts;
  counts.c4 = n;
  add_connections(*this, r, counts, option(24), option(26));
}

void zt_onpage_access::hip_rafter_connections() {
  if (!option(4) && !option(5)) return;
  connection_counts n;
  for (long i = 0, count = hips.count(); i < count; ++i) {
    sds_name e;
    if (!hips.at(i, e)) continue;
    sds_point p, q, s1, s2;
    ends(e, false, p, q);
    n.c1 += crossings(p, q, truncated, true, 0);
    end_segment(p, q, -20, -120, s1, s2);
    n.c2 += crossings(s1, s2, girders, true, 0);
    n.c3 += 1;
  }
  add_connections(*this, accessory_record("HIP"), n, option(4), option(5));
}

void zt_onpage_access::truss_connections() {
  const double u = factor;
  connection_counts n;
  for (long i = 0, count = typed.count(); i < count; ++i) {
    sds_name e;
    std::string type;
    if (!typed.at(i, e) || !truss_reports::text_kept(e, "zt_ty", type) || find_no_case(kCountingTypes, type) < 0)
      continue;
    sds_point p, q;
    ends(e, false, p, q);
    for (int end = 0; end < 2; ++end) {
      const double* a = end == 0 ? p : q;
      const double* b = end == 0 ? q : p;
      sds_point s1, s2;
      end_segment(a, b, 20 * u, 200 * u, s1, s2);
      n.c1 += crossings(s1, s2, supports, true, 2 * u);
      end_segment(a, b, -20 * u, -120 * u, s1, s2);
      n.c3 += crossings(s1, s2, girders, true, 0);
    }
    sds_point s1, s2;
    along(p, q, 201, s1);
    along(q, p, 201, s2);
    n.c2 += crossings(s1, s2, supports, false, 2);
  }
  add_connections(*this, accessory_record("TRUSS"), n, option(24), option(26));
}

void zt_onpage_access::valley_supports() {
  for (long i = 0, count = valleys.count(); i < count; ++i) {
    sds_name e;
    if (!valleys.at(i, e)) continue;
    std::string loads, system_name, pitch;
    if (!truss_reports::text_kept(e, "zt_pi", pitch) || !truss_reports::text_kept(e, "zt_wl", loads) ||
        !truss_reports::text_kept(e, "zt_sy", system_name))
      continue;
    std::string v;
    read_setting("zelttruss", "zt_valley_" + text_after_dash(loads), v);
    if (v.empty()) continue;
    const double length = get_member_length(e) / factor / cos_pitch(e);
    for (int type = 0; type < 2; ++type) {
      const std::string name = text_field(v, type);
      const double stock = number(v, 2 + 2 * type), lap = number(v, 3 + 2 * type);
      const std::string r = library_record("AVAILABLE_VALLEY", name);
      if (r.size() < 3 || text_field(r, 1) == "NONE") continue;
      std::string label = label_of(e);
      if (!divisor(stock - lap, v)) continue;
      double n = length / (stock - lap), piece = length;
      if (text_field(r, 4) == "0") {
        n = std::ceil(n);
        piece = std::max((length - (n - 1) * lap) / n, number(r, 9));
        if (!divisor(number(r, 10), r)) continue;
        round_up_to_multiple(piece, number(r, 10), piece);
      } else {
        label += "?";
      }
      if (!divisor(mean_spacing, "the mean truss spacing of the roof measures")) continue;
      const double crossed = piece / mean_spacing + 1;
      if (option(15))
        add_row(label + " " + quoted(name) + " " + quoted(library_part_number(name)) + " " + format_real(piece, 2, 0),
                number(r, 3) * n);
      // Brackets of a valley support are parts.
      if (option(16) && text_field(r, 7) != "NONE") add_part(text_field(r, 7), number(r, 8));
      if (option(17) && text_field(r, 5) != "NONE") add_fastener(text_field(r, 5), number(r, 6) * n * crossed);
    }
  }
}

void zt_onpage_access::roof_bracing() {
  double lengths = 0;
  std::string last;
  for (long i = 0, count = braces.count(); i < count; ++i) {
    sds_name e;
    std::string b;
    if (!braces.at(i, e) || !truss_reports::text_kept(e, "zt_brace", b)) continue;
    sds_point p, q;
    ends(e, false, p, q);
    if (!divisor(number(b, 2) - number(b, 3), b)) continue;
    last = b;
    lengths += sds_distance(p, q) / cos_pitch(e) / (number(b, 2) - number(b, 3));
    const int crossed = crossings(p, q, typed, false, 0);
    if (option(19)) add_part(text_field(b, 5), number(b, 6));
    if (option(20)) {
      add_fastener(text_field(b, 7), 2 * number(b, 8));
      add_fastener(text_field(b, 9), number(b, 10) * crossed);
    }
  }
  if (option(18) && !last.empty())
    add_row("\" \" " + quoted(text_field(last, 0)) + " " + quoted(text_field(last, 2)) + " " + text_field(last, 4),
            std::ceil(lengths));
}

void zt_onpage_access::trimmers_and_ties() {
  const std::string t = plate_record("CTIES");
  for (const char* kind : {"TRIMMER", "CEILING"}) {
    for (long i = 0, count = trimmers.count(); i < count; ++i) {
      sds_name e;
      std::string type;
      if (!trimmers.at(i, e)) continue;
      type = truss_reports::text_of(e, "zt_ty");
      if (type != kind) continue;
      sds_point p, q;
      ends(e, false, p, q);
      const double length = sds_distance(p, q);
      if (option(6)) {
        if (type == "TRIMMER") {
          add_row(label_of(e) + " \"Trimmer\" \"Trimmer\" " + format_real(length, 2, 0), 1);
        } else if (divisor(number(t, 4) - number(t, 5), t)) {
          add_row(
              label_of(e) + " " + quoted(text_field(t, 2)) + " " + quoted(text_field(t, 3)) + " " + text_field(t, 4),
              length / (number(t, 4) - number(t, 5)));
        }
      }
      const int crossed = crossings(p, q, typed, false, 0);
      if (t.size() < 3) continue;
      if (option(7)) add_part(text_field(t, 6), number(t, 7) * crossed);
      if (option(8)) add_fastener(text_field(t, 8), number(t, 9) * crossed);
    }
  }
}

void zt_onpage_access::packer_rows() {
  if (!option(12)) return;
  for (long i = 0, count = packers.count(); i < count; ++i) {
    sds_name e;
    std::string p;
    if (!packers.at(i, e) || !truss_reports::text_kept(e, "zt_packer", p)) continue;
    add_row("\" \" " + quoted(text_field(p, 1) + " ") + " " + quoted(text_field(p, 2)) + " " + text_field(p, 3), 1);
  }
}

void zt_onpage_access::ceiling_battens() {
  const std::string& s = ceiling_batten;
  if (s.size() < 3 || upper(text_field(s, 1)) == "NONE") return;
  const std::string type = text_field(s, 1);
  const std::string r = library_record("AVAILABLE_BATTEN", type);
  const std::string fastener = text_field(r, 3);
  const double spacing = number(s, 7);
  auto pass = [&](double term, int stock_field) {
    const double stock = number(s, stock_field) - number(s, stock_field + 1);
    if (!divisor(spacing, s) || !divisor(mean_span, "the mean span of the roof measures") || !divisor(stock, s)) return;
    const double count = (mean_span / spacing + 1) * (term / stock);
    if (option(29))
      add_row("? " + quoted(type) + " " + quoted(library_part_number(type)) + " " + text_field(s, stock_field),
              std::ceil(count));
    if (option(30) && fastener != "NONE" && fastener != "None" && fastener != "none")
      add_fastener(fastener, std::ceil(number(r, 4)) * count);
  };
  if (ceiling_area > 0 && mean_span != 0) pass(ceiling_area / mean_span, 4);
  if (summed_length > 0) pass(summed_length, 2);
}

double zt_onpage_access::batten_factor(double batten_spacing, double truss_spacing) {
  double f = batten_spacing > 1200   ? 1.125
             : batten_spacing > 1000 ? 1.1
             : batten_spacing > 800  ? 1.075
             : batten_spacing > 600  ? 1.05
             : batten_spacing > 400  ? 1.025
                                     : 1.0;
  if (truss_spacing < 1000) f /= 1.018;
  if (truss_spacing < 700) f /= 1.025;
  return f;
}

void zt_onpage_access::roof_battens() {
  for (std::size_t g = 0; g + 3 < roof_groups.size(); g += 4) {
    const std::string s = batten_setting(roof_groups[g]);
    if (s.size() <= 8) continue;
    const double g1 = number_or_refuse(roof_groups[g + 1], "the roof batten group " + roof_groups[g], "its length"),
                 g3 = number_or_refuse(roof_groups[g + 3], "the roof batten group " + roof_groups[g], "its width");
    const double spacing = number(s, 7);
    const double f = batten_factor(spacing, mean_spacing);
    const bool battens = upper(text_field(s, 0)) != "NONE";
    const std::string r = library_record("AVAILABLE_BATTEN", text_field(s, 0));
    const bool fixed = r.size() > 5 && upper(text_field(r, 3)) != "NONE";
    // A batten type the settings leave unset ("None", or nothing) orders nothing.
    auto set = [&](int type_field) {
      const std::string type = upper(text_field(s, type_field));
      return !type.empty() && type != "NONE";
    };
    auto batten_row = [&](int type_field, int length_field, double count) {
      if (!battens || !set(type_field)) return;
      const std::string type = text_field(s, type_field);
      add_row("? " + quoted(type) + " " + quoted(library_part_number(type)) + " " + text_field(s, length_field), count);
    };
    auto fasteners = [&](int gate, double count) {
      if (option(gate) && fixed) add_fastener(text_field(r, 3), number(r, 4) * count);
    };
    const double first = number(s, 2) - number(s, 3), next = number(s, 4) - number(s, 5),
                 safety = number(s, 9) - number(s, 10);
    if (!divisor(first, s) || !divisor(next, s) || !divisor(spacing, s) ||
        !divisor(mean_span, "the mean span of the roof measures"))
      continue;
    const double first_count = f * perimeter / first;
    if (option(27)) batten_row(0, 2, first_count);
    fasteners(28, first_count);
    const double rows_per_slope = std::ceil((mean_span * 0.5 - number(s, 6)) / spacing);
    const double e = spacing > 600 ? 2 * g3 / next : 0;
    const double next_count = f * ((rows_per_slope + 1) * 2 * (g1 / mean_span) / next + e);
    if (option(27)) batten_row(1, 4, next_count);
    fasteners(28, next_count);
    if (!set(8) || !divisor(safety, s)) continue;
    const double safety_count = (g1 / mean_span) * (2 * rows_per_slope + 0.45) * f / safety;
    if (option(31)) batten_row(8, 9, safety_count);
    fasteners(32, safety_count);
  }
}

// Parts and fasteners into rows.

std::vector<const std::string*> zt_onpage_access::expansion_lines(const char* section, const std::string& name) const {
  std::vector<const std::string*> out;
  // The whole key: BR1 must not take the lines of BR10.
  const std::string key = std::string(section) + " " + name;
  for (const std::string& line : system_lines)
    if (begins(line, key) && (line.size() == key.size() || line[key.size()] == ' ' || line[key.size()] == '\t'))
      out.push_back(&line);
  return out;
}

namespace {

double expanded_quantity(double q, const std::string& line) {
  const double per = number(line, 4), step = number(line, 5);
  return step * std::ceil(q * per / step);
}

}  // namespace

void zt_onpage_access::expand_into_rows() {
  for (const char* section : {"PART", "SCREW"}) {
    const bool parts = section[0] == 'P';
    const std::vector<std::string>& names = parts ? part_names : fastener_names;
    const std::vector<double>& quantities = parts ? part_quantities : fastener_quantities;
    for (std::size_t i = 0; i < names.size(); ++i)
      for (const std::string* line : expansion_lines(section, names[i])) {
        if (!divisor(number(*line, 5), *line)) continue;
        add_row("? " + quoted(text_field(*line, 2)) + " " + quoted(text_field(*line, 3)) + " 1",
                expanded_quantity(quantities[i], *line));
      }
  }
}

// The command.

void zt_onpage_access::run() {
  read_options();
  const int selected = select_trusses();
  if (selected != RTNORM && selected != RTCAN) {
    sds_prompt(
        "\nSorry...No trusses, support lines, roof lines or eaves in the drawing to list the accessories of...\n");
    fail_command();
  }
  if (selected == RTNORM && pick_location() == RTNORM) {
    gather();
    expand_into_rows();
    if (!rows.empty()) {
      draw_table();
    } else {
      // An empty table says nothing: say what gave no row.
      sds_prompt(
          "\nSorry...No accessories to list: the picked items give no row under the options chosen ('S' at the "
          "location prompt) and the system's accessory records...\n");
      fail_command();
    }
  }
  release();
}

void zt_onpage_access::gather() {
  // The options again: the designer may have changed them at the location prompt.
  read_options();
  read_job();
  classify();
  take_roof_measures();
  collect();
}

int zt_onpage_access::collect_for_layout(std::vector<std::string>& rows_out, std::vector<std::string>& parts_out,
                                         std::vector<std::string>& fasteners_out) {
  read_options();
  if (select_trusses() != RTNORM) return 0;
  gather();
  if (rows.empty()) return 0;
  rows_out.clear();
  for (std::size_t i = 0; i < rows.size(); ++i)
    rows_out.push_back(rows[i] + " " + format_real(row_quantities[i], 2, 0));
  layout_parts.clear();
  layout_fasteners.clear();
  for (const char* section : {"PART", "SCREW"}) {
    const bool parts = section[0] == 'P';
    const std::vector<std::string>& names = parts ? part_names : fastener_names;
    const std::vector<double>& quantities = parts ? part_quantities : fastener_quantities;
    for (std::size_t i = 0; i < names.size(); ++i)
      for (const std::string* line : expansion_lines(section, names[i])) {
        if (!divisor(number(*line, 5), *line)) continue;
        (parts ? layout_parts : layout_fasteners)
            .push_back(quoted(text_field(*line, 2)) + " " + format_real(expanded_quantity(quantities[i], *line), 2, 0));
      }
  }
  parts_out = layout_parts;
  fasteners_out = layout_fasteners;
  return 1;
}

void zt_onpage_access::place_text(const sds_point at, const char* justification, const std::string& text) {
  sds_name before = {0, 0}, after = {0, 0};
  sds_entlast(before);
  sds_command(RTSTR, "text", RTSTR, justification, RT3DPOINT, at, RTREAL, t, RTSTR, "0", RTSTR, text.c_str(), 0);
  if (sds_entlast(after) == RTNORM && !same_entity(before, after)) add_last_entity_to_selection(drawn_);
}

void zt_onpage_access::draw_table() {
  get_sysvar_real("DIMTXT", t);
  const double w = 38.3333 * t, th = 2.222 * t, h = 1.666 * t;
  const double dividers[] = {6.666 * t, 27.499 * t, 31.665 * t};
  const double x0 = alignment == "L" ? base_[0] : alignment == "C" ? base_[0] - w / 2 : base_[0] - w;
  const double top = base_[1], z = base_[2], bottom = top - th - h * static_cast<double>(rows.size());
  auto pt = [z](double x, double y, sds_point out) {
    out[0] = x;
    out[1] = y;
    out[2] = z;
  };
  sds_point tr, tl, bl, br, tbr, tbl, d1t, d1b, d2b, d2t, d3t, d3b;
  pt(x0 + w, top, tr);
  pt(x0, top, tl);
  pt(x0, bottom, bl);
  pt(x0 + w, bottom, br);
  pt(x0 + w, top - th, tbr);
  pt(x0, top - th, tbl);
  pt(x0 + dividers[0], top - th, d1t);
  pt(x0 + dividers[0], bottom, d1b);
  pt(x0 + dividers[1], bottom, d2b);
  pt(x0 + dividers[1], top - th, d2t);
  pt(x0 + dividers[2], top - th, d3t);
  pt(x0 + dividers[2], bottom, d3b);
  set_sysvar_real("PLINEWID", 0.0);
  sds_command(RTSTR, "polyline", RT3DPOINT, tr, RT3DPOINT, tl, RT3DPOINT, bl, RT3DPOINT, br, RT3DPOINT, tr, RT3DPOINT,
              tbr, RT3DPOINT, tbl, RT3DPOINT, d1t, RT3DPOINT, d1b, RT3DPOINT, d2b, RT3DPOINT, d2t, RT3DPOINT, d3t,
              RT3DPOINT, d3b, RTSTR, "", 0);
  add_last_entity_to_selection(drawn_);
  sds_point title;
  pt(x0 + w / 2, top - th / 2, title);
  place_text(title, "m", "%%uTruss Accessories");
  double y = top - th - h / 2;
  for (std::size_t i = 0; i < rows.size(); ++i, y -= h) {
    const std::string& r = rows[i];
    const std::string quantity = format_real(row_quantities[i], 2, 0);
    sds_point a, b, c, d;
    pt(x0 + 0.5 * t, y, a);
    pt(x0 + dividers[0] + 0.5 * t, y, b);
    pt(x0 + dividers[2] - 0.5 * t, y, c);
    pt(x0 + w - 0.5 * t, y, d);
    const std::string code = text_field(r, 0), description = text_field(r, 1), length = text_field(r, 3);
    if (code.size() >= 2) place_text(a, "ml", code);
    if (!description.empty()) {
      place_text(b, "ml", description);
      set_xdata_on_last_entity("toa data", r + " " + quantity);
    }
    if (!quantity.empty()) place_text(c, "mr", quantity);
    if (!length.empty() && length != "1" && length != "0") place_text(d, "mr", length);
  }
  group_selection(drawn_);
}
