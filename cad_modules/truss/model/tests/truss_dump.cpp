// truss_dump [--build [--model]] <library folder> <take-off record> ...
// Loads the take-off records' trusses from the system data files of the library folder, sets up
// each one's outline (with --build: builds each one as the build driver does) and prints the
// record as text: status, key points, extents, the member, segment and node tables, bearings,
// labels and the records, one truss after the other. The generators' golden files are written
// with it. With --model each built truss's analysis model follows: its nodes (x, y, kind,
// support code), elements (signed end nodes, projections, group) and load cases. Runs in a host
// of its own, with a registry file of its own.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "host/Host.h"
#include "system/Registry.h"
#include "truss/generation/truss_build.h"
#include "truss/model/truss_file.h"
#include "truss/model/truss_points.h"

namespace {

std::string number(double v) { return format_real(v, 2, 2); }

std::string point(const truss_point& p) { return number(p.x) + "," + number(p.y); }

void print_members(std::ostream& out, const char* name, const member_table& t) {
  for (int i = 0; i < t.count(); ++i) {
    const member_table::member m = t.get_member(i);
    out << name << " " << i << " " << point(m.start) << " " << point(m.end) << " " << m.flag1 << " " << m.flag2 << " ["
        << m.name1 << "] [" << m.name2 << "]\n";
  }
}

void print_nodes(std::ostream& out, const char* name, const member_table& t) {
  for (int i = 0; i < t.node_count(); ++i) {
    truss_point p;
    std::string label;
    t.get_node(i, p, label);
    out << name << " " << i << " " << point(p) << " [" << label << "]\n";
  }
}

void print_segments(std::ostream& out, const char* name, const segment_table& t) {
  for (int i = 0; i < t.count(); ++i) {
    const segment_table::segment s = t.get_segment(i);
    out << name << " " << i << " " << point(s.left) << " " << point(s.right) << " [" << s.name << "] ["
        << s.cut_positions << "]\n";
  }
}

void print_model(std::ostream& out, const truss_globals& t) {
  out << "model nodes " << t.node_count << " elements " << t.element_count << " cases " << t.load_case_count << "\n";
  for (int n = 1; n <= t.node_count; ++n) {
    const std::vector<double>& r = t.node_cases.at(static_cast<std::size_t>(n));
    out << "node " << n << " " << number(r.at(1)) << " " << number(r.at(2)) << " " << r.at(12) << " " << r.at(21)
        << "\n";
  }
  for (int e = 1; e <= t.element_count; ++e) {
    const std::vector<double>& r = t.element_cases.at(static_cast<std::size_t>(e));
    out << "element " << e << " " << r.at(1) << " " << r.at(2) << " " << number(r.at(8)) << " " << number(r.at(9))
        << " " << r.at(24) << "\n";
  }
  for (int k = 1; k < static_cast<int>(t.case_names.size()); ++k)
    out << "case " << k - 1 << " " << t.case_names[static_cast<std::size_t>(k)] << "\n";
}

}  // namespace

