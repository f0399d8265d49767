// The module's own roof-plane XML file "<drawing>.xml" (root ZELTSERIES_IMPORT) in the cnc folder:
// c:rxmlout writes the picked roof planes, each a block with its pitch, its pitching axis and the
// closed chain of its edges in 3D; c:rxmlin reads the edges of such a file back as roof lines at
// height 0. The reader parses the file through the platform's safe parse (xml/SafeXml.h), as the
// XML import does: it takes only a well-formed document, expands no entities and fetches nothing,
// so a file from elsewhere can only give it numbers.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zeltroof {

struct xml_roof_plane {
  std::string pitch;  // as the plane stores it
  double axis_start[3] = {0, 0, 0}, axis_end[3] = {0, 0, 0};
  std::vector<double> x, y, z;  // the corners
};

// The file's lines: texts from the drawing escaped (the client's "&" kept as "_"), every number in
// decimal mode, X1 of an edge with 3 places and every other coordinate with 1.
std::vector<std::string> roof_plane_xml(const std::string& drawing, const std::string& job, const std::string& client,
                                        const std::vector<xml_roof_plane>& planes);

// The XML import file "<drawing>-R.xml" of the detailing application: one roof frame "Block No.<i>"
// per plane with its corners as envelope vertices written x, height, y with 1 place; the texts
// escaped (the client's "&" kept as "_").
std::vector<std::string> roof_import_xml(const std::string& drawing, const std::string& job, const std::string& client,
                                         const std::vector<xml_roof_plane>& planes);

// One edge of a roof-plane file: its ends in 3D, the plane (Block element) it belongs to, counted
// from 1 in the file's order (0 for an edge outside any Block), and the line it stands on.
struct roof_xml_edge {
  double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
  std::size_t plane = 0;
  long line = 0;
};

// Reads the bytes of a roof-plane file: its Edge elements (by their attributes X1, Y1, Z1, X2, Y2
// and Z2, in the file's order) into `edges`, and "" when it can be drawn. Otherwise why not,
// naming the line where there is one, and no edges: a line longer than the reader takes, markup
// that libxml2 does not take as a well-formed document (a file cut short "ends at line N before
// its roof planes do"), declared entities, an edge whose value is missing, no number or beyond
// 100 km, a Block without edges, or no edge at all. A damaged file gives no roof lines rather than
// some of them, or lines at 0,0.
std::string read_roof_plane_edges(const std::string& bytes, std::vector<roof_xml_edge>& edges);

class zr_xml {
 public:
  static void run_rxmlout();
};

class zr_3out {
 public:
  static void run_rout();
};

class zr_rxmlin {
 public:
  static void run_rxmlin();
  // One roof line per distinct edge (an edge two planes share is drawn once, and so is a ridge
  // that one plane holds whole and two others in pieces), dotted, marked with the kind its planes
  // give it (RIDGE, HIP, VALLEY, BARGE).
  static void draw_edges(const std::vector<roof_xml_edge>& edges);
};

}  // namespace zeltroof
