// Text taken from the drawing written into the XML import files of the modules' writers.
#pragma once

#include <string>

// Text for an attribute value or element content: & < > " and ' as their entities.
std::string escape_xml_text(const std::string& text);
