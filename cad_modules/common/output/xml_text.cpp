// XML text of the import file writers.
#include "xml_text.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/text/text_helpers.h"

std::string escape_xml_text(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

std::vector<std::string> xml_import_header(const std::string& drawing_name, const std::string& plan_type,
                                           const std::string& plan_name) {
  auto q = [](const std::string& text) { return "\"" + text + "\""; };
  std::string root = drawing_name;
  std::replace(root.begin(), root.end(), '.', '_');
  const kept_record details = kept_record_of(build_job_details(), "job details", "the job");
  std::string client = trimmed(details.field(1, "client"));
  std::replace(client.begin(), client.end(), '&', '_');
  return {"<?xml version=" + q("1.0") + " encoding=" + q("UTF-8") + "?>",
          "<!DOCTYPE MORVANTA_IMPORT SYSTEM " + q("Morvanta%20Import.dtd") + ">",
          "<MORVANTA_IMPORT Name=" + q(escape_xml_text(root)) + ">",
          "<JOBNUM> " + q(escape_xml_text(trimmed(details.field(2, "job number")))) + " </JOBNUM>",
          "<CLIENT> " + q(escape_xml_text(client)) + " </CLIENT>",
          "",
          "<DRAWING_INFO Units=" + q("Metric") + " Envelope_Ref=" + q("Default") + " Stick_Ref=" + q("Centre") + ">",
          "<GENERAL> Morvanta Pro XML Export </GENERAL>",
          "</DRAWING_INFO>",
          "",
          "<PLAN Name=" + q(escape_xml_text(plan_name)) + " Type=" + q(plan_type) + ">",
          "<ELEVATION> 0.0 </ELEVATION>",
          ""};
}
