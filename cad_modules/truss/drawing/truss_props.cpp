#include "truss_props.h"

#include "common/data_records.h"
#include "host/sds.h"

void truss_props::show_truss(int index) {
  shown = index;
  const std::string label = record_ ? get_record_field(string_list_get(record_->takeoff_records, index), 2) : "";
  sds_printf("\nTruss properties of %s are not built yet...\n", label.c_str());
}

void truss_props::reload_pages(int index) { shown = index; }

void truss_props::update_record() {}

void truss_members::show_member(const std::string& group, int index) {
  shown_group = group;
  shown_index = index;
  if (index < 0)
    sds_prompt("\nMember properties are not built yet...\n");
  else
    sds_printf("\nMember properties of %s %d are not built yet...\n", group.c_str(), index + 1);
}
