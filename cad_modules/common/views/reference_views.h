// Reference views: a drawing may show parts of one building in several named views side by
// side. A primary reference mark in the main view and a secondary mark with the same identifier
// in another view fix the offset that carries that view's points into the main view; members
// then take the identifier of their view into their records.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

// One entry per mark found inside a view; the offset carries a point of the entry's view into
// the primary view.
class reference_table {
 public:
  struct entry {
    std::string kind, id;  // kind "P" (primary) or "S" (secondary)
    double ref_x = 0, ref_y = 0, ll_x = 0, ll_y = 0, ur_x = 0, ur_y = 0, off_x = 0, off_y = 0;
  };
  void add_entry(const std::string& kind, const std::string& id, const sds_point position, const sds_point lower_left,
                 const sds_point upper_right);
  void set_offset(std::size_t index, double x, double y);
  void get_ids(std::size_t index, std::string& kind, std::string& id, sds_point position) const;
  void get_entry(std::size_t index, std::string& id, sds_point lower_left, sds_point upper_right,
                 sds_point offset) const;
  std::size_t size() const { return entries_.size(); }
  const entry& at(std::size_t index) const { return entries_.at(index); }

 private:
  std::vector<entry> entries_;
};

// Points of the members and where they land in the primary view.
class reference_point_list {
 public:
  void clear() { points_.clear(); }
  void add(const sds_point point, const sds_point mapped);
  int get(std::size_t index, sds_point point, sds_point mapped) const;  // 5100
  std::size_t size() const { return points_.size(); }

 private:
  struct pair {
    double x, y, mx, my;
  };
  std::vector<pair> points_;
};

class zt_ref {
 public:
  void assign_reference_views(const sds_name members, reference_point_list& points);
  void collect_reference_points();
  // Takes the first named view holding the point out of the names (a view holds one mark).
  int find_view_of_point(std::vector<std::string>& names, const sds_point point, sds_point lower_left,
                         sds_point upper_right);
  void report_reference_error();
  void compute_view_offsets();
  void map_point(std::string& id, const sds_point point, sds_point mapped) const;
  const reference_table& table() const { return table_; }

 private:
  reference_table table_;
};

void list_reference_marks(std::vector<std::string>& marks);
void fill_view_names(std::vector<std::string>& names);  // "A".."Z", "AA".."AZ"
