// The Vandrel job and project files.
#include "cnc_vandrel.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/files/report_line_files.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "host/sds.h"
#include "truss/plan/zt_take_offs.h"
#include "truss/settings/truss_settings.h"
#include "truss/support/support_routines.h"

namespace {

const char* const kDefaultBattens = " None None 6100 200 6100 200 900 1200 None 6100 200 ENDB";

std::string fixed(double value, int decimals) {
  // A pitch of 0 or a spacing of 0 would divide into an infinity, which no number field can hold.
  return format_real(std::isfinite(value) ? value : 0, 2, decimals);
}

// A number of a take-off record (or of a list or group in one), read whole: one that holds no
// number is refused naming the record, never written as its leading digits or 0.
double take_off_number(const std::string& text, const std::string& record, const std::string& what) {
  return number_or_refuse(text, "the take-off record \"" + record.substr(0, 60) + (record.size() > 60 ? "...\"" : "\""),
                          what);
}

// Field n of a take-off record (or of a group in one) as it stands, refused naming the record when
// it is cut before it.
std::string take_off_field(const std::string& record, int n) {
  return kept_record_of(record, "take-off",
                        "the take-off record \"" + record.substr(0, 60) + (record.size() > 60 ? "...\"" : "\""))
      .field(n, "field " + std::to_string(n));
}

// The pitch of a take-off record: the first word of field 3 ("25000 25000", thousandths of a degree).
double record_pitch(const std::string& record) {
  const std::string pitches = take_off_field(record, 3);
  if (record_field_count(pitches) == 0) return 0;
  return take_off_number(take_off_field(pitches, 0), record, "the pitch (field 3)");
}

// Field n of a take-off record, read whole; a field the record leaves out (the later fields older
// records lack) reads as 0.
double field_real(const std::string& record, int n) {
  if (n >= record_field_count(record)) return 0;
  return take_off_number(take_off_field(record, n), record, "field " + std::to_string(n));
}

bool holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The items of a list field, up to the first empty one.
std::vector<std::string> list_items(const std::string& list) {
  std::vector<std::string> items;
  for (int i = 0, count = record_field_count(list); i < count; ++i) {
    std::string item = take_off_field(list, i);
    if (item.empty()) break;
    items.push_back(item);
  }
  return items;
}

std::string joined(std::initializer_list<std::string> fields) {
  std::string line;
  for (const std::string& f : fields) line += (line.empty() ? "" : ",") + f;
  return line;
}

}  // namespace

