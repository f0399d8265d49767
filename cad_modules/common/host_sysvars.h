// Host system variables: thin readers and setters over sds_getvar and sds_setvar. A getter
// changes its output only when the variable holds a value of the type it reads, so callers
// preset their defaults.
#pragma once

#include <string>

#include "host/sds.h"

void get_sysvar_real(const std::string& name, double& out);
void get_sysvar_point(const std::string& name, sds_point out);
int get_sysvar_integer(const std::string& name, int& out);         // 5100 when a short integer was read, else 0
int get_sysvar_string(const std::string& name, std::string& out);  // 5100
int set_sysvar_real(const std::string& name, double value);        // 5100
int set_sysvar_integer(const std::string& name, int value);        // 5100
// Sets a variable in its own kind: a number for a numeric one, the value written out for a
// text variable (USERS1, DIMSTYLE); 5100.
int set_sysvar_long(const std::string& name, long value);
int set_sysvar_long(const std::string& name, const std::string& value);
void set_osmode(int value);
