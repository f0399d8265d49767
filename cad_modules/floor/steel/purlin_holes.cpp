// The hole marks of a purlin detail.
#include "purlin_holes.h"

#include <array>
#include <cctype>
#include <cstdlib>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"

const char* const kDefaultPurlinHoles = "1111 450";

namespace {

constexpr const char* kHolesSection = "Zeltfloor";
constexpr const char* kHolesValue = "Purlin Holes";
constexpr double kEndHole = 35;

bool flag_at(const std::string& record, std::size_t i) {
  return i < record.size() && std::isdigit(static_cast<unsigned char>(record[i])) && record[i] != '0';
}

// The entities of one mark, grouped when it is complete.
class mark_group {
 public:
  void add_last() { add_last_entity_to_selection(set_); }
  ~mark_group() {
    if (set_[0] != 0 || set_[1] != 0) group_selection(set_);
  }

 private:
  sds_name set_ = {0, 0};
};

void circle(mark_group& group, const sds_point centre, double radius) {
  sds_command(RTSTR, "circle", RT3DPOINT, centre, RTREAL, radius, 0);
  group.add_last();
}

}  // namespace

hole_settings parse_hole_settings(const std::string& record) {
  hole_settings s;
  s.web = flag_at(record, 0);
  s.flange = flag_at(record, 1);
  s.centre = flag_at(record, 2);
  s.automatic = flag_at(record, 3);
  s.spacing = kept_record_of(record, kHolesValue, "the registry's \"Zeltfloor\" settings").field(1, "hole spacing");
  return s;
}

std::string hole_settings_text(const hole_settings& s) {
  return format_integer(s.web ? 1 : 0, 2, 0) + format_integer(s.flange ? 1 : 0, 2, 0) +
         format_integer(s.centre ? 1 : 0, 2, 0) + format_integer(s.automatic ? 1 : 0, 2, 0) + " " + s.spacing;
}

hole_settings load_hole_settings() {
  std::string record;
  if (!read_setting(kHolesSection, kHolesValue, record)) record = kDefaultPurlinHoles;
  return parse_hole_settings(record);
}

void save_hole_settings(const hole_settings& settings) {
  write_setting(kHolesSection, kHolesValue, hole_settings_text(settings));
}

int hole_picture(bool web, bool flange, bool centre) {
  static const int kPictures[8] = {0, 248, 249, 250, 251, 252, 245, 247};  // by web, flange, centre bits
  return kPictures[(web ? 4 : 0) | (flange ? 2 : 0) | (centre ? 1 : 0)];
}

bool pick_purlin(punched_purlin& purlin) {
  set_osmode(512);
  sds_point at;
  bool found = false;
  if (cancel_fails(sds_getpoint(nullptr, "\nSelect a Purlin to Add Holes...", at)) == RTNORM) {
    owned_selection hit;
    sds_name outline;
    if (hit.select(nullptr, "lwpolyline", "Purlin_start", at) == RTNORM && hit.at(0, outline)) {
      read_kept_point(outline, "Purlin_start", describe_entity(outline, "the purlin"), purlin.start);
      // The purlin's length and text height are read whole: a damaged record is refused naming it.
      const kept_record record = read_kept_record(outline, "Purlin_data", describe_entity(outline, "the purlin"));
      purlin.text_height = record.number(6, "text height", kNotNegative);
      purlin.length = record.number(2, "length", kNotNegative);
      found = true;
    }
  }
  set_osmode(0);
  return found;
}

void draw_hole_marks(const hole_settings& s, const punched_purlin& purlin, double d) {
  if (d < 0 || d > purlin.length) return;
  const double h = purlin.text_height;
  const sds_point p = {purlin.start[0] + d * h * 0.01, purlin.start[1], purlin.start[2]};
  auto up = [&](double by) { return std::array<double, 3>{p[0], p[1] + by, p[2]}; };
  auto mark = [&](std::initializer_list<double> offsets) {
    mark_group group;
    for (double offset : offsets) {
      const auto c = up(offset);
      circle(group, c.data(), 0.5 * h);
    }
    const auto top = up(2.5 * h), bottom = up(-2.5 * h), text = up(3 * h);
    sds_command(RTSTR, "line", RT3DPOINT, top.data(), RT3DPOINT, bottom.data(), RTSTR, "", 0);
    group.add_last();
    sds_command(RTSTR, "text", RTSTR, "ml", RT3DPOINT, text.data(), RTREAL, h, RTSTR, "90", RTSTR,
                format_real(d, 2, 0).c_str(), 0);
    group.add_last();
  };
  if (s.centre) mark({0.0});
  if (s.flange) mark({2 * h, -2 * h});
  if (s.web) mark({h, -h});
}

void punch_purlin(const hole_settings& s, const punched_purlin& purlin) {
  int blipmode = 0;
  get_sysvar_integer("BLIPMODE", blipmode);
  set_sysvar_integer("BLIPMODE", 0);
  double d = 0;
  if (!s.automatic) {
    while (cancel_fails(sds_getdist(nullptr, "\nEnter Distance for Purlin Hole...", &d)) == RTNORM)
      draw_hole_marks(s, purlin, d);
  } else {
    if (cancel_fails(sds_getdist(nullptr, "\nEnter Distance to First Purlin Hole...", &d)) == RTNORM) {
      // The spacing of the hole settings is read whole: "5OO" would mark holes 5 apart.
      double spacing = 0;
      const std::string why = number_refusal(s.spacing, spacing);
      if (!why.empty()) throw record_error("the purlin hole settings' spacing (\"" + s.spacing + "\")" + why);
      if (spacing > 0) {
        for (; purlin.length > d; d += spacing) draw_hole_marks(s, purlin, d);
      } else {
        // A spacing that never advances would mark the first hole for ever.
        sds_printf("\nThe hole spacing must be more than 0: only the first hole is marked...\n");
        if (purlin.length > d) draw_hole_marks(s, purlin, d);
      }
    }
    draw_hole_marks(s, purlin, kEndHole);
    draw_hole_marks(s, purlin, purlin.length - kEndHole);
  }
  set_sysvar_integer("BLIPMODE", blipmode);
}
