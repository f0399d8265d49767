// The fields of "trussoutput.txt", the results file of the plane-frame member checks that the
// analysis report window reads, named once for its writer and its reader. Fields count from 0,
// split as a record's fields (blank-separated; a group in double quotes or parentheses is one).
//
// Lines: 1 the design text; 2 the counts; then N x LC node lines, M section lines, M property
// lines, M member handle lines, M x LC member result lines, M capacity lines, M x LC compliance
// lines (N nodes, M members, LC load combinations; the N x LC and M x LC blocks run combination
// by combination: node n of combination c, both from 0, is line c x N + n of its block).
#pragma once

namespace trussoutput {

// clang-format off

inline constexpr const char* kFileName = "trussoutput.txt";

// Line 1: then one combination name per combination from field 3, and after them, with
// c the number of combinations, the design input of the summary.
enum header_field : int {
  kTrussName = 0, kSystemName = 1, kDesignCode = 2, kFirstCaseName = 3,
  kLoadingAfterCases = 3,        // c + 3: wind class, a dash and the loading set
  kSpacingAfterCases = 4,        // c + 4: truss spacing
  kBottomRestraintAfterCases = 5, kTopRestraintAfterCases = 6,
};

// Line 2.
enum count_field : int {
  kNodeCount = 0, kMemberCount = 1, kCaseCount = 2, kServiceCaseCount = 3, kOverallUsage = 4, kOverallStatus = 5,
};

enum node_field : int {
  kRestraint = 0, kX = 1, kY = 2, kForceX = 3, kForceY = 4, kMoment = 5,
  kDisplacementX = 6, kDisplacementY = 7, kRotation = 8, kReactionX = 9, kReactionY = 10,
  kJointLoad = 11, kMemberQuantity = 12, kJointCapacity = 15,
};

enum section_field : int {
  kSectionCount = 0,             // "2" for a pair of sections
  kSectionName = 3, kShape = 5, kSecondSectionName = 9, kSecondShape = 11,
  kDimensions = 14,              // "(height width lip radius thickness yield tensile)"
};

enum property_field : int {
  kArea = 1, kCx = 3, kCy = 4, kIxx = 5, kIyy = 6, kRx = 7, kRy = 8, kXo = 9, kYo = 10,
  kJ = 12, kIw = 13, kZx = 14, kZy = 15, kUsage = 21,  // "BC", "TC", "HC" or "WC"
};

enum result_field : int {
  kFixity = 0,                   // one letter a member end, start first: "F" or "R"
  kStartNode = 1, kEndNode = 2, kSegmentLength = 6, kDesignY = 7, kLoadX = 10, kLoadY = 11,
  kAxial = 12,                   // tension positive
  kMomentA = 13, kMomentE = 14, kMomentC = 15, kShearA = 16, kShearB = 17,
  kDisplacementA = 18, kDisplacementC = 19, kMomentB = 21, kMomentD = 22, kDesignX = 23,
};

// Capacity lines: "XX1" and the 13 capacities in fields 1 to 13. Compliance lines: "XX2" and
// the 11 utilisations (per cent) in fields 1 to 11, field 11 the member's governing one.
inline constexpr int kFirstCapacity = 1, kCapacities = 13;
inline constexpr int kFirstRatio = 1, kRatios = 11, kGoverningRatio = 11;

// clang-format on

}  // namespace trussoutput
