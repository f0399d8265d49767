// The BRX estimating files (c:brxest): one line per wall panel, floor beam and truss with the
// summed member lengths of six member codes, and one line per beam, floor member and roof rafter,
// written into the machine output folder under the job's name.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "host/sds.h"

class zf_estimate {
 public:
  static void run_brxest();  // the handler of c:brxest

  // The whole run; false when a file could not be written or the job cannot name a file (said
  // on the command line, and the completion prompt is left out).
  bool run();

  // The six member codes whose lengths are summed, in column order.
  static int code_number(const std::string& code);  // 0..5, or -1 for any other code

 private:
  using totals = std::array<double, 6>;
  struct kind_lists {
    std::vector<std::string> lines, keys;
    std::vector<totals> sums;
    void begin(const std::string& key, const std::string& line);
    void add(const std::string& key, const std::string& code, double length);
    // Each line with its six totals, rounded once; lines whose totals are all zero are left out
    // when asked.
    std::vector<std::string> finished(bool drop_zero) const;
  };

  int select_entities();
  void collect_walls();
  void collect_floors();
  void collect_trusses();
  void collect_purlins();
  void write_list(const std::vector<std::string>& lines, const std::string& name);

  sds_name selection_ = {0, 0};
  long count_ = 0;
  std::string job_;
  bool job_refused_ = false;
  bool failed_ = false;
  int written_ = 0;  // files written this run
  kind_lists walls_, floors_, trusses_;
  std::vector<std::string> purlin_lines_;
};
