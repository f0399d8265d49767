// The connection detail drawings of a floor system: CON_DWG records below "[CONNECTION DWGS]" in
// its floor system file, each naming a drawing "<block folder>zeltfloor\<name>.dwg" and its
// description, both quoted.
#pragma once

#include <string>
#include <vector>

// The drawings' folder below the block folder.
inline constexpr const char* kConnectionFolder = "zeltfloor";
inline constexpr const char* kConnectionHeader = "[CONNECTION DWGS]";

// "CON_DWG" padded to 11 characters, the quoted name, padded to 35 characters, then the quoted
// description. A name too long for its column keeps its closing quote and one blank before the
// description, so the record still reads as three fields.
std::string connection_record(const std::string& name, const std::string& description);
// The names of the lines that hold "CON_DWG " (with the blank), in file order.
std::vector<std::string> connection_names(const std::vector<std::string>& lines);
// The description of the first record of that name; empty when there is none.
std::string connection_description(const std::vector<std::string>& lines, const std::string& name);
// The records that begin "CON_DWG", in file order: names and descriptions index for index.
struct connection_details {
  std::vector<std::string> names, descriptions;
};
connection_details read_connection_details(const std::vector<std::string>& lines);
// Inserts the record after every header line; a file without one gets the header and the
// record at its end.
void insert_connection_record(std::vector<std::string>& lines, const std::string& record);
// Removes every record of that name (compared exactly); the number removed.
int remove_connection_records(std::vector<std::string>& lines, const std::string& name);
