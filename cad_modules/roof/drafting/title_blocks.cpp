#include "title_blocks.h"

#include <strings.h>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/records/job_data.h"
#include "common/text/text_helpers.h"
#include "roof/drafting/borders.h"

namespace zeltroof {

namespace {

using entity = std::vector<long>;

std::vector<entity> select(sds_resbuf* filter) {
  std::vector<entity> out;
  sds_name ss;
  if (sds_ssget("X", nullptr, nullptr, filter, ss) == RTNORM) {
    long n = 0;
    sds_sslength(ss, &n);
    for (long i = 0; i < n; ++i) {
      sds_name e;
      if (sds_ssname(ss, i, e) == RTNORM) out.push_back({e[0], e[1]});
    }
    sds_ssfree(ss);
  }
  sds_relrb(filter);
  return out;
}

std::vector<entity> bor7_inserts() { return select(sds_buildlist(RTDXF0, "INSERT", 2, "bor7", 0)); }

std::string without_extension(const std::string& name) {
  return name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
}

// The application of a title text (the names compare without letter case), or empty.
std::string title_app(const sds_name text) {
  for (const char* app : {"BOR7_COMPANY", "BOR7_CLIENT", "BOR7_JOB", "BOR7_View", "BOR7_dwg"})
    if (has_xdata(text, app)) return app;
  return {};
}

}  // namespace

int count_sheet_views() {
  int n = 0;
  for (;;) {
    sds_resbuf* view = sds_tblsearch("VIEW", std::to_string(n + 1).c_str(), 0);
    if (!view) return n;
    sds_relrb(view);
    ++n;
  }
}

// The view's own number, the first word of what the attribute shows ("2 of 5"); empty for an
// empty attribute.
static std::string title_view_number(const std::string& text) {
  return trimmed(text).empty()
             ? std::string()
             : kept_record_of(text, "VIEW", "the title block's VIEW attribute").field(0, "view number");
}

void load_client_data(client_data& data) {
  std::string record = job_text("border details");
  if (record.empty()) record = build_job_details();
  const kept_record details = kept_record_of(record, "border details", kLayerZeroEntity);
  data.company = details.field(0, "company");
  data.client = details.field(1, "client");
  data.job = details.field(2, "job");
}

std::vector<std::vector<long>> title_block_selection() {
  std::vector<entity> found = bor7_inserts();
  if (!found.empty()) return found;
  return select(sds_buildlist(RTDXF0, "TEXT", -3, 1001, "border size,bor7_*", 0));
}

void fill_title_block(const sds_name insert, const client_data& data) {
  sds_name ent = {insert[0], insert[1]};
  int matched = 0;
  while (matched < 5) {
    sds_name next;
    if (sds_entnext(ent, next) != RTNORM) break;
    ent[0] = next[0];
    ent[1] = next[1];
    std::string type, tag, text;
    get_entity_string(ent, type, 0);
    if (type != "ATTRIB") break;
    get_entity_string(ent, tag, 2);
    get_entity_string(ent, text, 1);
    if (tag.compare(0, 2, "CO") == 0)
      set_entity_text(ent, data.company);
    else if (tag.compare(0, 2, "CL") == 0)
      set_entity_text(ent, data.client);
    else if (tag.compare(0, 2, "JO") == 0)
      set_entity_text(ent, data.job);
    else if (tag.compare(0, 3, "DWG") == 0)
      set_entity_text(ent, data.drawing);
    else if (tag == "VIEW")
      set_entity_text(ent, title_view_number(text) + " of " + std::to_string(data.sheets));
    else
      continue;
    ++matched;
  }
}

void update_title_text(const sds_name text, client_data& data) {
  const std::string app = title_app(text);
  sds_name e = {text[0], text[1]};
  if (app == "BOR7_COMPANY") {
    data.company = trimmed(data.company);
    set_xdata_text(e, app, data.company);
    set_entity_text(e, data.company);
  } else if (app == "BOR7_CLIENT") {
    data.client = trimmed(data.client);
    set_xdata_text(e, app, data.client);
    set_entity_text(e, "Client " + data.client);
  } else if (app == "BOR7_JOB") {
    data.job = trimmed(data.job);
    set_xdata_text(e, app, data.job);
    set_entity_text(e, "Job " + data.job);
  } else if (app == "BOR7_View") {
    const std::string own = kept_text(e, app, "the title block's view text");
    if (!own.empty()) set_entity_text(e, "View " + own + " of " + std::to_string(data.sheets));
  } else if (app == "BOR7_dwg") {
    const std::string name = without_extension(data.drawing);
    set_xdata_text(e, app, name);
    set_entity_text(e, "Dwg " + name);
  }
}

void update_title_entities(const std::vector<std::vector<long>>& entities, client_data& data) {
  for (const entity& en : entities) {
    sds_name e = {en[0], en[1]};
    std::string type;
    get_entity_string(e, type, 0);
    if (type == "INSERT")
      fill_title_block(e, data);
    else if (type == "TEXT")
      update_title_text(e, data);
  }
}

void store_client_data(const client_data& data) {
  sds_name layer;
  if (!job_record(layer)) return;
  std::string record = job_text("border details");
  if (!record.empty()) {
    set_record_field(record, data.company, 0);
    set_record_field(record, data.client, 1);
    set_record_field(record, data.job, 2);
    set_record_field(record, data.drawing, 3);
    set_xdata_text(layer, "border details", record);
  } else {
    set_xdata_text(layer, "vd_company", data.company);
    set_xdata_text(layer, "vd_client", data.client);
    set_xdata_text(layer, "vd_job", data.job);
  }
}

void refresh_all_title_blocks() {
  const std::vector<entity> inserts = bor7_inserts();
  if (!inserts.empty()) {
    client_data data;
    data.sheets = count_sheet_views();
    load_client_data(data);
    std::string dwgname;
    get_sysvar_string("dwgname", dwgname);
    data.drawing = without_extension(dwgname);
    update_title_entities(inserts, data);
  }
  sds_command(RTSTR, "regen", 0);
}

}  // namespace zeltroof
