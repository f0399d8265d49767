// A host session for the brace drawings: a library folder, a text size of 100 in a decimal
// drawing, message boxes answered as the test says, wall panels, openings, braces and stud
// outlines made as the wall layout makes them, named views, and the drawing saved and read by
// ezdxf.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/data_records.h"
#include "framing/settings/tests/SettingsTestSupport.h"
#include "gui/Headless.h"

// The "panel code" and "panel load" records of an external load-bearing wall 2400 high.
inline constexpr const char* kCode = "0 2400 2400 2400 0 L1 1 E X X X X X A X X X EOL";
inline constexpr const char* kLoad = "0 L W41 0 \"0 0 0 0 0 0 \" X 600 X 600 (1200) X 0.5 0.3 0 EOL";

class RecordedBoxes : public gui::THeadlessDriver {
 public:
  int MessageBox(const gui::TMessageRequest& r) override {
    boxes.push_back(r.Text);
    return gui::mrOk;
  }
  std::vector<std::string> boxes;
};

class BraceSession : public LibrarySession {
 public:
  using records = std::vector<std::pair<std::string, std::string>>;

 protected:
  void SetUp() override;
  // A TRACE from corners 10, 11, 12 and 13 with its records.
  void trace(std::vector<double> c, const records& recs, const char* layer = "walls", int colour = 0,
             sds_name out = nullptr);
  // A panel along x from x0 to x1 on the line y, `width` wide, corner 1 above the line.
  void panel(double x0, double x1, double y, double width, const records& recs, sds_name out = nullptr);
  // A stud outline along x at x0, 41 wide across a wall 90 thick on y = 0: it opens toward +x
  // (web at x0) or toward -x (web at x0 + 41). Every length is multiplied by stud_scale.
  void stud(double x0, bool opens_right, const char* app = "panel stud");
  double stud_scale = 1;
  // A square VIEW of the size round its centre.
  void view(const std::string& name, double x, double y, double size);
  // The saved drawing as read_brace_drawing.py prints it, for the layers (comma-separated; "" all).
  std::string saved(const std::string& layers = "");
  std::string said() { return h().transcript.text(); }
  RecordedBoxes boxes_;
};

// True when every line of `expected` is a line of `seen`.
::testing::AssertionResult has_lines(const std::string& seen, const std::string& expected);
