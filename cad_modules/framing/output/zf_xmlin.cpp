// Wall panels from the wall frames of an XML import file.
#include "zf_xmlin.h"
#include "common/text/text_helpers.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "host/sds.h"

namespace {

// The text between two tags, commas turned into blanks.
std::string inner_fields(std::string line, const std::string& open, const std::string& close) {
  line.erase(0, open.size());
  if (std::size_t end = line.find(close); end != std::string::npos) line.erase(end);
  std::replace(line.begin(), line.end(), ',', ' ');
  return line;
}

std::string frame_name_of(const std::string& line) {
  std::size_t at = line.find("Name=\"");
  if (at == std::string::npos) return "(no name)";
  at += 6;
  return line.substr(at, line.find('"', at) - at);
}

}  // namespace

void zf_xmlin::run_xmlin() {
  zf_xmlin reader;
  sds_resbuf answer{};
  const std::string title = get_dialog_title();
  if (sds_getfiled(title.c_str(), get_cnc_path().c_str(), "xml", 0, &answer) == RTNORM) {
    const std::string path = answer.restype == RTSTR && answer.resval.rstring ? answer.resval.rstring : "";
    std::vector<std::string> lines;
    if (!path.empty() && read_module_lines(path, lines)) {
      reader.read_lines(lines, path);
      reader.make_wall_traces();
      for (const std::string& name : reader.skipped)
        sds_prompt(("\nWall frame " + name + " has fewer than two vertices and was skipped...\n").c_str());
    } else if (!path.empty()) {
      sds_prompt(("\nCould not read " + path + "...\n").c_str());
    }
  }
  if (answer.restype == RTSTR) std::free(answer.resval.rstring);
  sds_redraw(nullptr, 1);
}

void zf_xmlin::read_lines(const std::vector<std::string>& lines, const std::string& path) {
  bool collecting = false;
  std::string name;
  std::vector<std::pair<double, double>> corners;
  // A wall frame ends at the next frame or at its closing tag; one that has not given its two
  // base corners by then is left out rather than completed by the next frame's vertices.
  auto close_frame = [&] {
    if (collecting) skipped.push_back(name);
    collecting = false;
  };
  std::size_t line_number = 0;
  for (const std::string& raw : lines) {
    ++line_number;
    const std::string line = trimmed(raw);
    const auto number = [&](const std::string& fields, int n, const char* what) {
      const std::string where = path + ", line " + std::to_string(line_number);
      return number_or_refuse(kept_record_of(fields, "wall", where).field(n, what), where, what);
    };
    const std::size_t wall_at = line.find("ernalWall");
    if (wall_at != std::string::npos && wall_at > 0) {
      close_frame();
      collecting = true;
      name = frame_name_of(line);
      corners.clear();
    } else if (line.rfind("<FRAME", 0) == 0 || line.rfind("</FRAME>", 0) == 0) {
      close_frame();
    }
    if (wall_width == 0 && line.rfind("<SECTION>", 0) == 0) {
      const std::string fields = inner_fields(line, "<SECTION>", "</SECTION>");
      wall_width = std::max(number(fields, 0, "the section's depth"), number(fields, 1, "the section's width"));
    }
    if (collecting && line.rfind("<VERTEX>", 0) == 0) {
      const std::string fields = inner_fields(line, "<VERTEX>", "</VERTEX>");
      corners.emplace_back(number(fields, 0, "the vertex's x"), number(fields, 2, "the vertex's z"));
      if (corners.size() == 2) {
        walls.push_back({corners[0].first, corners[0].second, corners[1].first, corners[1].second});
        collecting = false;
      }
    }
  }
  close_frame();
}

void zf_xmlin::make_wall_traces() const {
  const std::string w = format_real(wall_width, 2, 6);
  for (const wall& v : walls) {
    sds_point p1 = {v.x1, v.y1, 0}, p2 = {v.x2, v.y2, 0}, q1, q2;
    const double left = sds_angle(p1, p2) + std::numbers::pi / 2;
    sds_polar(p1, left, wall_width, q1);
    sds_polar(p2, left, wall_width, q2);
    resbuf_owner list(sds_buildlist(RTDXF0, "TRACE", 8, "Wall", 62, 40, 10, q1, 11, p1, 12, q2, 13, p2, 0), sds_relrb);
    if (sds_entmake(list.get()) != RTNORM) continue;
    set_xdata_on_last_entity("panel trace",
                             "Zeltseries Zeltseries " + w + " " + w + " 7500 0 1 1 1 1 1 10 20 100 100 EOL");
  }
}
