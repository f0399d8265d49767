#include "detailed_members.h"

#include <fstream>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "truss/model/truss_file.h"
#include "truss/plan/plan_helpers.h"
#include "truss/settings/truss_settings.h"

namespace detailing {

std::vector<std::string> system_lines(const std::string& system, std::size_t longest) {
  std::vector<std::string> lines;
  std::string path, error;
  if (!truss_system_path(system, path, error)) return lines;
  const record_file_text file = read_library_file(path);
  if (!file.opened) return lines;
  // An over-long line ends the file as it always has; any other damage stops the command.
  if (!file.over_long) require_sound(file);
  const std::size_t held = file.over_long ? file.lines.size() - 1 : file.lines.size();
  for (std::size_t i = 0; i < held && file.lines[i].size() <= longest; ++i) lines.push_back(file.lines[i]);
  std::string twice;
  if (!zelttruss::system_records_once(file.path, lines, twice)) throw record_error(twice);
  return lines;
}

std::string keyword(const std::string& line) { return zelttruss::record_keyword(line); }

kept_record system_record(const std::string& line) {
  return kept_record_of(line, keyword(line), "the system data file");
}

kept_record detail_part(const std::string& text, const std::string& what) {
  return kept_record_of(text, what, "the truss detail");
}

bool begins(const std::string& line, const std::string& key) { return line.compare(0, key.size(), key) == 0; }

std::string detail_record(const std::string& system, const std::string& code) {
  for (const std::string& line : system_lines(system))
    if (keyword(line) == "SYS_DETAIL_" + code) return line;
  return {};
}

bool job_record(sds_name layer) { return sds_tblobjname("LAYER", "0", layer) == RTNORM; }

std::string job_record_text(const std::string& app) { return read_layer_zero_record(app).text; }

std::string material_selection() {
  std::string record = job_record_text("Material Selection");
  return record.size() > 5 ? record : std::string();
}

double minimum_screws(double otherwise) {
  sds_point a, b;
  if (find_border_corners(a, b) != 1) return otherwise;
  owned_selection texts;
  sds_name first;
  if (texts.select("W", "TEXT", "zt_min_screw", a, b) != RTNORM || !texts.at(0, first)) return otherwise;
  // Read whole: a minimum that is no number is refused naming the text.
  return read_kept_number(first, "zt_min_screw", describe_entity(first, "the job's minimum fixings text"),
                          record_need::optional, kNotNegative, nullptr, otherwise);
}

bool corners(const sds_name ent, sds_point c1, sds_point c2, sds_point c3, sds_point c4) {
  return get_entity_point(ent, c1, 10) == RTNORM && get_entity_point(ent, c2, 11) == RTNORM &&
         get_entity_point(ent, c3, 12) == RTNORM && get_entity_point(ent, c4, 13) == RTNORM;
}

void set_corners(const sds_name ent, const sds_point c1, const sds_point c2, const sds_point c3, const sds_point c4) {
  set_entity_point(ent, c1, 10);
  set_entity_point(ent, c2, 11);
  set_entity_point(ent, c3, 12);
  set_entity_point(ent, c4, 13);
}

std::string entity_type(const sds_name ent) {
  std::string type;
  get_entity_string(ent, type, 0);
  return type;
}

int select_polygon(owned_selection& set, const char* mode, std::initializer_list<const double*> points,
                   const std::string& types, const std::string& apps) {
  sds_resbuf* list = nullptr;
  sds_resbuf* tail = nullptr;
  for (const double* p : points) {
    sds_resbuf* rb = sds_newrb(RTPOINT);
    rb->resval.rpoint[0] = p[0];
    rb->resval.rpoint[1] = p[1];
    rb->resval.rpoint[2] = 0;
    (tail ? tail->rbnext : list) = rb;
    tail = rb;
  }
  const int status = set.select(mode, types, apps, list);
  sds_relrb(list);
  return status;
}

bool made_after(const sds_name before, sds_name made) {
  return last_entity(made) && !(made[0] == before[0] && made[1] == before[1]);
}

bool draw_circle(const sds_point at, const std::string& radius,
                 const std::vector<std::pair<std::string, std::string>>& records) {
  sds_name before = {0, 0}, made;
  last_entity(before);
  if (sds_command(RTSTR, "circle", RTPOINT, at, RTSTR, radius.c_str(), 0) != RTNORM || !made_after(before, made))
    return false;
  for (const auto& [app, text] : records) set_xdata_text(made, app, text);
  return true;
}

}  // namespace detailing
