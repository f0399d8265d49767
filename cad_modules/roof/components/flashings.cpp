#include "flashings.h"

#include <cmath>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "roof/components/component_helpers.h"
#include "roof/components/roof_sheets.h"
#include "roof/model/roof_model.h"
#include "roof/model/roof_settings.h"
#include "roof/model/tolerances.h"

namespace zeltroof {

namespace {

using component_helpers::kPi;

// A number of the settings and tolerances a flashing is cut by, or of its definition, read whole:
// one that is no number is refused naming the field, never cut at its leading digits or 0.
double real_field(const std::string& record, int n) {
  return kept_record_of(record, "flashing", "the roof settings, tolerances and flashing definitions")
      .number(n, "value");
}
int whole_field(const std::string& record, int n) { return static_cast<int>(real_field(record, n)); }

// One run's settings, lengths and product, as the flashing commands read them at their start.
struct flashing_run {
  zr_roof_settings settings;
  std::string joined, record_d, lengths, definition_text, line;
  bool by_entity = false;
  run_lengths l;
  double curving_radius = 0;

  void load() {
    settings.load_settings();
    joined = settings.record[0] + " " + settings.record[1] + " " + settings.record[2] + " " + settings.record[3];
    record_d = settings.record[3];
    by_entity = settings.main_field(3, kByEntity, "by entity") == "1";
    zr_tolerance t;
    t.load_tolerances();
    lengths = t.joined();
  }

  // A field of the flashing's definition, and of its product's line in the roof system file.
  std::string definition_field(int n, const char* name) const {
    return record_field(definition_text, n, "flashing definition", "the roof's flashing definitions", name);
  }
  std::string product_field(int n, const char* name) const {
    return record_field(line, n, "product", "the roof system file", name);
  }

  // The product's line and the definition's numbers; a refusal names the product.
  std::string parse(const std::string& definition) {
    definition_text = definition;
    const std::string code = definition_field(0, "code");
    const std::string name =
        record_field(joined, whole_field(definition_text, 1), "roof settings", "the roof settings", "material");
    line.clear();  // a product without a line must not take the last product's part number
    settings.find_line_from(code + " \"" + name + "\"", line, 2);
    if (line.empty()) return component_helpers::not_in_system(settings, code, name);
    l.main_pitch = real_field(joined, 19);
    l.verandah_pitch = real_field(joined, 20);
    curving_radius = real_field(joined, 21);
    l.bullnose_radius = real_field(joined, 22);
    l.maximum = real_field(lengths, whole_field(definition_text, 2));
    l.level = real_field(lengths, whole_field(definition_text, 3));
    l.lap = real_field(lengths, whole_field(definition_text, 4));
    l.sloped = real_field(lengths, whole_field(definition_text, 5));
    l.step = whole_field(line, 4);
    int pieces = 0;
    double length = 0;
    const std::string why = cut_run(1, definition_field(9, "run rule"), l, pieces, length);
    return why.empty() ? std::string() : why + " for \"" + name + "\"";
  }

  // Draws the line and its tag; the piece length, or 0 when nothing was drawn.
  double detail(const sds_point from, const sds_point to) {
    int pieces = 0;
    double length = 0;
    if (!cut_run(sds_distance(from, to), definition_field(9, "run rule"), l, pieces, length).empty()) return 0;
    sds_point a = {from[0], from[1], from[2]}, b = {to[0], to[1], to[2]};
    sds_name item;
    if (sds_command(RTSTR, "line", RTPOINT, a, RTPOINT, b, RTSTR, "", 0) != RTNORM || sds_entlast(item) != RTNORM)
      return 0;
    set_entity_properties(item, kFlashingLayer, "continuous", kComponentColour);
    std::string handle;
    get_entity_string(item, handle, 5);
    set_xdata_text(item, kEntApp, handle);
    set_xdata_text(item, handle, handle);
    const std::string pieces_text = format_real(pieces, 2, 0), length_text = format_real(length, 2, 0);
    const std::string app = definition_field(8, "application");
    const component_record r{app,
                             product_field(0, "code"),
                             product_field(1, "name"),
                             appended_text(product_field(3, "appended text"), l.main_pitch, l.verandah_pitch,
                                           curving_radius, l.bullnose_radius),
                             product_field(2, "part number"),
                             pieces_text,
                             length_text,
                             definition_field(0, "code")};
    set_xdata_text(item, app, bar_record(r));
    set_xdata_text(item, kBasicsApp, record_d);
    // The tag, upright, at one text height beside the middle of the run.
    double h = 0;
    get_sysvar_real("DIMTXT", h);
    sds_point mid, at;
    mid_point(a, b, mid);
    const double angle = sds_angle(a, b);
    sds_polar(mid, angle + real_field(definition_text, 7) * kPi / 180, h, at);
    const std::string text = definition_field(6, "tag") + " " + pieces_text + "/" + length_text;
    const std::string rotation = format_real(readable_angle(angle), 2, 6);
    sds_name tag;
    if (sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, at, RTREAL, h, RTSTR, rotation.c_str(), RTSTR, text.c_str(),
                    RTSTR, "", 0) == RTNORM &&
        sds_entlast(tag) == RTNORM) {
      set_entity_properties(tag, kFlashingLayer, "continuous", kComponentColour);
      set_xdata_text(tag, kEntApp, handle);
      set_xdata_text(tag, handle, handle);
    }
    return length;
  }
};

using component_helpers::refuse;

// The lines of a selection with both end points (a polyline has no group 11 and is passed by).
std::vector<std::vector<double>> selected_runs(const sds_name ss) {
  std::vector<std::vector<double>> runs;
  long count = 0;
  sds_sslength(ss, &count);
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    sds_point a, b;
    if (sds_ssname(ss, i, ent) == RTNORM && get_entity_point(ent, a, 10) == RTNORM &&
        get_entity_point(ent, b, 11) == RTNORM)
      runs.push_back({a[0], a[1], a[2], b[0], b[1], b[2]});
  }
  return runs;
}

}  // namespace

