// Text taken from the drawing written into the XML import files of the modules' writers.
#pragma once

#include <string>
#include <vector>

// Text for an attribute value or element content: & < > " and ' as their entities.
std::string escape_xml_text(const std::string& text);

// The first lines of an XML import file: the declaration, the document type, the root element
// named after the drawing (its dots as "_"), the job number and client of the job details (the
// client's "&" as "_"), the drawing info, and the opening of the plan `plan_name` of `plan_type`
// at elevation 0, each text escaped.
std::vector<std::string> xml_import_header(const std::string& drawing_name, const std::string& plan_type,
                                           const std::string& plan_name = "Floor Layout");
