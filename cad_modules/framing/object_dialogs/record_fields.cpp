// Record fields with their delimiters.
#include "record_fields.h"

#include <sstream>

std::vector<std::string> raw_record_fields(const std::string& record) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  const std::size_t n = record.size();
  while (true) {
    while (at < n && (record[at] == ' ' || record[at] == '\t')) ++at;
    if (at >= n) break;
    const char open = record[at];
    const char close = open == '"' ? '"' : open == '(' ? ')' : open == '[' ? ']' : open == '|' ? '|' : 0;
    std::size_t end = at + 1;
    if (close) {
      end = record.find(close, at + 1);
      end = end == std::string::npos ? n : end + 1;
    }
    while (end < n && record[end] != ' ' && record[end] != '\t') ++end;
    fields.push_back(record.substr(at, end - at));
    at = end;
  }
  return fields;
}

std::string record_with_own_tail(const std::string& section, const std::string& own, int last_shared, int last) {
  std::vector<std::string> fields = raw_record_fields(section);
  fields.resize(last_shared + 1, "X");
  const std::vector<std::string> mine = raw_record_fields(own);
  for (int n = last_shared + 1; n <= last; ++n) fields.push_back(n < static_cast<int>(mine.size()) ? mine[n] : "X");
  std::string out;
  for (const std::string& f : fields) out += (out.empty() ? "" : " ") + f;
  return out;
}

std::string trim_text(const std::string& text, const char* blanks) {
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string> text_words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}
