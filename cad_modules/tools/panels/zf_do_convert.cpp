#include "zf_do_convert.h"

#include <array>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/records/kept_records.h"

namespace {

const std::string kPlate =
    " 78 37  03 24 P7575  A \"P7575 Plate\"         X 0.883 OE \"78 37 00 2.0 0.75 550 550\" EOL";
const std::string kStud =
    "STUD     75 35  35 33 S7575  A \"S7575 Stud\"          X 0.883 LC \"75 35 10 2.0 0.75 550 550\" EOL";

const zf_do_convert::member_row kRows[] = {
    {"vd_tplate", "T_PLATE " + kPlate},
    {"vd_bplate", "B_PLATE " + kPlate},
    {"vd_nogg", "N_NOGGIN" + kPlate},
    {"vd_snogg", "S_NOGGIN 78 37  33 33 P7575  A \"P7575 Plate\"         X 0.883 OE \"78 37 00 2.0 0.75 550 550\" EOL"},
    {"vd_head", "HEAD    " + kPlate},
    {"vd_sill", "SILL    " + kPlate},
    {"vd_cstud", "C" + kStud},
    {"vd_jstud", "J" + kStud},
    {"vd_estud", "E" + kStud},
    {"vd_lstud", "L" + kStud},
    {"vd_ustud", "U" + kStud},
    {"vd_strap", "SBRACE  1.2 32  00 00 XXXXX  B \"32x1.2mm Strapping\"  X 0.301 LP \"32 00 00 0.0 1.20 350 350\" EOL"},
    {"vd_block", "BLOCK    78 37  00 00 P7575  A \"P7575 Plate\"         X 0.883 OE \"78 37 00 2.0 0.75 550 550\" EOL"},
};

const char* const kBuildData =
    "BUILD_SETTINGS 1 1 1 50 100 100 300 600 0 50 0 1 300 3001 1006 23.5 1 0 0001 1 0 100100 EOL";
const char* const kLiningData =
    "Sheet L N3 0.000 \"0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 \" \"1 0 0 0 1 0 75 1 10 RV48-2 X\" 600 1 1225 1200 1 0.11 "
    "0.22 0 EOL";
const char* const kSystemData = "Calverbay Calverbay 75 78 7500 0 1 0001 1 1 1 10 X 100 100 EOL";

bool exists(const sds_name ent) {
  sds_resbuf* list = sds_entget(ent);
  if (!list) return false;
  sds_relrb(list);
  return true;
}

// The entity made again from its own definition, without extended data; it becomes the last.
bool remake(const sds_name ent) {
  sds_resbuf* list = sds_entget(ent);
  if (!list) return false;
  sds_entdel(ent);
  const bool made = sds_entmake(list) == RTNORM;
  sds_relrb(list);
  return made;
}

}  // namespace

const zf_do_convert::member_row* zf_do_convert::member_rows(int& count) {
  count = static_cast<int>(sizeof kRows / sizeof kRows[0]);
  return kRows;
}

std::string zf_do_convert::panel_code_record(const std::string& label) {
  const std::string prefix = label.substr(0, 1), number = label.size() > 1 ? label.substr(1) : "";
  return "0 2400 2400 2400 0 " + prefix + " " + number + " E C X X 300 X 1 X D57 20 EOL";
}

void zf_do_convert::convert_view(const sds_point lower_left, const sds_point upper_right) {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "trace,text", -3, 1001, "vd_material,panel_label", 0);
  sds_name ss;
  const int status = sds_ssget("C", lower_left, upper_right, filter, ss);
  sds_relrb(filter);
  if (status != RTNORM) return;
  sort_selection_by_position(ss);
  std::vector<std::array<long, 2>> members;
  long n = 0;
  sds_sslength(ss, &n);
  for (long i = 0; i < n; ++i) {
    sds_name e;
    if (sds_ssname(ss, i, e) == RTNORM) members.push_back({e[0], e[1]});
  }
  sds_ssfree(ss);
  for (const member_row& row : kRows)
    for (const auto& m : members) {
      const sds_name ent = {m[0], m[1]};
      if (has_xdata(ent, row.app) && remake(ent)) set_xdata_on_last_entity("detail material", row.record);
    }
  for (const auto& m : members) {
    const sds_name ent = {m[0], m[1]};
    if (!exists(ent)) continue;
    const kept_record text =
        read_kept_record(ent, "panel_label", describe_entity(ent, "the panel"), record_need::optional);
    if (!text.present) continue;
    const std::string label = text.field(0, "label");
    if (!remake(ent)) continue;
    set_xdata_on_last_entity("detail bdata", kBuildData);
    set_xdata_on_last_entity("detail ldata", kLiningData);
    set_xdata_on_last_entity("detail cdata", panel_code_record(label));
    set_xdata_on_last_entity("detail tdata", kSystemData);
    set_xdata_on_last_entity("detail label", "1");
  }
}

void zf_do_convert::run_timvert() {
  sds_printf("\nTimVersion in Progress..\n");
  zf_do_convert c;
  for (int n = 1;; ++n) {
    sds_point ll, ur;
    sds_name view;
    if (get_view_record_extents(n, ll, ur, view) != RTNORM) break;
    set_xdata_text(view, "detail text", "60");
    c.convert_view(ll, ur);
  }
  sds_redraw(nullptr, 1);
}
