// Truck stacking: packs, their order, packs per stack, the stack drawing and the options dialog.
#include <gtest/gtest.h>

#include "DialogCommandSupport.h"
#include "common/host_sysvars.h"
#include "framing/commands/zf_stack.h"

namespace {

class Stacking : public DialogCommand {
 protected:
  // A panel along X at the height y, 90 wide, labelled with the letter and number.
  ent stack_panel(double length, int number, double y, const std::string& letter = "A") {
    return panel(0, y, length, y, 90,
                 {{"panel trace", "S89 S89 89 90 6000 0 EOL"},
                  {"panel code", "0 2700 2700 0 0 " + letter + " " + std::to_string(number) + " E EOL"}});
  }
  // Runs the stacking of every panel with the options; answers the packs as their records.
  std::vector<std::string> packs_of(const std::vector<double>& lengths, const std::string& options, zf_stack& stack) {
    write_setting("Zeltwall", "stacking option", options);
    for (std::size_t i = 0; i < lengths.size(); ++i) stack_panel(lengths[i], static_cast<int>(i + 1), 1000.0 * i);
    script("all\n\n20000,0\n");
    stack.stack_panels();
    std::vector<std::string> out;
    for (const zf_stack::pack& p : stack.packs) {
      std::string text;
      for (const zf_stack::panel& x : p) text += std::to_string(static_cast<long>(x.length)) + " " + x.label + " ";
      out.push_back(text);
    }
    return out;
  }
};

}  // namespace

TEST_F(Stacking, PacksTakeTheLongestThenTheLongestThatFitsAndLongSinglesGoFirst) {
  const struct {
    std::vector<double> lengths;
    std::vector<std::string> packs;
  } cases[] = {
      // Mixed packs by their totals 7200, 7000, 2000.
      {{6000, 4000, 3000, 2000, 1200}, {"6000 A0001 1200 A0005 ", "4000 A0002 3000 A0003 ", "2000 A0004 "}},
      // A single 6000 is above 0.79 of 7500: a full pack, before the longer mixed one.
      {{3000, 6000, 4000}, {"6000 A0002 ", "4000 A0003 3000 A0001 "}},
      // A panel exactly as long as what is left does not go in.
      {{5000, 2500}, {"5000 A0001 ", "2500 A0002 "}},
      // Longer than a pack: a pack by itself, among the full ones.
      {{1000, 9000}, {"9000 A0002 ", "1000 A0001 "}},
      // Equal lengths: the label that sorts first is taken first.
      {{3000, 3000}, {"3000 A0001 3000 A0002 "}},
  };
  for (const auto& c : cases) {
    host::Host::reset();
    write_setting("Zeltseries", "library path", folder_ + "library/");
    zf_stack stack;
    EXPECT_EQ(packs_of(c.lengths, "7500 1800 2 1", stack), c.packs) << c.lengths.size();
  }
}

TEST_F(Stacking, KeysKeepEveryDigitOfLongLengthsAndLargeNumbers) {
  write_setting("Zeltwall", "stacking option", "7500 1800 2 1");
  stack_panel(1234567, 12345, 0);
  stack_panel(999999, 9999, 1000);
  script("all\n\n20000,0\n");
  zf_stack stack;
  stack.stack_panels();
  ASSERT_EQ(stack.packs.size(), 2u);
  EXPECT_EQ(stack.packs[0][0].length, 1234567);
  EXPECT_EQ(stack.packs[0][0].label, "A12345");
  EXPECT_EQ(stack.packs[1][0].label, "A9999");
}

TEST_F(Stacking, PacksPerStackFollowTheHeightOrTheNumberOfStacks) {
  zf_stack by_height, by_stacks;
  packs_of({6000, 4000, 3000, 2000, 1200}, "7500 1800 2 1", by_height);
  EXPECT_DOUBLE_EQ(by_height.packs_per_stack, 20);  // 1800 over a width of 90
  host::Host::reset();
  write_setting("Zeltseries", "library path", folder_ + "library/");
  packs_of({7000, 7000, 7000, 7000, 7000, 7000, 7000}, "7500 1800 2 0", by_stacks);
  EXPECT_DOUBLE_EQ(by_stacks.packs_per_stack, 3.5);
  // Stacks of 4 and 3, each labelled on its last bar.
  std::vector<std::string> labels;
  for (const ent& e : all("TRACE"))
    if (!e.record("truck_stack").empty()) labels.push_back(e.record("truck_stack"));
  EXPECT_EQ(labels, (std::vector<std::string>{" 1 2 3 4", " 5 6 7"}));
}

TEST_F(Stacking, AZeroWidthHeightOrStackCountIsRefused) {
  const struct {
    const char* options;
    const char* width;
  } cases[] = {{"7500 1800 2 1", "0"}, {"7500 1800 2 0", "0"}, {"7500 0 2 1", "90"}, {"7500 1800 0 0", "90"}};
  for (const auto& c : cases) {
    host::Host::reset();
    write_setting("Zeltwall", "stacking option", c.options);
    panel(0, 0, 3000, 0, 90,
          {{"panel trace", std::string("S89 S89 89 ") + c.width + " 6000 0 EOL"},
           {"panel code", "0 2700 2700 0 0 A 1 E EOL"}});
    script("all\n\n20000,0\n");
    zf_stack::run_pst();
    EXPECT_NE(said().find("Cannot Stack...\n"), std::string::npos) << c.options;
    EXPECT_EQ(all("TEXT").size(), 0u);
  }
}

