// In-process host sessions for the framing helpers, and small drawing chores for their tests.
#pragma once

#include <string>

#include "common/tests/CommonTestSupport.h"
#include "host/sds.h"

// The drawing's layer "0" record and one application's text on it.
std::string layer_zero_text(const std::string& app);
void set_layer_zero_text(const std::string& app, const std::string& text);
// Words of a record, joined by single blanks.
std::string fields_of(const std::string& record);
// Draws a line and answers it.
void add_line(double x1, double y1, double x2, double y2, sds_name out);
