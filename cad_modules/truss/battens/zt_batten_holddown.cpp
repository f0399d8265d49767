#include "truss/battens/zt_batten_holddown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ZeltCodes.h"
#include "common/data_records.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/design_code_names.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "truss/battens/batten_records.h"
#include "truss/model/truss_material.h"
#include "truss/settings/job_records.h"
#include "truss/settings/truss_settings.h"

namespace {

constexpr const char* kNoLoadings = "\nSorry...Truss Loadings Appear to be Incorrect...\"";
constexpr const char* kNoBattens = "\nSorry...Batten Spacings Don't Appear to be Set...\"";
constexpr const char* kNoSolution =
    "No Solution To Batten Holddowns Found...\nTry Reducing Truss Spacings...\nOr Reduce Batten Spacings...";
constexpr const char* kInsufficient = "Sorry...Insufficient Data in Data File\nTo Calculate Batten Holddowns...";
constexpr const char* kNoPlace = "No place was given for the report: the batten hold-down table is not drawn";

// Each record the design reads is taken by the strict reader: one cut before a field the design
// takes is refused naming the record and the field, and a number is read whole by the number rule.
kept_record job_record(const std::string& text) {
  return kept_record_of(text, zelttruss::kTrussSetApp, "the job's settings");
}
std::string job_system(const std::string& settings) { return job_record(settings).field(1, "system"); }
kept_record system_line(const std::string& line) { return kept_record_of(line, "system data", "the system file"); }
// The keyword a line of the system file starts with; a blank line has none.
std::string line_keyword(const std::string& line) {
  return trimmed(line).empty() ? std::string() : system_line(line).field(0, "keyword");
}
kept_record screw_record(const std::string& line) {
  return kept_record_of(line, "SCREW", "the system file's fastener");
}
kept_record loading_record(const std::string& text) {
  return kept_record_of(text, "loading set", "the job's loading set");
}

}  // namespace

zt_batten_holddown::zt_batten_holddown() { get_sysvar_real("dimtxt", text_height); }

void zt_batten_holddown::run_tbh() {
  zt_batten_holddown holddown;
  holddown.run();
  sds_redraw(nullptr, 1);
}

std::string zt_batten_holddown::loading_set_name() const { return text_after_dash(roof_load); }

void zt_batten_holddown::run() {
  const bool ready = read_loading_data() == 1 && read_system_file() == RTNORM && read_batten_data() == 1 &&
                     read_truss_spacing() == RTNORM && calculate_uplift() == RTNORM &&
                     read_load_key_record() == RTNORM && read_material_record() == RTNORM &&
                     read_battens_and_screws() == RTNORM && design_intermediate_fixing() == RTNORM &&
                     design_end_fixing() == RTNORM && pick_location() == RTNORM;
  if (!ready) {
    // A step that knows what is wrong says it; the alert says that the data fell short, or that the
    // design stood but no place was given for its table.
    if (!missing.empty()) sds_printf("\n%s...\n", missing.c_str());
    sds_alert(missing == kNoPlace ? (std::string("Sorry...") + kNoPlace + "...").c_str() : kInsufficient);
    fail_command();  // no hold-down designed, or the user gave no place for its table
    return;
  }
  draw_table();
}

int zt_batten_holddown::read_system_file() {
  // The system file by the rule every truss command reads it by, the batten check's too: a batten
  // default's "9OO" or a batten's "222O6" is refused naming the file and the line.
  missing = batten_records::system_refusal(job_system(job_settings));
  return missing.empty() ? RTNORM : -5002;
}

int zt_batten_holddown::read_loading_data() {
  job_settings = zelttruss::read_job_truss_settings();
  roof_load = job_record(job_settings).field(6, "roof load");
  // A damaged set is refused naming it (the command fails), never read as lighter loads.
  loading_settings = own_loading_set("zt_load_" + loading_set_name());
  // A job whose loadings were never set takes its system's loads of the roof load, as the batten
  // check does.
  if (loading_settings.empty()) {
    const zelttruss::loads_lookup loads = zelttruss::read_loads_record(job_system(job_settings), loading_set_name());
    if (!loads.source.empty()) loading_settings = loads.record;
  }
  const bool found = !loading_settings.empty();
  if (!found) sds_alert(kNoLoadings);
  // Without loadings (told above) there is no coefficient; a set's damaged one is refused.
  cpe = found ? kept_record_of(loading_settings, "loading set", "the job's loading set")
                    .number(10, "external pressure coefficient")
              : 0;
  cpl = cpe + 0.9;
  const char c1 = roof_load.size() > 0 ? roof_load[0] : ' ', c4 = roof_load.size() > 3 ? roof_load[3] : ' ';
  cpi = c1 == 'C' || c4 == 'C' ? 0.7 : 0.2;
  wind_speed = wind_speed_of_class(roof_load);
  return found ? 1 : 0;
}

