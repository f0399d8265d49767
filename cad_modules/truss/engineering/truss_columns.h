// The columns of the truss record's analysis tables (1-based; 36 of them): node_cases (nodes),
// element_cases (members) and element_results (capacities and ratios), and the row of a table.
// The row of item i in load case c is c * N + i for nodes and c * M + i for members, the rows of
// case 0 also holding what no case changes.
#pragma once

#include <vector>

#include "truss/support/real_matrix.h"

namespace truss_columns {

// clang-format off

inline constexpr int kTableColumns = 37;  // 36 columns from 1

enum node_column : int {
  kX = 1, kY = 2,
  kForceX = 3, kForceY = 4, kMoment = 5,         // applied
  kDisplacementX = 6, kDisplacementY = 7, kRotation = 8,
  kReactionX = 9, kReactionY = 10,               // what the members put on a support
  kJointLoad = 11,                               // the largest force of the member lines ending there
  kMembers = 12, kKind = 12,                     // the members meeting at the node
  kMovedX = 13, kMovedY = 14,
  kDownward = 15, kUpward = 16,                  // of the vertical reaction
  kJointEnvelope = 17,
  kThickness = 18, kStrength = 19,               // of the members joined
  kJointCapacity = 20,
  kSupport = 21,                                 // 111 free, 121, 122, 211, 221, 222
  kJointText = 22, kBoxedJoint = 22,             // index of the joint text, -1 for none
};

enum member_column : int {
  kStart = 1, kEnd = 2,                          // node numbers, negative where the member line ends
  kInertia = 3, kArea = 4, kSelfWeight = 5,
  kLength = 6,
  kLy = 7, kRestraintLength = 7,
  kDx = 8, kDy = 9,
  kLoadX = 10, kLoadY = 11,                      // spread load, N/mm
  kAxial = 12,                                   // tension positive
  kMomentStart = 13, kMomentEnd = 14, kMomentMiddle = 15,
  kShearStart = 16, kShearEnd = 17,
  kMoveStart = 18, kMoveEnd = 19,                // how far the end nodes moved
  kSpan = 20, kMemberLength = 20,
  kQuarterStart = 21, kQuarterEnd = 22,
  kLx = 23, kEffectiveLength = 23,
  kGroup = 24,                                   // 0 bottom, 1 top, 2 horizontal chord, 3 web, 4 rail
  kAngle = 25,
  kGoverningCase = 26,                           // of member row 1: the case of the truss maximum
  kIndexInGroup = 27,
  kMomentCoefficient = 28,                       // Cm of the panel the element lies in
};

enum capacity_column : int {
  kVv = 1, kNt = 2, kNs = 3, kNc = 4, kMsd = 5, kMbd = 6, kMsu = 7, kMbu = 8,
  kShear = 14, kTension = 15, kCompressionNs = 16, kCompressionNc = 17, kBendingMs = 18, kBendingMb = 19,
  kBendingShear = 20, kBendingTension = 21, kBendingTensionMb = 22, kBendingCompression = 23, kBendingCompression2 = 24,
  kDeflection = 25, kGoverning = 26,
};

// clang-format on

inline std::vector<double>& row(real_matrix& m, int r) { return m.at(static_cast<std::size_t>(r)); }
inline const std::vector<double>& row(const real_matrix& m, int r) { return m.at(static_cast<std::size_t>(r)); }

}  // namespace truss_columns