std::string cut_run(double run, const std::string& mode, const run_lengths& l, int& pieces, double& length) {
  if (!(l.maximum > 0)) return "The Maximum Length is 0";
  if (!(l.step > 0)) return "The Length Step is 0";
  const double pitch = mode == "1" ? l.main_pitch : (mode == "2" || mode == "3") ? l.verandah_pitch : 0;
  if (!(pitch < 90 && pitch > -90)) return "The Roof Pitch must be below 90 degrees";
  const double c = std::cos(pitch * kPi / 180);
  double L = run;
  if (mode == "0")
    L += l.level;
  else if (mode == "1" || mode == "3")
    L = (L + l.sloped) / c;
  else if (mode == "2")
    L = (L + l.sloped - (l.bullnose_radius - std::tan(pitch * kPi / 180) * l.bullnose_radius)) / c;
  double n = std::ceil(L / l.maximum);
  if (n < 1) n = 1;
  pieces = static_cast<int>(n);
  L /= pieces;
  if (pieces > 1) L += l.lap;
  round_up_to_multiple(L, l.step, length);
  return {};
}

int zr_flashing::detail_between(const sds_point from, const sds_point to, const std::string& definition_text) {
  flashing_run r;
  r.load();
  const std::string why = r.parse(definition_text);
  if (!why.empty()) {
    refuse(why);
    return 0;
  }
  return r.detail(from, to) > 0 ? 1 : 0;
}

void zr_flashing::run_command(const char* first, const char* second) {
  for (;;) {
    flashing_run r;
    r.load();
    std::string why = r.parse(first);
    if (!why.empty()) return refuse(why);
    std::vector<std::vector<double>> runs;
    if (r.by_entity) {
      sds_printf("\nReturn for Setup or Select Items to Detail...\n");
      sds_resbuf* filter = sds_buildlist(RTDXF0, "*line", 0);
      sds_name ss;
      const int rc = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter, ss));
      sds_relrb(filter);
      if (rc == RTCAN) return;
      if (rc != RTNORM) {  // a plain Return: the settings, then the run again from the start
        zr_roof_settings::run_rset();
        continue;
      }
      runs = selected_runs(ss);
      sds_ssfree(ss);
    } else {
      set_osmode(33);
      sds_point a, b;
      const int rc =
          cancel_fails(sds_getpoint(nullptr, "\nReturn for Setup or Select an First Point for Material...", a));
      if (rc == RTNONE) {
        set_osmode(0);
        zr_roof_settings::run_rset();
        continue;
      }
      const bool picked =
          rc == RTNORM && cancel_fails(sds_getpoint(a, "\nSelect an Second Point for Material...", b)) == RTNORM;
      if (picked && sds_distance(a, b) < 1.0) {
        refuse("Two points selected were the same...Please try again");
        set_osmode(0);
        return;
      }
      set_osmode(0);
      if (!picked) return;
      runs.push_back({a[0], a[1], a[2], b[0], b[1], b[2]});
    }
    std::vector<bool> drawn;
    for (const auto& run : runs) drawn.push_back(r.detail(&run[0], &run[3]) > 1.0);
    if (!second) return;
    why = r.parse(second);
    if (!why.empty()) return refuse(why);
    for (std::size_t i = 0; i < runs.size(); ++i)
      if (drawn[i]) r.detail(&runs[i][0], &runs[i][3]);
    return;
  }
}

void zr_flashing::run_rgo() { run_command(flashing_spec::kGutter); }
void zr_flashing::run_rfo() { run_command(flashing_spec::kFasciaRight); }
void zr_flashing::run_rfg() { run_command(flashing_spec::kGutter, flashing_spec::kFasciaRight); }
void zr_flashing::run_rfb() { run_command(flashing_spec::kFasciaMainRoof, flashing_spec::kBargeRight); }
void zr_flashing::run_rvo() { run_command(flashing_spec::kValley); }
void zr_flashing::run_rvv() { run_command(flashing_spec::kValleyVerandah); }
void zr_flashing::run_rbo() { run_command(flashing_spec::kBarge); }
void zr_flashing::run_rvb() { run_command(flashing_spec::kBargeVerandah); }
void zr_flashing::run_rho() { run_command(flashing_spec::kHip); }
void zr_flashing::run_rvh() { run_command(flashing_spec::kHipVerandah); }
void zr_flashing::run_rro() { run_command(flashing_spec::kRidge); }
void zr_flashing::run_rao() { run_command(flashing_spec::kApron); }
void zr_flashing::run_rdo() { run_command(flashing_spec::kApronLevel); }
void zr_flashing::run_rso() { run_command(flashing_spec::kSoaker); }
void zr_flashing::run_rbh() { run_command(flashing_spec::kBullnoseHip); }
void zr_flashing::run_rbv() { run_command(flashing_spec::kBullnoseValley); }
void zr_flashing::run_rbb() { run_command(flashing_spec::kBullnoseBarge); }
void zr_flashing::run_rbs() { run_command(flashing_spec::kBullnoseSoaker); }

}  // namespace zeltroof
