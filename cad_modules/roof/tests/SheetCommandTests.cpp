// The sheet and drafting commands in cadhost, answered from a script: the drawing read by ezdxf,
// the company file as bytes, and every dialog rendered.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RoofCommandTest.h"
#include "testing/RunCommand.h"

namespace fs = std::filesystem;

namespace {

std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " SHEET_DATA_DIR "/" + script + " " + args + " 2>&1");
}

class SheetCommands : public RoofCommandTest {
 protected:
  void SetUp() override {
    make_root("zeltroof-", {"blocks/Zeltroof"});
    write("data/vd_0002.da1",
          "COMPANY_NAME Acme Roofing\r\n[Catagory]\r\nSet_Layout romans.shx Text_250 M 250 0 1 3 0\r\n"
          "TEXT Layout Slab Setout Plan\r\n");
    write("library/Generic.da10", "DD \"Eaves Detail\" eaves\r\n");
    python("make_border.py", "'" + root_ + "/c/zeltwall/blocks/generic.dxf' '" + root_ + "/plan.dxf'");
    fs::copy_file(root_ + "/plan.dxf", root_ + "/c/zeltwall/blocks/Zeltroof/eaves.dxf");
  }
  cadhost_run run(const std::string& name, const std::string& script, const std::string& drawing) {
    return run_cadhost({root_,
                        name,
                        script,
                        {MODULE_PATH},
                        drawing,
                        true,
                        {"--clock", "2026-05-14 10:00:00", "--dialog-images", root_ + "/images"}});
  }
};

}  // namespace

TEST_F(SheetCommands, BordersTextsRevisionsAndDetailsFromTheirDialogs) {
  cadhost_run r = run("sheets",
                      "bset\n<dialog zr_borders 1060=4;1054=Smith House;1>\n"
                      "rtemp\n<dialog zr_addcat 1000=Gutter;1002=180;1006;1;2>\n<dialog zr_options 1033=Left;1>\n"
                      "zt\n<dialog zr_qtext 1>\n1000,1000\n<dialog zr_qtext 2>\n"
                      "rev\n<dialog zr_release 1081=Changed the gutters;1>\n"
                      "rid\n<dialog zr_insert 1>\n500,500\n"
                      "zabout\n<dialog zr_about 1>\n",
                      root_ + "/plan.dxf");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string sheets = python("read_sheets.py", "'" + r.saved + "'");
  EXPECT_NE(sheets.find("border 0.0,30564.0 scale 1.0000,1.0000 size 100 | COMPANY=Name Please NAME=Smith House "
                        "SCALE=1:100 DRAWN=Name Please ADDRESS= ADDRESS1= ADDRESS2= DATE=14-05-2026 JOB= DWG= "
                        "DELIVERY= REVISION=1 VIEW=2 of 4 REVNOTE=1 rev=-"),
            std::string::npos)
      << sheets;
  EXPECT_NE(sheets.find("border 42564.0,0.0"), std::string::npos) << sheets;
  EXPECT_NE(sheets.find("view D "), std::string::npos) << sheets;
  EXPECT_NE(sheets.find("layer0 vd_revision=1"), std::string::npos) << sheets;
  EXPECT_NE(sheets.find("text %%uSlab Setout Plan\n"), std::string::npos) << sheets;
  EXPECT_NE(sheets.find("text Rev.1 14-05-2026 at "), std::string::npos) << sheets;
  EXPECT_NE(sheets.find("text Changed the gutters at "), std::string::npos) << sheets;
  EXPECT_EQ(testing_support::CommandOutput("/usr/bin/python3 -c \"import ezdxf; d = ezdxf.readfile('" + r.saved +
                                           "'); print([(e.dxf.name, e.dxf.insert.x) for e in "
                                           "d.modelspace().query('INSERT[name==\\\"eaves\\\"]')])\""),
            "[('eaves', 500.0)]\n");
  std::ifstream company(root_ + "/c/zeltwall/data/vd_0002.da1", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(company)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes,
            "COMPANY_NAME Acme Roofing\r\n[Catagory]\r\nSet_Gutter \"RomanS\" Text_180 BL 180 0 0 256 0\r\n"
            "Set_Layout romans.shx Text_250 M 250 0 1 3 0\r\nTEXT Layout Slab Setout Plan\r\n");
  for (const char* image :
       {"zr_borders-1", "zr_addcat-1", "zr_options-1", "zr_qtext-1", "zr_release-1", "zr_insert-1", "zr_about-1"})
    EXPECT_TRUE(fs::exists(root_ + "/images/" + image + ".png")) << image;
}

