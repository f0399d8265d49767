// Where a wall's frame ends: how each end of a wall meets the walls round it in plan, and how far
// the frame stands in from (or, at an outer corner, out past) the wall's traced end so that the
// frames of a house fit together without clash or gap, whichever way the walls were traced (on a
// face or on the centre line).
//
// - A wall whose end butts into another wall's side (a T) stops at the face it meets.
// - Two walls whose ends meet at a corner (an L, a re-entrant corner whose traces only touch at a
//   point, or an acute corner traced on its outer faces, whose traces run on past each other to
//   the point where those faces meet) share the corner: one frame runs to the far face of the other and the other stops
//   at its face. The one that was traced farther into the corner runs; a tie goes to the wall
//   whose opening would otherwise stand too near its frame end, then to the longer wall, then to
//   the one nearer the x axis, then to the one first drawn.
// - Two pieces of one wall line (a wall split in two) abut.
// - Two walls whose ends meet at a corner turning less than 60 degrees (neither in line nor
//   square) are mitred: both frames end on the line from the corner's inner face corner to its
//   outer one, each face of a frame stopping at the other wall's face on its own side. At a corner
//   turning 60 degrees or more they meet as at a square corner, one running to the other's far
//   face and the other stopping at its near face, each face of a frame ending on the face it
//   meets: the frames move on smoothly from the square corner, and each end is cut less deep than
//   a mitre would cut it (the two cut alike at 60 degrees, w tan 30 for walls w wide). No corner
//   goes from the one to the other without a step: the three ways two frames can share a corner
//   are the mitre and either wall running. A wall butting in at an angle stops each of its faces
//   at the face it meets. An end cut at an angle is measured to its far corner: the panel's length
//   is its longer face's (its lining runs on to the cut), and the end stud, the plates and the
//   noggin rows end square at the shorter face's end; at a corner it stops at, where they meet the
//   runner's end stud, which ends square short of the runner's longer face and leaves a corner of
//   its strip bare (at corners turning 60 to 90 degrees), the two end studs standing stud to stud.
//
// Pure plan geometry in drawing units; the stud position update gathers the walls.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace wall_ends {

struct point {
  double x = 0, y = 0;
};

struct wall {
  point start, end;    // the centre line
  double drafted = 0;  // the trace's width
  double actual = 0;   // the width whose faces other frames meet; the drafted width when 0 or less
  std::vector<std::pair<double, double>> openings;  // along the centre line from its start
  std::string key;                                  // the entity's handle: the last word on a tie
};

enum class meeting { free, butts, corner_runs, corner_stops, abuts, mitred };

struct end_fit {
  double clearance = 0;  // from the wall's end in to the frame's end; negative when the frame runs out past it
  int other = -1;        // the wall met, -1 at a free end
  meeting how = meeting::free;
  // The clearance at each face of the frame: [0] the face on the left of the wall's direction
  // (start to end), [1] the one on its right. Both are `clearance` at a square or free end; at an
  // end cut at an angle `clearance` is the smaller (the far corner's).
  double faces[2] = {0, 0};
  // How far in from the far corner the frame's members end square (its end stud, plates and noggin
  // rows): where the shorter face ends, 0 at a square end; at a corner the frame stops at less
  // than square, `closing` nearer, where its end stud meets the runner's.
  double cut() const { return std::max(faces[0], faces[1]) - clearance - closing; }
  // At a corner this frame stops at, turning between 60 and 90 degrees: how far out past its
  // shorter face's end its members reach, so that its end stud stands against the runner's end
  // stud (w cos^2 t / sin t for walls w wide turning t), into the corner of the runner's strip
  // that the runner's square end leaves bare. 0 elsewhere.
  double closing = 0;
  // At a corner the frame runs across: how far in from the frame's end the other wall's near face
  // meets this frame's farther face, where the room begins (the other wall's width at a square
  // corner); 0 elsewhere.
  double room = 0;
};

// Two walls whose directions are within this of square (degrees) meet square.
constexpr double kSquareDegrees = 0.1;

// A corner whose turn has a cosine above this (a turn under 60 degrees) is mitred.
constexpr double kMitreTurnCosine = 0.5;
// A corner drawn at 60 degrees turns 60 whichever way its coordinates round: its cosine must pass
// 0.5 by more than this (some 7e-8 degrees) for the corner to be mitred; at 60 one frame runs.
constexpr double kMitreTurnTolerance = 1e-9;

// The fit of one end of walls[self]. `stud` is the width of a stud along the wall (the room an end
// stud and a jamb need); `reach` how far apart two traces may be and still count as meeting.
end_fit fit_end(const std::vector<wall>& walls, std::size_t self, bool at_start, double stud, double reach);

// The clearance of one end of walls[self]'s frame: its fit, and at a free end (no wall met) at least
// `free_minimum` when that is not 0, the wall system's least end clearance (at a wall it would open
// a gap).
double end_clearance(const std::vector<wall>& walls, std::size_t self, bool at_start, double stud, double reach,
                     double free_minimum);

// Whether a frame (mm) is longer than the longest panel its wall system allows (mm; none when 0 or
// less), to within half a millimetre of rounding.
bool frame_too_long(double frame, double longest);

// Two members whose stretches share no more than this (drawing units or millimetres alike) stand
// side by side: it is the noise of the arithmetic that places them, far below anything a plan is
// drawn to. The stud update's clash rule and the opening refusal both take it, so that an opening
// the refusal passes has the jamb the stud update sets beside the end stud.
constexpr double kTouching = 1e-6;

// Whether an opening whose edge stands `gap` from a frame end leaves room for the end stud and the
// opening's jamb: a stud width between the two (two stud widths from the end, short of it by no
// more than kTouching: a jamb any nearer would reach into the end stud), or the edge one stud width
// from the end (within `tolerance`), where the end stud is the jamb.
bool opening_fits_beside_end_stud(double gap, double stud, double tolerance);

// Where another wall's centre line and its two faces cross a wall's centre line, as fractions of
// that wall's length from its start (the faces at minus and plus half the width other frames meet).
struct crossing {
  double centre = 0;
  double faces[2] = {0, 0};
};
// False when either wall has no length or the two run parallel.
bool crossing_of(const wall& me, const wall& other, crossing& out);

}  // namespace wall_ends
