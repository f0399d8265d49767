// The floor's option records.
#include "option_records.h"

#include <charconv>
#include <cmath>

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"

const option_record kCuttingListOptions{"jus_options", "T B W 1"};
const option_record kMemberColours{"Zf_colours", "256 256 256 256"};
const option_record kLabelPrefixes{"Zf_labels", "E S I J 1 1 1 1 1 1 180 1 0"};
const option_record kBracketOptions{"bracket options", "111111 180"};
const option_record kUnderFloor{"under_floor", "230 3000 230 110 1800 75 3000"};
const option_record kRoughInOptions{"roughin_setting", "1 0 0 1 0 1 150"};

namespace {

constexpr const char* kRegistry = "the registry's \"Zeltfloor\" settings";

// A tick kept as a whole number ("1" ticked); the program's own placeholder "x" is no tick.
double tick_value(const kept_record& r, int n, const std::string& name) {
  const std::string t = trimmed(r.field(n, name));
  return t == "x" || t == "X" ? 0 : r.number(n, name);
}

bool flag(const kept_record& r, int n, const std::string& name) { return tick_value(r, n, name) == 1; }

}  // namespace

std::string read_option_record(const option_record& record, bool* is_default) {
  std::string text = record.default_text;
  const bool found = read_setting("Zeltfloor", record.value_name, text);
  if (is_default) *is_default = !found;
  return text;
}

bool write_option_record(const option_record& record, const std::string& text) {
  return write_setting("Zeltfloor", record.value_name, text) != 0;
}

cutting_list_options cutting_list_options_of(const std::string& text) {
  cutting_list_options o;
  const kept_record r = kept_record_of(text, kCuttingListOptions.value_name, kRegistry);
  o.top = r.field(0, "top chord mark");
  o.bottom = r.field(1, "bottom chord mark");
  o.web = r.field(2, "web mark");
  o.continuous = tick_value(r, 3, "continuous") != 0;
  return o;
}

std::string cutting_list_text(const cutting_list_options& o) {
  auto quoted = [](const std::string& t) { return "\"" + trimmed(t) + "\""; };
  return quoted(o.top) + " " + quoted(o.bottom) + " " + quoted(o.web) + " " +
         format_integer(o.continuous ? 1 : 0, 2, 0);
}

std::array<int, 4> member_colours_of(const std::string& text) {
  std::array<int, 4> colours{};
  const kept_record r = kept_record_of(text, kMemberColours.value_name, kRegistry);
  for (int i = 0; i < 4; ++i) colours[static_cast<std::size_t>(i)] = static_cast<int>(r.number(i, "colour", {0, 256}));
  return colours;
}

std::string member_colours_text(const std::array<int, 4>& colours) {
  std::string text;
  for (int c : colours) text += (text.empty() ? "" : " ") + format_integer(c, 2, 0);
  return text;
}

label_prefixes label_prefixes_of(const std::string& text) {
  label_prefixes l;
  const kept_record r = kept_record_of(text, kLabelPrefixes.value_name, kRegistry);
  for (int i = 0; i < 4; ++i) l.prefixes[static_cast<std::size_t>(i)] = r.field(i, "prefix");
  for (int i = 0; i < 6; ++i) l.distinguish[static_cast<std::size_t>(i)] = flag(r, 4 + i, "distinguish");
  l.continuous = flag(r, 11, "continuous");
  l.no_common_collection = flag(r, 12, "no common collection");
  return l;
}

std::string label_prefixes_text(const label_prefixes& l, std::string& refusal) {
  static const char* const kLabels[] = {"End Bearer Prefix", "Side Bearer Prefix", "Internal Bearer Prefix",
                                        "Joist Prefix"};
  std::string text;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string& p = l.prefixes[i];
    if (p.empty() || p.find_first_of(" \t\"()|\\") != std::string::npos) {
      refusal = kLabels[i];
      return {};
    }
    text += p + " ";
  }
  for (std::size_t i = 0; i < 6; ++i) text += flag_to_text(l.distinguish[i] ? 1 : 0) + (i < 5 ? " " : "");
  return text + " 180 " + flag_to_text(l.continuous ? 1 : 0) + " " + flag_to_text(l.no_common_collection ? 1 : 0);
}

std::array<bool, 4> bracket_options_of(const std::string& text) {
  std::array<bool, 4> shown{};
  for (std::size_t i = 0; i < 4 && i < text.size(); ++i) shown[i] = text[i] == '1';
  return shown;
}

std::string bracket_options_text(const std::array<bool, 4>& shown) {
  std::string text;
  for (bool s : shown) text += s ? '1' : '0';
  return text + " 150";
}

std::string read_under_floor_settings() { return read_option_record(kUnderFloor); }

bool kept_tick(const std::string& setting, int n, const std::string& value_name, const std::string& name) {
  const kept_record r = kept_record_of(setting, value_name, "the registry's \"Zeltfloor\" settings");
  return n < r.field_count() && r.number(n, name) == 1;
}

std::string number_entry_refusal(const std::string& typed, double* number) {
  const std::string text = trimmed(typed);
  if (text.empty()) return "is empty";
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || !std::isfinite(value)) return "is not a number";
  if (number) *number = value;
  return {};
}