std::string dump_truss(const truss_globals& t, int n) {
  std::ostringstream out;
  out << "truss " << n << " " << t.truss_label << " type " << t.truss_type << " pattern " << t.web_pattern << "\n";
  out << "status " << t.status_text << "\n";
  out << "span " << number(t.span) << " pitches " << number(t.left_pitch) << " " << number(t.right_pitch)
      << " truncations " << number(t.left_truncation) << " " << number(t.right_truncation) << " overhangs "
      << number(t.left_overhang) << " " << number(t.right_overhang) << "\n";
  const std::pair<const char*, truss_point> points[] = {
      {"A", t.bottom_left},  {"B", t.bottom_right}, {"C", t.heel_left},    {"D", t.heel_right},
      {"P", t.apex},         {"M", t.bottom_apex},  {"E", t.plateau_left}, {"F", t.plateau_right},
      {"G", t.top_left_end}, {"H", t.top_right_end}};
  for (const auto& [name, p] : points) out << "point " << name << " " << point(p) << "\n";
  out << "extents " << number(t.extents.x_min) << " " << number(t.extents.y_min) << " " << number(t.extents.x_max)
      << " " << number(t.extents.y_max) << "\n";
  out << "supports";
  for (double x : t.support_positions) out << " " << number(x);
  out << "\n";
  print_members(out, "bottom", t.bottom_chord_members);
  print_members(out, "top", t.top_chord_members);
  print_members(out, "horizontal", t.horizontal_chord_members);
  print_members(out, "web", t.web_members);
  print_members(out, "rail", t.rail_members);
  print_members(out, "bearing", t.bearing_members);
  print_nodes(out, "joint", t.joint_nodes);
  print_nodes(out, "hole", t.marked_holes);
  for (std::size_t k = 0; k < t.dimension_tables.size(); ++k)
    print_nodes(out, ("label" + std::to_string(k)).c_str(), t.dimension_tables[k]);
  print_segments(out, "bottom_segment", t.bottom_chord_segments);
  print_segments(out, "top_segment", t.top_chord_segments);
  print_segments(out, "horizontal_segment", t.horizontal_chord_segments);
  print_segments(out, "web_segment", t.web_segments);
  print_segments(out, "rail_segment", t.rail_segments);
  const std::pair<const char*, const std::string*> records[] = {{"takeoff", &t.takeoff_record},
                                                                {"shape", &t.shape_record},
                                                                {"geometry", &t.geometry_record},
                                                                {"load", &t.load_record},
                                                                {"batten", &t.batten_record},
                                                                {"bottom_material", &t.bottom_chord_material},
                                                                {"top_material", &t.top_chord_material},
                                                                {"web_material", &t.web_material}};
  for (const auto& [name, text] : records) out << name << " [" << *text << "]\n";
  for (const std::string& f : t.fixings) out << "fixing [" << f << "]\n";
  return out.str();
}

int main(int argc, char* argv[]) {
  const bool build = argc > 1 && std::string(argv[1]) == "--build";
  if (build) --argc, ++argv;
  const bool model = build && argc > 1 && std::string(argv[1]) == "--model";
  if (model) --argc, ++argv;
  if (argc < 3) {
    std::cerr << "usage: truss_dump [--build [--model]] <library folder> <take-off record> ...\n";
    return 2;
  }
  // A registry of this run's own: the library folder setting must not reach the user's.
  const std::string registry =
      (std::filesystem::temp_directory_path() / ("truss-dump-" + std::to_string(::getpid()) + ".txt")).string();
  sys::Registry::Instance().SetFile(registry);
  host::Host::reset();
  std::string folder = argv[1];
  if (folder.back() != '/') folder += '/';
  write_setting("Zeltseries", "library path", folder);
  truss_globals t;
  t.build_mode = 1;
  for (int i = 2; i < argc; ++i) t.takeoff_records.push_back(argv[i]);
  truss_file file;
  int status = 0;
  if (file.load_truss_data(t) != 1) {
    std::cerr << "truss_dump: the system data files do not hold every truss's records\n";
    status = 1;
  } else {
    try {
      for (int n = 0; n < static_cast<int>(t.takeoff_records.size()); ++n) {
        if (build) {
          truss_build builder;
          if (builder.build_truss(t, n) != 1) std::cout << "truss " << n << " refused by its set-up\n";
        } else {
          t.clear_members();
          t.load_truss_spec(n);
          truss_points points;
          points.set_up_truss(t);
        }
        std::cout << dump_truss(t, n);
        if (model) print_model(std::cout, t);
      }
    } catch (const std::exception& e) {
      std::cerr << "truss_dump: " << e.what() << "\n";
      status = 1;
    }
  }
  host::Host::reset();
  sys::Registry::Instance().SetFile("");
  std::remove(registry.c_str());
  return status;
}
