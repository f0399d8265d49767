// The other modules' title blocks: "bor7" inserts and title texts (applications "BOR7_..."), kept
// up to date from the client data of layer "0", with the sheets numbered "n of <sheet views>".
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

namespace zeltroof {

struct client_data {
  std::string company, client, job, drawing;
  int sheets = 0;
};

// The largest n for which the views "1" to n all exist.
int count_sheet_views();
// Company, client and job from "border details" of layer "0", else from the job details record.
void load_client_data(client_data& data);
// Every "bor7" insert, or else every title text (application "border size" or "bor7_*").
std::vector<std::vector<long>> title_block_selection();
// Each insert's attributes and each title text refreshed (other entities are skipped).
void update_title_entities(const std::vector<std::vector<long>>& entities, client_data& data);
void fill_title_block(const sds_name insert, const client_data& data);
void update_title_text(const sds_name text, client_data& data);
// Stores the client data: into "border details" when layer "0" has one, else vd_company,
// vd_client and vd_job.
void store_client_data(const client_data& data);
// LISP function "update_bor7": every "bor7" insert from the stored data, the drawing name without
// its extension; nothing stored.
void refresh_all_title_blocks();

}  // namespace zeltroof
