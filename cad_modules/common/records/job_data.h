// Job data that every module reads from a drawing: the job details record printed on reports,
// output files and title blocks; the suite's release version; today's date; the corners of the
// drawing border; and the truss job record and loading sets. The job data lives as extended data
// on the record of layer "0".
#pragma once

#include <string>

#include "common/records/kept_records.h"
#include "host/sds.h"

// Eight fields: company, client, job, drawing name, date, two address lines, drawn by.
std::string build_job_details();
std::string read_release_version();  // empty when there is none
// The release version under "zeltfloor version", "zeltroof version", "zeltwall version" and
// "zelttruss version" on the record of layer "0", in that order.
void stamp_module_versions();
std::string format_current_date();  // DD-MM-YYYY
// 1 when a border was found near the view centre, else the host's status of the failed selection.
// Outlines count as borders when they carry one of the applications of the comma list; `border`,
// when given, gets the border entity.
int find_border_corners(sds_point insertion, sds_point opposite, const char* outline_apps = "bor7_size,border size",
                        long* border = nullptr);
// The border whose window holds the point (of several, the one whose lower-left corner is
// nearest it): 1, else 0 with the corners untouched.
int find_border_holding(const sds_point point, sds_point insertion, sds_point opposite,
                        const char* outline_apps = "bor7_size,border size");
// The job's truss settings record ("TRUSS_SET <system> ... <wind and loading>"): the registry's
// "Zt_main", which takes precedence, else the drawing's "zt_main"; empty when neither holds one. A
// record cut before its loading (field 6) or given twice is refused naming it.
std::string job_truss_settings();
std::string get_truss_load_set_name();
// A loading set ("zt_load_<name>") as the walls and the truss analysis read it, refused (record_error
// naming where it is kept, the record and the field) unless it holds its design code, its name and
// fields 2 to 10 (an older record ends there) and every one of fields 2 to 20 it holds is a number.
void check_loading_set(const kept_record& set);
// The job's loading set of that key from the drawing's layer "0", else the truss module's registry
// value, checked; empty when neither holds one.
std::string own_loading_set(const std::string& app);
std::string get_truss_loading_set(std::string name);

// The loading set a wall's roof type carries, and where it came from: the job's own (the drawing,
// then the settings; a damaged one is refused), else the truss system's AVAILABLE_LOAD line of the roof type (the job's
// truss system in the library, then the one the suite ships), else the built-in default set (a tile roof's 0.70 kPa
// dead load, which holds a sheet roof down against uplift it does not weigh). The name is taken in upper case without
// "LOWER-". With `tell`, a set that is not the job's own is said on the command line.
// `code` is the design code the walls carrying the set are designed to: the set's own (field 0), so
// a wall's loads and its combinations come from one set; where no set was found, the job's current
// set's code, else "AS/NZS 4600:2005-S" (`read_load_settings_field`), as the built-in loads carry
// a truss code the walls have no combinations for.
struct roof_loading_set {
  std::string name, record, source, code;
  bool built_in = false;
};
roof_loading_set find_roof_loading_set(std::string name, bool tell);
