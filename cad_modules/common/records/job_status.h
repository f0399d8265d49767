// The job's state as records on the drawing's layer "0" record: the job status flags that say
// which regeneration steps are up to date, the design code and loading sets of the truss
// module, and the floor settings record. Each is looked up on the drawing first, then in the
// registry, then taken built in.
#pragma once

#include <string>

// Flag lists are blank-separated flag numbers, "3 4". A missing or damaged record (field 7 not
// "EOL") is replaced by "0 0 0 0 0 0 0 EOL" before it is changed; the record is always stored.
void clear_job_status_flags(const std::string& flags);
void set_job_status_flags(const std::string& flags);

std::string read_design_code();
// Looks for the loading set "zt_load_<set>", then the current set "zt_load_*", on the drawing
// and in the truss module's registry section; set receives the whole record found. Answers its
// design code (field 0).
std::string read_load_settings_field(std::string& set);
// The floor settings record ("FLOOR_DEFAULT ... ENDDV"): the drawing's, else the registry's, else
// the built-in one, which is then stored on the drawing. A record of the drawing or the registry
// that is damaged is refused (record_error naming it and the field), never replaced.
std::string read_floor_settings();
// A floor settings record checked: its 24 fields ending in "ENDDV" at field 23, its spacings,
// datum and loads numbers; refused naming where it is kept and the field.
struct kept_record;
void check_floor_settings(const kept_record& settings);

extern const char* const kBuiltInLoadingSet;
extern const char* const kBuiltInFloorSettings;
