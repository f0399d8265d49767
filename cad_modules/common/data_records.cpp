#include "data_records.h"

#include "common/record_error.h"
#include "common/records/kept_records.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace {

void replace_every(std::string& s, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
    s.replace(p, from.size(), to);
}

void remove_all(std::string& s, char c) {
  std::string out;
  out.reserve(s.size());
  for (char x : s)
    if (x != c) out += x;
  s.swap(out);
}

// Fields 0..n of a record; stops once field n is read.
std::vector<std::string> read_fields(std::string r, int n) {
  std::vector<std::string> fields;
  if (r.empty()) return fields;
  remove_all(r, '\\');
  replace_every(r, "\"\"", "\" \"");
  for (char& c : r)
    if (c == '(' || c == ')') c = '"';
  if (!r.empty() && r.front() == '|') r.front() = '"';
  if (!r.empty() && r.back() == '|') r.back() = '"';
  replace_every(r, "|", "\" \"");
  r += ' ';
  std::size_t pos = 0;
  while (r.size() - pos >= 2 && static_cast<int>(fields.size()) <= n) {
    std::size_t s = r.find(' ', pos);
    if (s == std::string::npos) break;
    if (r[pos] == '"') {
      std::size_t q = r.find('"', pos + 1);
      if (q == std::string::npos) {  // no closing quote: an empty field, the rest read as plain words
        fields.emplace_back();
        pos = pos + 1;
        continue;
      }
      fields.push_back(r.substr(pos + 1, q - pos - 1));
      pos = q + 2;
    } else {
      if (s > pos) fields.push_back(r.substr(pos, s - pos));
      pos = s + 1;
    }
    if (pos > r.size()) break;
  }
  return fields;
}

// The value as a field a record can hold.
std::string field_safe(std::string v) {
  for (char& c : v) {
    switch (c) {
      case '"': c = '\''; break;
      case '|':
      case '\\': c = '/'; break;
      case '(': c = '['; break;
      case ')': c = ']'; break;
      case '\x01': c = ' '; break;
      default: break;
    }
  }
  return v;
}

const char kEmptyPair = '\x01';  // stands for "()" while a record is rewritten

// The applications under which the point applications keep their data, and the filters that
// find both the old and the new place.
std::string point_app(const std::string& app) {
  if (app == "zt_p1") return "tstart";
  if (app == "zt_p2") return "tend";
  return app;
}

std::string point_filter(const std::string& app) {
  if (app == "zt_p1") return "zt_p1,tstart";
  if (app == "zt_p2") return "zt_p2,tend";
  return app;
}

void attach(const sds_name ent, sds_resbuf* xdata) {
  sds_resbuf* list = sds_entget(ent);
  if (!list) {
    sds_relrb(xdata);
    return;
  }
  sds_resbuf* tail = list;
  while (tail->rbnext) tail = tail->rbnext;
  tail->rbnext = xdata;
  sds_entmod(list);
  sds_relrb(list);
}

// The entity's extended data of the applications named (a comma list).
sds_resbuf* xdata_of(const sds_name ent, const std::string& apps) {
  sds_resbuf* names = sds_buildlist(RTSTR, apps.c_str(), 0);
  sds_resbuf* list = sds_entgetx(ent, names);
  sds_relrb(names);
  return list;
}

}  // namespace

std::vector<std::string> record_fields(const std::string& record) {
  std::vector<std::string> fields = read_fields(record, std::numeric_limits<int>::max() - 1);
  for (std::string& f : fields) remove_all(f, '\\');
  return fields;
}

int record_field_count(const std::string& record) {
  return static_cast<int>(read_fields(record, std::numeric_limits<int>::max() - 1).size());
}

