// Truck stacking: options, selection, panel keys, packs and their order.
#include "zf_stack.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/record_fields.h"

namespace {

// A single panel longer than this share of the pack length fills a truck row by itself.
constexpr double kFullPackShare = 0.79;

double pack_total(const zf_stack::pack& p) {
  double total = 0;
  for (const zf_stack::panel& x : p) total += x.length;
  return total;
}

// The pack as its record reads: "6000 B0003 1200 A0012 ".
std::string pack_text(const zf_stack::pack& p) {
  std::string text;
  for (const zf_stack::panel& x : p) text += format_real(x.length, 2, 0) + " " + x.label + " ";
  return text;
}

// Labels compare by their letters, then by their number as a number, so that a panel numbered
// 10000 or more still sorts after 9999.
bool label_less(const std::string& a, const std::string& b) {
  auto split = [](const std::string& s) {
    std::size_t digits = s.find_first_of("0123456789");
    std::string letters = s.substr(0, digits);
    std::string number = digits == std::string::npos ? "" : s.substr(digits);
    number.erase(0, std::min(number.find_first_not_of('0'), number.size()));
    return std::make_tuple(letters, number.size(), number);
  };
  return split(a) < split(b);
}

}  // namespace

void zf_stack::run_pst() {
  zf_stack stack;
  stack.stack_panels();
  sds_redraw(nullptr, 1);
}

void zf_stack::stack_panels() {
  get_sysvar_real("dimtxt", text_height_);
  load_stacking_options();
  if (select_panels() != RTNORM) return;
  if (cancel_fails(sds_getpoint(nullptr, "\nSelect Location Point for Stack Drawing...", base)) != RTNORM) return;
  collect_panel_keys();
  build_packs();
  order_packs();
  if (!compute_packs_per_stack()) return;
  draw_stacks();
}

void zf_stack::load_stacking_options() {
  if (!read_setting("Zeltwall", "stacking option", options)) options = kDefaultOptions;
  apply_options();
  label_list_.clear();
}

void zf_stack::apply_options() {
  get_drawing_units(factor_, lunits_, luprec_);
  length_text_ = format_real(number_of(0) * factor_, lunits_, luprec_);
  height_text_ = format_real(number_of(1) * factor_, lunits_, luprec_);
  stacks_text_ = kept_field(options, 2);
  use_height_ = static_cast<int>(number_of(3)) == 1;
}

// A stacking option read whole: a stored "12OOO" is refused naming the setting and the field, never
// stacked by its leading digits.
double zf_stack::number_of(int field) const {
  if (field >= record_field_count(options)) return 0;  // an older setting without it
  return number_or_refuse(kept_trailing_field(options, field),
                          "the stacking options (registry value \"stacking option\")",
                          "field " + std::to_string(field));
}

int zf_stack::select_panels() {
  sds_prompt("\nReturn for Settings or Select Entities for Stacking Order...\n");
  int rc = cancel_fails(selection_.select(nullptr, "trace", "panel code"));
  if (rc == RTNORM || rc == RTCAN) return rc;
  show_options_dialog();
  load_stacking_options();
  sds_prompt("\nSelect Entities for Stacking Order...\n");
  return cancel_fails(selection_.select(nullptr, "trace", "panel code"));
}

// Keys are kept whole: a length of a million millimetres or a number of 10,000 keep their digits.
void zf_stack::collect_panel_keys() {
  keys.clear();
  for (long i = 0; i < selection_.count(); ++i) {
    sds_name ent;
    if (!selection_.at(i, ent)) continue;
    // One code and trace record each, the width read whole, refused naming the wall.
    const std::string wall = describe_panel(ent);
    const kept_record code_record = read_kept_record(ent, "panel code", wall, record_need::optional);
    const kept_record trace_record = read_kept_record(ent, "panel trace", wall, record_need::optional);
    if (!code_record.present || !trace_record.present) continue;
    const std::string& code = code_record.text;
    panel_width = trace_record.number(3, "drafting width");
    // The length in whole millimetres, as the stacks are written.
    double length = 0;
    number_refusal(format_real(get_member_length(ent) / factor_, 2, 0), length);
    std::string number = kept_field(code, 6);
    if (number.size() < 4) number.insert(0, 4 - number.size(), '0');
    keys.push_back({length, kept_field(code, 5) + number});
  }
  std::stable_sort(keys.begin(), keys.end(), [](const panel& a, const panel& b) {
    return a.length != b.length ? a.length < b.length : label_less(a.label, b.label);
  });
}

zf_stack::panel zf_stack::take_longest_panel() {
  // The first of the longest; when every length is 0 the first entry goes, marked "XX".
  std::size_t at = 0;
  panel best{0, "XX"};
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i].length > best.length) best = keys[at = i];
  keys.erase(keys.begin() + static_cast<long>(at));
  return best;
}

bool zf_stack::add_longest_fitting_panel(pack& p, double& remaining) {
  std::size_t at = keys.size();
  double best = 0;
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i].length > best && keys[i].length < remaining) best = keys[at = i].length;
  if (at == keys.size()) return false;
  p.push_back(keys[at]);
  remaining -= keys[at].length;
  keys.erase(keys.begin() + static_cast<long>(at));
  return true;
}

void zf_stack::build_packs() {
  packs.clear();
  while (!keys.empty()) {
    pack p{take_longest_panel()};
    double remaining = number_of(0) - p.front().length;
    while (remaining > 0 && add_longest_fitting_panel(p, remaining)) {
    }
    packs.push_back(std::move(p));
  }
}

// Long single panels first, in the order made; then the mixed packs, longest total first, and
// among equal totals the pack whose record sorts last.
void zf_stack::order_packs() {
  std::vector<pack> full, mixed;
  const double full_length = kFullPackShare * number_of(0);
  for (pack& p : packs) (p.size() == 1 && p.front().length > full_length ? full : mixed).push_back(std::move(p));
  std::stable_sort(mixed.begin(), mixed.end(), [](const pack& a, const pack& b) {
    double ta = pack_total(a), tb = pack_total(b);
    return ta != tb ? ta > tb : pack_text(a) > pack_text(b);
  });
  packs = std::move(full);
  for (pack& p : mixed) packs.push_back(std::move(p));
}

bool zf_stack::compute_packs_per_stack() {
  const bool by_height = static_cast<int>(number_of(3)) == 1;
  const double height = number_of(1), stacks = number_of(2);
  if (packs.empty()) return false;  // nothing to draw
  // A width of 0 would divide by zero here and draw flat bars in either method.
  if (panel_width <= 0 || (by_height && height <= 0)) {
    sds_prompt("\nPanel Width and Stack Height Must Be More Than 0...Cannot Stack...\n");
    return false;
  }
  if (!by_height && stacks < 1) {
    sds_prompt("\nNumber of Stacks Must Be At Least 1...Cannot Stack...\n");
    return false;
  }
  packs_per_stack = by_height ? height / panel_width : static_cast<double>(packs.size()) / stacks;
  return true;
}
