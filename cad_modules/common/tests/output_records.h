// What a test reads back from the records and extended data the program wrote, to compare them
// with what it expects: a field past a record's end reads as empty, the first copy of a text is
// taken and a number text is read by its leading digits, because a test states the exact text it
// expects and fails on any other. The program itself never reads its input this way: it reads
// through common/records/kept_records.h, which refuses a record cut short, given twice or whose
// number is none.
#pragma once

#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include "common/data_records.h"
#include "host/sds.h"

inline std::string get_record_field(const std::string& record, int n) {
  const std::vector<std::string> fields = record_fields(record);
  return n >= 0 && n < static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(n)] : std::string();
}

// The leading decimal number of a text, 0 when there is none ("9OO" reads 9, "nan" 0).
inline double text_to_real(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t e = i + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    if (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e]))) {
      i = e;
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    }
  }
  const char* b = text.data() + start;
  if (*b == '+') ++b;
  double v = 0;
  std::from_chars(b, text.data() + i, v);
  return v;
}

inline bool get_xdata_text(const sds_name ent, std::string& out, int code, const std::string& app) {
  sds_resbuf* names = sds_buildlist(RTSTR, app.c_str(), 0);
  sds_resbuf* list = sds_entgetx(ent, names);
  sds_relrb(names);
  bool found = false;
  for (sds_resbuf* rb = list; rb && !found; rb = rb->rbnext) {
    if (rb->restype != code || !rb->resval.rstring) continue;
    out = rb->resval.rstring;
    found = !out.empty();
  }
  sds_relrb(list);
  return found;
}

inline int get_xdata_real(const sds_name ent, double& out, int code, const std::string& app) {
  out = 0;
  sds_resbuf* names = sds_buildlist(RTSTR, app.c_str(), 0);
  sds_resbuf* list = sds_entgetx(ent, names);
  sds_relrb(names);
  int found = 0;
  for (sds_resbuf* rb = list; rb && !found; rb = rb->rbnext)
    if (rb->restype == code) {
      out = code >= 1040 && code <= 1042 ? rb->resval.rreal : rb->resval.rstring ? text_to_real(rb->resval.rstring) : 0;
      found = 1;
    }
  sds_relrb(list);
  return found;
}

inline std::string record_of(const sds_name ent, const std::string& app) {
  std::string record;
  get_xdata_text(ent, record, 1000, app);
  return record;
}