int zt_batten_holddown::read_batten_data() {
  // A job whose battens were never set takes its system's default battens of the roof load; the
  // record is read as the batten check reads it, a spacing that is no number refused.
  zelttruss::job_battens battens;
  if (!zelttruss::read_job_battens(job_system(job_settings), loading_set_name(), battens, missing)) {
    if (battens.source.empty()) sds_alert(kNoBattens);
    return 0;
  }
  batten_settings = battens.record;
  si = battens.intermediate_spacing;
  se = battens.end_spacing;
  return 1;
}

int zt_batten_holddown::read_truss_spacing() {
  owned_selection lines;
  const int status = lines.select("x", "LINE", "zt_sp");
  for (long i = 0; i < lines.count(); ++i) {
    sds_name e;
    if (!lines.at(i, e)) continue;
    bool kept = false;
    const double spacing =
        read_kept_number(e, "zt_sp", describe_entity(e, "the truss line"), record_need::optional, kNotNegative, &kept);
    if (kept) truss_spacing = std::max(truss_spacing, spacing);
  }
  if (status != RTNORM) missing = "No truss line of a roof layout carries its spacing: lay the roof out (tdt) first";
  return status;
}

int zt_batten_holddown::calculate_uplift() {
  const double ai = si * truss_spacing * 1e-6, ae = se * truss_spacing * 1e-6,
               g = loading_settings.empty() ? 0
                                            : kept_record_of(loading_settings, "loading set", "the job's loading set")
                                                  .number(4, "top chord dead load", kNotNegative);
  const double q = 0.6 * wind_speed * wind_speed, pe = q * cpe / 1000, pin = q * cpi / 1000, pl = q * cpl / 1000;
  const std::string code = loading_record(loading_settings).field(0, "design code");
  // The rule of the code's family; the same rule holds for every edition of it.
  if (starts_with(code, "AS/NZS")) {
    ui = 0.9 * g * ai - (pe + pin) * ai;
    ue = se < 1200 ? 0.9 * g * ae - (pin + pl) * (ai - 0.5 * ae) : 0.9 * g * ae - (pin + pl) * ae;
  } else if (starts_with(code, "BS")) {
    ui = g * ai - 1.4 * (pe + pin) * ai;
    ue = se < 1200 ? 0.9 * g * ae - 1.5 * (pin + pl) * (ai - 0.5 * ae) : g * ae - 1.4 * (pin + pl) * ae;
  } else {
    sds_alert(("Sorry...No Batten Holddown Rule for the Design Code \"" + code + "\"...").c_str());
    return -5002;
  }
  // The screws are the section calculator's, under a code it holds: it would run another as its
  // default.
  std::string calculator_code;
  if (!calculator_design_code(code, calculator_code)) {
    missing = "The loading set " + loading_set_name() + " names the design code \"" + code +
              "\", which the section calculator does not hold";
    return -5002;
  }
  return RTNORM;
}

int zt_batten_holddown::read_load_key_record() {
  zelttruss::read_system_lines(job_system(job_settings), lines_);
  load_key.clear();
  for (const std::string& line : lines_) {
    if (starts_with(line, "SAD-" + roof_load)) {
      load_key = line;
      return RTNORM;
    }
    if (starts_with(line, "STD-" + roof_load)) load_key = line;
  }
  if (!load_key.empty()) return RTNORM;
  // A system without a key of the roof load: the battens are fixed to the top chords of its
  // standard truss (field 4 of SHAPE_STANDARD).
  for (const std::string& line : lines_)
    if (line_keyword(line) == "SHAPE_STANDARD" && system_line(line).field(4, "top chord").size() > 1) {
      top_chord = system_line(line).field(4, "top chord");
      return RTNORM;
    }
  missing = "The system " + job_system(job_settings) + " names no truss material for " + roof_load + " (no STD-" +
            roof_load + " record and no SHAPE_STANDARD top chord)";
  return -5002;
}

