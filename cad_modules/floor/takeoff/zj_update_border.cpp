// The title block update from the client exchange file.
#include "zj_update_border.h"

#include <array>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/files/report_line_files.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"

namespace {

constexpr const char* kJobApps[3] = {"vd_company", "vd_client", "vd_job"};

bool layer_zero(sds_name out) { return sds_tblobjname("LAYER", "0", out) == RTNORM; }

}  // namespace

void zj_update_border::run() {
  read_client_file();
  update_borders();
}

void zj_update_border::read_client_file() {
  std::array<job_value*, 3> values = {&company, &client, &job};
  // What the drawing holds stays where the file says nothing.
  sds_name layer;
  const bool have_layer = layer_zero(layer);
  for (std::size_t i = 0; i < values.size(); ++i) {
    *values[i] = {};
    if (!have_layer) continue;
    // A job value may be kept empty; given twice, which copy the border showed would be chance.
    const std::vector<std::string> texts = get_xdata_texts(layer, kJobApps[i]);
    if (texts.size() > 1)
      throw record_error(std::string(kLayerZeroEntity) + ": the \"" + kJobApps[i] + "\" record is given twice");
    if (texts.size() == 1) *values[i] = {texts.front(), true};
  }
  const std::string name = temp_file_path("zeltfloor_client.txt");
  char found[SDS_MAX_PATH] = "";
  std::vector<std::string> lines;
  if (sds_findfile(name.c_str(), found) != RTNORM || !read_module_lines(found, lines)) return;
  for (std::size_t i = 0; i < values.size() && i < lines.size(); ++i) *values[i] = {lines[i], true};
}

void zj_update_border::update_borders() {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "insert", 2, "bor7", 0);
  sds_name borders;
  if (sds_ssget("X", nullptr, nullptr, filter, borders) == RTNORM) {
    drawing_name.clear();
    get_sysvar_string("DWGNAME", drawing_name);
    long n = 0;
    sds_sslength(borders, &n);
    for (long i = 0; i < n; ++i) {
      sds_name border;
      if (sds_ssname(borders, i, border) == RTNORM) fill_border_attributes(border);
    }
    sds_ssfree(borders);
  }
  sds_relrb(filter);
  store_job_xdata();
}

void zj_update_border::fill_border_attributes(const sds_name border) {
  int filled = 0;
  sds_name at = {border[0], border[1]}, next;
  while (filled < 5 && sds_entnext(at, next) == RTNORM) {
    at[0] = next[0];
    at[1] = next[1];
    std::string type, tag, value;
    get_entity_string(at, type, 0);
    if (type != "ATTRIB") break;
    get_entity_string(at, tag, 2);
    const job_value* job_text = starts_with(tag, "CO")   ? &company
                                : starts_with(tag, "CL") ? &client
                                : starts_with(tag, "JO") ? &job
                                                         : nullptr;
    if (job_text) {
      // A value neither the file nor the drawing gives leaves the attribute as it is.
      if (job_text->known) set_entity_text(at, job_text->text);
    } else if (tag == "DWG") {
      set_entity_text(at, drawing_name);
    } else if (tag == "VIEW") {
      get_entity_string(at, value, 1);
      // The view's own number, the first word of what the attribute shows ("2 of 5").
      const std::string number =
          trimmed(value).empty() ? std::string()
                                 : kept_record_of(value, "VIEW", "the border's VIEW attribute").field(0, "view number");
      set_entity_text(at, number + " of " + format_integer(view_count, 2, 0));
    } else {
      continue;
    }
    ++filled;
  }
}

void zj_update_border::store_job_xdata() {
  sds_name layer;
  if (!layer_zero(layer)) return;
  const std::array<const job_value*, 3> values = {&company, &client, &job};
  for (std::size_t i = 0; i < values.size(); ++i)
    if (values[i]->known) set_xdata_text(layer, kJobApps[i], values[i]->text);
}
