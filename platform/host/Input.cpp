#include "Input.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "AnswerProvider.h"
#include "Host.h"
#include "Names.h"
#include "Units.h"

namespace host {
namespace {

std::string strip_cr(std::string s) {
  if (!s.empty() && s.back() == '\r') s.pop_back();
  return s;
}

std::string trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

bool is_token(std::string_view line, std::string_view kind) {
  return line.size() >= kind.size() + 2 && line.front() == '<' && line.back() == '>' &&
         istarts_with(line.substr(1), kind) && (line.size() == kind.size() + 2 || line[kind.size() + 1] == ' ');
}

std::string token_body(std::string_view line, std::string_view kind) {
  std::string_view b = line.substr(kind.size() + 1, line.size() - kind.size() - 2);
  return trim(b);
}

class HostAnswers : public AnswerProvider {
 public:
  std::optional<std::string> message_box_answer(std::string_view text, std::string_view caption) override {
    return take("msgbox", std::string(caption) + ": " + std::string(text));
  }
  std::optional<std::string> dialog_answer(std::string_view dialog) override { return take("dialog", dialog); }
  std::optional<std::string> file_answer(std::string_view title) override { return take("file", title); }
  std::optional<std::string> print_answer(std::string_view what) override { return take("print", what); }

 private:
  std::optional<std::string> take(std::string_view kind, std::string_view what) {
    Host& h = Host::instance();
    InputSource* src = h.input().source();
    if (!src) return std::nullopt;
    auto line = src->peek_line();
    if (!line || !is_token(trim(*line), kind)) {
      h.transcript.print("\n[" + std::string(kind) + " without an answer: " + std::string(what) + "]\n");
      return std::nullopt;
    }
    src->next_line(what);
    std::string body = token_body(trim(*line), kind);
    h.transcript.print("\n[" + std::string(kind) + " " + std::string(what) + " -> " + body + "]\n");
    return body;
  }
};

}  // namespace

AnswerProvider& host_answers() {
  static HostAnswers answers;
  return answers;
}

ScriptInput::ScriptInput(std::vector<std::string> lines, std::string name)
    : lines_(std::move(lines)), name_(std::move(name)) {}

std::unique_ptr<ScriptInput> ScriptInput::from_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the script " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return from_text(ss.str(), path);
}

std::unique_ptr<ScriptInput> ScriptInput::from_text(std::string_view text, std::string name) {
  std::vector<std::string> lines;
  std::string s(text);
  std::stringstream ss(s);
  std::string line;
  while (std::getline(ss, line)) lines.push_back(strip_cr(line));
  return std::make_unique<ScriptInput>(std::move(lines), std::move(name));
}

void ScriptInput::skip_comments() {
  while (next_ < lines_.size() && !lines_[next_].empty() && lines_[next_][0] == ';') ++next_;
}

std::optional<std::string> ScriptInput::next_line(std::string_view) {
  skip_comments();
  if (next_ >= lines_.size()) return std::nullopt;
  return lines_[next_++];
}

std::optional<std::string> ScriptInput::peek_line() {
  skip_comments();
  if (next_ >= lines_.size()) return std::nullopt;
  return lines_[next_];
}

std::string ScriptInput::where() const { return name_ + ":" + std::to_string(next_); }

std::optional<std::string> TerminalInput::next_line(std::string_view prompt) {
  if (peeked_) {
    auto l = std::move(peeked_);
    peeked_.reset();
    return l;
  }
  if (write_prompts_) out_ << prompt;
  out_ << std::flush;
  std::string line;
  if (!std::getline(in_, line)) return std::nullopt;
  return strip_cr(line);
}

std::optional<std::string> TerminalInput::peek_line() {
  if (!peeked_) {
    std::string line;
    if (!std::getline(in_, line)) return std::nullopt;
    peeked_ = strip_cr(line);
  }
  return peeked_;
}

void Input::initget(int flags, std::string_view keywords) {
  flags_ = flags;
  keywords_.clear();
  std::string k;
  for (char c : keywords) {
    if (c == ' ' || c == ',' || c == '\t') {
      if (!k.empty()) keywords_.push_back(k);
      k.clear();
    } else {
      k += c;
    }
  }
  if (!k.empty()) keywords_.push_back(k);
}

