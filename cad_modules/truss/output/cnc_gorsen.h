// The Gorsen job file "<DRAWING>-T.job": a " TRUSS <name> QTY=<n>" line per truss sheet, then per
// member a header ("  <truss> <mark> <material>") and its operations "   <position> <code>":
// holes (4, 3, or 2 for fixings), box screws (2), notches where chords and (when asked) webs
// cross it (6), and its length (1). Positions are measured from the end a member's boxing
// chooses.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "detailed_sheets.h"

class cnc_gorsen : public truss_output::truss_output_writer {
 public:
  ~cnc_gorsen() override = default;
  void run();

  // A, B (the reference end), C, D: the ends exchanged unless an unboxed member turns right from
  // c1 over c2 to c4, or a boxed one left.
  static bool oriented_corners(const sds_name member, sds_point a, sds_point b, sds_point c, sds_point d);

  // Lines "   <position> <code>": positions within 10 of the one before dropped (the first kept).
  bool write_tool_positions(std::vector<double> positions, const char* code, std::vector<std::string>& out);
  // Notch lines (code 6): positions more than 4 past the one before (the first compared with 0).
  bool write_notch_positions(std::vector<double> positions, std::vector<std::string>& out);

  bool web_notches = false;
  owned_selection circles;

 protected:
  enum class notch { top_start, top_end, hor_start, hor_end, heel_start, heel_end };
  // The positions of a notch stretch along the member.
  virtual void spread(const sds_name member, double start, double length, std::vector<double>& out) const;
  std::vector<double> holes_inside(const sds_name member, double inset,
                                   const std::function<bool(const sds_name, double)>& take) const;
  // Where box screws' short cross lines cross the long sides, from A or B.
  std::vector<double> box_screw_positions(const sds_name member) const;
  // The stretches of the unboxed webs whose centre line crosses edge B-D, spread (nothing unless
  // web notches are wanted).
  std::vector<double> web_notch_positions(const sds_name member) const;
  // The first crossing of the test segment (B to M, or M to D) with another member's edge c2-c4.
  bool end_notch(const sds_name member, notch which, std::vector<std::string>& out);
  bool position_field(double value, std::string& field) const;
  // A member header, its lines and its length into the file; the member reported instead when a
  // value does not fit.
  void add_block(const sds_name member, const std::vector<std::string>& body, bool fits);

 private:
  void write_kind(truss_output::member_kind kind);
  bool member_block(const sds_name member, truss_output::member_kind kind, std::vector<std::string>& block);
  bool holes(const sds_name member, std::vector<std::string>& out);
  bool box_screws(const sds_name member, std::vector<std::string>& out);
};
