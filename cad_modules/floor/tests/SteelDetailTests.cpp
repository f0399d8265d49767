// End to end: the steel section command c:qst on the section table of the data folder, and the
// purlin detail c:jp1 with its hole punching c:jp2, answered from the script; ezdxf reads the
// outlines with their arcs, groups and extended data, and shapely measures the outlines' areas.
#include <filesystem>
#include <string>

#include "floor_host_fixture.h"

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zeltfloor-steel");
  return folder;
}

class SteelDetails : public floor_host_test {
 protected:
  SteelDetails() : floor_host_test(dir()) {}
  void SetUp() override {
    floor_host_test::SetUp();
    std::filesystem::create_directories(root_ + "/c/zeltwall/data");
    std::filesystem::copy_file(MV_TEST_DATA_DIR "/steel_table.da1", root_ + "/c/zeltwall/data/vd_0001.da1");
    empty_ = make_drawing("make_floor_plan.py", "empty", "");
  }
  // c:qst with the type chosen through "S", the designation and further answers of the form.
  static std::string qst(const std::string& type, const std::string& designation, const std::string& more,
                         const std::string& point) {
    return "qst\n<dialog zj_steel 1005;1015=" + designation + more + ";1>\n<dialog zj_options 1033=" + type + ";1>\n" +
           point + "\n";
  }
  std::string outlines(const cadhost_run& r) const { return floor_python("steel_outline.py", "'" + r.saved + "'"); }
  std::string empty_;
};

}  // namespace

