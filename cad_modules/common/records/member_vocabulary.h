// The member kinds of wall records and the truss and roof member kinds of the truss module, as
// upper-case keywords with the names shown to the user.
#pragma once

#include <string>
#include <vector>

// The display name of the record's field 0 ("Unknown" for a keyword not listed).
std::string member_type_description(const std::string& record);
// The truss vocabulary as keyword 1, name 1, keyword 2, name 2 ... (100 entries).
void fill_member_type_names(std::vector<std::string>& names);
// The name of a truss or roof member keyword (letter case ignored); the keyword itself when not listed.
std::string truss_type_name(const std::string& keyword);
