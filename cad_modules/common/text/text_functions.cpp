// Text, number and list functions over the host's number formatting.
#include "text_functions.h"

#include <strings.h>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/text/number_text.h"
#include "host/sds.h"

namespace {

const std::string kZeros(17, '0');
const std::string kBlanksRight(69, ' ');
const std::string kBlanksLeft(75, ' ');

std::map<int, std::string>& string_table() {
  static std::map<int, std::string> table;
  return table;
}

// The last n characters of a text (all of it when shorter; none for n <= 0).
std::string last_chars(const std::string& text, int n) {
  if (n <= 0) return {};
  std::size_t count = static_cast<std::size_t>(n);
  return count >= text.size() ? text : text.substr(text.size() - count);
}

double rounded_degrees(double degrees, int decimals) {
  double d = round_real(degrees, decimals);
  return d >= 360 ? d - 360 : d;
}

double to_degrees(double radians) { return radians * 180 / std::numbers::pi; }

}  // namespace

std::string format_real(double value, int mode, int decimals) {
  char text[SDS_MAX_NUMBER] = "";
  sds_rtos(value, mode, decimals, text);
  return text;
}

std::string format_real_fixed(double value, int decimals) {
  std::string text = format_real(value, 2, decimals);
  if (decimals <= 0 || text.empty()) return text;
  const bool negative = text[0] == '-';
  std::string body = negative ? text.substr(1) : text;
  if (body.empty() || body[0] == '.') body.insert(0, "0");
  std::size_t point = body.find('.');
  if (point == std::string::npos) {
    point = body.size();
    body += '.';
  }
  const std::size_t written = body.size() - point - 1;
  if (written < static_cast<std::size_t>(decimals)) body.append(static_cast<std::size_t>(decimals) - written, '0');
  return (negative ? "-" : "") + body;
}

std::string format_real_whole(double value) { return format_real(std::round(value * 1e6) / 1e6, 2, 0); }

std::string format_integer(int value, int mode, int decimals) { return format_real(value, mode, decimals); }

std::string reformat_number(const std::string& number, int mode, int decimals) {
  // An empty text (a field the record leaves out) shows as 0, as it always has; a text that is
  // there and no number is shown as it stands.
  double value = 0;
  if (!number.empty() && read_number_text(number, value) != number_reading::number) return number;
  return format_real(value, mode, decimals);
}

// The value as the host rounds it to the decimals (its own text read back).
double round_real(double value, int decimals) {
  double rounded = value;
  read_number_text(format_real(value, 2, decimals), rounded);
  return rounded;
}

std::string pad_with_zeros(const std::string& text, int width) { return last_chars(kZeros + text, width); }

bool pad_with_zeros_checked(const std::string& text, int width, std::string& out) {
  if (text.empty() || width <= 0 || text.size() > static_cast<std::size_t>(width)) return false;
  if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= '0' && c <= '9'; })) return false;
  out = pad_with_zeros(text, width);
  return true;
}

std::string format_real_zero_padded(double value, int width, int decimals) {
  return pad_with_zeros(format_real(value, 2, decimals), width);
}

std::string flag_to_text(int flag) { return flag == 1 ? "1" : "0"; }

std::string pad_right(std::string& text, const std::string& suffix, int width) {
  text = (text + kBlanksRight).substr(0, static_cast<std::size_t>(std::max(width, 0))) + suffix;
  return text;
}

std::string pad_left(std::string& out, std::string& text, int width) {
  text = last_chars(kBlanksLeft + text, width);
  out = text;
  return text;
}

std::string append_right_aligned(std::string& line, const std::string& field, int column) {
  int room = column - static_cast<int>(line.size());
  if (room > 0) line += last_chars(kBlanksLeft + field, room);
  return line;
}

void set_string_table(std::map<int, std::string> table) { string_table() = std::move(table); }

std::string load_string_resource(int id) {
  auto it = string_table().find(id);
  return it == string_table().end() ? std::string() : it->second;
}

void prompt_string_resource(int id) { sds_prompt((load_string_resource(id) + "\n").c_str()); }

std::string text_after_dash(const std::string& text) {
  std::size_t dash = text.find('-');
  std::string rest = dash == std::string::npos ? text : text.substr(dash + 1);
  std::replace(rest.begin(), rest.end(), '@', ' ');
  const std::vector<std::string> fields = record_fields(rest);
  return fields.empty() ? std::string() : fields.front();  // nothing after the dash
}

std::string text_past_dash(const std::string& text) {
  const std::size_t dash = text.find('-');
  return dash == std::string::npos ? text : text.substr(dash + 1);
}

int find_string_in_array(const std::vector<std::string>& items, const std::string& text) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (strcasecmp(items[i].c_str(), text.c_str()) == 0) return static_cast<int>(i);
  return 9999;
}

void sort_string_array(std::vector<std::string>& items) { std::sort(items.begin(), items.end()); }

void sort_real_array(std::vector<double>& values) { std::sort(values.begin(), values.end()); }

void sort_unique_reals(std::vector<double>& values, double tolerance) {
  sort_real_array(values);
  std::vector<double> kept;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (i == 0 || values[i] > values[i - 1] + tolerance) kept.push_back(values[i]);
  values = std::move(kept);
}

int order_and_scale_pair(double& a, double& b, double divisor) {
  double low = std::min(a, b), high = std::max(a, b);
  a = low / divisor;
  b = high / divisor;
  return RTNORM;
}

void round_up_to_multiple(double value, double step, double& out) {
  out = step == 0 ? value : std::ceil(value / step) * step;
}

int angles_equal(double a, double b, int decimals) {
  return rounded_degrees(to_degrees(a), decimals) == rounded_degrees(to_degrees(b), decimals) ? 1 : 0;
}

int angles_parallel(double a, double b, int decimals) {
  double da = rounded_degrees(to_degrees(a), decimals);
  return da == rounded_degrees(to_degrees(b), decimals) || da == rounded_degrees(to_degrees(b) + 180, decimals) ? 1 : 0;
}

int angles_parallel_whole(double a, double b) { return angles_parallel(a, b, 0); }
