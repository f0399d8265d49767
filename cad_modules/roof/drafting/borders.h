// Drawing sheets: border drawings inserted once per sheet in columns, their title blocks filled
// from the job data, one named view per sheet, the job record on layer "0" and the settings.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

namespace zeltroof {

// The values of the border dialog.
struct border_values {
  std::string company = "Name Please", drafter = "Name Please", delivery, job, client, address, address1, address2;
  std::string sheet = "A3-Sheet", border = "generic", quantity = "1", scale = "100", revision = "0";
  int rows = 3;
  int imperial = 0;
};

// The 24 sheet sizes, and a size's factors against an A3 sheet (1 and 1 for any other text).
const std::vector<std::string>& sheet_size_names();
void sheet_size_factors(const std::string& sheet, double& horizontal, double& vertical);

// The layer "0" record of the drawing's job data; false when the drawing has none.
bool job_record(sds_name out);
std::string job_text(const std::string& app);  // empty when absent

// The values offered: built-in defaults, stored settings, the job record, the first border with
// "vd_name" (a later source wins; a present application wins even when empty). The existing
// borders (inserts with "vd_bsize") are counted for the quantity.
void gather_border_values(border_values& v);
// Every insert that carries "vd_bsize".
std::vector<std::vector<long>> existing_borders();

void save_border_settings(const border_values& v);
void write_border_job_record(const border_values& v, double horizontal);
// "dwgname" up to its ".dwg" extension, whatever its letter case; empty without one.
std::string drawing_name_of(const std::string& dwgname);
// The first border drawing found: the named one, "mvsolutions.dwg", "generic.dwg" in the block folder.
bool find_border_drawing(const std::string& border, std::string& path);

// The title block of one border insert: tags filled from the values; "VIEW" only for a sheet number.
void fill_border_attributes(const sds_name insert, const border_values& v, const std::string& sheet_number,
                            const std::string& quantity, const std::string& date, const std::string& drawing);
// The position (from 1) of the first lettered view holding the point moved by 1, 1; "?" for none.
std::string sheet_number_at(const sds_point point);

// Insert: checks that a border drawing exists and the quantity is at least 1 before anything is
// erased; then erases the old borders and views, writes settings and job record, places the
// sheets, stamps the versions and sets units and dimension style. False (and nothing changed,
// the reason in `problem`) when it cannot place a border.
bool insert_borders(border_values v, std::string& problem);
// Update: settings, job record and every existing border's title block, nothing erased or placed.
void update_borders(const border_values& v);

}  // namespace zeltroof
