// Capacities of single lap joints of thin steel sheets: one bolt (AS/NZS 4600:1996) and a group
// of self-drilling screws (AS/NZS 4600:1996 or BS 5950-5:1998), asked of the section calculator
// (VdBoltJoint, VdScrewJoint). The work is on the texts the calculators show: each number is read
// whole (an empty field is 0, one not typed yet) and results written with the host's number format
// in decimal mode; a result the section calculator gives no number for shows as its word
// ("invalid": a negative value typed, or a text that is no number, such as "4,8" or "1OO").
#pragma once

#include <string>

namespace connection_capacity {

constexpr const char* kAsNzs4600 = "AS/NZS 4600:1996";
constexpr const char* kBs5950 = "BS5950-5:1998";

// The bolt the joint is worked out for: its grade and tensile strength (MPa); it shears with its
// threads in the shear plane.
constexpr const char* kBoltGrade = "4.6";
constexpr double kBoltTensile = 400;
// What the bolt calculator's joint capacity holds, and what it leaves out.
constexpr const char* kBoltNote =
    "Least of tear-out, bearing (washers under the bolt's head and nut) and a grade 4.6 bolt with threads in the "
    "shear plane. Net section not checked (no sheet width).";

// A bolted joint: diameter d, edge distance e, sheets t1 and t2, yield fy and tensile fu (MPa);
// the bolt's own shear and the note on what the capacity holds are shown, never stored.
struct bolt_fields {
  std::string code, d, e, t1, t2, fy, fu, minimum_edge, capacity, bolt_shear;
  std::string note = kBoltNote;
};
// The record "code d (unused) e t1 fy t2 fu capacity minimum-edge".
bolt_fields bolt_from_record(const std::string& record);
// 1.5 d, whole millimetres, whatever the code.
void bolt_minimum_edge(bolt_fields& f);
// Under AS/NZS 4600:1996 only: each sheet thicker than 3.0 counts (and shows) as "3.0"; the
// joint's capacity in whole newtons is the least of the tear-out at the edge distance, the
// bearing of the thinner sheet and the bolt's shear (grade 4.6, threads in the shear plane),
// which shows beside it. A diameter that is no metric coarse bolt size (M5 to M36) leaves both
// empty and the note says so. Other codes: unchanged.
void bolt_capacity(bolt_fields& f);

// A screwed joint: diameter d, t1 the sheet under the head, t2 the sheet the screw threads into,
// their tensile strengths fu1 and fu2 and yield stresses fy1 and fy2 (MPa), and the number of
// screws n.
struct screw_fields {
  std::string code, d, t1, t2, fu1, minimum_edge, spacing, shear, fu2, pull_out, pull_over, n, fy1, fy2;
};
// The record "code d t1 t2 fu1 edge spacing shear fu2 pull-out pull-over n fy1 fy2"; a record
// written before the yield stresses were asked for ends at n.
screw_fields screw_from_record(const std::string& record);
// The code between double quotes, then the other fields in record order, each after one blank.
std::string screw_record(const screw_fields& f);
// The design capacities of the joint's code (distances with 2 decimals, capacities in whole
// newtons); false, changing nothing, under any other code. Under AS/NZS 4600 the section
// calculator rates each sheet at the fu the code designs it with: G550 under 0.9 mm (fy of 500
// MPa or more) at 0.75 fu. Without both yield stresses (a field empty or 0) each sheet is taken as
// one whose yield is its fu: thin G550 still at 0.75 fu, G450 (fu 480) at its own.
bool screw_capacity(screw_fields& f);

}  // namespace connection_capacity