// Each family at scale 1, Top Left, its own section at its own point: the universal beam with its
// four root fillets (area 2 b tf + (d - 2 tf) tw + (4 - pi) r^2 = 2605.841), the taper-flange
// channel, the unequal angle, the lipped channel and the Z-section by their named points, the
// welded column's seams, the circular hollow section as two grouped circles, and the hollow
// sections and the cold-formed angle with their outer radius above the thickness (inner radius
// R - t, so both corners of a hollow section share one centre).
TEST_F(SteelDetails, EachFamilyIsDrawnFromItsPointsAtTopLeft) {
  const std::string script =
      qst("Univeral Beam", "200UB25", "", "0,0") + qst("TF Channel", "200TFC", "", "0,0") +
      qst("Unequal Angle", "100x75x8UA", "", "0,0") + qst("Lipped Channel", "C20024", "", "0,0") +
      qst("Z Section", "Z20020", "", "0,0") + qst("Welded Column", "300WC", "", "0,0") +
      qst("Duragal Pipe", "60.3x3.6CHS", "", "0,0") + qst("Duragal RHS", "100x50x4RHS", "", "0,0") +
      qst("Duragal RHS", "100x50x3RHS", "", "0,0") + qst("Duragal Angle", "50x50x3EA", "", "0,0");
  const cadhost_run r = run("families", script, empty_);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(outlines(r),
            // Universal beam: P3 (62.5, -8), E1 (52.5, -18), P4 (52.5, -182), P9 (37.5, -192).
            "LWPOLYLINE closed 0,0 100,0 100,-8 62.5,-8~0.414 52.5,-18 52.5,-182~0.414 62.5,-192 100,-192 "
            "100,-200 0,-200 0,-192 37.5,-192~0.414 47.5,-182 47.5,-18~0.414 37.5,-8 0,-8 area 2605.84\n"
            // TF channel: P4 (18, -185), P6 (75, -10). By hand: 15000 less the void, whose polygon
            // with square root corners is 12015, less two fillets of 144 (1 - pi / 4): 3046.805.
            "LWPOLYLINE closed 0,0 0,-200 75,-200 75,-190 18,-185~-0.414 6,-173 6,-27~-0.414 18,-15 75,-10 75,0 "
            "area 3046.81\n"
            // Unequal angle: P3 (75, -97), P4 (16, -92), P5 (8, -5). By hand: 800 + 536, plus the root
            // fillet 64 (1 - pi / 4), less the two toe fillets of 25 (1 - pi / 4): 1339.00.
            "LWPOLYLINE closed 0,0 0,-100 75,-100 75,-97~0.414 70,-92 16,-92~-0.414 8,-84 8,-5~0.414 3,0 area "
            "1339.00\n"
            // Lipped channel: ri 2.6, Q5 (72.6, -195), Q6 (5, -197.6), Q9 (72.6, -15). By hand: web 456,
            // flanges 312, lips 48 and four bends of pi / 4 (25 - 2.6^2): 873.30.
            "LWPOLYLINE 0,-5 0,-195~0.414 5,-200 70,-200~0.414 75,-195 75,-185 72.6,-185 72.6,-195~-0.414 "
            "70,-197.6 5,-197.6~-0.414 2.4,-195 2.4,-5~-0.414 5,-2.4 70,-2.4~-0.414 72.6,-5 72.6,-15 75,-15 "
            "75,-5~0.414 70,0 5,0~0.414 0,-5 area 873.30\n"
            // Z-section: ri 2, Q3 (79, -196), Q4 (147, -198), Q6 (151, -185), Q9 (77, -4). By hand: the
            // straight runs 702 and four bends of pi / 4 (16 - 4): 739.70.
            "LWPOLYLINE closed 0,-15 0,-4~-0.414 4,0 75,0~-0.414 79,-4 79,-196~0.414 81,-198 147,-198~0.414 "
            "149,-196 149,-185 151,-185 151,-196~-0.414 147,-200 81,-200~-0.414 77,-196 77,-4~0.414 75,-2 "
            "4,-2~0.414 2,-4 2,-15 area 739.70\n"
            // Welded column: the seams at (145, -20), (155, -280) and (145, -280), visited twice.
            "LWPOLYLINE closed 0,0 300,0 300,-20 145,-20 155,-20 155,-280 300,-280 300,-300 0,-300 0,-280 "
            "145,-280 155,-280 145,-280 145,-20 0,-20 area 14600.00\n"
            // Circular hollow section 60.3 x 3.6.
            "CIRCLE 30.15,-30.15 r30.15\n"
            "CIRCLE 30.15,-30.15 r26.55\n"
            // RHS with R below t: ri = t - R = 1, I0 (4, -5), I2 (45, -96); 5000 - 9 (4 - pi) and
            // 42 x 92 - (4 - pi).
            "LWPOLYLINE 0,-3 0,-97~0.414 3,-100 47,-100~0.414 50,-97 50,-3~0.414 47,0 3,0~0.414 0,-3 area "
            "4992.27\n"
            "LWPOLYLINE 4,-5 4,-95~0.414 5,-96 45,-96~0.414 46,-95 46,-5~0.414 45,-4 5,-4~0.414 4,-5 area "
            "3863.14\n"
            // RHS with R 6 above t 3: the inner corners of radius 3 about the outer corners' centres
            // (6, -6) ...: 5000 - 36 (4 - pi) and 44 x 94 - 9 (4 - pi).
            "LWPOLYLINE 0,-6 0,-94~0.414 6,-100 44,-100~0.414 50,-94 50,-6~0.414 44,0 6,0~0.414 0,-6 area "
            "4969.10\n"
            "LWPOLYLINE 3,-6 3,-94~0.414 6,-97 44,-97~0.414 47,-94 47,-6~0.414 44,-3 6,-3~0.414 3,-6 area "
            "4128.27\n"
            // ... and the angle with R 5 above t 3: the inner fillet of radius 2 about (5, -45);
            // 291 - 25 (1 - pi / 4) + 4 (1 - pi / 4).
            "LWPOLYLINE closed 0,0 0,-45~0.414 5,-50 50,-50 50,-47 5,-47~-0.414 3,-45 3,0 area 286.49\n"
            "group CIRCLE CIRCLE\n"
            "group LWPOLYLINE LWPOLYLINE\n"
            "group LWPOLYLINE LWPOLYLINE\n");
}

