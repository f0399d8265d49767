#include "roof/output/roof_xml.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include <libxml/tree.h>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/output/machine_file.h"
#include "common/output/xml_text.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "host/sds.h"
#include "roof/model/roof_model.h"
#include "xml/SafeXml.h"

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

// A roof plane is an envelope without members: no material record gives it a section, so its
// frame takes the application's default section (89 x 41).
constexpr const char* kRoofPlaneSection = "89,41";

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
    out.push_back(std::string("<SECTION> ") + kRoofPlaneSection + " </SECTION>");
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

namespace {

// Coordinates beyond this (100 km in millimetres) are no roof: 1e300 would draw a line no view holds.
constexpr double kLargestCoordinate = 1e8;

// The lines of the bytes (LF, CR LF or CR ends, as XML reads them): their lengths, a last line
// without its end counted too.
std::vector<std::size_t> line_lengths(const std::string& bytes) {
  std::vector<std::size_t> lengths;
  std::size_t length = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') {
      ++length;
      continue;
    }
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    lengths.push_back(length);
    length = 0;
  }
  if (length > 0) lengths.push_back(length);
  return lengths;
}

std::string text_of(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

std::string attribute_of(xmlNode* node, const char* name, bool& held) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  held = value != nullptr;
  std::string text = text_of(value);
  xmlFree(value);
  return text;
}

// The Edge and Block elements below `node`, in document order.
class edge_walk {
 public:
  std::vector<roof_xml_edge> edges;
  std::string damage;

  void walk(xmlNode* node, std::size_t plane) {
    for (xmlNode* n = node; n && damage.empty(); n = n->next) {
      if (n->type != XML_ELEMENT_NODE) continue;
      const std::string name = text_of(n->name);
      const long line = xmlGetLineNo(n);
      if (name == "Edge") {
        read_edge(n, plane, line);
        continue;
      }
      if (name != "Block") {
        walk(n->children, plane);
        continue;
      }
      const std::size_t before = edges.size();
      walk(n->children, ++planes_);
      if (damage.empty() && edges.size() == before)
        damage = "line " + std::to_string(line) + " holds a Block without edges";
    }
  }

 private:
  void read_edge(xmlNode* n, std::size_t plane, long line) {
    static const char* const kNames[6] = {"X1", "Y1", "Z1", "X2", "Y2", "Z2"};
    double v[6] = {0, 0, 0, 0, 0, 0};
    const std::string at = "line " + std::to_string(line) + " holds an edge ";
    for (int k = 0; k < 6; ++k) {
      bool held = false;
      const std::string value = trimmed(attribute_of(n, kNames[k], held));
      if (!held) {
        damage = at + "without its " + kNames[k];
        return;
      }
      // A plain decimal only, by the suite's number rule.
      if (read_number_text(value, v[k]) != number_reading::number) {
        damage = at + "whose " + kNames[k] + " (\"" + value + "\") is no number";
        return;
      }
      if (std::fabs(v[k]) > kLargestCoordinate) {
        damage = at + "whose " + kNames[k] + " (\"" + value + "\") lies beyond 100 km";
        return;
      }
    }
    edges.push_back({v[0], v[1], v[2], v[3], v[4], v[5], plane, line});
  }
  std::size_t planes_ = 0;
};

}  // namespace