void Input::clear_initget() {
  flags_ = 0;
  keywords_.clear();
}

std::optional<std::string> Input::match_keyword(std::string_view text) const {
  std::string t = trim(text);
  if (t.empty()) return std::nullopt;
  for (const std::string& k : keywords_)
    if (iequals(t, k)) return k;
  for (const std::string& k : keywords_) {
    // The capitals of a mixed-case keyword are its shortest abbreviation ("LType": "LT").
    std::size_t last_cap = std::string::npos;
    bool has_lower = false;
    for (std::size_t i = 0; i < k.size(); ++i) {
      if (k[i] >= 'A' && k[i] <= 'Z') last_cap = i;
      if (k[i] >= 'a' && k[i] <= 'z') has_lower = true;
    }
    std::size_t need = (has_lower && last_cap != std::string::npos) ? last_cap + 1 : k.size();
    if (t.size() >= need && t.size() <= k.size() && istarts_with(k, t)) return k;
    // Only the capitals, as in "eXit" answered with "x".
    if (has_lower) {
      std::string caps;
      for (char c : k)
        if (c >= 'A' && c <= 'Z') caps += c;
      if (!caps.empty() && iequals(t, caps)) return k;
    }
  }
  return std::nullopt;
}

Answer Input::ask(std::string_view prompt) {
  h_.transcript.print(prompt);
  if (queued_next_ < queued_.size()) {
    std::string t = queued_[queued_next_++];
    h_.transcript.print(t + "\n");
    return {AnswerKind::Text, t};
  }
  if (!source_) {
    h_.fail("*Cancel* no input for the prompt \"" + trim(prompt) + "\"");
    return {AnswerKind::NoAnswer, {}};
  }
  std::optional<std::string> line = source_->next_line(prompt);
  if (!line) {
    h_.fail("*Cancel* no answer in the script for the prompt \"" + trim(prompt) + "\"");
    return {AnswerKind::NoAnswer, {}};
  }
  if (source_->typed_on_screen())
    h_.transcript.record(*line + "\n");
  else
    h_.transcript.print(*line + "\n");
  std::string t = trim(*line);
  if (iequals(t, "<esc>") || t == "^C") {
    h_.transcript.print("*Cancel*\n");
    return {AnswerKind::Cancel, {}};
  }
  if (t.empty()) return {AnswerKind::Return, {}};
  return {AnswerKind::Text, t};
}

bool Input::reject(std::string_view message) {
  if (source_ && source_->interactive()) {
    h_.transcript.print(std::string(message) + "\n");
    return true;
  }
  h_.fail("*Cancel* " + std::string(message) + (source_ ? " (" + source_->where() + ")" : ""));
  return false;
}

std::optional<double> parse_number(std::string_view text, int units) {
  if (auto v = text_to_distance(text, units)) return v;
  if (units != 2)
    if (auto v = text_to_distance(text, 2)) return v;
  return std::nullopt;
}

std::optional<Point3> parse_point(std::string_view text, const Point3& last, int units) {
  std::string t = trim(text);
  bool relative = !t.empty() && t[0] == '@';
  if (relative) t = t.substr(1);
  if (relative && t.empty()) return last;
  Point3 base = relative ? last : Point3{};
  if (auto lt = t.find('<'); lt != std::string::npos) {
    auto d = parse_number(t.substr(0, lt), units);
    auto a = parse_number(t.substr(lt + 1), 2);
    if (!d || !a) return std::nullopt;
    double r = *a * M_PI / 180.0;
    return Point3{base.x + *d * std::cos(r), base.y + *d * std::sin(r), base.z};
  }
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= t.size(); ++i)
    if (i == t.size() || t[i] == ',') {
      parts.push_back(t.substr(start, i - start));
      start = i + 1;
    }
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  double v[3] = {0, 0, 0};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    auto n = parse_number(parts[i], units);
    if (!n) return std::nullopt;
    v[i] = *n;
  }
  return Point3{base.x + v[0], base.y + v[1], parts.size() == 3 ? base.z + v[2] : base.z};
}

}  // namespace host