// Centre places a 200 x 100 section's box on the point; Bottom Right at scale 2 moves the origin
// 2 b to the left and 2 d up; with rotation allowed the host asks for the angle, which turns both
// circles of a pipe about the picked point. The choices are kept in "Zelt Steel". Each insertion
// is one undo group of the frame.
TEST_F(SteelDetails, PositionsScaleAndRotation) {
  const std::string script = qst("Univeral Beam", "200UB25", ";1019", "1000,1000") +
                             qst("Univeral Beam", "200UB25", ";1021;1001=2", "1000,1000") +
                             qst("Duragal Pipe", "60.3x3.6CHS", ";1013;1001=1;1012=1", "0,0") + "90\n";
  const cadhost_run r = run("positions", script, empty_);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string out = outlines(r);
  EXPECT_NE(out.find("LWPOLYLINE closed 950,1100 1050,1100 1050,1092 "), std::string::npos) << out;
  EXPECT_NE(out.find("LWPOLYLINE closed 800,1400 1000,1400 1000,1384 "), std::string::npos) << out;
  EXPECT_NE(out.find("area 10423.36\n"), std::string::npos) << out;  // four times the beam's
  EXPECT_NE(out.find("CIRCLE 30.15,30.15 r30.15\nCIRCLE 30.15,30.15 r26.55\n"), std::string::npos) << out;
  EXPECT_NE(r.transcript.find("\nEnter Angle for Rotation...\n"), std::string::npos);
  EXPECT_EQ(registry("Zelt Steel"), "\"Duragal Pipe\" \"60.3x3.6CHS\" 1 1 1 0 0 0 0 0 0 0 0 ");
  // The outline, the group and the rotation between the frame's "undo be" and "undo e".
  const std::size_t run_at = r.log.rfind("run c:qst"), begin = r.log.find("command undo \"be\"", run_at),
                    end = r.log.find("command undo \"e\"", begin);
  ASSERT_NE(end, std::string::npos) << r.log;
  const std::string inside = r.log.substr(begin, end - begin);
  for (const char* command : {"command circle", "command -group \"c\"", "command rotate <selection>"})
    EXPECT_NE(inside.find(command), std::string::npos) << command << "\n" << inside;
}

// First use opens on "Univeral Beam" with "200UB25" selected, scale "1.00" and Top Left (the form
// rendered); the position boxes act as one choice; a designation that only another type's block
// holds is refused, and "Close" draws nothing.
TEST_F(SteelDetails, TheFormOpensOnTheDefaultAndRefusesAnotherTypesDesignation) {
  const std::string images = root_ + "/images";
  cadhost_run r = run("first", "qst\n<dialog zj_steel 1014;1014;2>\n", empty_, {"--dialog-images", images});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_TRUE(std::filesystem::exists(images + "/zj_steel-1.png"));
  EXPECT_EQ(registry("Zelt Steel"), "");
  // Typed without "S", the type keeps the beam's list: its selected designation is looked up in
  // the channel's block, which does not hold it.
  r = run("typed", "qst\n<dialog zj_steel 1014;1014;1000=TF Channel;1>\n", empty_);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(registry("Zelt Steel"), "\"TF Channel\" \"200UB25\" 1.00 0 0 0 1 0 0 0 0 0 0 ");
  EXPECT_NE(r.transcript.find("\nThe section 200UB25 is not in the table's \"TF Channel\" sections: nothing was drawn"),
            std::string::npos)
      << r.transcript;
  EXPECT_EQ(outlines(r), "");
}