// A typed height that is no length keeps the editor open and writes nothing; corrected, it is kept.
TEST_F(SheetCommands, TheTextCategoryEditorRefusesAHeightThatIsNoLength) {
  const std::string before =
      "COMPANY_NAME Acme Roofing\r\n[Catagory]\r\nSet_Layout romans.shx Text_250 M 250 0 1 3 0\r\n"
      "TEXT Layout Slab Setout Plan\r\n";
  for (const char* typed : {"18O", "1,8", "nan"}) {
    cadhost_run r = run("category", std::string("rtemp\n<dialog zr_addcat 1000=Gutter;1002=") + typed + ";1;2>\n",
                        root_ + "/plan.dxf");
    ASSERT_EQ(r.exit_code, 0) << r.transcript;
    EXPECT_NE(r.transcript.find(std::string("Sorry...The \"Text Height\" \"") + typed + "\" is no length..."),
              std::string::npos)
        << r.transcript;
    std::ifstream company(root_ + "/c/zeltwall/data/vd_0002.da1", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(company)), std::istreambuf_iterator<char>()), before)
        << typed;
  }
  cadhost_run r =
      run("category", "rtemp\n<dialog zr_addcat 1000=Gutter;1002=18O;1;1002=180;1;2>\n", root_ + "/plan.dxf");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  std::ifstream company(root_ + "/c/zeltwall/data/vd_0002.da1", std::ios::binary);
  EXPECT_NE(std::string((std::istreambuf_iterator<char>(company)), std::istreambuf_iterator<char>())
                .find("Set_Gutter \"RomanS\" Text_180 M 180 0 0 256 0\r\n"),
            std::string::npos);
}

TEST_F(SheetCommands, AnotherModulesTitleBlockOpensTheClientDataEditor) {
  python("make_bor7.py", "'" + root_ + "/truss.dxf'");
  cadhost_run r = run("bor7", "bset\n<dialog zt_edit_bot7 1001=Jones House;1>\n", root_ + "/truss.dxf");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_TRUE(fs::exists(root_ + "/images/zt_edit_bot7-1.png"));
  const std::string out = testing_support::CommandOutput(
      "/usr/bin/python3 -c \"import ezdxf; d = ezdxf.readfile('" + r.saved +
      "'); i = d.modelspace().query('INSERT')[0]; print(' '.join(a.dxf.tag + '=' + a.dxf.text for a in "
      "i.attribs)); print(d.layers.get('0').get_xdata('border details')[0][1])\"");
  EXPECT_EQ(out,
            "COMPANY=Zelt Roofs CLIENT=Jones House JOB=J-17 DWG=truss.dxf VIEW=3 of 7\n"
            "\"Zelt Roofs\" \"Jones House\" J-17 truss.dxf\n");
}

// Nothing is erased when no border drawing can be placed: the command says so and fails the run.
TEST_F(SheetCommands, AnInsertWithoutABorderDrawingKeepsTheSheets) {
  cadhost_run first = run("first", "bset\n<dialog zr_borders 1060=2;1>\n", root_ + "/plan.dxf");
  ASSERT_EQ(first.exit_code, 0) << first.transcript;
  fs::remove(root_ + "/c/zeltwall/blocks/generic.dxf");
  cadhost_run r = run("second", "bset\n<dialog zr_borders 1060=3;1>\n", first.saved);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.transcript.find("No border drawing"), std::string::npos) << r.transcript;
  const std::string sheets = python("read_sheets.py", "'" + r.saved + "'");
  EXPECT_NE(sheets.find("VIEW=2 of 2"), std::string::npos) << sheets;
  EXPECT_NE(sheets.find("view B "), std::string::npos) << sheets;
}

