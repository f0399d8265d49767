#include "view_helpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/text/number_text.h"
#include "common/text/unit_texts.h"
#include "common/views/reference_views.h"

namespace {

constexpr double kFreePlaceOffsets[] = {0,    50,  -50,  100, -100, 150, -150, 200, -200, 250, -250, 300,
                                        -300, 350, -350, 400, -400, 450, -450, 500, -500, 550, -550};
constexpr int kFreePlaceTries = 20;

bool strictly_inside(const sds_point p, const sds_point lower_left, const sds_point upper_right) {
  return p[0] > lower_left[0] && p[0] < upper_right[0] && p[1] > lower_left[1] && p[1] < upper_right[1];
}

// True when a crossing polygon on the four corners selects nothing.
bool box_is_empty(const sds_point a, const sds_point b, const sds_point c, const sds_point d) {
  resbuf_owner corners(sds_buildlist(RTPOINT, a, RTPOINT, b, RTPOINT, c, RTPOINT, d, 0), sds_relrb);
  sds_name found;
  if (sds_ssget("CP", corners.get(), nullptr, nullptr, found) != RTNORM) return true;
  long length = 0;
  sds_sslength(found, &length);
  sds_ssfree(found);
  return length == 0;
}

constexpr std::uint32_t rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
}

// Host colours 10 to 249 run round the hue circle in steps of 15 degrees, ten shades each:
// even numbers at full saturation, odd ones at half, darker down the row.
std::uint32_t hue_row_colour(int index) {
  static const double kValue[] = {1.0, 0.8, 0.6, 0.5, 0.3};
  double hue = (index / 10 - 1) * 15.0, value = kValue[(index % 10) / 2];
  double saturation = index % 2 == 0 ? 1.0 : 0.5;
  auto channel = [&](double n) {
    double k = std::fmod(n + hue / 60.0, 6.0);
    double f = value - value * saturation * std::max(0.0, std::min({k, 4.0 - k, 1.0}));
    return static_cast<int>(std::lround(f * 255));
  };
  return rgb(channel(5), channel(3), channel(1));
}

std::array<std::uint32_t, 257> make_colour_table() {
  std::array<std::uint32_t, 257> t{};
  const std::uint32_t fixed[] = {0,
                                 rgb(255, 0, 0),
                                 rgb(255, 255, 0),
                                 rgb(0, 255, 0),
                                 rgb(0, 255, 255),
                                 rgb(0, 0, 255),
                                 rgb(255, 0, 255),
                                 rgb(255, 255, 255),
                                 rgb(125, 128, 128),
                                 rgb(192, 129, 192)};
  for (int i = 1; i <= 9; ++i) t[i] = fixed[i];
  for (int i = 10; i <= 249; ++i) t[i] = hue_row_colour(i);
  const int greys[] = {0, 10, 51, 91, 132, 173, 214};  // 250 .. 256
  for (int i = 250; i <= 256; ++i) t[i] = rgb(greys[i - 250], greys[i - 250], greys[i - 250]);
  return t;
}

}  // namespace

int find_named_view_name_at_centre(sds_point lower_left, sds_point upper_right, std::string& name) {
  sds_point centre = {0, 0, 0};
  get_sysvar_point("VIEWCTR", centre);
  std::vector<std::string> names;
  fill_view_names(names);
  for (const std::string& view : names) {
    if (get_view_extents(view, lower_left, upper_right) != RTNORM) continue;
    if (strictly_inside(centre, lower_left, upper_right)) {
      name = view;
      return RTNORM;
    }
  }
  return -5002;
}

int find_named_view_at_centre(sds_point lower_left, sds_point upper_right) {
  std::string name;
  return find_named_view_name_at_centre(lower_left, upper_right, name);
}