// The default record: a 3000 purlin at text height 180 is a 5400 x 720 outline carrying its start
// and record, the C section 900 to the right of its right end, the length dimension (text 3000)
// on "dim", the joins under its ends and the three description lines under its middle; the form
// rendered and the record kept as written.
TEST_F(SteelDetails, ThePurlinDetailOfTheDefaultRecord) {
  const std::string images = root_ + "/images";
  const cadhost_run r = run("jp1", "jp1\n<dialog zj_purlin 1012=0;1>\n0,0\n", empty_, {"--dialog-images", images});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_TRUE(std::filesystem::exists(images + "/zj_purlin-1.png"));
  EXPECT_EQ(outlines(r),
            "LWPOLYLINE closed 0,360 5400,360 5400,-360 0,-360 area 3888000.00\n"
            "  Purlin_start 0,0\n"
            "  Purlin_data \"C20015\" \"J1\" 3000 1 \"J2\" \"J3\" 180 0\n"
            "TEXT 0,-630 h180 r0 Joins J2\n"
            "TEXT 5400,-630 h180 r0 Joins J3\n"
            "LWPOLYLINE 6525,279 6525,360 6300,360 6300,-360 6525,-360 6525,-279\n"
            "DIMENSION 5400 layer dim text 3000\n"
            "TEXT 2700,-1260 h270 r0 Type = C20015\n"
            "TEXT 2700,-1665 h270 r0 Mark As = J1\n"
            "TEXT 2700,-2070 h270 r0 Quantity = 1\n");
  EXPECT_EQ(registry("Purlin Detail"), "\"C20015\" \"J1\" 3000 1 \"J2\" \"J3\" 180 0");
}

// A purlin length or a hole spacing that is no number is refused by name and the run fails, where
// "10OO" drew a purlin 10 long and a spacing "6OO" marked holes 6 apart; nothing is saved or drawn.
TEST_F(SteelDetails, APurlinLengthOrHoleSpacingThatIsNoNumberIsRefused) {
  const cadhost_run length = run("jp1-damaged", "jp1\n<dialog zj_purlin 1002=10OO;1012=0;1>\n0,0\n", empty_);
  EXPECT_EQ(length.exit_code, 1) << length.transcript;
  EXPECT_NE(length.transcript.find("the purlin's length (\"10OO\") is no number"), std::string::npos)
      << length.transcript;
  EXPECT_EQ(outlines(length), "");
  EXPECT_EQ(registry("Purlin Detail"), "");
  const cadhost_run spacing = run("holes-damaged",
                                  "jp1\n<dialog zj_purlin 1002=1000;1007=100;1012=1;1>\n0,0\n"
                                  "<dialog zj_holes 1012=0;1013=1;1014=0;1015=1;1000=6OO;1>\n100\n",
                                  empty_);
  EXPECT_EQ(spacing.exit_code, 1) << spacing.transcript;
  EXPECT_NE(spacing.transcript.find("the purlin hole settings' spacing (\"6OO\") is no number"), std::string::npos)
      << spacing.transcript;
  EXPECT_EQ(outlines(spacing).find("CIRCLE"), std::string::npos);
}

