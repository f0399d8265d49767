// The sheet and edge records of a floor system: listed in file order, a name found at its last
// record.
#include <gtest/gtest.h>

#include "FloorLibrarySession.h"
#include "floor/library/sheet_records.h"

TEST_F(FloorLibrary, TheLaterOfTwoSheetsOfOneNameWins) {
  write_file("S",
             "FSHEET FSHEET1 3600 900 7 5 40 40 \"Red\" 50 1 x ENDFS\r\n"
             "EDGE \"E1\" NA 8000 200 125 100 ENDEF\r\n"
             "FSHEET FSHEET2 2400 1200 7 5 40 40 \"Red\" 60 1 x ENDFS\r\n"
             "EDGEX not an edge\r\n");
  const sheet_lists lists = load_sheet_lists("S");
  EXPECT_EQ(lists.sheet_names, (std::vector<std::string>{"Red", "Red"}));
  EXPECT_EQ(lists.edge_names, (std::vector<std::string>{"E1", "not"}));
  EXPECT_EQ(last_record_named(lists.sheet_names, lists.sheet_records, "Red"),
            "FSHEET FSHEET2 2400 1200 7 5 40 40 \"Red\" 60 1 x ENDFS");
  EXPECT_EQ(last_record_named(lists.edge_names, lists.edge_records, "E2"), "");
  EXPECT_TRUE(load_sheet_lists("Missing").sheet_names.empty());
}
