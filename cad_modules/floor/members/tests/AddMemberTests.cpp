// The add member command's remembered choices and its sections for a usage.
#include <gtest/gtest.h>

#include "common/record_error.h"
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

// The remembered switches decide whether a member is cut in or doubled: each is read whole, and a
// setting cut short or whose switch is no number is refused naming it, never read as off.
TEST_F(AddMember, DamagedRememberedChoicesAreRefused) {
  const struct {
    const char* stored;
    const char* refusal;
  } cases[] = {
      {"Joist 0 1O 1 0 2400", "has a field 2 (cut in, \"1O\") that is no number"},
      {"Joist 0 0 1 1,0 2400", "has a field 4 (double member, \"1,0\") that is no number"},
      {"Joist nan 0 1 0 2400", "has a field 1 (show as line, \"nan\") that is no number"},
      {"Joist 0 0 1 0", "is cut short: its field 5 (RL) is missing"},
  };
  for (const auto& c : cases) {
    write_setting("Zeltfloor", "Zf_add_in", c.stored);
    try {
      load_add_choices();
      ADD_FAILURE() << c.stored;
    } catch (const record_error& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("the registry's \"Zeltfloor\" settings: the \"Zf_add_in\" record ") + c.refusal);
    }
  }
  write_setting("Zeltfloor", "Zf_add_in", "Joist 1 0 1 1 2400");
  const add_choices intact = load_add_choices();
  EXPECT_TRUE(intact.show_as_line);
  EXPECT_FALSE(intact.cut_in);
  EXPECT_TRUE(intact.double_member);
  EXPECT_EQ(intact.rl, "2400");
}