// Flange and auto holes at a spacing of 600 from a first hole at 100 on a 1000 purlin, following
// the detail: marks at 100 and 700 (not 1300), then the end holes at 35 and 965, each two circles
// a line and a text made one group. Then c:jp2 on that purlin with typed distances: a negative one
// draws nothing and is asked again, 500 draws centre, flange and web marks.
TEST_F(SteelDetails, HoleMarksAreLaidOutAndTyped) {
  const std::string images = root_ + "/images";
  const cadhost_run r = run("holes",
                            "jp1\n<dialog zj_purlin 1002=1000;1007=100;1012=1;1>\n0,0\n"
                            "<dialog zj_holes 1012=0;1013=1;1014=0;1015=1;1000=600;1>\n100\n"
                            "jp2\n<dialog zj_holes 1012=1;1014=1;1015=0;1>\n500,200\n-50\n500\n\n",
                            empty_, {"--dialog-images", images});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_TRUE(std::filesystem::exists(images + "/zj_holes-1.png"));
  const std::string out = outlines(r);
  // The flange marks: circles 2 h above and below, the line 2.5 h each way, the text 3 h above.
  for (const char* mark :
       {"CIRCLE 100,200 r50\nCIRCLE 100,-200 r50\nLINE 100,250 100,-250\nTEXT 100,300 h100 r90 100\n",
        "CIRCLE 700,200 r50\nCIRCLE 700,-200 r50\nLINE 700,250 700,-250\nTEXT 700,300 h100 r90 700\n",
        "CIRCLE 35,200 r50\nCIRCLE 35,-200 r50\nLINE 35,250 35,-250\nTEXT 35,300 h100 r90 35\n",
        "CIRCLE 965,200 r50\nCIRCLE 965,-200 r50\nLINE 965,250 965,-250\nTEXT 965,300 h100 r90 965\n",
        // Typed: centre, flange and web at 500.
        "CIRCLE 500,0 r50\nLINE 500,250 500,-250\nTEXT 500,300 h100 r90 500\nCIRCLE 500,200 r50\n"
        "CIRCLE 500,-200 r50\nLINE 500,250 500,-250\nTEXT 500,300 h100 r90 500\nCIRCLE 500,100 r50\n"
        "CIRCLE 500,-100 r50\nLINE 500,250 500,-250\nTEXT 500,300 h100 r90 500\n"})
    EXPECT_NE(out.find(mark), std::string::npos) << mark << "\n" << out;
  EXPECT_EQ(out.find("1300"), std::string::npos);
  EXPECT_EQ(out.find("-50"), std::string::npos);
  const std::string groups = out.substr(out.find("group "));
  EXPECT_EQ(groups,
            "group CIRCLE CIRCLE LINE TEXT\ngroup CIRCLE CIRCLE LINE TEXT\ngroup CIRCLE CIRCLE LINE TEXT\n"
            "group CIRCLE CIRCLE LINE TEXT\ngroup CIRCLE LINE TEXT\ngroup CIRCLE CIRCLE LINE TEXT\n"
            "group CIRCLE CIRCLE LINE TEXT\n");
  EXPECT_EQ(registry("Purlin Holes"), "1110 600");
}

// A designation the table gives twice in one type's blocks (in one block, or in a second block of
// the type) is refused naming the file and both lines, nothing is drawn and the command fails;
// the same designation in another type's block is no second copy.
TEST_F(SteelDetails, ADesignationGivenTwiceInItsTypeIsRefused) {
  const std::string beams = "TYPE=Univeral Beam\n200UB25 200 100 8 5 10\n150UB14 150 75 7 5 8\n";
  const struct {
    const char* name;
    std::string table;
    const char* lines;  // empty: the beam is drawn
  } cases[] = {
      {"one-block", beams + "200UB25 200 100 9 5 10\nEND\n", "lines 2 and 4"},
      {"two-blocks",
       beams + "END\nTYPE=Welded Column\n300WC 300 300 20 10\nEND\nTYPE=Univeral Beam\n"
               "200UB25 210 100 8 5 10\nEND\n",
       "lines 2 and 9"},
      {"letter-case", beams + "200ub25 210 100 8 5 10\nEND\n", ""},
      {"other-type", beams + "END\nTYPE=Welded Beam\n200UB25 200 100 8 5\nEND\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(root_ + "/c/zeltwall/data/vd_0001.da1", std::ios::binary) << c.table;
    cadhost_run r = run(c.name, qst("Univeral Beam", "200UB25", "", "0,0"), empty_);
    if (*c.lines) {
      EXPECT_EQ(r.exit_code, 1) << r.transcript;
      EXPECT_NE(r.transcript.find(std::string("vd_0001.da1, ") + c.lines +
                                  ": the 200UB25 record is given twice: nothing was drawn..."),
                std::string::npos)
          << r.transcript;
      EXPECT_EQ(outlines(r), "");
    } else {
      EXPECT_EQ(r.exit_code, 0) << r.transcript;
      EXPECT_NE(outlines(r), "");
    }
  }
}
