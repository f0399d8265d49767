#include "record_texts.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "host/sds.h"

namespace {

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Seconds since midnight of the host's "CDATE" (YYYYMMDD.HHMMSSmmm), to the hundredth.
double host_clock_seconds() {
  double cdate = 0;
  get_sysvar_real("CDATE", cdate);
  std::string t = format_real(cdate, 2, 9);
  auto number = [&](std::size_t from, std::size_t length) {
    double value = 0;
    if (from < t.size()) read_number_text(t.substr(from, length), value);
    return value;
  };
  return number(9, 2) * 3600 + number(11, 2) * 60 + number(13, 4) / 100;
}

}  // namespace

void split_quoted_fields(const std::string& line, std::vector<std::string>& fields) {
  fields.clear();
  if (line.empty()) return;
  std::string t = line;
  t.erase(std::remove(t.begin(), t.end(), '\\'), t.end());
  replace_all(t, "\"\"", "\" \"");
  std::replace(t.begin(), t.end(), '(', '"');
  std::replace(t.begin(), t.end(), ')', '"');
  t += ' ';
  while (t.size() > 1) {
    if (t[0] != '"') {
      std::size_t blank = t.find(' ');
      if (blank > 0) fields.push_back(t.substr(0, blank));
      t.erase(0, blank + 1);
      continue;
    }
    std::size_t close = t.find('"', 1);
    if (close == std::string::npos) {
      fields.emplace_back();
      t.erase(0, 1);
      continue;
    }
    fields.push_back(t.substr(1, close - 1));
    t.erase(0, std::min(t.size(), close + 2));
  }
}

std::string record_text(const std::string& typed) {
  std::string text = typed;
  for (char& c : text) {
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    if (c == '"') c = '\'';
  }
  return text;
}

void sort_unique_strings(std::vector<std::string>& items) {
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
}

std::string text_after_at(const std::string& text) {
  const std::size_t dash = text.find('-');
  std::string rest = dash == std::string::npos ? text : text.substr(dash + 1);
  std::replace(rest.begin(), rest.end(), '@', ' ');
  const std::vector<std::string> fields = record_fields(rest);
  return fields.size() < 2 ? "0" : fields[1];  // no "@" part: none
}

std::string text_before_dash(const std::string& text) {
  std::size_t dash = text.find('-');
  return dash == std::string::npos ? std::string() : text.substr(0, dash);
}

void tally_text(std::vector<std::string>& texts, const std::string& text, std::vector<double>& counts) {
  tally_amount(texts, text, 1, counts);
}

void tally_amount(std::vector<std::string>& texts, const std::string& text, double amount,
                  std::vector<double>& totals) {
  int at = find_string_in_array(texts, text);
  if (at >= 0 && static_cast<std::size_t>(at) < texts.size()) {
    totals.at(static_cast<std::size_t>(at)) += amount;
    return;
  }
  texts.push_back(text);
  totals.push_back(amount);
}

void append_counts_to_texts(std::vector<std::string>& texts, const std::vector<double>& counts) {
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] += " " + format_real(counts.at(i), 2, 0);
}

void print_named_value(const std::string& name, const std::string& value) {
  sds_prompt(("\n" + name + " = " + value + "\n").c_str());
}

int print_result(const std::string& text) {
  sds_prompt(("\nResult = " + text + "\n").c_str());
  return RTNORM;
}

void start_timer(double& seconds) { seconds = host_clock_seconds(); }

double print_elapsed_time(double start) {
  double elapsed = host_clock_seconds() - start;
  print_named_value("Time", format_real(elapsed, 2, 12));
  return elapsed;
}
