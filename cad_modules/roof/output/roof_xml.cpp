#include "roof/output/roof_xml.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/output/machine_file.h"
#include "common/output/xml_text.h"
#include "common/records/job_data.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "host/sds.h"
#include "roof/model/roof_model.h"

namespace zeltroof {

namespace {

std::string attribute(const char* name, const std::string& value) {
  return std::string(" ") + name + "=\"" + value + "\"";
}

std::string replaced(std::string text, char from, char to) {
  for (char& c : text)
    if (c == from) c = to;
  return text;
}

void remove_all(std::string& text, const std::string& what) {
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p)) text.erase(p, what.size());
}

}  // namespace

std::vector<std::string> roof_plane_xml(const std::string& drawing, const std::string& job, const std::string& client,
                                        const std::vector<xml_roof_plane>& planes) {
  std::vector<std::string> out = {
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
      "<ZELTSERIES_IMPORT Name=\"" + escape_xml_text(replaced(drawing, '.', '_')) + "\">",
      "<JOBNUM Name=\"" + escape_xml_text(trimmed(job)) + "\"></JOBNUM>",
      "<CLIENT Name=\"" + escape_xml_text(replaced(trimmed(client), '&', '_')) + "\"></CLIENT>",
      "",
      "<DRAWING_INFO Units=\"Metric\"></DRAWING_INFO>",
      "",
      "<PLAN Name=\"Roof Layout\">"};
  for (std::size_t i = 0; i < planes.size(); ++i) {
    const xml_roof_plane& p = planes[i];
    out.push_back("<Block Name=\"" + std::to_string(i) + "\">");
    out.push_back(
        " <Pitch" + attribute("Angle", escape_xml_text(p.pitch)) + attribute("X1", format_real(p.axis_start[0], 2, 1)) +
        attribute("Y1", format_real(p.axis_start[1], 2, 1)) + attribute("X2", format_real(p.axis_end[0], 2, 1)) +
        attribute("Y2", format_real(p.axis_end[1], 2, 1)) + "/>");
    out.push_back(" <Envelope>");
    const std::size_t n = std::min({p.x.size(), p.y.size(), p.z.size()});
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t j = (k + 1) % n;  // the last edge closes the outline at the first corner
      out.push_back("   <Edge" + attribute("X1", format_real(p.x[k], 2, 3)) +
                    attribute("Y1", format_real(p.y[k], 2, 1)) + attribute("Z1", format_real(p.z[k], 2, 1)) +
                    attribute("X2", format_real(p.x[j], 2, 1)) + attribute("Y2", format_real(p.y[j], 2, 1)) +
                    attribute("Z2", format_real(p.z[j], 2, 1)) + "/>");
    }
    out.push_back(" </Envelope>");
    out.push_back("</Block>");
    out.push_back("");
  }
  out.push_back("</PLAN>");
  out.push_back("</ZELTSERIES_IMPORT>");
  return out;
}

std::vector<std::string> roof_import_xml(const std::string& drawing, const std::string& job, const std::string& client,
                                         const std::vector<xml_roof_plane>& planes) {
  std::vector<std::string> out = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                  "<!DOCTYPE MORVANTA_IMPORT SYSTEM \"Morvanta%20Import.dtd\">",
                                  "<MORVANTA_IMPORT Name=\"" + escape_xml_text(replaced(drawing, '.', '_')) + "\">",
                                  "<JOBNUM> \"" + escape_xml_text(trimmed(job)) + "\" </JOBNUM>",
                                  "<CLIENT> \"" + escape_xml_text(replaced(trimmed(client), '&', '_')) + "\" </CLIENT>",
                                  "",
                                  "",
                                  "<DRAWING_INFO Units=\"Metric\" Envelope_Ref=\"Default\" Stick_Ref=\"Left\">",
                                  "<GENERAL> Morvanta Pro XML Export </GENERAL>",
                                  "</DRAWING_INFO>",
                                  "",
                                  "<PLAN Name=\"Truss Layout\" Type=\"Roof\">",
                                  "<ELEVATION> 0.0 </ELEVATION>",
                                  ""};
  for (std::size_t i = 0; i < planes.size(); ++i) {
    const xml_roof_plane& p = planes[i];
    out.push_back("<FRAME Name=\"Block No." + std::to_string(i) + "\" Type=\"Roof\">");
    out.push_back("<SECTION> 89,41 </SECTION>");
    out.push_back(" <ENVELOPE>");
    const std::size_t n = std::min({p.x.size(), p.y.size(), p.z.size()});
    for (std::size_t k = 0; k < n; ++k)
      out.push_back("   <VERTEX>" + format_real(p.x[k], 2, 1) + "," + format_real(p.z[k], 2, 1) + "," +
                    format_real(p.y[k], 2, 1) + " </VERTEX>");
    out.push_back(" </ENVELOPE>");
    out.push_back("</FRAME>");
    out.push_back("");
  }
  out.push_back("</PLAN>");
  out.push_back("</MORVANTA_IMPORT>");
  return out;
}

