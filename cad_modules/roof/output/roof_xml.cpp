#include "roof/output/roof_xml.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <tuple>
#include <utility>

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

namespace {

// Coordinates beyond this (100 km in millimetres) are no roof: 1e300 would draw a line no view holds.
constexpr double kLargestCoordinate = 1e8;

// Why the lines are no well-formed XML document, naming the line, or empty: every element closed
// in the order it opened, one root element, no text outside it, and every Block holding an edge.
// A file whose elements are still open at its end was cut short.
std::string markup_damage(const std::vector<std::string>& lines) {
  std::vector<std::string> open;
  std::vector<int> block_edges;  // the edges of each open Block, innermost last
  int roots = 0;
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  auto line_at = [&](std::size_t pos) {
    return "line " + std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<long>(pos), '\n'));
  };
  const std::string cut = "the file ends at line " + std::to_string(lines.size()) + " before its roof planes do";
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c != '<') {
      if (!std::isspace(static_cast<unsigned char>(c)) && open.empty())
        return line_at(i) + " holds text outside the file's root element: the file is not well formed";
      ++i;
      continue;
    }
    if (text.compare(i, 4, "<!--") == 0) {
      const std::size_t e = text.find("-->", i + 4);
      if (e == std::string::npos) return cut;
      i = e + 3;
      continue;
    }
    if (text.compare(i, 2, "<?") == 0 || text.compare(i, 2, "<!") == 0) {
      const std::size_t e = text.find('>', i);
      if (e == std::string::npos) return cut;
      i = e + 1;
      continue;
    }
    // The tag's end: the first '>' outside a quoted value.
    std::size_t e = i + 1;
    char quote = 0;
    for (; e < text.size(); ++e) {
      if (quote) {
        if (text[e] == quote) quote = 0;
      } else if (text[e] == '"' || text[e] == '\'') {
        quote = text[e];
      } else if (text[e] == '>' || text[e] == '<') {
        break;
      }
    }
    if (e >= text.size()) return cut;
    if (text[e] == '<') return line_at(i) + " holds a tag that does not end: the file is not well formed";
    const bool closing = text[i + 1] == '/', empty = text[e - 1] == '/';
    std::size_t n = i + (closing ? 2 : 1), m = n;
    while (m < e && !std::isspace(static_cast<unsigned char>(text[m])) && text[m] != '/') ++m;
    const std::string name = text.substr(n, m - n);
    if (name.empty()) return line_at(i) + " holds a tag without a name: the file is not well formed";
    if (closing) {
      if (open.empty() || open.back() != name)
        return line_at(i) + " closes <" + name + "> where " + (open.empty() ? "nothing" : "<" + open.back() + ">") +
               " is open: the file is not well formed";
      open.pop_back();
      if (name == "Block") {
        if (block_edges.back() == 0) return line_at(i) + " closes a Block that holds no edges";
        block_edges.pop_back();
      }
    } else {
      if (open.empty() && ++roots > 1)
        return line_at(i) + " opens a second root element <" + name + ">: the file is not well formed";
      if (name == "Edge" && !block_edges.empty()) ++block_edges.back();
      if (!empty) {
        open.push_back(name);
        if (name == "Block") block_edges.push_back(0);
      } else if (name == "Block") {
        return line_at(i) + " closes a Block that holds no edges";
      }
    }
    i = e + 1;
  }
  if (!open.empty()) return cut;
  return {};
}

}  // namespace

std::string edge_file_damage(const std::vector<std::string>& lines) {
  std::size_t edges = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string at = "line " + std::to_string(i + 1);
    if (lines[i].size() > kModuleLineLength)
      return at + " is longer than " + std::to_string(kModuleLineLength) + " characters";
    const std::string line = trimmed(lines[i]);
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
      if (std::fabs(v) > kLargestCoordinate)
        return at + " holds an edge whose value " + std::to_string(k + 1) + " (\"" + value + "\") lies beyond 100 km";
    }
    ++edges;
  }
  const std::string markup = markup_damage(lines);
  if (!markup.empty()) return markup;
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

