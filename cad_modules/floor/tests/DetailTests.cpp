// End to end: the connection drawing library (c:jad), the insertion of its details (c:jid) and the
// 3D floor view (c:j3d) as a designer runs them on drawings made by ezdxf; ezdxf reads the saved
// drawings and the detail drawings back.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "floor_host_fixture.h"

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zeltfloor-details");
  return folder;
}

class Details : public floor_host_test {
 protected:
  Details() : floor_host_test(dir()) {}
  std::string detail_file(const std::string& name) const { return block_folder() + "zeltfloor/" + name + ".dxf"; }
  std::vector<std::string> system_lines() const { return crlf_file_lines(library_folder() + "Generic.da7"); }
};

}  // namespace

// Add writes the picked lines as a drawing under the block folder (the lines stay in the plan)
// and its record below the header, the name of 27 characters quoted whole; the one-character and
// empty lines of the file go on the rewrite. A short name with a short description gives two
// alerts, a name listed already (in other letter case) and one that would leave the folder are
// refused, and nothing is written. Delete removes only a record that matches the name box, and
// the drawing only with it.
TEST_F(Details, TheLibraryAddsAndDeletesDetailDrawings) {
  library_file("Generic",
               "FLOOR_LAYOUT x\r\n[CONNECTION DWGS]\r\nCON_DWG    \"Old\"                   \"An old one\"\r\n"
               "x\r\n\r\n");
  std::filesystem::create_directories(block_folder() + "zeltfloor");
  std::ofstream(detail_file("Old")) << "0\nEOF\n";
  const std::string in = make_drawing("make_floor_plan.py", "plan", "'outline:0,0 1000,0 1000,500 0,500'");
  const std::string images = root_ + "/images";
  cadhost_run r = run("jad-add",
                      "jad\n<dialog zj_add_dwg 1000=Bearer To Pier Joint Detail;1001=Bearer on a \"pier\";1>\n"
                      "all\n\n0,0\n",
                      in, {"--dialog-images", images});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::vector<std::string> added = {"FLOOR_LAYOUT x", "[CONNECTION DWGS]",
                                          "CON_DWG    \"Bearer To Pier Joint Detail\" \"Bearer on a 'pier'\"",
                                          "CON_DWG    \"Old\"                   \"An old one\""};
  EXPECT_EQ(system_lines(), added);
  EXPECT_NE(r.transcript.find("Drawing Detail Created..."), std::string::npos);
  EXPECT_EQ(floor_python("details.py", "'" + r.saved + "' '" + detail_file("Bearer To Pier Joint Detail") + "'"),
            "detail LINE:4\n");
  EXPECT_EQ(floor_python("entity_types.py", "'" + r.saved + "'"), "LINE:4\n");
  EXPECT_TRUE(std::filesystem::exists(images + "/zj_add_dwg-1.png"));

  r = run("jad-refused",
          "jad\n<dialog zj_add_dwg 1000=A;1001=B;1>\nall\n\n0,0\n"
          "jad\n<dialog zj_add_dwg 1000=old;1001=Another;1>\nall\n\n0,0\n"
          "jad\n<dialog zj_add_dwg 1000=..\\evil;1001=Outside;1>\nall\n\n0,0\n",
          in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  for (const char* alert :
       {"alert \nSorry...Drawing Name is Too Short...", "alert \nSorry...Text Description is Too Short...",
        "alert \nSorry...That Drawing Name Used...",
        "alert \nSorry...Drawing Name Refused: the name holds a folder separator..."})
    EXPECT_NE(r.log.find(alert), std::string::npos) << alert << "\n" << r.log;
  EXPECT_EQ(system_lines(), added);
  EXPECT_FALSE(std::filesystem::exists(block_folder() + "evil.dxf"));

  r = run("jad-delete", "jad\n<dialog zj_add_dwg 1015=Old;1000=Nothing;3;1000=Old;3;2>\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("\nSorry...No connection drawing \"Nothing\" in the library...\n"), std::string::npos);
  EXPECT_NE(r.transcript.find("\nSelected Item Now Removed..."), std::string::npos);
  EXPECT_EQ(system_lines(), std::vector<std::string>(added.begin(), added.end() - 1));
  EXPECT_FALSE(std::filesystem::exists(detail_file("Old")));
  EXPECT_TRUE(std::filesystem::exists(detail_file("Bearer To Pier Joint Detail")));
}