std::string cnc_vandrel::bare(std::string text) {
  for (char& c : text) {
    if (c == '"') c = '\'';
    if (c == ',') c = ';';
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

std::string cnc_vandrel::quoted(const std::string& text) { return "\"" + bare(text) + "\""; }

std::string cnc_vandrel::file_name_part(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '/' && c != '\\' && c != ':' && c != '\0' && c != ',' && c != '"') out += c;
  return out;
}

void cnc_vandrel::strip_brackets(std::string& text) {
  text = text.size() < 2 ? std::string() : text.substr(1, text.size() - 2);
  for (char& c : text)
    if (c == '(' || c == ')') c = '"';
}

void cnc_vandrel::run() {
  sds_prompt("\nVandrel CNC Ver 26-06-2006...\n");
  truss_settings = zelttruss::read_job_truss_settings();
  open_job_file();
  find_state();
  sum_plan_area();
  write_job_header();
  write_project_file();
  run_take_off();
  fill_type_table();
  const std::size_t header = lines.size();
  write_trusses();
  write_rafters();
  if (state == "WA") write_panel_members();
  write_accessories();
  if (lines.size() == header) {
    // Neither truss nor rafter taken off, no panel member and no accessory: no job to make.
    sds_prompt(("\nSorry...Nothing was taken off to make: " + job_path + " was not written...\n").c_str());
    fail_command();
    return;
  }
  write_outline_references();
  const bool job = write_lines(job_path, lines);
  const bool project = write_lines(project_path, project_lines);
  if (job && project) sds_prompt("\nCNC in Now Complete...\n");
}

void cnc_vandrel::open_job_file() {
  std::string dwgname;
  get_sysvar_string("dwgname", dwgname);
  drawing_base = dwgname.size() > 4 ? dwgname.substr(0, dwgname.size() - 4) : std::string();
  job_details = build_job_details();
  // The files of an earlier output of this drawing go first, so that a run that cannot write
  // leaves none of them behind to be mistaken for its own.
  std::error_code ignored;
  for (const char* suffix : {"t.x1j", "t.x1p"})
    std::filesystem::remove(output_path(file_name_part(drawing_base), suffix), ignored);
  job_stem = file_name_part(trimmed(job_detail(job_details, 1)));
  if (job_stem.empty()) job_stem = file_name_part(drawing_base);
  job_stem += "t";
  job_path = output_path(job_stem, ".x1j");
}

void cnc_vandrel::find_state() {
  // A whole field of the job details names the state: the letters inside a client or company
  // name ("WAVERLEY") do not.
  state = "SA";
  for (const char* code : {"NT", "WA", "NSW", "VIC", "QLD", "NZ"})
    for (int i = 0, count = std::min(8, record_field_count(job_details)); i < count; ++i)
      if (trimmed(job_detail(job_details, i)) == code) state = code;
}

void cnc_vandrel::sum_plan_area() {
  owned_selection texts;
  plan_area.clear();
  if (texts.select("X", "text", "zr_plan_area") != RTNORM || texts.empty()) return;
  double sum = 0;
  sds_name e;
  // Each area the roof module wrote, read whole: one that is no number fails the file by name.
  for (long i = 0; texts.at(i, e); ++i)
    sum += read_kept_number(e, "zr_plan_area", describe_entity(e, "the roof plan area text"), record_need::required,
                            kNotNegative);
  plan_area = fixed(sum, 3);
}

void cnc_vandrel::read_site_values() {
  const std::string loading =
      kept_record_of(truss_settings, zelttruss::kTrussSetApp, "the job\'s settings").field(6, "field 6");
  cyclonic =
      (!loading.empty() && loading[0] == 'C') || (loading.size() > 3 && loading[3] == 'C') ? "#TRUE#" : "#FALSE#";
  settings_field_2 = kept_record_of(truss_settings, zelttruss::kTrussSetApp, "the job\'s settings").field(2, "field 2");
  roof_kind = text_after_dash(loading);
  wind_speed = fixed(wind_speed_of_class(loading) / std::sqrt(1.5), 1);
}

std::string cnc_vandrel::batten_spacings() const {
  // The batten settings read whole: a spacing that is no number is refused naming the record.
  auto spacing = [](const std::string& app) {
    kept_record kept = read_layer_zero_record(app);
    if (!kept.present) {
      std::string text;
      if (!read_setting("Zelttruss", app, text) || text.empty()) text = kDefaultBattens;
      kept = kept_record_of(text, app, "the batten settings");
    }
    kept.number(7, "batten spacing", {1, 1e5});
    return bare(kept.field(7, "batten spacing"));
  };
  return spacing("zt_batten_Ceiling Batten") + "," + spacing("zt_batten_" + roof_kind);
}

void cnc_vandrel::write_job_header() {
  read_site_values();
  auto job = [&](int n) { return quoted(trimmed(job_detail(job_details, n))); };
  std::string j = joined(
      {quoted("J"),
       job(1),
       quoted(state),
       job(0),
       quoted("NA"),
       quoted("NA"),
       quoted("Address1"),
       quoted("Address2"),
       quoted("Address3"),
       "#" + bare(trimmed(job_detail(job_details, 4))) + "#",
       quoted("10X16Screw"),
       quoted("14X20Screw"),
       quoted(roof_kind),
       fixed(
           zelttruss::job_setting_number(truss_settings, zelttruss::kTrussSetApp, 7, "roof pitch", {0, 90000}) * 0.001,
           3),
       bare(settings_field_2),
       wind_speed,
       cyclonic,
       "600",
       quoted("Brick Veneer"),
       "85.700",
       "110",
       "3",
       "40",
       "54",
       "2000",
       batten_spacings(),
       plan_area,
       "#FALSE#",
       "0",
       "0"});
  lines.push_back(j + ",");
  lines.push_back(joined({quoted("F"), quoted(state + "TRUSS")}) + ",");
  lines.push_back(joined({quoted("BF"), quoted("10X16Screw"), quoted("10X16Screw"), quoted("10X16Screw")}) + ",");
  lines.push_back(joined({quoted("WMT"), state == "WA" ? "1" : "0"}) + ",");
}

void cnc_vandrel::write_project_file() {
  project_path = output_path(file_name_part(drawing_base), "t.x1p");
  project_lines = {" " + joined({quoted("P"), quoted(drawing_base + "t"), quoted("")}),
                   " " + joined({quoted("J"), quoted(job_stem)})};
}

void cnc_vandrel::run_take_off() {
  zt_take_offs take_off;
  taken_off = take_off.run(1);
}

void cnc_vandrel::fill_type_table() {
  type_table.clear();
  auto add = [&](std::initializer_list<const char*> types, const char* name) {
    for (const char* t : types) type_table.insert(type_table.end(), {t, name});
  };
  add({"STD"}, "Standard");
  add({"PARRALEL"}, "Truncated");
  add({"GABLE"}, "Gable");
  add({"DUTCH"}, "Dutch Gable");
  add({"SADDLE"}, "Saddle");
  add({"RADIAL", "GIRDER", "HALF", "RHHALF"}, "Standard");
  add({"HALFGABLE", "RHHALFGABLE"}, "Gable");
  add({"HALFSADDLE", "RHHALFSADDLE"}, "Saddle");
  add({"HALFGIRDER", "RHHALFGIRDER"}, "Standard");
  add({"HALFDUTCH", "RHHALFDUTCH"}, "Dutch Gable");
  add({"TRUNC", "TRUNCGABLE", "TRUNCDUTCH", "TRUNCSADDLE", "TRUNCRADIAL", "TRUNCGIRDER"}, "Truncated");
  add({"HALFTRUNC", "RHHALFTRUNC", "HALFTRUNCSADDLE", "RHHALFTRUNCSADDLE", "HALFTRUNCDUTCH", "RHHALFTRUNCDUTCH",
       "HALFTRUNCGABLE", "RHHALFTRUNCGABLE", "HALFTRUNCGIRDER", "RHHALFTRUNCGIRDER"},
      "Truncated");
}

std::vector<std::string> cnc_vandrel::takeoff_records() const {
  std::vector<std::string> records;
  if (!taken_off) return records;
  std::ifstream in(temp_file_path("zelttruss_data.txt"), std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() <= 20) continue;
    strip_brackets(line);
    records.push_back(line);
  }
  return records;
}