int find_page_view_at_centre(sds_point lower_left, sds_point upper_right, std::string& name) {
  if (find_named_view_name_at_centre(lower_left, upper_right, name) == RTNORM) return RTNORM;
  // Then every other saved view, in the drawing's order: the panel sheet's own "1", "2" ... and
  // those saved with the host's view command.
  sds_point centre = {0, 0, 0};
  get_sysvar_point("VIEWCTR", centre);
  std::vector<std::string> lettered;
  fill_view_names(lettered);
  std::vector<std::string> others;
  for (sds_resbuf* view = sds_tblnext("VIEW", 1); view; view = sds_tblnext("VIEW", 0)) {
    resbuf_owner owned(view, sds_relrb);
    for (sds_resbuf* rb = view; rb; rb = rb->rbnext)
      if (rb->restype == 2 && rb->resval.rstring) others.emplace_back(rb->resval.rstring);
  }
  for (const std::string& view : others) {
    if (std::find(lettered.begin(), lettered.end(), view) != lettered.end()) continue;
    if (get_view_extents(view, lower_left, upper_right) != RTNORM) continue;
    if (strictly_inside(centre, lower_left, upper_right)) {
      name = view;
      return RTNORM;
    }
  }
  return -5002;
}

void mark_mid_point(const sds_point a, const sds_point b, int colour) {
  sds_point middle;
  mid_point(a, b, middle);
  mark_point(middle, colour);
}

void find_free_text_position(sds_point point, const std::string& text, double angle, double height, double scale,
                             double width_factor) {
  const double half_length = static_cast<double>(text.size()) * height * width_factor, half_height = height * 0.52;
  const double quarter = std::numbers::pi / 2;
  for (int i = 0; i < kFreePlaceTries; ++i) {
    sds_point centre, e1, e2, a, b, c, d;
    sds_polar(point, angle, kFreePlaceOffsets[i] * scale, centre);
    sds_polar(centre, angle, half_length, e1);
    sds_polar(centre, angle + 2 * quarter, half_length, e2);
    sds_polar(e1, angle + 3 * quarter, half_height, a);
    sds_polar(e2, angle + 3 * quarter, half_height, b);
    sds_polar(e2, angle + quarter, half_height, c);
    sds_polar(e1, angle + quarter, half_height, d);
    if (box_is_empty(a, b, c, d)) {
      for (int k = 0; k < 3; ++k) point[k] = centre[k];
      return;
    }
  }
}

void erase_window_except_sheet(const sds_point corner1, const sds_point corner2) {
  sds_name found;
  if (sds_ssget("C", corner1, corner2, nullptr, found) != RTNORM) return;
  long length = 0;
  sds_sslength(found, &length);
  for (long i = 0; i < length; ++i) {
    sds_name ent;
    if (sds_ssname(found, i, ent) != RTNORM) continue;
    if (!has_xdata(ent, "vd_sheet") && !has_xdata(ent, "vd_bsize")) sds_entdel(ent);
  }
  sds_ssfree(found);
}

void clear_xdata(const sds_name ent, const std::string& app) {
  resbuf_owner list(sds_entget(ent), sds_relrb);
  if (!list) return;
  sds_regapp(app.c_str());
  sds_resbuf* last = list.get();
  while (last->rbnext) last = last->rbnext;
  last->rbnext = sds_buildlist(-3, 1001, app.c_str(), 0);
  sds_entmod(list.get());
}

int append_last_entity(sds_name ss) {
  sds_name last;
  int status = sds_entlast(last);
  if (status != RTNORM) return status;
  return sds_ssadd(last, ss, ss);
}

void remove_selection_member(const sds_name ent, sds_name ss, int& index, int& count) {
  sds_ssdel(ent, ss);
  --index;
  --count;
}

int colour_code_to_index(const std::string& code) {
  static const struct {
    const char* letter;
    int index;
  } kLetters[] = {{"A", 256}, {"B", 60}, {"C", 140}, {"D", 201}, {"E", 85}, {"F", 31}};
  for (const auto& l : kLetters)
    if (code == l.letter) return l.index;
  if (is_unset_colour(code)) return 0;  // a record that holds no colour
  double n = 0;
  const std::string why = number_refusal(code, n);
  if (!why.empty()) throw record_error("the colour \"" + code + "\"" + why + " nor a letter A to F");
  return truncate_to_int(n);
}

std::uint32_t colour_index_to_rgb(const std::string& code) {
  static const std::array<std::uint32_t, 257> kTable = make_colour_table();
  // Only painted (a preview's pen): a code that is no colour paints red, as colour 1, so that it
  // stands out, where the readers that draw with it refuse it.
  int index = 1;
  try {
    index = colour_code_to_index(code);
  } catch (const record_error&) {
  }
  return kTable[static_cast<std::size_t>(std::clamp(index, 1, 256))];
}
