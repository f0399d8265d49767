// The title block update after the webbed-joist design exchange: the company, client and job of
// the client exchange file ("zeltfloor_client.txt" in the temporary folder) go into the
// attributes of every "bor7" insert with the drawing name and the sheet text ("<page> of
// <count>"), and are stored as the drawing's job data on the record of layer "0". A value the
// file does not give (no file, or fewer than three lines) keeps the one the drawing holds.
#pragma once

#include <string>

#include "host/sds.h"

class zj_update_border {
 public:
  void run();  // the caller sets view_count first
  void read_client_file();
  void update_borders();

  int view_count = 0;
  std::string drawing_name;
  // Company, client and job; a value is known when the file or the drawing's job data gave it.
  struct job_value {
    std::string text;
    bool known = false;
  };
  job_value company, client, job;

 private:
  void fill_border_attributes(const sds_name border);
  void store_job_xdata();
};