void set_record_field(std::string& record, std::string value, int n) {
  std::string r = record;
  bool wrapped = !r.empty() && r.front() == '(';
  if (wrapped) r = r.size() >= 2 ? r.substr(1, r.size() - 2) : std::string();
  bool pairs = r.find("()") != std::string::npos;
  if (pairs) replace_every(r, "()", std::string(1, kEmptyPair));
  value = field_safe(std::move(value));
  std::vector<std::string> fields = read_fields(r, 1 << 30);
  // Fields joined by single blanks, none before the first or after the last.
  std::string out;
  for (int i = 0;; ++i) {
    bool have = i < static_cast<int>(fields.size());
    std::string f = i == n ? value : have ? fields[static_cast<std::size_t>(i)] : std::string();
    if (f.empty() && !(i == n && have)) break;
    if (f.empty())
      f = "\"\"";  // an empty value keeps its place
    else if (f.find(' ') != std::string::npos)
      f = "\"" + f + "\"";
    if (!out.empty()) out += ' ';
    out += f;
  }
  if (wrapped) out = "(" + out + ")";
  if (pairs) replace_every(out, std::string(1, kEmptyPair), "()");
  record = out;
}

void set_xdata_text(const sds_name ent, std::string app, std::string text) {
  sds_regapp(app.c_str());
  attach(ent, sds_buildlist(-3, 1001, app.c_str(), 1000, text.c_str(), 0));
}

void set_xdata_texts(const sds_name ent, std::string app, const std::vector<std::string>& texts) {
  sds_regapp(app.c_str());
  sds_resbuf* list = sds_buildlist(-3, 1001, app.c_str(), 0);
  sds_resbuf* tail = list;
  while (tail && tail->rbnext) tail = tail->rbnext;
  for (const std::string& t : texts) {
    sds_resbuf* rb = sds_newrb(1000);
    rb->resval.rstring = static_cast<char*>(std::malloc(t.size() + 1));
    std::memcpy(rb->resval.rstring, t.c_str(), t.size() + 1);
    tail->rbnext = rb;
    tail = rb;
  }
  attach(ent, list);
}

std::vector<std::string> get_xdata_texts(const sds_name ent, std::string app) {
  std::vector<std::string> out;
  sds_resbuf* list = xdata_of(ent, app);
  for (sds_resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == 1000 && rb->resval.rstring) out.push_back(rb->resval.rstring);
  sds_relrb(list);
  return out;
}

void set_xdata_on_last_entity(std::string app, std::string text) {
  sds_name last;
  if (sds_entlast(last) == RTNORM) set_xdata_text(last, app, text);
}

void set_xdata_real(const sds_name ent, std::string app, double value) {
  char text[SDS_MAX_NUMBER] = "";
  sds_rtos(value, 2, 12, text);
  set_xdata_text(ent, app, text);
}

void set_xdata_point(const sds_name ent, std::string app, const sds_point point) {
  std::string stored = point_app(app);
  sds_regapp(stored.c_str());
  attach(ent, sds_buildlist(-3, 1001, stored.c_str(), 1011, point, 0));
}

bool get_xdata_point(const sds_name ent, sds_point out, int code, std::string app) {
  // Under the old and the new application of a truss line's end (point_filter) the new one, read
  // last, stands; one application holding the point twice is damage, and which copy a reader
  // took would be chance.
  sds_resbuf* list = xdata_of(ent, point_filter(app));
  bool found = false;
  std::string holder, twice;
  int held = 0;
  for (sds_resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == 1001) {
      holder = rb->resval.rstring ? rb->resval.rstring : "";
      held = 0;
    } else if (rb->restype == code) {
      if (++held > 1) twice = holder;
      std::memcpy(out, rb->resval.rpoint, sizeof(sds_point));
      found = true;
    }
  }
  sds_relrb(list);
  if (!twice.empty())
    throw record_error(describe_entity(ent, "the entity") + ": the \"" + twice + "\" point is given twice");
  return found;
}

bool has_xdata(const sds_name ent, std::string app) {
  sds_resbuf* list = xdata_of(ent, app);
  bool found = false;
  for (sds_resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == 1001) found = true;
  sds_relrb(list);
  return found;
}