int zt_batten_holddown::read_material_record() {
  if (!load_key.empty()) top_chord = system_line(load_key).field(6, "top chord material");
  const std::string prefix = "MATERIAL_" + top_chord;
  for (const std::string& line : lines_)
    if (starts_with(line, prefix)) {
      material = line;
      // The flange the screws go through, its thickness and tensile strength: a "2007" record
      // gives them in its section dimensions (field 13: depth, width, lip, radius, thickness, fy,
      // fu), the older layouts in fields 2, 13 and 19.
      if (truss_material::is_2007(material)) {
        const kept_record section = system_line(material).group(13, "section dimensions");
        flange_width = section.number(1, "flange width", kNotNegative);
        thickness = section.number(4, "thickness", kNotNegative);
        yield_stress = section.number(5, "yield stress", kNotNegative);
        tensile_strength = section.number(6, "tensile strength", kNotNegative);
      } else {
        const kept_record record = system_line(material);
        flange_width = record.number(2, "flange width", kNotNegative);
        thickness = record.group(13, "thickness").number(0, "thickness", kNotNegative);
        tensile_strength = record.group(19, "tensile strength").number(0, "tensile strength", kNotNegative);
      }
      return RTNORM;
    }
  missing = "The system " + job_system(job_settings) + " has no MATERIAL_" + top_chord + " record";
  return -5002;
}

int zt_batten_holddown::read_battens_and_screws() {
  // Each batten's record whole, with the file and line it stands on: a cut one is named, and its
  // section gives the sheet the screws pull over.
  const std::string system = job_system(job_settings);
  const auto batten_settings_record = [this] {
    return kept_record_of(batten_settings, "batten settings", "the job's batten settings");
  };
  library_record next, first;
  if (!batten_records::find_batten(system, batten_settings_record().field(1, "intermediate batten"), next, missing) ||
      !batten_records::find_batten(system, batten_settings_record().field(0, "first batten"), first, missing) ||
      !batten_records::read_section(next, next_section, missing) ||
      !batten_records::read_section(first, first_section, missing))
    return -5002;
  next_batten = next.text;
  first_batten = first.text;
  next_place = next.path + ", line " + std::to_string(next.line);
  first_place = first.path + ", line " + std::to_string(first.line);
  for (const std::string& line : lines_)
    if (line.compare(0, 5, "SCREW") == 0 && screw_record(line).trailing_field(11) == "ENDS") screws.push_back(line);
  if (screws.empty()) missing = "The system " + system + " has no fastener (SCREW ... ENDS) record";
  return screws.empty() ? -5002 : RTNORM;
}

std::string zt_batten_holddown::find_screw(const std::string& code) const {
  std::string found;
  for (const std::string& s : screws)
    if (screw_record(s).field(1, "code") == code) found = s;
  return found;
}

int zt_batten_holddown::screw_fits(const std::string& screw, int quantity) const {
  const double w = flange_width;
  const kept_record record = screw_record(screw);
  return w > 3 * record.number(6, "diameter", kNotNegative) || w > quantity * record.number(7, "head", kNotNegative)
             ? RTNORM
             : -5002;
}

double zt_batten_holddown::screw_resistance(const std::string& screw, int quantity,
                                            const batten_records::batten_section& batten) const {
  // Through the batten (under the head) into the truss chord: the section calculator's design
  // pull-out of the chord and pull-over of the batten under the screw's head, the lesser, each
  // sheet at the strength the code designs it with. The batten's record gives one strength, its
  // yield, taken as its fu too (G550); a chord record of no yield stress gives its fu as its yield.
  const double chord_fy = yield_stress > 0 ? yield_stress : tensile_strength;
  char joint[256];
  std::snprintf(joint, sizeof joint, "%.17g %.17g %.17g %.17g %.17g %d %.17g %.17g %.17g",
                screw_record(screw).number(6, "diameter", kNotNegative), batten.thickness, thickness, batten.fy,
                tensile_strength, quantity, batten.fy, chord_fy, screw_record(screw).number(7, "head", kNotNegative));
  std::string code;
  if (!calculator_design_code(loading_record(loading_settings).field(0, "design code"), code)) return 0;
  VdText out = VD_TEXT_INIT;
  const int status = VdScrewJoint(code.c_str(), joint, &out);
  const std::string words(out.text ? out.text : "", out.length);
  VdTextFree(&out);
  if (status != VD_OK) return 0;  // no screw the clauses hold (a code without a record, no head)
  const kept_record answer = kept_record_of(words, "screw joint", "the section calculator's answer");
  return std::min(answer.number(3, "pull-out"), answer.number(4, "pull-over")) / 1000;
}

bool zt_batten_holddown::try_screw(const std::string& code, int quantity, double uplift, std::string& fixing,
                                   bool intermediate) {
  const std::string screw = find_screw(code);
  const double resistance =
      quantity >= 1 ? screw_resistance(screw, quantity, intermediate ? next_section : first_section) : 0;
  if (!(std::fabs(uplift) < resistance) || screw_fits(screw, quantity) != RTNORM) return false;
  fixing = "\"" + screw_record(screw).field(2, "name") + "\" " + format_integer(quantity, 2, 0) + " " +
           format_real(resistance, 2, 3) + " " + format_real(std::fabs(uplift), 2, 3);
  if (intermediate) fixing += " \"" + roof_load + "\"";
  return true;
}