void cnc_vandrel::parameter(const std::string& name, const std::string& value, bool later) {
  (later ? pending : lines).push_back(joined({quoted("P"), quoted(name), value}));
}

int cnc_vandrel::write_truss_record(const std::string& record) {
  const std::string type = take_off_field(record, 4), half = take_off_field(record, 14);
  std::string name;
  for (std::size_t i = 0; i + 1 < type_table.size() && name.empty(); i += 2)
    if (same_text(type_table[i], type)) name = type_table[i + 1];
  if (name.empty()) return -5002;
  if (take_off_field(record, 19) != "0 0 0") name = "Truncated with Saddle";
  if (state == "NT" && half.compare(0, 7, "halfhip") == 0) name = "HipTruss";
  if (state == "NT" && half.compare(0, 8, "halfjack") == 0) name = "JackTruss";
  lines.push_back(
      joined({quoted("T"), quoted(name), quoted(take_off_field(record, 7)), bare(take_off_field(record, 27))}));
  return 5100;
}

void cnc_vandrel::write_trusses() {
  for (const std::string& record : takeoff_records()) {
    left_ceiling_ = right_ceiling_ = 0;
    if (write_truss_record(record) == -5002) continue;
    pending.clear();
    ceiling_extension_ = 0;
    write_parameters(record);
    lines.insert(lines.end(), pending.begin(), pending.end());
    pending.clear();
    lines.push_back(quoted("EOT"));
  }
}

