// The drafting tools end to end: cadhost runs them from scripts on drawings made by ezdxf, and the
// saved drawings are read by ezdxf.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tools_module_run.h"

namespace {

std::string folder() {
  static const std::string f = [] {
    const std::string p = ::testing::TempDir() + "/zelttools-drafting-" + std::to_string(::getpid());
    std::filesystem::create_directories(p);
    return p;
  }();
  return f;
}

using tools_test::count;
using tools_test::has;
using tools_test::python;

cadhost_run cadhost(const std::string& name, const std::string& kind, const std::string& script,
                    std::vector<std::string> options = {}) {
  return tools_test::run_on_fixture(folder(), "make_drawing.py", name, kind, script, std::move(options));
}

std::string drawing(const cadhost_run& run) { return python("read_drawing.py", "'" + run.saved + "'"); }

TEST(DraftingTools, SummaryOfDimensionTexts) {
  // The window takes the four texts on "dim" and the one on "0", which the filter leaves out.
  const cadhost_run run = cadhost("sum", "texts", "sum\nw\n-1,-1\n45,5\n\n500,500\n");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  const std::string d = drawing(run);
  // DIMTXT 2.5: the lines 1.66 x 2.5 = 4.15 apart, sorted by their text.
  EXPECT_NE(d.find("text 0/0 500,500 2.5 Length = 1 @ 1200\ntext 0/0 500,495.85 2.5 Length = 3 @ 2400\n"),
            std::string::npos)
      << d;
  EXPECT_EQ(count(d, "Length ="), 2);
}

// Dimensions count by what they show: their typed text, else their measurement (100 for the plain
// one and the two whose texts hold the measurement); fewer first, as numbers.
TEST(DraftingTools, SummaryOfDimensions) {
  const cadhost_run run = cadhost("sum-dims", "dims", "sum\nw\n-10,-10\n200,100\n\n500,500\n");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  const std::string d = drawing(run);
  EXPECT_NE(d.find("text 0/0 500,500 2.5 Length = 1 @ 2000\ntext 0/0 500,495.85 2.5 Length = 3 @ 100\n"),
            std::string::npos)
      << d;
  EXPECT_EQ(count(d, "Length ="), 2) << d;
}

TEST(DraftingTools, ReplaceFindAndEditText) {
  const std::string script =
      "ftxt\nwall\n"                                   // before the replacements: WALL, Wall and drywall
      "ctxt\n\n<dialog zf_replace 1000=a;1001=b;1>\n"  // Enter: every text of the drawing
      "ctxt\nw\n-1,-1\n45,5\n\n<dialog zf_replace 1000=*;1001=ABC;1>\n"  // the five texts of the first row
      "ctxt\n<esc>\n"                                                    // Escape: nothing
      "de\n40,1\n<dialog zu_text_edit 1000=Edited;1>\n";
  const cadhost_run run = cadhost("texts", "texts", script);
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  const std::string d = drawing(run);
  EXPECT_EQ(count(d, " ABC"), 4) << d;
  EXPECT_NE(d.find("text 0/0 40,0 2.5 Edited\n"), std::string::npos) << d;  // on layer "0": not in the window
  EXPECT_NE(d.find("text 0/0 0,100 2.5 Bbnbnb\n"), std::string::npos) << d;
  EXPECT_NE(d.find("text 0/0 40,100 2.5 Floor\n"), std::string::npos);
  // The three holding "wall", whatever the letter case.
  EXPECT_EQ(count(run.transcript, "Found Matching String..."), 3) << run.transcript;
}

TEST(DraftingTools, BubblesItemMarksAndLeaders) {
  const std::string script =
      "ibm\n7\n100,100\n110,110\n"  // bubble 7
      "ibm\n\n200,100\n202,100\n"   // offered 8; the second point 0.8 h away: lengthened to 4 h
      "iim\n\n<esc>\n"              // item 1 offered, its location cancelled
      "iim\n\n300,300\n"            // item 2
      "ilt\n400,400\n390,410\nSee note\n";
  const cadhost_run run = cadhost("marks", "plain", script);
  EXPECT_NE(run.transcript.find("Enter Text for Bubble Mark...< 8 >..."), std::string::npos) << run.transcript;
  EXPECT_NE(run.transcript.find("Enter Text for Item Mark...< 2 >..."), std::string::npos);
  const std::string d = drawing(run);
  // h 2.5: the arrow 1.5 h long and 0.75 h wide; the shoulder as long as the leader less 1.5 h; the
  // bubble's circle 1.25 h round, touching the shoulder's end.
  EXPECT_NE(d.find("polyline 100,100(0-1.875) 102.6517,102.6517 110,110 120.3921,110 [dim]\n"
                   "circle 123.5171,110 3.125 [dim]\ntext 4/0 123.5171,110 2.5 7 [dim]\n"),
            std::string::npos)
      << d;
  // 4 h = 10 from the point, the shoulder 2.5 h = 6.25.
  EXPECT_NE(d.find("polyline 200,100(0-1.875) 203.75,100 210,100 216.25,100 [dim]\n"
                   "circle 219.375,100 3.125 [dim]\ntext 4/0 219.375,100 2.5 8 [dim]\n"),
            std::string::npos)
      << d;
  EXPECT_NE(d.find("circle 300,300 3.125 [dim]\ntext 4/0 300,300 2.5 2 [dim]\n"), std::string::npos) << d;
  // To the left: the shoulder 5 h long and the text right-aligned one h beyond it.
  EXPECT_NE(d.find("390,410 377.5,410 [dim]\ntext 2/2 375,410 2.5 See note [dim]\n"), std::string::npos) << d;
  EXPECT_EQ(count(d, "group 3"), 2);  // the bubbles
  EXPECT_EQ(count(d, "group 2"), 2);  // the item mark, the leader and its text
}

TEST(DraftingTools, SectionMarksAreLetteredInTurn) {
  const std::string marks = "sm\n0,0\n100,0\n50,10\nsm\n0,-100\n100,-100\n50,-150\n";
  const std::string d = drawing(cadhost("sections", "plain", marks));
  // h 2.5: a stub 4.5 h along the line, the arrow 3 h towards the view, the label 1.5 h high beyond it.
  EXPECT_NE(d.find("polyline 11.25,0 0,0 0,7.5 3.75,0 [section]\ntext 4/0 0,11.25 3.75 A [section]\n"
                   "polyline 88.75,0 100,0 100,7.5 96.25,0 [section]\ntext 4/0 100,11.25 3.75 A [section]\n"),
            std::string::npos)
      << d;
  EXPECT_NE(d.find("polyline 11.25,-100 0,-100 0,-107.5 3.75,-100 [section]\ntext 4/0 0,-111.25 3.75 B"),
            std::string::npos)
      << d;
  // Marks holding 3 and 5: the next is the sixth letter.
  EXPECT_NE(drawing(cadhost("sections-after", "sections", marks)).find("3.75 F [section]"), std::string::npos);
}

TEST(DraftingTools, GridLinesRunThroughTheLabels) {
  const std::string d = drawing(cadhost("grid", "plain",
                                        "qgl\n0,0\n100,0\nY\n10\n10\n10\n10\n\n"
                                        "qgl\n0,-100\n100,-100\n25\n0\n10\n"  // 25 and 26, then the command ends
                                        "qgl\n0,-200\n100,-200\nz\n5\n\n"));
  EXPECT_NE(d.find("line 10,0 10,2.5 [grid_line]\ncircle 10,3.75 1.25 [grid_line]\ntext 4/0 10,3.75 1.25 Y"),
            std::string::npos)
      << d;
  for (const char* label : {"Z", "1", "2"})
    EXPECT_NE(d.find("1.25 " + std::string(label) + " [grid"), std::string::npos);
  EXPECT_NE(d.find("text 4/0 0,-96.25 1.25 25 [grid_line]\n"), std::string::npos) << d;
  EXPECT_NE(d.find("text 4/0 10,-96.25 1.25 26 [grid_line]\n"), std::string::npos) << d;
  EXPECT_NE(d.find("text 4/0 5,-196.25 1.25 Z [grid_line]\n"), std::string::npos) << d;
  EXPECT_EQ(count(d, "text "), 7);
}

TEST(DraftingTools, EraseByLayerListsEachLayerOnce) {
  // Walls and WALLS (one entry) with " Entire Drawing": both layers' lines go, the long one too.
  const cadhost_run all = cadhost("erase-all", "layers", "se\nw\n-1,-1\n11,11\n\n<dialog zu_elayer 1028;1>\n",
                                  {"--dialog-images", folder() + "/images"});
  ASSERT_EQ(all.exit_code, 0) << all.transcript;
  EXPECT_TRUE(std::filesystem::exists(folder() + "/images/zu_elayer-1.png"));
  EXPECT_EQ(drawing(all), "errors 0\nline 0,20 10,20 [Frame]\nline 0,30 10,30 [Roof]\n");
  // "Current Visible Screen" spares the line that crosses the screen's edge; "Delete All
  // Entities All Layers" takes everything.
  const cadhost_run visible =
      cadhost("erase-visible", "layers", "zoom\nw\n-5,-5\n100,50\nse\nw\n-1,-1\n11,11\n\n<dialog zu_elayer 1027;1>\n");
  EXPECT_EQ(drawing(visible), "errors 0\nline 0,20 10,20 [Frame]\nline 0,30 10,30 [Roof]\nline 5,40 500,40 [Walls]\n");
  const cadhost_run everything =
      cadhost("erase-everything", "layers", "se\nw\n-1,-1\n11,1\n\n<dialog zu_elayer 1029;1>\n");
  EXPECT_EQ(drawing(everything), "errors 0\n");
}

TEST(DraftingTools, LayerCommandsAndViews) {
  const cadhost_run run = cadhost("layer-commands", "layers",
                                  "cl\n5,20\nfl\nw\n-1,-1\n11,11\n\nil\nw\n-1,25\n11,31\n\nta\nsl\n"
                                  "svv\nsvv\nsvv\nsvv\nsvv\n");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  EXPECT_NE(run.transcript.find("\nLayer Frame Now Current...\n"), std::string::npos);
  EXPECT_NE(run.log.find("command layer \"F\" \"Walls,WALLS,\" \"\"\n"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("command layer \"F\" \"*\" \"T\" \"Roof,\" \"\"\n"), std::string::npos);
  EXPECT_EQ(count(run.log, "command layer \"T\" \"*\" \"on\" \"*\" \"\"\n"), 2);
  // From the plan: the first corner, then round the four corners and back to the plan.
  std::string views;
  for (std::size_t at = run.log.find("command vpoint"); at != std::string::npos;
       at = run.log.find("command vpoint", at + 1))
    views += run.log.substr(at + 15, run.log.find('\n', at) - at - 15) + " ";
  EXPECT_EQ(views, "\"0,0,1\" \"1,1,0.5\" \"-1,1,0.5\" \"-1,-1,0.5\" \"1,-1,0.5\" \"0,0,1\" ");
  EXPECT_EQ(count(run.log, "command zoom \"e\""), 5);
}

// A typed text over a dimension ("2000", "<>mm") is suspect; one whose text is "<>", the measurement
// itself, is not.
TEST(DraftingTools, DimensionsWithTypedTextsAreSuspect) {
  const cadhost_run run = cadhost("dims", "dims", "icd\n");
  EXPECT_EQ(count(run.transcript, "\nDimension Integrity Suspect...\n"), 2) << run.transcript;
  EXPECT_EQ(run.transcript.find("Appears OK"), std::string::npos);
  EXPECT_EQ(count(run.log, "mark "), 0);  // markers are screen marks, not commands
  const cadhost_run none = cadhost("no-dims", "plain", "icd\n");
  EXPECT_EQ(none.transcript.find("Dimension Integrity"), std::string::npos);
}

// The plan tools: cadhost on a plan of make_plans.py, the saved drawing read by read_entities.py.
using plan_run = tools_test::read_back_run;

plan_run plan(const std::string& name, const std::string& kind, const std::string& script,
              std::vector<std::string> options = {}) {
  return tools_test::run_and_read_back(folder(), "make_plans.py", name, kind, script, std::move(options));
}

TEST(PlanTools, HatchesGoOnTheirLayerInTheirColour) {
  // The brick hatch's point cancelled first: nothing is made for it.
  const plan_run r = plan("hatch", "room", "ahc\n500,500\nahb\n<esc>\nahb\n200,200\n");
  EXPECT_TRUE(has(r.drawing, "hatch ANSI36 1000 45 [arch_hatch/72]\nhatch ANSI32 350 0 [arch_hatch/74]\n"))
      << r.drawing;
  EXPECT_EQ(count(r.drawing, "hatch "), 2);
  // Line hatching of the last entity: lines 200 apart, crossed.
  const plan_run lines = plan("hatch-lines", "outline", "ahp\n");
  EXPECT_TRUE(has(lines.drawing, "hatch _USER 200 0 [arch_hatch/74]\n")) << lines.drawing;
}

TEST(PlanTools, IsometricFacesLeanLeftOrRight) {
  const std::string left = plan("isl", "square", "isl\nw\n-1,-1\n101,101\n\n").drawing;
  EXPECT_EQ(left, "errors 0\nline 0,0 86.6,50\nline 86.6,50 86.6,150\nline 86.6,150 0,100\nline 0,100 0,0\n");
  const std::string right = plan("isr", "square", "isr\nw\n-1,-1\n101,101\n\n").drawing;
  EXPECT_EQ(right, "errors 0\nline 0,0 86.6,-50\nline 86.6,-50 86.6,50\nline 86.6,50 0,100\nline 0,100 0,0\n");
}

TEST(PlanTools, MultipleFilletPairsByNearness) {
  // Radius 0: each pair meets at its crossing; the third line along x has no partner.
  const std::string d = plan("mf", "fillets", "mf\n0,0\n50,50\n").drawing;
  EXPECT_EQ(d, "errors 0\nline 0,10 10,10\nline 0,20 20,20\nline 0,30 100,30\nline 10,0 10,10\nline 20,0 20,20\n");
}

TEST(PlanTools, InheritedTraceKeepsItsEndsWithTheSourcesWidth) {
  const std::string d = plan("ip", "inherit", "ip\n500,45\nw\n-10,400\n2100,700\n\n").drawing;
  EXPECT_TRUE(has(d,
                  "trace 0,500 0,590 2000,500 2000,590 [src/3]\n"
                  "  panel code: P 2400 2400 0 0 ?? ?? a b c d e f g h i j EOL\n"))
      << d;
  EXPECT_EQ(count(d, "trace "), 2);
}

TEST(PlanTools, OffsetsAndMultipleOffsets) {
  // A trace 90 wide at 10: centre lines 100 apart; a line at 10 on the picked side.
  const plan_run off = plan("offset", "offset", "fo\n10\n500,1045\n500,2000\n500,0\n500,-100\n\n");
  EXPECT_TRUE(has(off.drawing, "trace 0,1055 0,1145 1000,1055 1000,1145\n")) << off.drawing;
  EXPECT_TRUE(has(off.drawing, "line 0,-10 1000,-10 [0/1]\n"));
  // The default record: the line turns 2, copies at 110, 150 and 225 in 255; a by-layer line
  // keeps its colour and so do its copies.
  const plan_run mo = plan("mo", "offset", "mo\n500,0\n500,100\nmo\n500,-500\n500,-400\n");
  EXPECT_TRUE(has(mo.drawing, "line 0,0 1000,0 [0/2]\n")) << mo.drawing;
  EXPECT_TRUE(has(mo.drawing,
                  "line 0,110 1000,110 [0/255]\nline 0,150 1000,150 [0/255]\n"
                  "line 0,225 1000,225 [0/255]\nline 0,-390 1000,-390\nline 0,-350 1000,-350\n"
                  "line 0,-275 1000,-275\n"))
      << mo.drawing;
  const plan_run inch = plan("mo-inch", "inch", "mo\n500,0\n500,100\n");
  EXPECT_TRUE(has(inch.drawing,
                  "line 0,4.33 1000,4.33 [0/255]\nline 0,5.91 1000,5.91 [0/255]\n"
                  "line 0,8.86 1000,8.86 [0/255]\n"))
      << inch.drawing;
  // The setup: 110.4 on the form is kept as whole millimetres; "11O" first is refused with the form
  // left open, where it was kept as 0.
  const plan_run setup = plan("mo-setup", "offset", "mo\n\n<dialog zu_moffset 1000=11O;1;1000=110.4;1>\n<esc>\n",
                              {"--dialog-images", folder() + "/images"});
  EXPECT_NE(setup.run.transcript.find("The \"Line Property Two\" distance \"11O\" is not a length to amend"),
            std::string::npos)
      << setup.run.transcript;
  EXPECT_TRUE(has(setup.registry, "\"multiple offset\"=sz:\"2 110 255 40 255 75 255\"")) << setup.registry;
  EXPECT_TRUE(std::filesystem::exists(folder() + "/images/zu_moffset-1.png"));
}

TEST(PlanTools, DoorsCutTheWallAndCarryTheirLabels) {
  // 910 typed: the size of this door and the next, stored at once.
  const plan_run single = plan("door", "wall", "ap1\n910\n1000,0\n500,100\nap1\n3000,0\n3500,100\n");
  EXPECT_TRUE(has(single.drawing,
                  "polyline 545,0 545,1010(b0.41) 1455,100 1455,0 [arch_door/255]\n"
                  "  door_type: Single Passage\n  door_size: 910\n"
                  "text 1000,50 100 910 [arch_door/255]\n  door_type: text\n"))
      << single.drawing;
  // Hinged on the other side: the mirror image.
  EXPECT_TRUE(has(single.drawing, "polyline 3455,0 3455,1010(b0.41) 2545,100 2545,0 [arch_door/255]\n"))
      << single.drawing;
  EXPECT_TRUE(has(single.registry, "\"door size\"=sz:\"910.000000000000\"")) << single.registry;
  EXPECT_EQ(python("check_faces.py", "'" + single.run.saved + "' 545,1455 2545,3455"), "faces match\n");
  // A double passage on a face drawn as a polyline, then a slider: "2x820" half a text height
  // towards face A, and the slider's own label without a prefix.
  const plan_run doubled = plan("door-double", "wall-poly", "ap2\n1000,0\n500,100\nac1\n3000,0\n2500,100\n");
  EXPECT_TRUE(has(doubled.drawing, "polyline 180,0 180,920(b0.41) 1000,100(b0.41) 1820,920 1820,0 [arch_door/255]\n"))
      << doubled.drawing;
  EXPECT_TRUE(has(doubled.drawing, "text 1000,0 100 2x820 [arch_door/255]\n")) << doubled.drawing;
  EXPECT_TRUE(has(doubled.drawing, "text 3000,-50 100 820 [arch_door/255]\n")) << doubled.drawing;
  // Four sliding doors of 800 in a wall 100 thick: runs a third and two thirds in.
  const plan_run robe = plan("robe", "wall", "as4\n800\n2000,0\n500,100\n");
  EXPECT_TRUE(has(robe.drawing,
                  "polyline 3600,0 3600,100 3600,33.33 2800,33.33 2800,66.67 2000,66.67 2000,33.33 "
                  "1200,33.33 1200,66.67 400,66.67 400,0 400,100 [arch_door/255]\n"
                  "  door_type: Four Door Sliding Robe\n"))
      << robe.drawing;
  EXPECT_TRUE(has(robe.drawing, "text 2000,-50 100 4x800 [arch_door/255]\n"));
  EXPECT_EQ(python("check_faces.py", "'" + robe.run.saved + "' 400,3600"), "faces match\n");
}

TEST(PlanTools, ArchesKeepTheirJambs) {
  const plan_run r = plan("arch", "wall", "aar\n1000,0\n500,100\naar\n1200\n4000,0\n3500,100\n");
  EXPECT_TRUE(has(r.drawing,
                  "line 1450,0 1450,100 [arch_door/255]\n  arch_type: Arch\n  arch_size: 900\n"
                  "line 550,0 550,100 [arch_door/255]\n  arch_type: Arch\n"))
      << r.drawing;
  // The wall faces stay on their layer.
  EXPECT_TRUE(has(r.drawing, "line 4600,0 6000,0\nline 4600,100 6000,100\n")) << r.drawing;
  EXPECT_EQ(count(r.drawing, "[arch_door/255]\n  arch_type: Arch"), 4);
  EXPECT_TRUE(has(r.drawing, "text 4000,50 100 Arch [arch_door/255]\n  arch_type: text\n  arch_size: 1200\n"))
      << r.drawing;
  EXPECT_TRUE(has(r.registry, "\"arch size\"=sz:\"1200.000000000000\"")) << r.registry;
  EXPECT_EQ(python("check_faces.py", "'" + r.run.saved + "' 550,1450 3400,4600"), "faces match\n");
}

}  // namespace
