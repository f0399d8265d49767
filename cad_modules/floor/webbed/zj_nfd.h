// c:jjd, the webbed-joist design exchange: each webbed joist line of the data exchange file
// ("zeltfloor_data.txt" in the temporary folder) is detailed on the next page of the drawing
// (the named view after USERI2, which keeps the last page used with the drawing), and the page's
// VIEW record takes the joist's lines of the points exchange file as placement records
// "<mark>-<k>". The release version is stamped for the four modules first; at the end the page
// after the last one used is removed and the borders take the job data and page count. A joist
// that could not be detailed (its page is missing, or its record is refused) is named.
#pragma once

#include <string>
#include <vector>

class zj_nfd {
 public:
  static void run_jjd();
  void run();

  int page = 0;
  std::string mark;
  // "<mark> (<why>)" of each joist line not detailed, in file order.
  std::vector<std::string> not_detailed;

 private:
  // The page after USERI2 made current; false when it has no named view (the number is used).
  bool advance_page();
  void attach_points(const std::vector<std::string>& points);
};