std::vector<std::string> read_edge_texts(const std::vector<std::string>& lines) {
  std::vector<std::string> edges;
  for (const std::string& raw : lines) {
    if (raw.size() > kModuleLineLength) break;
    std::string line = trimmed(raw);
    if (line.compare(0, 5, "<Edge") != 0) continue;
    for (const char* name : {"<Edge ", "X1=", "Y1=", "Z1=", "X2=", "Y2=", "Z2=", "/>"}) remove_all(line, name);
    edges.push_back(line);
  }
  return edges;
}

std::string edge_file_damage(const std::vector<std::string>& lines) {
  bool opened = false, closed = false;
  std::size_t edges = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string at = "line " + std::to_string(i + 1);
    if (lines[i].size() > kModuleLineLength)
      return at + " is longer than " + std::to_string(kModuleLineLength) + " characters";
    const std::string line = trimmed(lines[i]);
    if (line.compare(0, 18, "<ZELTSERIES_IMPORT") == 0) opened = true;
    if (line.compare(0, 20, "</ZELTSERIES_IMPORT>") == 0) closed = true;
    if (line.compare(0, 5, "<Edge") != 0) continue;
    if (line.size() < 2 || line.compare(line.size() - 2, 2, "/>") != 0) return at + " holds an edge cut short";
    const std::string edge = read_edge_texts({line}).front();
    for (int k = 0; k < 6; ++k) {
      const std::string value = get_record_field(edge, k);
      // A plain decimal only: strtod also takes "nan", "inf" and hexadecimal, which the edge
      // reader would read as 0 (a roof line at 0,0), and a value too large to hold.
      char* end = nullptr;
      const double v = std::strtod(value.c_str(), &end);
      if (value.empty() || end != value.c_str() + value.size() || !std::isfinite(v) ||
          value.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return at + " holds an edge whose value " + std::to_string(k + 1) + " (\"" + value + "\") is no number";
    }
    ++edges;
  }
  if (opened && !closed) return "the file ends at line " + std::to_string(lines.size()) + " before its roof planes do";
  if (edges == 0) return "it holds no edges";
  return {};
}

void edge_ends(const std::string& edge, double& x1, double& y1, double& x2, double& y2) {
  x1 = text_to_real(get_record_field(edge, 0));
  y1 = text_to_real(get_record_field(edge, 1));
  x2 = text_to_real(get_record_field(edge, 3));
  y2 = text_to_real(get_record_field(edge, 4));
}

namespace {

// The lines of a file whole (LF, CR LF or CR ends): the edge reader decides what a long line does.
bool read_whole_lines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(module_file_path(path), std::ios::binary);
  if (!in) return false;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      line += text[i];
      continue;
    }
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return true;
}

bool read_plane(const sds_name mesh, xml_roof_plane& plane) {
  std::string record;
  get_xdata_text(mesh, record, 1000, "zr_planes");
  plane.pitch = get_record_field(record, 1);
  get_xdata_point(mesh, plane.axis_start, 1011, "zr_start");
  get_xdata_point(mesh, plane.axis_end, 1011, "zr_end");
  int n = 0;
  get_entity_integer(mesh, n, 71);
  sds_name at = {mesh[0], mesh[1]};
  for (int k = 0; k < n; ++k) {
    sds_name next;
    if (sds_entnext(at, next) != RTNORM) return false;
    sds_point corner;
    if (get_entity_point(next, corner, 10) != RTNORM) return false;
    plane.x.push_back(corner[0]);
    plane.y.push_back(corner[1]);
    plane.z.push_back(corner[2]);
    at[0] = next[0];
    at[1] = next[1];
  }
  return n >= 3;
}

