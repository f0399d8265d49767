// The portal-frame building's detail sheets.
#include "zt_lcdet.h"

#include <algorithm>
#include <filesystem>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/views/reference_views.h"
#include "host/sds.h"
#include "truss/portal/lch_records.h"

namespace {

const struct {
  const char* block;
  const char* title;
  bool floor_only;
} kSheets[] = {{"lch_setout", "%%UBuilding Column Layout", false},
               {"lch_bearers", "%%UBearer Layout", true},
               {"lch_joists", "%%UJoist Layout", true},
               {"lch_portals", "%%UPortal Frame Layout", false},
               {"lch_ties", "%%UPortal Ties Layout", false},
               {"lch_battens", "%%URoof Batten Layout", false},
               {"lch_rsheet", "%%URoof Sheet Layout", false},
               {"lch_isoleft", "%%UBottom Left View", false},
               {"lch_section", "%%USectional View", false}};

// A drawing named "x.dwg" is read from "x.dwg" or, kept as DXF, from "x.dxf".
bool drawing_exists(const std::string& path) {
  const std::string mapped = module_file_path(path);
  std::error_code ec;
  if (std::filesystem::is_regular_file(mapped, ec)) return true;
  const std::string dxf = mapped.substr(0, mapped.size() - 4) + ".dxf";
  return std::filesystem::is_regular_file(dxf, ec);
}

bool block_exists(const std::string& name) {
  sds_resbuf* found = sds_tblsearch("BLOCK", name.c_str(), 0);
  if (!found) return false;
  sds_relrb(found);
  return true;
}

}  // namespace

zt_lcdet& zt_lcdet::instance() {
  static zt_lcdet one;
  return one;
}

std::string zt_lcdet::find_border_file() {
  for (const char* name : {"LCH_Border.dwg", "zborder.dwg"}) {
    const std::string path = get_block_path() + name;
    if (drawing_exists(path)) return path;
  }
  return {};
}

void zt_lcdet::build(std::string record) {
  settings = std::move(record);
  sheet_count = 9;
  get_sysvar_real("dimtxt", text_height);
  const bool floor = kept_record_of(settings, lch::kSettingsApp, "the portal settings").field(6, "floor height") != "0";
  if (!floor) sheet_count = 7;
  sds_printf("\nSetting Up Detail Drawings...\n");
  block_names.clear();
  titles.clear();
  for (const auto& s : kSheets)
    if (floor || !s.floor_only) {
      block_names.push_back(s.block);
      titles.push_back(s.title);
    }
  lch::read_border_values(values);
  set_sysvar_integer("attreq", 0);
  set_sysvar_integer("expert", 2);
  view_names.clear();
  fill_view_names(view_names);
  border_file = find_border_file();
  if (border_file.empty())
    sds_printf("\nNo border drawing LCH_Border.dwg or zborder.dwg in %s: the sheets have no borders...\n",
               get_block_path().c_str());

  sds_point p = {0, 0, 0};
  right_extent = upper_extent = 0;
  int column = 1;
  for (std::size_t j = 0; j < block_names.size(); ++j) {
    if (!border_file.empty()) {
      sds_command(RTSTR, "insert", RTSTR, border_file.c_str(), RTPOINT, p, RTREAL, kScale, RTREAL, kScale, RTSTR, "0",
                  0);
      sds_name border;
      if (sds_entlast(border) == RTNORM) {
        set_xdata_text(border, lch::kBorderApp, "100");
        lch::tag_values sheet = values;
        sheet.emplace_back("SCALE", "1:100");
        sheet.emplace_back("VIEW", view_names[j]);
        lch::fill_border_attributes(border, sheet);
      }
    }
    const sds_point ur = {p[0] + kSheetWidth + kMargin, p[1] + kSheetHeight + kMargin, 0},
                    ll = {p[0] - kMargin, p[1] - kMargin, 0};
    const sds_point centre = {(ll[0] + ur[0]) / 2, (ll[1] + ur[1]) / 2, 0};
    sds_command(RTSTR, "view", RTSTR, "w", RTSTR, view_names[j].c_str(), RTPOINT, ll, RTPOINT, ur, 0);
    right_extent = std::max(right_extent, ur[0]);
    upper_extent = std::max(upper_extent, ur[1]);
    const sds_point title = {(ur[0] + p[0]) / 2, p[1] + kTitleHeight, 0};
    sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, title, RTREAL, 2 * text_height, RTSTR, "0", RTSTR,
                titles[j].c_str(), 0);
    set_last_entity_properties("lch_text", "continuous", 6);
    // Each sheet goes to the shop on its own: each says under its title that the frame is not
    // engineered, in red.
    const sds_point caution = {title[0], title[1] - 3 * text_height, 0};
    sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, caution, RTREAL, text_height, RTSTR, "0", RTSTR,
                lch::not_engineered_text().c_str(), 0);
    set_last_entity_properties("lch_text", "continuous", 1);
    if (block_exists(block_names[j]))
      sds_command(RTSTR, "insert", RTSTR, block_names[j].c_str(), RTPOINT, centre, RTSTR, "1", RTSTR, "1", RTSTR, "0",
                  0);
    p[1] += kSheetHeight + kGap;
    if (column == 3) {
      p[1] = 0;
      p[0] += kSheetWidth + kGap;
      column = 0;
    }
    ++column;
  }
  const sds_point origin = {0, 0, 0}, extent = {right_extent, upper_extent, 0};
  sds_command(RTSTR, "view", RTSTR, "w", RTSTR, "z", RTPOINT, origin, RTPOINT, extent, 0);
  set_sysvar_integer("expert", 0);
  set_sysvar_integer("attreq", 1);
}
