// Data records and extended data. A record is a text of blank-separated fields; a field with
// blanks is enclosed in double quotes, and bars and parentheses enclose fields too. The modules
// keep one record (or one point, or one number as text) per registered application on an
// entity's extended data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/sds.h"

// How many fields a record holds (0 for an empty record). A reader takes its fields through
// kept_record (common/records/kept_records.h), which refuses a record cut before a field it needs.
int record_field_count(const std::string& record);
// Every field of the record (none for an empty record): the
// reader then asks for a field the record holds, never one past its end.
std::vector<std::string> record_fields(const std::string& record);
// Rewrites field n. A value is stored so that it reads back as one field and leaves the fields
// after it where they were: an empty value is stored as an empty quoted field (it reads back as
// one blank), and the characters a record cannot hold inside a field are replaced (double quote
// by an apostrophe, bar and backslash by a slash, parentheses by square brackets).
void set_record_field(std::string& record, std::string value, int n);

void set_xdata_text(const sds_name ent, std::string app, std::string text);
void set_xdata_on_last_entity(std::string app, std::string text);
void set_xdata_real(const sds_name ent, std::string app, double value);
void set_xdata_point(const sds_name ent, std::string app, const sds_point point);
// The point the application keeps on the entity, false when it keeps none; one application holding
// it twice is refused (record_error naming the entity and the application).
bool get_xdata_point(const sds_name ent, sds_point out, int code, std::string app);
bool has_xdata(const sds_name ent, std::string app);
// A list of records under one application, one group 1000 text each (a DXF text holds at most 255
// characters, so a long list is kept as several).
void set_xdata_texts(const sds_name ent, std::string app, const std::vector<std::string>& texts);
std::vector<std::string> get_xdata_texts(const sds_name ent, std::string app);
// A result-buffer list the host handed over (an entity's data, a built filter or argument
// list), freed with its owner: resbuf_owner list(sds_entget(ent), sds_relrb).
using resbuf_owner = std::unique_ptr<sds_resbuf, int (*)(sds_resbuf*)>;
