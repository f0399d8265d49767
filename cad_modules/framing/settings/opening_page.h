// What the window, door, robe and brickwork pages of the settings sheet share: one settings
// record of a keyword and lengths in millimetres, shown in the drawing's units and saved back in
// millimetres; a default that colours the record's controls red and marks the page; and a
// diagram painted in the page's frame, whose picture follows the control that has the focus.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "gui/canvas/DeviceContext.h"
#include "qset_page.h"

class opening_page : public qset_page {
 public:
  static constexpr int kDiagram = 1097;

  // One length of the record: its field and the edit that shows it.
  struct length_field {
    int field, id;
  };

  int diagram_mode() const { return mode_; }
  void set_diagram_mode(int mode);
  const std::string& record() const { return record_; }
  std::string value(int id) const { return values_.at(id); }

  // The diagram onto any canvas of the frame's size (the page paints its frame through it).
  void paint_diagram(gui::TCanvas& canvas, const gui::TRect& frame);

 protected:
  opening_page(std::string name, int index, int resource, std::string record_name, std::string built_in,
               std::vector<length_field> lengths);
  // Declares the frame of the diagram at its place on the page.
  void add_diagram(int left, int top, int width, int height);
  // A length edit in a group, with the change scheme and the diagram mode its focus selects (0:
  // none); a label with an id is a control of its own (it may be clicked).
  void add_length(gui::TControl& group, const row_layout& at, int top, const std::string& label, int id, int mode = 0,
                  int label_id = -1);

  // Resolves the record (validity test: `valid`) and the drawing's units; a default replacing
  // the record colours the page's controls red and marks the page.
  void read_record(const record_test& valid);
  virtual void show_record();
  // The lengths of the record, saved in millimetres, each followed by one blank.
  std::string saved_lengths() const;
  bool store(const std::string& text) const { return save_settings_record(record_name_, text); }
  virtual void mark_defaults();
  // The auto insert offset's field, shown (and so saved) as `offset` when a record lacks it, as
  // the opening commands read such a record.
  void set_auto_insert_offset(int field, const char* offset) {
    offset_field_ = field;
    offset_ = offset;
  }

  // The picture of the current mode, in the frame's logical units (20 a pixel, y upward, the
  // origin at the frame's lower left); the frame, its mapping and the caption are drawn around it.
  virtual void draw_picture(gui::TDeviceContext& dc, int mode) = 0;
  // Pages whose diagram is drawn in pixels replace the whole diagram.
  virtual void draw_diagram(gui::TDeviceContext& dc, const gui::TRect& frame);
  void redraw();

  std::string record_;
  std::map<int, std::string> values_;  // by edit id, as shown
  int lunits_ = 2, luprec_ = 0;
  double factor_ = 1;
  int mode_ = 1;
  int quiet_ = 0;  // lists being filled: their change notifications are the page's own

 private:
  std::string record_name_, built_in_;
  std::vector<length_field> lengths_;
  int offset_field_ = -1;
  const char* offset_ = "";
};

// Pens of the diagrams.
namespace diagram {
inline constexpr gui::TColor kWhite = gui::RGB(255, 255, 255), kRed = gui::RGB(255, 0, 0),
                             kGreen = gui::RGB(35, 142, 35), kYellow = gui::RGB(255, 255, 0);
// An outline rectangle, logical corners.
void box(gui::TDeviceContext& dc, int x1, int y1, int x2, int y2);
// A door leaf of `length` hinged at (x, y), drawn open at `degrees` from the wall line (towards
// +x when `right`), with its swing as a quarter arc back to the wall line.
void leaf(gui::TDeviceContext& dc, int x, int y, int length, bool right, double degrees = 90);
// The wall on both sides of an opening from `left` to `right`, between the wall faces y1 and y2.
void walls(gui::TDeviceContext& dc, int left, int right, int y1, int y2);
}  // namespace diagram