// One pack of the panels numbered 12, 3 and 7 at (20000, 0): bars twice as long as the panels and
// four widths high, the labels "A12", "A3", "A7" middle-left, the stack's numbers on its last bar.
TEST_F(Stacking, TheDrawingHasTraceBarsShortLabelsAndTheStacksNumbers) {
  write_setting("Zeltwall", "stacking option", "7500 1800 2 1");
  set_sysvar_real("dimtxt", 50);
  stack_panel(3000, 12, 0);
  stack_panel(2000, 3, 1000);
  stack_panel(1000, 7, 2000);
  const std::size_t walls = all("TRACE").size();
  script("all\n\n20000,0\n");
  zf_stack::run_pst();
  std::vector<ent> traces = all("TRACE"), texts = all("TEXT");
  ASSERT_EQ(traces.size(), walls + 3);
  ASSERT_EQ(texts.size(), 3u);
  const double starts[] = {20000, 26000, 30000}, lengths[] = {6000, 4000, 2000};
  const char* shown[] = {"A12", "A3", "A7"};
  for (int i = 0; i < 3; ++i) {
    const ent& bar = traces[walls + static_cast<std::size_t>(i)];
    sds_point c10, c13;
    get_entity_point(bar.name, c10, 10);
    get_entity_point(bar.name, c13, 13);
    EXPECT_DOUBLE_EQ(c10[0], starts[i]);
    EXPECT_DOUBLE_EQ(c13[0], starts[i] + lengths[i]);
    EXPECT_DOUBLE_EQ(c13[1], 360);
    std::string text;
    get_entity_string(texts[static_cast<std::size_t>(i)].name, text, 1);
    EXPECT_EQ(text, shown[i]);
    int valign = 0;
    get_entity_integer(texts[static_cast<std::size_t>(i)].name, valign, 73);
    EXPECT_EQ(valign, 2);  // middle
  }
  EXPECT_EQ(traces.back().record("truck_stack"), " 12 3 7");
  EXPECT_EQ(shown_label("EA0012"), "EA12");
}

TEST_F(Stacking, ReturnOpensTheOptionsInDrawingUnitsAndSaveKeepsWholeMillimetres) {
  set_sysvar_integer("lunits", 4);
  set_sysvar_integer("luprec", 4);
  std::string length, height;
  bool height_editable = false, stacks_editable = false;
  driver_.OnModal("zf_stack", [&](gui::TFormDriver& u) {
    length = u.Form().Item(zf_stack::kLength).Text();
    height = u.Form().Item(zf_stack::kHeight).Text();
    u.Check("1003", false);
    height_editable = !u.Form().Item(zf_stack::kHeight).ReadOnly();
    stacks_editable = !u.Form().Item(zf_stack::kStacks).ReadOnly();
    u.Type("1000", "25'").Type("1002", "3").Click(1);
  });
  script("\n<esc>\n");
  zf_stack::run_pst();
  char expected[SDS_MAX_NUMBER];
  sds_rtos(7500 / 25.4, 4, 4, expected);
  EXPECT_EQ(length, expected);
  sds_rtos(1800 / 25.4, 4, 4, expected);
  EXPECT_EQ(height, expected);
  EXPECT_FALSE(height_editable);
  EXPECT_TRUE(stacks_editable);
  std::string saved;
  read_setting("Zeltwall", "stacking option", saved);
  EXPECT_EQ(saved, "7620 1800 3 0");  // the height shown as 5'-10 7/8" goes back as 1800
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(Stacking, SaveRefusesValuesThatAreNotPositive) {
  const struct {
    const char* field;
    const char* typed;
  } cases[] = {{"1000", "0"}, {"1000", "abc"}, {"1001", "-5"}, {"1002", "0"}, {"1002", "2 x"}, {"1002", "1.5"}};
  for (const auto& c : cases) {
    write_setting("Zeltwall", "stacking option", "7500 1800 2 1");
    driver_.boxes.clear();
    driver_.OnModal("zf_stack", [&](gui::TFormDriver& u) {
      if (std::string(c.field) == "1002") u.Check("1003", false);
      u.Type(c.field, c.typed).Click(1);
      EXPECT_EQ(u.Form().ModalResult(), gui::mrNone) << c.typed;
      u.Click(2);
    });
    zf_stack stack;
    stack.load_stacking_options();
    stack.show_options_dialog();
    std::string saved;
    read_setting("Zeltwall", "stacking option", saved);
    EXPECT_EQ(saved, "7500 1800 2 1") << c.field << " " << c.typed;
    ASSERT_EQ(driver_.boxes.size(), 1u) << c.typed;
  }
  EXPECT_EQ(driver_.Report(), "");
}