namespace {

struct read_edge {
  double x1, y1, z1, x2, y2, z2;
  std::size_t plane;
};

// The edges of the lines with the plane (Block) each belongs to, in file order.
std::vector<read_edge> edges_by_plane(const std::vector<std::string>& lines) {
  std::vector<read_edge> edges;
  std::size_t plane = 0;
  for (const std::string& raw : lines) {
    const std::string line = trimmed(raw);
    if (line.compare(0, 6, "<Block") == 0) ++plane;
    if (line.compare(0, 5, "<Edge") != 0) continue;
    const std::string e = read_edge_texts({line}).front();
    auto v = [&](int k) { return text_to_real(get_record_field(e, k)); };
    edges.push_back({v(0), v(1), v(2), v(3), v(4), v(5), plane});
  }
  return edges;
}

// An edge's plan ends, the same whichever way round it runs.
std::pair<std::pair<long long, long long>, std::pair<long long, long long>> edge_key(const read_edge& e) {
  auto at = [](double x, double y) { return std::pair{std::llround(x * 1000), std::llround(y * 1000)}; };
  return std::minmax(at(e.x1, e.y1), at(e.x2, e.y2));
}

// The kind of roof line an edge is, from the planes that hold it: shared by two planes it is a
// ridge (level) or a hip (sloping) when they fall away from it, a valley when they rise from it;
// held by one plane a sloping edge is a barge, a level one (an eave) has no kind.
const char* edge_kind(const read_edge& e, bool shared, const std::vector<read_edge>& all) {
  const bool level = std::fabs(e.z1 - e.z2) <= 1;
  if (!shared) return level ? nullptr : "BARGE";
  const double dx = e.x2 - e.x1, dy = e.y2 - e.y1, length2 = dx * dx + dy * dy;
  if (!(length2 > 0)) return nullptr;
  for (const read_edge& o : all) {
    if (o.plane != e.plane) continue;
    for (const auto& [x, y, z] : {std::tuple{o.x1, o.y1, o.z1}, std::tuple{o.x2, o.y2, o.z2}}) {
      // A corner of the plane off the edge's line: is it below the edge (the plane falls away)?
      const double across = std::fabs(dx * (y - e.y1) - dy * (x - e.x1)) / std::sqrt(length2);
      if (across < 1) continue;
      const double t = (dx * (x - e.x1) + dy * (y - e.y1)) / length2;
      const bool falls = z < e.z1 + t * (e.z2 - e.z1);
      return falls ? (level ? "RIDGE" : "HIP") : "VALLEY";
    }
  }
  return nullptr;
}

// The dotted linetype of the roof lines, loaded from the host's linetype file when the drawing
// lacks it; false when it cannot be had.
bool have_linetype(const char* name) {
  auto held = [&] {
    sds_resbuf* record = sds_tblsearch("LTYPE", name, 0);
    if (!record) return false;
    sds_relrb(record);
    return true;
  };
  if (held()) return true;
  sds_command(RTSTR, "linetype", RTSTR, "load", RTSTR, name, RTSTR, "icad.lin", RTSTR, "", 0);
  return held();
}

}  // namespace

void zr_rxmlin::draw_edges(const std::vector<std::string>& lines) {
  const std::vector<read_edge> edges = edges_by_plane(lines);
  std::map<decltype(edge_key(edges.front())), std::vector<std::size_t>> planes_of_edge;
  for (const read_edge& e : edges) {
    std::vector<std::size_t>& planes = planes_of_edge[edge_key(e)];
    if (std::find(planes.begin(), planes.end(), e.plane) == planes.end()) planes.push_back(e.plane);
  }
  const bool dotted = have_linetype("DOT");
  if (!dotted) sds_printf("\nThe linetype DOT could not be loaded: the roof lines take their layer's...\n");
  std::set<decltype(edge_key(edges.front()))> drawn;
  for (const read_edge& e : edges) {
    // An edge two planes share is one roof line.
    const auto key = edge_key(e);
    if (!drawn.insert(key).second) continue;
    sds_point a = {e.x1, e.y1, 0}, b = {e.x2, e.y2, 0};
    sds_resbuf* line = dotted ? sds_buildlist(RTDXF0, "LINE", 8, kRoofLineLayer, 6, "DOT", 62, 4, 10, a, 11, b, 0)
                              : sds_buildlist(RTDXF0, "LINE", 8, kRoofLineLayer, 62, 4, 10, a, 11, b, 0);
    const int made = sds_entmake(line);
    sds_relrb(line);
    if (made != RTNORM) continue;
    set_xdata_on_last_entity(kRoofLineApp, "1");
    set_xdata_on_last_entity(kTrussApp, "roof_line");
    if (const char* kind = edge_kind(e, planes_of_edge[key].size() > 1, edges)) set_xdata_on_last_entity(kind, "1");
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
        draw_edges(lines);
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