void cnc_vandrel::write_parameters(std::string r) {
  const std::string type = take_off_field(r, 4), half = take_off_field(r, 14);
  const bool saddle = holds(type, "SADDLE"), nt_half = state == "NT" && upper(half.substr(0, 4)) == "HALF";
  pitch = fixed(record_pitch(r) / 1000, 3);
  const double p = degrees_to_radians(take_off_number(pitch, r, "the pitch")), t = std::tan(p);
  const double t_fresh = std::tan(degrees_to_radians(record_pitch(r) / 1000));
  parameter("Pitch", pitch);
  const std::vector<std::string> positions = list_items(take_off_field(r, 16));
  const double span = field_real(r, 5);
  if (!saddle)
    for (const std::string& item : positions)
      if (double v = take_off_number(item, r, "a support position (field 16)"); v < -5) {
        left_ceiling_ = std::fabs(v);
        ceiling_extension_ += std::fabs(v);
        parameter("Left Ceiling", fixed(-t * std::fabs(v), 0), true);
        break;
      }
  if (!saddle && half.size() < 4)
    for (const std::string& item : positions)
      if (double v = take_off_number(item, r, "a support position (field 16)"); v > span + 5) {
        const double rest = span - std::fabs(v);
        right_ceiling_ = std::fabs(rest);
        ceiling_extension_ += std::fabs(rest);
        parameter("Right Ceiling", fixed(t * rest, 0), true);
        break;
      }
  double s = span + ceiling_extension_;
  if (holds(type, "HALF") && half.size() < 4) {
    s *= 2;
    set_record_field(r, take_off_field(r, 5), 9);
  }
  if (saddle) {
    s += 2 * field_real(r, 10);
    set_record_field(r, "0", 10);
    set_record_field(r, "0", 11);
  }
  parameter("Span", fixed(s, 0));
  parameter("Eng Spacing", fixed(field_real(r, 2), 0));
  if (holds(type, "TRUNC")) parameter("Distance From Wall", fixed(field_real(r, 6) / t_fresh, 0));
  if (holds(type, "DUTCH")) parameter("Dutch Gable Setback", fixed(field_real(r, 21) / t_fresh, 0));
  if (!saddle) {
    double limit = span;
    if (half.size() > 4) limit += field_real(r, 11) + 100;
    for (const std::string& item : positions)
      if (double h = take_off_number(item, r, "a support position (field 16)"); h > 100 && h < limit - 100)
        lines.push_back(joined({quoted("IS"), bare(item)}));
  }
  parameter("Left Eaves", fixed(field_real(r, 10) - left_ceiling_, 0));
  parameter(nt_half ? "Top Chord Overhang" : "Right Eaves", fixed(field_real(r, 11) - right_ceiling_, 0));
  parameter("Left Cut", bare(take_off_field(r, 8)));
  parameter("Right Cut", bare(take_off_field(r, 9)));
  parameter("Bridge Left", take_off_field(r, 12) == "1" ? "#TRUE#" : "#FALSE#");
  parameter("Bridge Right", take_off_field(r, 13) == "1" ? "#TRUE#" : "#FALSE#");
  parameter("Toe Height", bare(take_off_field(take_off_field(r, 26), 0)));
  parameter("Material", "1");
  parameter("Max Web Gap", "2000");
  parameter("Middle Ceiling", "0");
  parameter("Chord Ext", "0");
  if (nt_half)
    parameter(field_real(r, 11) > 0 ? "Mitre Top Chord" : "Mitre Bottom Chord",
              bare(half.size() >= 2 ? half.substr(half.size() - 2) : half));
  const std::string triple = take_off_field(r, 19);
  if (triple != "0 0 0") {
    const double a = field_real(triple, 0), b = field_real(triple, 1), c = field_real(triple, 2);
    // The toe height, the first word of field 26.
    const std::string toe_group = take_off_field(r, 26);
    const double toe = record_field_count(toe_group) == 0
                           ? 0
                           : take_off_number(take_off_field(toe_group, 0), r, "the toe height (field 26)");
    const double d = field_real(r, 6) + 75 / std::cos(p) - toe;
    parameter("Minor Span", fixed(b + 2 * d / t, 0));
    const double m = std::max(0.0, a - d / t - 11);
    parameter("Minor Offset", fixed(m, 0));
    if (take_off_field(triple, 2) != "0")
      parameter("Minor Distance from Wall", fixed(m + field_real(r, 6) / t + c / t, 0));
  }
  if (holds(type, "GIRDER")) write_girder_brackets(r);
  if (holds(type, "RAD")) lines.push_back(joined({quoted("RAD"), "#TRUE#"}));
}

void cnc_vandrel::write_girder_brackets(const std::string& record) {
  const std::string mark = take_off_field(record, 7);
  std::vector<std::string> written;
  for (const char* file : {"zelttruss_near_loc.tmp", "zelttruss_far_loc.tmp"}) {
    std::ifstream in(temp_file_path(file), std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      std::erase_if(line, [](char c) { return c == '(' || c == ')' || c == '\r'; });
      if (record_field_count(line) == 0 || take_off_field(line, 0) != mark) continue;
      // Every truss bearing on the girder is listed on its one line, so each of them is read.
      for (int i = 1, count = record_field_count(line); i < count; ++i) {
        const std::string bearing = take_off_field(line, i);
        if (bearing.empty()) break;
        const std::size_t dash = bearing.find('-');
        const std::string code = dash == std::string::npos ? std::string() : bearing.substr(0, dash);
        if (starts_with(code, "J") || starts_with(code, "V") || starts_with(code, "LH") || starts_with(code, "RH"))
          continue;
        bool seen = false;
        for (const std::string& w : written) seen = seen || same_text(w, code);
        if (seen) continue;
        written.push_back(code);
        lines.push_back(joined({quoted("BT"), bare(code)}));
      }
    }
  }
}

