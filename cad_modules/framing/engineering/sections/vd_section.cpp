#include "vd_section.h"

#include <memory>

#include "ZeltCodes.h"
#include "common/data_records.h"

namespace {

// Words of the calculator's own record.
enum calculator_word {
  kLength = 0,
  kArea = 1,
  kCentroidX = 3,
  kIx = 5,
  kIy = 6,
  kRx = 7,
  kRy = 8,
  kX0 = 9,
  kY0 = 10,
  kR01 = 11,
  kJ = 12,
  kIw = 13,
  kZx = 14,
  kZy = 15,
  kBetaX = 16,
  kBetaY = 17
};

struct text_owner {
  VdText text = VD_TEXT_INIT;
  ~text_owner() { VdTextFree(&text); }
};

}  // namespace

section_properties vd_section::calculate(const std::string& description) const {
  const std::string shape = get_record_field(description, 0);
  const std::string::size_type blank = description.find(' ');
  const std::string dimensions = blank == std::string::npos ? "" : description.substr(blank + 1);
  text_owner out;
  if (VdProp(shape.c_str(), dimensions.c_str(), &out.text) != VD_OK || !out.text.text) return {};
  const std::string record = out.text.text;
  // Every shape writes at least its words up to the monosymmetry constants.
  if (get_record_field(record, kBetaY).empty()) return {};
  auto w = [&record](int n) { return record_number(record, n); };

  section_properties p;
  p.length = w(kLength);
  p.area = w(kArea);
  p.centroid_x = p.far_fibre_x = w(kCentroidX);
  // The distance that gives the calculator's modulus with Ix: to the extreme fibre.
  p.centroid_y = p.far_fibre_y = w(kZx) > 0 ? w(kIx) / w(kZx) : 0;
  p.ix = w(kIx), p.iy = w(kIy);
  p.rx = w(kRx), p.ry = w(kRy);
  p.shear_centre_x0 = w(kX0), p.shear_centre_y0 = w(kY0);
  p.r01 = w(kR01);
  p.torsion_j = w(kJ), p.warping_iw = w(kIw);
  // A singly symmetric shape has one monosymmetry constant; the other word is 0.
  p.monosymmetry = w(kBetaX) + w(kBetaY);
  p.zx = p.zx_other = w(kZx);
  p.zy = p.zy_other = w(kZy);

  const section_dimensions d = section_dimensions::read(dimensions);
  const double t = d.thickness, rm = d.inside_radius + t / 2;
  // A plain channel's flange runs from its one corner to its free edge.
  const bool plain = shape.size() == 2 && shape[0] == 'O' && shape != "OB";
  p.flat_web = d.depth - t - 2 * rm;
  p.flat_flange = plain ? d.width - t / 2 - rm : d.width - t - 2 * rm;
  p.flat_lip = d.lip > 0 ? d.lip - t / 2 - rm : 0;
  p.centreline_radius = rm;
  return p;
}
