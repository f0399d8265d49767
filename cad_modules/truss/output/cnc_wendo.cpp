// The Wendo machine file writer: the sheet walk, the member lines and the converter start.
#include "cnc_wendo.h"

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/output/converter_launch.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "machine_quantity_file.h"
#include "member_orientation.h"
#include "truss/model/truss_file.h"
#include "truss/settings/truss_settings.h"

using namespace truss_output;

namespace {

bool in_list(const std::string& text, std::initializer_list<const char*> names) {
  const std::string key = upper(text);
  for (const char* n : names)
    if (key == n) return true;
  return false;
}

}  // namespace

std::string cnc_wendo::switch_code(const std::string& code, const kept_record& material) {
  double d1 = material.number(1, "section depth"), d2 = 0;
  const std::string& text = material.text;
  if (text.size() >= 4 && text.compare(text.size() - 4, 4, "2007") == 0) {
    d1 += 2.0;
    d2 = material.group(13, "section description").number(0, "second dimension");
  } else {
    d2 = material.number(2, "second dimension");
  }
  std::string out = code;
  if (out == "CNCC" && d1 < d2) out = "CNCW";
  if (out == "CNCW" && d2 < d1) out = "CNCC";
  return out;
}

std::string cnc_wendo::profile_prefix(member_kind k, const std::string& type, const std::string& member_code,
                                      const std::string& load, bool boxed) {
  if (k == member_kind::rail) {
    if (load == "OUT") return "$VIRG_";
    if (load == "GFM") return "$GFNG_";
    if (load == "JAK" || load == "HIP") return "$BCRD_";
    return "$RAIL_";
  }
  if (k == member_kind::web) return load == "GFM" ? "$GFSD_" : boxed ? "$WBOX_" : "$WEBB_";
  const int column = k == member_kind::bottom_chord ? 0 : k == member_kind::top_chord ? 1 : 2;
  std::string prefix;
  if (in_list(type, {"STD",
                     "PARRALEL",
                     "GABLE",
                     "DUTCH",
                     "SADDLE",
                     "RADIAL",
                     "GIRDER",
                     "HALF",
                     "RHHALF",
                     "HALFGABLE",
                     "RHHALFGABLE",
                     "HALFSADDLE",
                     "RHHALFSADDLE",
                     "HALFGIRDER",
                     "RHHALFGIRDER",
                     "HALFDUTCH",
                     "RHHALFDUTCH",
                     "TRUNC",
                     "TRUNCGABLE",
                     "TRUNCDUTCH",
                     "TRUNCSADDLE",
                     "TRUNCRADIAL",
                     "TRUNCGIRDER",
                     "HALFTRUNC",
                     "RHHALFTRUNC",
                     "HALFTRUNCSADDLE",
                     "RHHALFTRUNCSADDLE",
                     "HALFTRUNCDUTCH",
                     "RHHALFTRUNCDUTCH",
                     "HALFTRUNCGABLE",
                     "RHHALFTRUNCGABLE",
                     "HALFTRUNCGIRDER",
                     "RHHALFTRUNCGIRDER"}))
    prefix = column == 0 ? "$BCRD_" : column == 1 ? "$TCRD_" : "$HCRD_";
  else if (in_list(type, {"RH-HIP", "HIP-RH", "HIP-LH", "LH-HIP", "HIP", "VER", "JACK", "JACK-LH", "JACK-RH", "LH-JACK",
                          "RH-JACK"}))
    prefix = "$RAFT_";
  else if (in_list(type, {"GABLE_FRAME"}))
    prefix = column == 2 ? "$GFSD_" : "$GFBP_";
  else if (in_list(type, {"CEILING", "TRIMMER"}))
    prefix = "$CEIL_";
  else if (in_list(type, {"OUTRIGGER"}))
    prefix = column == 2 ? "$VERG_" : "$ORIG_";
  if (member_code == "CNCC" && prefix.find("RAFT", 1) != std::string::npos)
    for (std::size_t at = prefix.find("RAFT"); at != std::string::npos; at = prefix.find("RAFT", at))
      prefix.replace(at, 4, "RAFC");
  return prefix;
}

