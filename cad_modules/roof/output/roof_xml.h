// The module's own roof-plane XML file "<drawing>.xml" (root ZELTSERIES_IMPORT) in the cnc folder:
// c:rxmlout writes the picked roof planes, each a block with its pitch, its pitching axis and the
// closed chain of its edges in 3D; c:rxmlin reads the edges of such a file back as roof lines at
// height 0. The reader is a line scanner over the file's "<Edge" lines: it expands no entities and
// fetches nothing, so a file from elsewhere can only give it numbers.
#pragma once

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

// The edges of the lines: each line that, trimmed, begins with "<Edge", with its element and
// attribute names taken out; the values stand by position, X1 Y1 Z1 X2 Y2 Z2. A line longer than
// the reader takes (1509 characters) ends the reading, so that no edge comes from a line cut short.
std::vector<std::string> read_edge_texts(const std::vector<std::string>& lines);
// Why the lines cannot be read as roof lines, naming the line ("" when they can): a line longer
// than the reader takes, an edge element that does not end on its line or whose six values are not
// all numbers, a file that opens the import root and ends before closing it (a file cut short),
// or no edge at all. A damaged file gives no roof lines rather than some of them, or lines at 0,0.
std::string edge_file_damage(const std::vector<std::string>& lines);
// The plan ends of an edge text (a value that is no number reads 0).
void edge_ends(const std::string& edge, double& x1, double& y1, double& x2, double& y2);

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
  // One roof line per distinct edge of the file's lines (an edge two planes share is drawn once),
  // dotted, marked with the kind its planes give it (RIDGE, HIP, VALLEY, BARGE).
  static void draw_edges(const std::vector<std::string>& lines);
};

}  // namespace zeltroof