std::string read_roof_plane_edges(const std::string& raw, std::vector<roof_xml_edge>& edges) {
  edges.clear();
  // A file in UTF-16 is read as its UTF-8 text: its lines, characters and a NUL character in it
  // are then found as in a UTF-8 file.
  const xml::TUtf8Text text = xml::AsUtf8(raw);
  if (!text.Error.empty()) return text.Error;
  const std::string& bytes = text.Text;
  const std::vector<std::size_t> lengths = line_lengths(bytes);
  for (std::size_t i = 0; i < lengths.size(); ++i)
    if (lengths[i] > kModuleLineLength)
      return "line " + std::to_string(i + 1) + " is longer than " + std::to_string(kModuleLineLength) + " characters";
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return "it is too large to read";
  xml::TParseError first;
  xml::TDocument doc;
  try {
    doc = xml::ParseSafely(bytes, &first, text.FromUtf16);
  } catch (const std::bad_alloc&) {
    return "there is no memory to read it";
  }
  if (!doc) {
    // An error at the end of the last line (or past it) is the end of a file cut short.
    const std::size_t count = lengths.size();
    const bool at_end = first.Held && count > 0 &&
                        (first.Line > static_cast<int>(count) ||
                         (first.Line == static_cast<int>(count) && first.Column > static_cast<int>(lengths.back())));
    if (!first.Held || count == 0) return "it is no XML document";
    if (at_end) return "the file ends at line " + std::to_string(count) + " before its roof planes do";
    return "line " + std::to_string(first.Line) + ": " + first.Message + ": the file is not well formed";
  }
  // The parser stops at a NUL byte after the document's end and takes what came before as whole:
  // no XML document holds one, so the file was not read to its end.
  if (const std::size_t nul = bytes.find('\0'); nul != std::string::npos)
    return "line " + std::to_string(std::count(bytes.begin(), bytes.begin() + static_cast<long>(nul), '\n') + 1) +
           ": a NUL byte, which no XML document holds: the file is not well formed";
  // As the XML import: a file that declares entities is not taken.
  if (xml::DeclaresEntities(*doc)) return "it declares entities, which the reader does not take";
  edge_walk walk;
  walk.walk(xmlDocGetRootElement(doc.get()), 0);
  if (!walk.damage.empty()) return walk.damage;
  if (walk.edges.empty()) return "it holds no edges";
  edges = std::move(walk.edges);
  return {};
}