// A number of rows, a quantity or a scale typed that is no number: the rows are refused with the
// form left open ("3O" once placed as 3), the quantity and scale fail the run naming them, and
// nothing is placed.
TEST_F(SheetCommands, ATypedRowsQuantityOrScaleThatIsNoNumberIsRefused) {
  cadhost_run r = run("rows", "bset\n<dialog zr_borders 1063=3O;1060=2;1;1063=1;1>\n", root_ + "/plan.dxf");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Sorry...The \"Number Rows\" \"3O\" must be a whole number of at least 1"),
            std::string::npos)
      << r.transcript;
  EXPECT_NE(python("read_sheets.py", "'" + r.saved + "'").find("VIEW=2 of 2"), std::string::npos);
  for (const char* typed : {"1060=2O", "1061=1,5"}) {
    SCOPED_TRACE(typed);
    r = run("typed", std::string("bset\n<dialog zr_borders ") + typed + ";1>\n", root_ + "/plan.dxf");
    EXPECT_EQ(r.exit_code, 1) << r.transcript;
    EXPECT_NE(r.transcript.find("is no number...\nThe borders and views are left as they were."), std::string::npos)
        << r.transcript;
    EXPECT_EQ(python("read_sheets.py", "'" + r.saved + "'").find("VIEW="), std::string::npos);
  }
}

TEST_F(SheetCommands, NewDrawingsRestoreTheirViewAndDetailsFollowTheUnits) {
  testing_support::CommandOutput(
      "/usr/bin/python3 -c \"import ezdxf; d = ezdxf.new('R2000'); "
      "d.modelspace().add_line((0, 0), (5000, 0)); "
      "d.views.new('1', dxfattribs={'center': (2500, 1000), 'width': 6000, 'height': 3000}); "
      "d.saveas('" +
      root_ + "/c/zeltwall/blocks/bor12.dxf')\"");
  cadhost_run r = run("new", "vd_new6\nsetvar\nlunits\n4\nrid\n<dialog zr_insert 1>\n100,100\n", "");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.log.find("command view \"R\" \"1\""), std::string::npos) << r.log;
  const std::string out = testing_support::CommandOutput(
      "/usr/bin/python3 -c \"import ezdxf; d = ezdxf.readfile('" + r.saved +
      "'); print(len(d.modelspace().query('LINE'))); i = d.modelspace().query('INSERT')[0]; "
      "print(i.dxf.name, round(i.dxf.xscale * 25.4, 9), round(i.dxf.yscale * 25.4, 9))\"");
  EXPECT_EQ(out, "1\neaves 1.0 1.0\n");  // the template's line; the detail at 1/25.4
}

// A roof system file cut inside a line, or a detail record short of its drawing, lists no details:
// the file, the line and the record are named and nothing is inserted.
TEST_F(SheetCommands, ADamagedSystemFileListsNoDetails) {
  const struct {
    const char* bytes;
    const char* said;
  } cases[] = {
      {"DD \"Eaves Detail\" eav", "Generic.da10: the last line (line 1) has no line end: the file was cut short"},
      {"DD \"Eaves Detail\"\r\n", "Generic.da10, line 1: the DD record has 2 fields; it needs 3"},
  };
  for (const auto& c : cases) {
    write("library/Generic.da10", c.bytes);
    cadhost_run r = run("details", "rid\n<dialog zr_insert 1>\n500,500\n", root_ + "/plan.dxf");
    EXPECT_NE(r.transcript.find(c.said), std::string::npos) << r.transcript;
    const std::string inserts =
        testing_support::CommandOutput("/usr/bin/python3 -c \"import ezdxf; d = ezdxf.readfile('" + r.saved +
                                       "'); print(len(d.modelspace().query('INSERT[name==\\\"eaves\\\"]')))\"");
    EXPECT_EQ(inserts, "0\n") << c.said;
  }
}
