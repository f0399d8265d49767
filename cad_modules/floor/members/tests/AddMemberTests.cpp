// The add member command's remembered choices and its sections for a usage.
#include <gtest/gtest.h>

#include "common/registry_key.h"
#include "floor/library/tests/FloorLibrarySession.h"
#include "floor/members/add_member.h"

using AddMember = FloorLibrary;

// The RL is saved as a whole number; a stored RL of two characters or fewer shows the floor
// level of the settings instead.
TEST_F(AddMember, TheChoicesAreSavedAndShownBack) {
  add_choices c;
  c.usage = "Internal Bearer";
  c.cut_in = c.double_member = true;
  c.rl = "2450.6";
  c.type = "B75";
  c.category = "Lipped Cee";
  c.size = "200h x 75w";
  EXPECT_EQ(save_add_choices(c), "2451");
  std::string stored;
  read_setting("Zeltfloor", "Zf_add_in", stored);
  EXPECT_EQ(stored, "\"Internal Bearer\" 0 1 1 1 2451");
  const add_choices back = load_add_choices();
  EXPECT_EQ(back.usage, "Internal Bearer");
  EXPECT_TRUE(back.cut_in && back.double_member && !back.show_as_line);
  EXPECT_EQ(back.type, "B75");
  EXPECT_EQ(back.size, "200h x 75w");
  const std::string settings = "Set \"Generic\" a b c d 450 3300 1 1 1 1 0 2300 X";
  EXPECT_EQ(shown_rl("\"Joist\" 0 0 1 0 12", settings), "2300");
  EXPECT_EQ(shown_rl("\"Joist\" 0 0 1 0 2451", settings), "2451");
}

// Only the sections whose usages hold the letter are offered; of two of one name the later wins.
TEST_F(AddMember, TheSectionsOfAUsage) {
  write_file("Generic",
             "[MEMBER]\r\nMEMBER \"B75\" \"Cee\" 75 1 0 0 0 0 0 3 200 EI 1000 NA 1 75 1 x ENDMV\r\n"
             "MEMBER \"J90\" \"Cee\" 90 1 0 0 0 0 0 2 250 J 1000 NA 1 90 1 x ENDMV\r\n"
             "MEMBER \"B75\" \"Box\" 75 1 0 0 0 0 0 3 200 E 1000 NA 1 75 1 x ENDMV\r\n");
  const std::string settings = "Set \"Generic\" x ENDDV";
  EXPECT_EQ(usable_members(settings, "J").size(), 1u);
  const std::vector<std::string> bearers = usable_members(settings, "E");
  ASSERT_EQ(bearers.size(), 2u);
  EXPECT_NE(find_member(bearers, "B75", "").find("\"Box\""), std::string::npos);
  EXPECT_EQ(find_member(bearers, "Z", "kept"), "kept");
  EXPECT_EQ(member_size(bearers[0]), "200h x 75w");
  EXPECT_EQ(usage_letter("Side Bearer", "J"), "S");
  EXPECT_EQ(usage_letter("joist", "I"), "I");
}