namespace {

// The bytes of a file whole; false when it cannot be read.
bool read_whole_file(const std::string& path, std::string& bytes) {
  std::ifstream in(module_file_path(path), std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool read_plane(const sds_name mesh, xml_roof_plane& plane) {
  // The pitch goes into the file as the plane records it, once it is a pitch read whole: a damaged
  // one, or a record given twice, is refused naming the plane.
  const kept_record record = read_kept_record(mesh, "zr_planes", describe_entity(mesh, "the roof plane"));
  record.number(1, "pitch", {0, 89.99});
  plane.pitch = record.field(1, "pitch");
  // The plane's axis, given once and a point: the file's eave line is drawn from it.
  const std::string entity = describe_entity(mesh, "the roof plane");
  read_kept_point(mesh, "zr_start", entity, plane.axis_start);
  read_kept_point(mesh, "zr_end", entity, plane.axis_end);
  return read_plane_corners(mesh, plane.x, plane.y, plane.z);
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
                       lines(drawing, record_field(details, 2, "job details", "the drawing's job details", "job"),
                             record_field(details, 1, "job details", "the drawing's job details", "client"), planes)))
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

// Two plan points closer than this are one corner of the roof: the file gives an edge's X1 to 3
// places and its other coordinates to 1, so the two ends of a shared edge may differ by 0.05.
constexpr double kSamePoint = 0.5;
// Two corners over one plan point are one only at one height (to the 1 a level edge may climb): a
// Dutch gable's gablet stands over its Dutch line, so the barges above it, and the ridge's end, lie
// over that line in plan but are other corners and edges of the roof.
constexpr double kSameHeight = 1;

struct plan_point {
  double x = 0, y = 0, z = 0;
};

// The corners of the file, each point once: a point within kSamePoint of a corner in plan, at its
// height, is that corner.
class corner_list {
 public:
  std::size_t find_or_add(plan_point p) {
    const long long cx = std::llround(p.x / kSamePoint), cy = std::llround(p.y / kSamePoint);
    for (long long i = cx - 1; i <= cx + 1; ++i)
      for (long long j = cy - 1; j <= cy + 1; ++j) {
        const auto cell = cells_.find({i, j});
        if (cell == cells_.end()) continue;
        for (std::size_t id : cell->second)
          if (std::hypot(points[id].x - p.x, points[id].y - p.y) < kSamePoint &&
              std::fabs(points[id].z - p.z) <= kSameHeight)
            return id;
      }
    points.push_back(p);
    cells_[{cx, cy}].push_back(points.size() - 1);
    return points.size() - 1;
  }
  std::vector<plan_point> points;

 private:
  std::map<std::pair<long long, long long>, std::vector<std::size_t>> cells_;
};

// A piece of an edge between the points where the ends of other edges lie on it; t0 and t1 run
// along the edge from its first end.
struct edge_piece {
  std::size_t edge;
  double t0, t1;
  std::size_t a, b;  // its corners
};

roof_xml_edge piece_edge(const roof_xml_edge& e, double t0, double t1) {
  auto at = [](double p, double q, double t) { return p + t * (q - p); };
  return {at(e.x1, e.x2, t0),
          at(e.y1, e.y2, t0),
          at(e.z1, e.z2, t0),
          at(e.x1, e.x2, t1),
          at(e.y1, e.y2, t1),
          at(e.z1, e.z2, t1),
          e.plane,
          e.line};
}

// The pieces of every edge, in file order: an edge is cut where a corner of another lies on it
// inside its ends (in 3D: over it in plan and at its height there), so that a ridge one plane holds
// whole and two others in two pieces gives the same pieces from all three.
std::vector<edge_piece> edge_pieces(const std::vector<roof_xml_edge>& edges, corner_list& corners) {
  // The first ends first: they hold an edge's X1 with its 3 places.
  for (const roof_xml_edge& e : edges) corners.find_or_add({e.x1, e.y1, e.z1});
  for (const roof_xml_edge& e : edges) corners.find_or_add({e.x2, e.y2, e.z2});
  std::vector<plan_point> by_x = corners.points;
  std::sort(by_x.begin(), by_x.end(), [](const plan_point& p, const plan_point& q) { return p.x < q.x; });
  std::vector<edge_piece> pieces;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const roof_xml_edge& e = edges[i];
    const double dx = e.x2 - e.x1, dy = e.y2 - e.y1, length = std::hypot(dx, dy);
    if (!(length > kSamePoint)) continue;  // an edge of no length is no roof line
    std::vector<double> cuts = {0, 1};
    const double least = std::min(e.x1, e.x2) - kSamePoint, most = std::max(e.x1, e.x2) + kSamePoint;
    for (auto p =
             std::lower_bound(by_x.begin(), by_x.end(), least, [](const plan_point&q, double x) { return q.x < x; });
         p != by_x.end() && p->x <= most; ++p) {
      const double along = ((p->x - e.x1) * dx + (p->y - e.y1) * dy) / length;
      const double across = std::fabs((p->y - e.y1) * dx - (p->x - e.x1) * dy) / length;
      const double height = e.z1 + (e.z2 - e.z1) * along / length;
      if (across < kSamePoint && std::fabs(p->z - height) <= kSameHeight && along > kSamePoint &&
          along < length - kSamePoint)
        cuts.push_back(along / length);
    }
    std::sort(cuts.begin(), cuts.end());
    double from = 0;
    for (std::size_t k = 1; k < cuts.size(); ++k) {
      if ((cuts[k] - from) * length < kSamePoint && k + 1 < cuts.size()) continue;
      const roof_xml_edge part = piece_edge(e, from, cuts[k]);
      const std::size_t a = corners.find_or_add({part.x1, part.y1, part.z1}),
                        b = corners.find_or_add({part.x2, part.y2, part.z2});
      if (a != b) pieces.push_back({i, from, cuts[k], a, b});
      from = cuts[k];
    }
  }
  return pieces;
}

// Whether plane `plane` of the file falls away from the edge e across it (+1), rises from it (-1),
// or neither can be told (0: the plane holds no point beside the edge, or is level across it). The
// side of the edge the plane lies on is found beside the edge's middle (a plane with a reflex
// corner may hold corners on both sides of the edge's line), its slope from its corners.
int plane_falls_from(const roof_xml_edge& e, std::size_t plane, const std::vector<roof_xml_edge>& all) {
  std::vector<const roof_xml_edge*> sides;
  double nx = 0, ny = 0, nz = 0;  // the plane's normal by Newell's sums over its edges
  for (const roof_xml_edge& o : all) {
    if (o.plane != plane) continue;
    sides.push_back(&o);
    nx += (o.y1 - o.y2) * (o.z1 + o.z2);
    ny += (o.z1 - o.z2) * (o.x1 + o.x2);
    nz += (o.x1 - o.x2) * (o.y1 + o.y2);
  }
  const double dx = e.x2 - e.x1, dy = e.y2 - e.y1, length = std::hypot(dx, dy);
  if (!(length > 0) || !(std::fabs(nz) > 1e-9 * (std::fabs(nx) + std::fabs(ny) + std::fabs(nz)))) return 0;
  auto inside = [&](double x, double y) {
    bool in = false;
    for (const roof_xml_edge* o : sides)
      if ((o->y1 > y) != (o->y2 > y) && x < o->x1 + (y - o->y1) * (o->x2 - o->x1) / (o->y2 - o->y1)) in = !in;
    return in;
  };
  const double mx = (e.x1 + e.x2) / 2, my = (e.y1 + e.y2) / 2, ux = -dy / length, uy = dx / length;
  const double off = std::min(5.0, length / 4);
  const bool left = inside(mx + off * ux, my + off * uy), right = inside(mx - off * ux, my - off * uy);
  if (left == right) return 0;
  // The height gained going off the edge into the plane, per unit of plan.
  const double gx = -nx / nz, gy = -ny / nz;
  const double rise = (left ? 1 : -1) * (gx * ux + gy * uy);
  if (std::fabs(rise) < 1e-6) return 0;
  return rise < 0 ? 1 : -1;
}

// The kind of roof line an edge is, from the planes that hold it: shared by planes that all fall
// away from it it is a ridge (level) or a hip (sloping), by planes that all rise from it a valley;
// held by one plane a sloping edge is a barge, a level one at the foot of its plane (an eave) has
// no kind, and a level one at its top, from which the plane falls (the foot of a Dutch gable's
// gablet, as the roof lines command draws it), is a Dutch line.
const char* edge_kind(const roof_xml_edge& e, const std::vector<std::size_t>& holders,
                      const std::vector<roof_xml_edge>& all) {
  const bool level = std::fabs(e.z1 - e.z2) <= 1;
  if (holders.size() == 1 && level) return plane_falls_from(e, holders.front(), all) > 0 ? "DUTCH" : nullptr;
  if (holders.size() < 2) return level ? nullptr : "BARGE";
  int falls = 0, rises = 0;
  for (std::size_t plane : holders) {
    const int way = plane_falls_from(e, plane, all);
    falls += way > 0;
    rises += way < 0;
  }
  if (falls > 0 && rises == 0) return level ? "RIDGE" : "HIP";
  if (rises > 0 && falls == 0) return "VALLEY";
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

std::size_t root_of(std::vector<std::size_t>& parent, std::size_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

// One roof line: from corner a to corner b, and its kind.
struct roof_line {
  std::size_t a, b;
  const char* kind;
};

// The roof lines of the edges: each piece two planes share once, and the pieces of one edge that
// are of one kind joined again into one line, in the order the file first holds them.
std::vector<roof_line> roof_lines_of(const std::vector<roof_xml_edge>& edges, std::vector<plan_point>& points) {
  corner_list corners;
  const std::vector<edge_piece> pieces = edge_pieces(edges, corners);
  points = corners.points;
  // The places (distinct pieces) with the planes that hold each.
  std::map<std::pair<std::size_t, std::size_t>, std::size_t> place_of;
  std::vector<std::size_t> place(pieces.size()), first_piece;
  std::vector<std::vector<std::size_t>> planes;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const auto key = std::minmax(pieces[k].a, pieces[k].b);
    const auto [it, added] = place_of.try_emplace(key, first_piece.size());
    if (added) {
      first_piece.push_back(k);
      planes.emplace_back();
    }
    place[k] = it->second;
    std::vector<std::size_t>& holders = planes[it->second];
    const std::size_t plane = edges[pieces[k].edge].plane;
    if (std::find(holders.begin(), holders.end(), plane) == holders.end()) holders.push_back(plane);
  }
  std::vector<const char*> kinds(first_piece.size());
  for (std::size_t p = 0; p < first_piece.size(); ++p) {
    const edge_piece& k = pieces[first_piece[p]];
    kinds[p] = edge_kind(piece_edge(edges[k.edge], k.t0, k.t1), planes[p], edges);
  }
  // Neighbouring pieces of one edge that are of one kind make one line.
  std::vector<std::size_t> parent(first_piece.size());
  for (std::size_t p = 0; p < parent.size(); ++p) parent[p] = p;
  for (std::size_t k = 1; k < pieces.size(); ++k)
    if (pieces[k].edge == pieces[k - 1].edge && kinds[place[k]] == kinds[place[k - 1]]) {
      const std::size_t r = root_of(parent, place[k]), s = root_of(parent, place[k - 1]);
      if (r != s) parent[std::max(r, s)] = std::min(r, s);
    }
  // Each line runs the way the first piece of it runs in the file, from its first corner along
  // that way to its last.
  std::vector<roof_line> lines;
  std::map<std::size_t, std::size_t> line_of_root;
  for (std::size_t p = 0; p < first_piece.size(); ++p) {
    const std::size_t r = root_of(parent, p);
    const edge_piece& k = pieces[first_piece[p]];
    const auto [it, added] = line_of_root.try_emplace(r, lines.size());
    if (added) {
      lines.push_back({k.a, k.b, kinds[p]});
      continue;
    }
    roof_line& l = lines[it->second];
    const plan_point from = points[l.a], to = points[l.b];
    const double dx = to.x - from.x, dy = to.y - from.y;
    auto along = [&](std::size_t c) { return (points[c].x - from.x) * dx + (points[c].y - from.y) * dy; };
    for (std::size_t c : {k.a, k.b}) {
      if (along(c) < along(l.a)) l.a = c;
      if (along(c) > along(l.b)) l.b = c;
    }
  }
  return lines;
}

}  // namespace

void zr_rxmlin::draw_edges(const std::vector<roof_xml_edge>& edges) {
  std::vector<plan_point> points;
  const std::vector<roof_line> lines = roof_lines_of(edges, points);
  const bool dotted = have_linetype("DOT");
  if (!dotted) sds_printf("\nThe linetype DOT could not be loaded: the roof lines take their layer's...\n");
  for (const roof_line& l : lines) {
    sds_point a = {points[l.a].x, points[l.a].y, 0}, b = {points[l.b].x, points[l.b].y, 0};
    sds_resbuf* line = dotted ? sds_buildlist(RTDXF0, "LINE", 8, kRoofLineLayer, 6, "DOT", 62, 4, 10, a, 11, b, 0)
                              : sds_buildlist(RTDXF0, "LINE", 8, kRoofLineLayer, 62, 4, 10, a, 11, b, 0);
    const int made = sds_entmake(line);
    sds_relrb(line);
    if (made != RTNORM) continue;
    set_xdata_on_last_entity(kRoofLineApp, "1");
    set_xdata_on_last_entity(kTrussApp, "roof_line");
    if (l.kind) set_xdata_on_last_entity(l.kind, "1");
  }
}

void zr_rxmlin::run_rxmlin() {
  sds_resbuf answer{};
  // The file dialog answers RTERROR when the user cancels it: the command is cancelled.
  const int chosen = sds_getfiled(get_dialog_title().c_str(), get_cnc_path().c_str(), "xml", 0, &answer);
  if (chosen != RTNORM) fail_command();
  if (chosen == RTNORM) {
    const std::string path = answer.restype == RTSTR && answer.resval.rstring ? answer.resval.rstring : "";
    // The file is named as the user typed it (c:\zeltwall\cnc\in.xml), not as the host maps it.
    const std::string named = drive_form(path);
    std::string bytes;
    std::vector<roof_xml_edge> edges;
    if (path.empty() || !read_whole_file(path, bytes)) {
      sds_printf("\nCould not read %s: nothing was drawn...\n", named.c_str());
      fail_command();
    } else if (const std::string damage = read_roof_plane_edges(bytes, edges); !damage.empty()) {
      sds_printf("\nCannot read roof lines from %s: %s; nothing was drawn...\n", named.c_str(), damage.c_str());
      fail_command();
    } else {
      draw_edges(edges);
    }
  }
  if (answer.restype == RTSTR) std::free(answer.resval.rstring);
}

}  // namespace zeltroof
