// A host session for placing openings: a library folder holding the opening library "BORAL.da2",
// wall panels drawn as TRACEs with "panel trace" data, message boxes answered as the test says,
// and the openings read back from the drawing or, saved, by ezdxf.
#pragma once

#include <string>
#include <vector>

#include "common/tests/output_records.h"
#include "framing/openings/opening_record.h"
#include "framing/settings/tests/SettingsTestSupport.h"
#include "gui/Headless.h"

class BoxAnswers : public gui::THeadlessDriver {
 public:
  int MessageBox(const gui::TMessageRequest& r) override {
    boxes.push_back(r.Text);
    return answer;
  }
  std::vector<std::string> boxes;
  int answer = gui::mrYes;
};

struct placed_opening {
  sds_name name = {0, 0};
  std::string record;
  double x0 = 0, x1 = 0;  // the trace's extent along x
  std::string field(int n) const { return get_record_field(record, n); }
  double width() const { return x1 - x0; }
};

class OpeningSession : public LibrarySession {
 protected:
  void SetUp() override;
  // A wall panel along x from x0 to x1 on the line y, `thickness` wide; corners 1 and 3 lie above.
  void panel(double x0, double x1, double y = 0, double thickness = 90);
  // The opening traces in drawing order.
  std::vector<placed_opening> openings() const;
  // The drawing saved and read by ezdxf (read_openings.py).
  std::string saved();
  std::string said() { return h().transcript.text(); }
  std::string registry(const char* key) const;
  void inch_drawing();  // linear units 4: drawing units are inches
  BoxAnswers boxes_;
};
