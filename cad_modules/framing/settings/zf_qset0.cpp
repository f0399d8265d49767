// The panel drawing, earthquake and brace options page.
#include "zf_qset0.h"

#include "panel_records.h"
#include "zf_qset.h"

zf_qset0::zf_qset0() : qset_page("zf_qset0", 0, 350) {}

std::string zf_qset0::read_panel_drawing_options() {
  const std::string name = panel_records::kTrace;
  const record_test valid = eol_at_field(panel_records::trace::kEol);
  settings_record record = load_settings_record(name, panel_records::kDefaultDrawingOptions, valid);
  if (!record.defaulted()) return record.text;
  // The job has no options yet: the user sets them, and the caller goes on with what was saved.
  zf_qset::show_page(0);
  return load_settings_record(name, panel_records::kDefaultDrawingOptions, valid).text;
}
