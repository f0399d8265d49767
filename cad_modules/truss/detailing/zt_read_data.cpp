#include "zt_read_data.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/settings/module_settings.h"
#include "truss/detailing/detailed_members.h"
#include "truss/model/truss_material.h"

void zt_read_data::run_ztreadmaterial() {
  zt_read_data reader;
  reader.read_material();
}

void zt_read_data::read_material() {
  read_lisp_symbol("zt_sy", system);
  read_lisp_symbol("zt_search", search);
  for (std::string line : detailing::system_lines(system, 1509)) {
    if (!detailing::begins(line, search)) continue;
    truss_material::complete_2006_material_record(line);
    set_lisp_string("zt_mt", line);
    set_lisp_real("zt_mh", text_to_real(truss_material::depth_text(line)));
    set_lisp_string("zt_cw", truss_material::code(line));
    set_lisp_string("zt_cg", truss_material::colour_code(line));
    set_lisp_string("zt_mn", truss_material::display_name(line, truss_material::name_rule::layout_2007));
    return;
  }
}