// The planes of a selection with their corners; a plane without them is named and left out.
std::vector<xml_roof_plane> planes_of(sds_name ss) {
  std::vector<xml_roof_plane> planes;
  long count = 0;
  sds_sslength(ss, &count);
  for (long i = 0; i < count; ++i) {
    sds_name e;
    xml_roof_plane plane;
    if (sds_ssname(ss, i, e) != RTNORM) continue;
    if (read_plane(e, plane))
      planes.push_back(plane);
    else
      sds_printf("\nA roof plane without its corners was left out...");
  }
  return planes;
}

using xml_writer = std::vector<std::string> (*)(const std::string&, const std::string&, const std::string&,
                                                const std::vector<xml_roof_plane>&);

// Writes the file in the cnc folder; false (the failure reported) when it could not be written.
bool write_planes(const std::vector<xml_roof_plane>& planes, const std::string& suffix, xml_writer lines) {
  std::string dwgname;
  get_sysvar_string("DWGNAME", dwgname);
  const std::string drawing = machine_file::name_without_extension(dwgname);
  const std::string details = build_job_details();
  if (planes.empty()) {
    sds_printf("\nNone of the roof planes has its corners: no XML file was written...\n");
    fail_command();
    return false;
  }
  make_cnc_folder();
  machine_file file;
  if (file.write_lines(file.output_path(drawing, suffix),
                       lines(drawing, get_record_field(details, 2), get_record_field(details, 1), planes)))
    return true;
  fail_command();
  return false;
}

}  // namespace

void zr_xml::run_rxmlout() {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "polyline", -3, 1001, "zr_planes", 0);
  sds_name ss = {0, 0};
  sds_printf("\nSelect Roof Lines to Export...\n");
  const int picked = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter, ss));
  sds_relrb(filter);
  if (picked != RTNORM) {
    if (picked != RTCAN) sds_printf("\nNo roof planes were selected: no XML file was written...\n");
    fail_command();
    return;
  }
  const std::vector<xml_roof_plane> planes = planes_of(ss);
  sds_ssfree(ss);
  if (!write_planes(planes, ".xml", roof_plane_xml)) return;
  sds_printf("\nRoof Planes to XML Complete...\n");
}

void zr_3out::run_rout() {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "polyline", -3, 1001, "zr_planes", 0);
  sds_name ss = {0, 0};
  const int found = sds_ssget("X", nullptr, nullptr, filter, ss);
  sds_relrb(filter);
  if (found != RTNORM) {
    sds_printf("\nNo roof planes in the drawing: no XML file was written...\n");
    fail_command();
    return;
  }
  const std::vector<xml_roof_plane> planes = planes_of(ss);
  sds_ssfree(ss);
  if (!write_planes(planes, "-R.xml", roof_import_xml)) return;
  sds_printf("\nRoof Planes to XML Complete...\n");
}

void zr_rxmlin::draw_edges(const std::vector<std::string>& edges) {
  for (const std::string& edge : edges) {
    sds_point a = {0, 0, 0}, b = {0, 0, 0};
    edge_ends(edge, a[0], a[1], b[0], b[1]);
    sds_resbuf* line = sds_buildlist(RTDXF0, "LINE", 8, kRoofLineLayer, 6, "DOT", 62, 4, 10, a, 11, b, 0);
    const int made = sds_entmake(line);
    sds_relrb(line);
    if (made != RTNORM) continue;
    set_xdata_on_last_entity(kRoofLineApp, "1");
    set_xdata_on_last_entity(kTrussApp, "roof_line");
  }
}

void zr_rxmlin::run_rxmlin() {
  sds_resbuf answer{};
  // The file dialog answers RTERROR when the user cancels it: the command is cancelled.
  const int chosen = sds_getfiled(get_dialog_title().c_str(), get_cnc_path().c_str(), "xml", 0, &answer);
  if (chosen != RTNORM) fail_command();
  if (chosen == RTNORM) {
    const std::string path = answer.restype == RTSTR && answer.resval.rstring ? answer.resval.rstring : "";
    std::vector<std::string> lines;
    if (!path.empty() && read_whole_lines(path, lines)) {
      const std::string damage = edge_file_damage(lines);
      if (damage.empty()) {
        draw_edges(read_edge_texts(lines));
      } else {
        sds_printf("\nCannot read roof lines from %s: %s; nothing was drawn...\n", path.c_str(), damage.c_str());
        fail_command();
      }
    } else if (!path.empty()) {
      sds_printf("\nCould not read %s...\n", path.c_str());
      fail_command();
    }
  }
  if (answer.restype == RTSTR) std::free(answer.resval.rstring);
}

}  // namespace zeltroof