// A floor system file without the header gets it, with the record, at its end.
TEST_F(Details, AFileWithoutTheHeaderGetsIt) {
  library_file("Generic", "FLOOR_LAYOUT x\r\n");
  const std::string in = make_drawing("make_floor_plan.py", "plan", "'outline:0,0 1000,0 1000,500 0,500'");
  const cadhost_run r = run("jad-header", "jad\n<dialog zj_add_dwg 1000=Joint;1001=A joint;1>\nall\n\n0,0\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(system_lines(), (std::vector<std::string>{"FLOOR_LAYOUT x", "[CONNECTION DWGS]",
                                                      "CON_DWG    \"Joint\"                 \"A joint\""}));
}

// c:jid inserts the detail of the chosen description at the typed scale, dragged from the view
// centre to the picked point, and comes back until closed; the scale is offered next time, and in
// a drawing in inches it is divided by 25.4. Of two details with one description (in other letter
// case) the first in the file is inserted.
TEST_F(Details, DetailsAreInsertedAtTheTypedScale) {
  library_file("Generic",
               "[CONNECTION DWGS]\r\nCON_DWG    \"Joint\"                 \"Joint detail\"\r\n"
               "CON_DWG    \"Other\"                 \"joint DETAIL\"\r\n");
  std::filesystem::create_directories(block_folder() + "zeltfloor");
  for (const char* name : {"Joint", "Other"})
    ASSERT_EQ(floor_python("make_floor_plan.py", "'" + detail_file(name) + "' 'outline:0,0 100,0 100,100'"), "");
  const std::string in = make_drawing("make_floor_plan.py", "plan", "");
  const std::string images = root_ + "/images";
  cadhost_run r = run("jid", "jid\n<dialog zj_insert 1015=Joint detail;1000=2;1>\n3000,3000\n<dialog zj_insert 2>\n",
                      in, {"--dialog-images", images});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(registry("Insert Scale"), "2");
  EXPECT_EQ(floor_python("details.py", "'" + r.saved + "'"), "insert Joint at 3000,3000 scale 2\n");
  for (const char* image : {"zj_insert-1", "zj_insert-2"})
    EXPECT_TRUE(std::filesystem::exists(images + "/" + image + ".png")) << image;
  r = run("jid-inches", "jid\n<dialog zj_insert 1015=joint DETAIL;1>\n100,100\n<dialog zj_insert 2>\n", in,
          {"--setvar", "LUNITS=4"});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(floor_python("details.py", "'" + r.saved + "'"), "insert Joint at 100,100 scale 0.0787\n");
}

// c:j3d on members made by ezdxf at level 2400: a lipped cee 200 deep and 75 wide is a mesh of 12
// vertices and 5 faces from 2400 down to 2200 with lips to 2385 and 2215; the same drawn one unit
// wide is widened to 75; an angle gives 6 vertices and 2 faces; a universal beam none. A second run
// removes the meshes. In inches the levels and the width are divided by 25.4.
TEST_F(Details, TheThreeDimensionalFloorIsASwitch) {
  const std::string in = make_drawing("make_members.py", "members",
                                      "3000:75:75:10000:2400 3000:1:75:10000:2400 3000:75:75:10000:2400:ANGLE "
                                      "'3000:75:75:10000:2400:Universal Beam'");
  cadhost_run r = run("j3d", "j3d\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(floor_python("meshes.py", "'" + r.saved + "'"),
            "mesh colour 54 vertices 12 faces 5 levels 2200,2215,2385,2400 width 75\n"
            "mesh colour 54 vertices 12 faces 5 levels 2200,2215,2385,2400 width 75\n"
            "mesh colour 54 vertices 6 faces 2 levels 2200,2400 width 75\n");
  r = run("j3d-again", "j3d\n", r.saved);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("\nRemoved Previous 3D Floor...\n"), std::string::npos);
  EXPECT_EQ(floor_python("meshes.py", "'" + r.saved + "'"), "");
  EXPECT_EQ(floor_python("entity_types.py", "'" + r.saved + "'"), "TRACE:4\n");
  r = run("j3d-inches", "j3d\n", in, {"--setvar", "LUNITS=4"});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(floor_python("meshes.py", "'" + r.saved + "'").substr(0, 82),
            "mesh colour 54 vertices 12 faces 5 levels 86.614,87.205,93.898,94.488 width 2.953\n");
}
