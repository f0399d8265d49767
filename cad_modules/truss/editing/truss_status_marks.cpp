#include "truss_status_marks.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"

void find_truss_label(const sds_point a, const sds_point b, int& number, std::string& text) {
  number = 1;
  text = "??";
  owned_selection labels;
  sds_name first;
  if (labels.select("C", "TEXT", "zt_data", a, b) != RTNORM || !labels.at(0, first)) return;
  // The label's record read whole: one given twice, or a quantity (field 27) that is no number, is
  // refused naming the label, never counted by its leading digits or as none. A record that stops
  // before its quantity has none.
  const std::string label = describe_entity(first, "the truss label");
  std::string record = read_kept_record(first, "zt_data", label).text;
  if (!record.empty() && record.front() == '(') record = record.size() < 2 ? "" : record.substr(1, record.size() - 2);
  const kept_record data = kept_record_of(record, "zt_data", label);
  number = data.field_count() > 27 ? truncate_to_int(data.number(27, "quantity", kNotNegative)) : 0;
  text = data.field(7, "label");
}

void find_truss_label_in_view(int view, int& number, std::string& text) {
  sds_point a, b;
  if (get_view_extents_by_number(view, a, b) != RTNORM) return;
  find_truss_label(a, b, number, text);
}

void find_truss_label_in_border(int& number, std::string& text) {
  sds_point a, b;
  if (find_border_corners(a, b) != 1) return;
  find_truss_label(a, b, number, text);
}

namespace {

void mark_failed(const char* apps, bool analysis) {
  sds_point a, b;
  if (find_border_corners(a, b) != 1) return;
  owned_selection texts;
  sds_name status;
  if (texts.select("C", "TEXT", apps, a, b) != RTNORM || !texts.at(0, status)) return;
  std::string shown;
  get_entity_string(status, shown, 1);
  if (shown.find("Non") != std::string::npos) return;
  if (analysis && has_xdata(status, "zt_status")) {
    set_entity_text(status, "Analysis Status = Failed");
    set_xdata_text(status, "zt_status", "F");
  }
  if (has_xdata(status, "engineer data")) {
    set_entity_text(status, "Engineering Status = Failed");
    set_xdata_text(status, "engineer data", "F");
  }
  set_entity_integer(status, 1, 62);
}

}  // namespace

void mark_analysis_failed() { mark_failed("zt_status,engineer data", true); }

void mark_engineering_failed() { mark_failed("engineer data", false); }

bool engineering_status_clears(const std::string& status) {
  return status.rfind("Passed", 0) == 0 || status.find("Non Structural") != std::string::npos;
}

std::string status_of_text(const std::string& shown) {
  const std::size_t equals = shown.find('=');
  const std::string status = trimmed(equals == std::string::npos ? shown : shown.substr(equals + 1));
  return status.empty() ? "not engineered" : status;
}

bool read_status_text(const sds_point a, const sds_point b, std::string& status) {
  for (const char* app : {"engineer data", "zt_status"}) {
    owned_selection texts;
    sds_name text;
    if (texts.select("C", "TEXT", app, a, b) != RTNORM || !texts.at(0, text)) continue;
    std::string shown;
    get_entity_string(text, shown, 1);
    status = status_of_text(shown);
    return true;
  }
  return false;
}

std::string engineering_status_word(const std::string& status) {
  if (engineering_status_clears(status))
    return status.find("Non Structural") != std::string::npos ? "Non Structural" : "Passed";
  // The status as the sheet shows it, without its percentage: a span too short, a support
  // failure, a suspect truss or an error is listed as what it is, not as a failure of strength.
  std::string words = trimmed(status);
  const std::size_t space = words.rfind(' ');
  if (space != std::string::npos && !words.empty() && words.back() == '%') words = trimmed(words.substr(0, space));
  return words.empty() ? "Failed" : words;
}