// The fasteners in the order the batten record lists them from field 10, each with its quantity.
int zt_batten_holddown::design_fixing(const std::string& batten, const std::string& place, double uplift,
                                      std::string& fixing, bool intermediate) {
  fixing.clear();
  // The fasteners run to the record's closing "ENDB", each with its quantity.
  const kept_record record = kept_record_of(batten, "AVAILABLE_BATTEN", place.empty() ? "the batten" : place);
  for (int k = 10; record.trailing_field(k).size() > 2 && record.field(k, "fastener") != "ENDB"; k += 2) {
    const int quantity = static_cast<int>(record.number(k + 1, "fastener quantity", {0, 1000}));
    if (try_screw(record.field(k, "fastener"), quantity, uplift, fixing, intermediate)) break;
  }
  if (fixing.size() >= 2) return RTNORM;
  sds_alert(kNoSolution);
  return -5002;
}

int zt_batten_holddown::pick_location() {
  set_osmode(1);
  if (read_setting(zelttruss::kSettingsSection, "TBH align", alignment) != 1) alignment = "L";
  sds_initget(0, "L R");
  int status =
      sds_getpoint(nullptr, ("Select Location for Report...Left, Right < " + alignment + " >...").c_str(), position);
  if (status == -5005) {
    char keyword[512] = "";
    sds_getinput(keyword);
    alignment = keyword;
    status = sds_getpoint(nullptr, ("Select Location for Report...< " + alignment + " >...").c_str(), position);
  }
  set_osmode(0);
  write_setting(zelttruss::kSettingsSection, "TBH align", alignment);
  // Return or Escape at the prompt: the design stands, but there is nowhere to draw it.
  if (status != RTNORM) missing = kNoPlace;
  return status;
}

void zt_batten_holddown::draw_table() {
  const double h = text_height, r = 1.75 * h, w = 34.1 * h;
  sds_point p = {position[0] - (alignment == "R" ? w : 0), position[1], 0};
  sds_point p1 = {p[0] + w, p[1], 0}, p2 = {p[0], p[1] - r, 0}, p3 = {p1[0], p1[1] - r, 0};
  sds_point p4 = {p2[0], p2[1] - 14 * r, 0}, p5 = {p3[0], p3[1] - 14 * r, 0};
  set_sysvar_real("PLINEWID", 0);
  sds_command(RTSTR, "polyline", RT3DPOINT, p, RT3DPOINT, p1, RT3DPOINT, p5, RT3DPOINT, p4, RT3DPOINT, p, RT3DPOINT, p2,
              RT3DPOINT, p3, RTSTR, "", 0);
  sds_point title;
  mid_point(p2, p1, title);
  left_[0] = p2[0] + h / 3, left_[1] = p2[1] - r / 2, left_[2] = 0;
  right_[0] = p3[0] - h / 3, right_[1] = p3[1] - r / 2, right_[2] = 0;
  auto text = [h](const char* justification, const sds_point at, const std::string& t) {
    sds_command(RTSTR, "text", RTSTR, justification, RT3DPOINT, at, RTREAL, h, RTSTR, "0", RTSTR, t.c_str(), 0);
  };
  // A row, and the anchors one row down; after a block's last row two rows down.
  auto row = [&](const std::string& left, const std::string& right, bool last) {
    text("ml", left_, left);
    if (!right.empty()) text("mr", right_, right);
    const double step = last ? 2 * r : r;
    left_[1] -= step;
    right_[1] -= step;
  };
  text("m", title, "%%uBatten Holddown Design");
  row("Selected System", job_system(job_settings), false);
  // The fixings are the design's own texts: name, quantity, resistance, uplift (and the roof load).
  const auto fixing_field = [](const std::string& fixing, int n, const char* name) {
    return kept_record_of(fixing, "fixing", "the batten hold-down design").field(n, name);
  };
  row("Design Wind Speed", fixing_field(intermediate_fixing, 4, "roof load"), true);
  const struct {
    const char* spacing;
    double value;
    const std::string* fixing;
  } blocks[] = {{"End Spacing ", se, &end_fixing}, {"Intermediate Spacing ", si, &intermediate_fixing}};
  for (const auto& b : blocks) {
    row(b.spacing + format_real(b.value, 2, 0) + "mm Maximum", "", false);
    row("Screw Type Required", fixing_field(*b.fixing, 0, "screw"), false);
    row("Screw Qty per Crossing", fixing_field(*b.fixing, 1, "quantity"), false);
    row("Calculated Uplift (kN)", fixing_field(*b.fixing, 3, "uplift"), false);
    row("Uplift Resistance (kN)", fixing_field(*b.fixing, 2, "resistance"), true);
  }
}