void cnc_vandrel::write_rafters() {
  for (const std::string& r : takeoff_records()) {
    const std::string type = take_off_field(r, 4);
    for (const char* kind : {"JACK", "HIP", "VER"}) {
      if (!holds(type, kind)) continue;
      pitch = fixed(record_pitch(r) / 1000, 3);
      const double c = std::cos(degrees_to_radians(take_off_number(pitch, r, "the pitch"))), left = field_real(r, 10);
      const double length = field_real(r, 5) + left + field_real(r, 11);
      const std::string section = take_off_field(r, 24);
      const bool standard = section == "X";
      lines.push_back(
          joined({quoted("RFT"), quoted(standard ? "CSE07510AZ" : section),
                  quoted(standard ? "C-SECTION 75" : "RAFTER"), quoted(take_off_field(r, 7)), fixed(length / c, 0),
                  bare(take_off_field(r, 2)), bare(take_off_field(r, 2)), bare(take_off_field(r, 27)), "#TRUE#"}));
      for (const std::string& item : list_items(take_off_field(r, 16)))
        if (double d = take_off_number(item, r, "a support position (field 16)") + left; d >= 0 && d <= length + 1)
          lines.push_back(joined({quoted("RFTS"), fixed(d / c, 0)}));
      lines.push_back(quoted("ERFT"));
    }
  }
}

void cnc_vandrel::write_panel_members() {
  owned_selection members;
  if (members.select("X", "trace,circle", "panel beam,panel post") != RTNORM || members.empty()) return;
  sds_name e;
  for (long i = 0; members.at(i, e); ++i) {
    if (!has_xdata(e, "panel beam")) continue;
    const kept_record beam = read_kept_record(e, "panel beam", describe_entity(e, "the beam"));
    auto f = [&](int n) { return beam.field(n, "field " + std::to_string(n)); };
    const double length = get_member_length(e) - beam.number(4, "clearance") + beam.number(12, "start extension") +
                          beam.number(13, "end extension");
    lines.push_back(joined({quoted("SB"), quoted(f(1)), quoted(f(0)), quoted(f(14) + f(7)), fixed(length, 0), "1"}));
    if (holds(upper(f(0)), "PLATE")) lines.push_back(joined({quoted("BNS"), quoted("Non Structural"), "#TRUE#"}));
    lines.push_back(quoted("ESB"));
  }
  for (long i = 0; members.at(i, e); ++i) {
    if (!has_xdata(e, "panel post")) continue;
    const kept_record post = read_kept_record(e, "panel post", describe_entity(e, "the post"));
    post.number(8, "overall height");
    if (post.number(9, "field 9") <= 0) continue;
    lines.push_back(joined({quoted("EJ"), quoted(post.field(5, "name") + " "), quoted(post.field(4, "section") + " "),
                            quoted("mm"), "1", bare(post.field(8, "overall height")), "#FALSE#", "#FALSE#"}));
  }
}

void cnc_vandrel::write_accessories() {
  owned_selection texts;
  if (texts.select("X", "text", "toa data") != RTNORM) return;
  sds_name e;
  for (long i = 0; texts.at(i, e); ++i) {
    // The list's numbers read whole: one that is no number fails the file naming the text.
    const kept_record a = read_kept_record(e, "toa data", describe_entity(e, "the on-page list text"));
    const std::string count = a.field(3, "amount");
    const double amount = a.number(3, "amount", kNotNegative);
    a.number(4, "quantity", kNotNegative);
    lines.push_back(
        joined({quoted("EJ"), quoted(a.field(2, "description")), quoted(a.field(1, "code")),
                quoted(amount > 100 ? "lm" : "ea"), bare(a.field(4, "quantity")), bare(count), "#FALSE#", "#FALSE#"}));
  }
}

void cnc_vandrel::write_outline_references() {
  owned_selection outlines;
  if (outlines.select("X", "lwpolyline", "vd_ref_a,vd_ref_b") != RTNORM) return;
  sds_name e;
  for (long i = 0; outlines.at(i, e); ++i) {
    sds_point first = {0, 0, 0};
    get_entity_point(e, first, 10);
    const std::string at = fixed(first[0], 0) + " " + fixed(first[1], 0);
    // An outline that is both a major and a minor reference gives one whole record of each.
    const std::string outline = describe_entity(e, "the reference outline");
    const kept_record major = read_kept_record(e, "vd_ref_a", outline, record_need::optional);
    if (major.present) lines.push_back(joined({quoted("REF"), quoted("Major"), quoted(major.text), at}));
    const kept_record minor = read_kept_record(e, "vd_ref_b", outline, record_need::optional);
    if (minor.present) lines.push_back(joined({quoted("REF"), quoted("Minor"), quoted(minor.text), at}));
  }
}
