// The drawing entities the viewer and the converters work on, taken from the ENTITIES section of
// a DXF file read by platform/cadfiles. Each keeps its DXF entity name and the geometry the
// viewer and the converters use; other kinds keep their name only.
#pragma once

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace cadfiles {
struct DxfFile;
}

struct TDXFPoint {
  double X = 0, Y = 0, Z = 0;
  bool operator==(const TDXFPoint&) const = default;
};

struct TDXFEntity {
  std::string EntName;  // "LINE", "3DFACE", "LWPOLYLINE", ...
  std::string Layer;
  // LINE: start and end; 3DFACE: its four corners; CIRCLE and ARC: the centre; TEXT, MTEXT and
  // INSERT: the insertion point; POLYLINE and LWPOLYLINE: the vertices in order; SPLINE: its
  // control points.
  std::vector<TDXFPoint> Points;
  double Radius = 0;
  double StartAngle = 0, EndAngle = 360;  // ARC, degrees counter-clockwise
  double Height = 0;                      // text height
  double Rotation = 0;                    // degrees
  std::string Text;                       // TEXT and MTEXT, as the file holds it ("\P" ends an MTEXT paragraph)
  bool Closed = false;                    // polylines
  // INSERT: the block, its scale factors and (in Rotation) its angle, and its attributes as
  // (tag, value) in file order.
  std::string BlockName;
  std::array<double, 3> Scale{1, 1, 1};
  std::vector<std::pair<std::string, std::string>> Attributes;
  // In a drawing with its insertions expanded: the index of the INSERT the entity comes from, -1
  // for one of the drawing itself.
  int Owner = -1;
  bool PaperSpace = false;  // of the active paper-space layout (group 67), not of the model
  int ColorIndex = 256;     // by layer
  int LineWeight = -1;      // by layer
  // SPLINE: degree, knots, weights (none: all 1) and fit points.
  int Degree = 3;
  std::vector<double> Knots, Weights;
  std::vector<TDXFPoint> FitPoints;
};

// A spline drawn as a polyline: the (rational) B-spline of its control points evaluated at Parts
// + 1 evenly spaced parameters over its knot range, or its fit points in order when it has no
// control points. Knots that do not fit the control points and degree are replaced by clamped
// uniform ones, weights that do not fit by none; a degree above what the control points carry is
// lowered to it.
std::vector<TDXFPoint> SplinePolyline(const TDXFEntity& E, int Parts);

// The entities of the drawing's ENTITIES section in file order (none when it has no such section).
// A coordinate that is not a number gives a cadfiles::DxfError naming the record's line.
std::vector<TDXFEntity> ReadDXFEntities(const cadfiles::DxfFile& File);
// The same with every INSERT followed by its block's entities, placed in the drawing through the
// insertion's base point, scale, angle and position (nested insertions too, to 16 levels, so that a
// block inserting itself ends). Radii scale with X, text heights with Y, angles add.
std::vector<TDXFEntity> ReadDXFDrawing(const cadfiles::DxfFile& File);

// A layout of the drawing: its name, its place among the tabs and the block record that holds its
// entities ("*Model_Space"; "*Paper_Space" for the active paper layout, whose entities are in the
// ENTITIES section; "*Paper_Space0", ... for the others, whose entities are in their blocks).
struct TDXFLayout {
  std::string Name;
  int TabOrder = 0;
  std::string Block;
};
// The layouts in tab order; a drawing without layout objects has "Model" alone.
std::vector<TDXFLayout> ReadDXFLayouts(const cadfiles::DxfFile& File);
// The entities a layout shows, insertions expanded, taken from Drawing (ReadDXFDrawing of the
// file) for the model and the active paper layout, from the layout's block for the others.
std::vector<TDXFEntity> LayoutEntities(const cadfiles::DxfFile& File, const std::vector<TDXFEntity>& Drawing,
                                       const TDXFLayout& Layout);

// A load stopped on request.
class EDXFLoadBroken : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the drawing file (DXF, or DWG by its name) as ReadDXFDrawing does, asking Stop before each
// entity and block record (the bulk of a drawing) and, for a DWG, while it is converted; when it
// answers true the load ends with EDXFLoadBroken. Faults of the file give cadfiles::DxfError.
// File, when given, receives the file's records (for saving it again, or its layer table).
std::vector<TDXFEntity> ReadDXFDrawingFile(const std::string& Path, const std::function<bool()>& Stop,
                                           cadfiles::DxfFile* File = nullptr);