// A system file cut short or damaged, or a wind speed line whose two numbers are missing or no
// numbers, stops the output before the machine file is written (the module frame names the file,
// the line and the record): its last line would otherwise carry a wind value of 0.
std::string cnc_wendo::wind_value(const std::string& system, bool last) {
  std::string path, error, value = "0";
  if (system.empty() || !truss_system_path(system, path, error)) return value;
  const record_file_text file = read_library_file(path);
  if (!file.opened) return value;
  require_sound(file);
  // The wind speeds given twice: the Wendo file would carry the first, the Dolv file the last.
  std::string twice;
  if (!zelttruss::system_records_once(file.path, file.lines, twice)) throw record_error(twice);
  for (const library_record& record : library_records(file, {"[WIND SPEEDS]"})) {
    value = format_real(require_number(record, 2) * require_number(record, 3), 2, 3);
    if (!last) break;
  }
  return value;
}

void cnc_wendo::write_and_convert(truss_output_writer& writer, const std::string& path) {
  // No member: no file, and no converter started on one.
  if (writer.refused_empty_run(path) || !writer.write_lines(path, writer.lines)) return;
  if (!start_converter(get_exe_path() + "Wendo_Utility.exe", path)) {
    sds_prompt("\nCNC NOT Complete...\n");
    return;
  }
  sds_prompt("\nCNC in Now Complete...\n");
}

void cnc_wendo::run() {
  sds_prompt("\nKTL CNC Version 11.562d...\n");
  std::string dwgname;
  get_sysvar_string("dwgname", dwgname);
  const std::string path = output_path(machine_file::last_12_stem(dwgname), "-T.out");
  lines = {"Filename: " + path, "[START]"};
  for_each_sheet([this] {
    select_sheet_set(circles, "CIRCLE", "zt_shole,zt_box_screw,zt_capacity");
    if (select_sheet_members("TRACE,LINE", "zt_cnc_mark,detail *") != RTNORM) return;
    for (long i = 0; i < member_count; ++i) {
      sds_name e;
      std::string sy;
      if (member_at(i, e) && member_text(e, "zt_sy", sy)) {
        system_name = sy;
        break;
      }
    }
    std::vector<std::string> block = {"+++" + label};
    for (member_kind k : {member_kind::top_chord, member_kind::bottom_chord, member_kind::hor_chord, member_kind::rail,
                          member_kind::web})
      write_pass(k, block);
    block.push_back("---" + label);
    for (int copy = 0; copy < quantity; ++copy) lines.insert(lines.end(), block.begin(), block.end());
  });
  circles.release();
  lines.push_back("[END]");
  lines.push_back(wind_value(system_name));
  write_and_convert(*this, path);
}

bool cnc_wendo::read_member(const sds_name ent) {
  member[0] = ent[0], member[1] = ent[1];
  if (kind == member_kind::top_chord)
    orient_member_outline_2(ent);
  else
    orient_member_outline(ent);
  if (get_entity_corners(ent, c1, c2, c3, c4) != RTNORM || get_trace_end_midpoints(ent, sm, em) != RTNORM) return false;
  mid_point(sm, em, middle);
  length = get_member_length(ent);
  return true;
}

void cnc_wendo::write_pass(member_kind k, std::vector<std::string>& block) {
  const bool chord = k == member_kind::top_chord || k == member_kind::bottom_chord || k == member_kind::hor_chord;
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    std::string mc, mark, mt, type, load;
    if (!member_at(i, e) || !has_xdata(e, kind_application(k)) || (k == member_kind::web && has_xdata(e, "rail")))
      continue;
    if (!member_text(e, "zt_mc", mc) || !member_text(e, "zt_cnc_mark", mark) || !member_text(e, "zt_mt", mt)) continue;
    if ((chord && !member_text(e, "zt_type", type)) || mc.compare(0, 3, "CNC") != 0) continue;
    member_text(e, "zt_load", load);
    kind = k;
    const kept_record material = kept_record_of(mt, "zt_mt", describe_entity(e, "the truss member"));
    code = switch_code(mc, material);
    const std::string prefix = profile_prefix(k, type, code, load, has_xdata(e, "zt_boxed"));
    if (prefix.empty() || !read_member(e)) continue;
    std::string number, tail;
    if (!fixed_width(mark.substr(1), 2, number)) {
      report_member_left_out(label, mark, "the member number " + mark.substr(1));
      continue;
    }
    if (!build_operations(tail)) {
      report_member_left_out(label, mark, "a position or width");
      continue;
    }
    block.push_back(prefix + material.field(2, "second dimension") + "_" +
                    material.group(13, "section description").field(4, "gauge") + "_" + number + "," + tail);
  }
}
