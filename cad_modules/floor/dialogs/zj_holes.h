// "Purlin Hole Options" (dialog 230, c:jp2): which holes the punching marks (web, flange, centre),
// and whether they are laid out automatically at the spacing. "Add" keeps the choices ("Purlin
// Holes"); then the purlin detail is picked (or given by the purlin detail's "Continue With
// Punching") and the holes are marked (floor/steel/purlin_holes).
#pragma once

#include <string>

#include "common/dialogs/module_dialog.h"
#include "floor/steel/purlin_holes.h"

class zj_holes : public module_dialog {
 public:
  static constexpr int kResource = 230;
  static constexpr int kSpacing = 1000, kWeb = 1012, kFlange = 1013, kCentre = 1014, kAuto = 1015, kPicture = 1023;

  zj_holes();
  static void run_jp2();  // c:jp2
  // The dialog, then a picked purlin detail's holes; nothing after "Close" or a missed pick.
  static void punch_picked_purlin();
  // The same on the purlin just drawn.
  static void punch_given_purlin(const punched_purlin& purlin);

  bool OnInitDialog() override;
  void OnOK() override;  // "Add"

  hole_settings settings;
  int picture = 245;

 private:
  // 1 for "Add", 2 for "Close".
  static int show_dialog();
  void on_auto_holes();
  void on_hole_kind();
};
