// The per-view take-off "<stem>-J.mas" of the BRX and LSTEEL systems: the member record count,
// then a fixed-width member record per chord or web of the listed part numbers, each followed by
// one tool record per position (chords: "0014" web crossings, "0011" notches; webs: "0003" chord
// crossings).
#pragma once

#include <string>
#include <vector>

#include "floor_writer.h"

class zj_brx : public floor_writer {
 public:
  void run();

 private:
  bool find_joist_quantity();
  void add_chords(const char* app);
  void add_webs();
  std::vector<double> chord_web_points(const sds_name chord) const;
  std::vector<double> chord_notches(const sds_name chord) const;
  std::vector<double> web_chord_points(const sds_name web) const;
  std::string record_tail(const sds_name member, const std::string& part);
  void add_member_record(const sds_name member, const std::string& part, std::size_t tools);
  void add_tool_records(const sds_name member, const std::string& part, const std::vector<double>& positions,
                        const char* code);

  std::vector<std::string> records_;
  int record_count_ = 0, member_counter_ = 1;
  std::string mark_, quantity_, client_, job_;
};
