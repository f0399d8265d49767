// The library editors against the host in-process, driven by the headless driver: each edit of a
// fixture system data file is compared byte for byte with the expected file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "testing/RunCommand.h"
#include "truss/library/zt_add_batten.h"
#include "truss/library/zt_add_brace.h"
#include "truss/library/zt_add_dwg.h"
#include "truss/library/zt_add_packer.h"
#include "truss/library/zt_add_part.h"
#include "truss/library/zt_add_properties.h"
#include "truss/library/zt_add_screw.h"
#include "truss/library/zt_add_valley.h"
#include "truss/library/zt_show_properties.h"

namespace {

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_bytes(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

std::string data(const std::string& name) { return read_bytes(std::string(LIBRARY_DATA_DIR) + "/" + name); }

class LibraryEditors : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    library_ = ::testing::TempDir() + "/truss-library-" + test->name() + "-" + std::to_string(::getpid()) + "/";
    std::filesystem::remove_all(library_);
    std::filesystem::create_directories(library_);
    write_setting("Zeltseries", "library path", library_);
    set_sysvar_integer("lunits", 2);
    set_sysvar_integer("luprec", 0);
    set_layer_zero_text("zt_main",
                        "TRUSS_SET Parts 900 900 900 1500 N2-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  }
  void TearDown() override {
    std::filesystem::remove_all(library_);
    HostSession::TearDown();
  }
  std::string file() { return read_bytes(library_ + "Parts.da6"); }
  void put(const std::string& text) { write_bytes(library_ + "Parts.da6", text); }
  std::string transcript() { return h().transcript.text(); }
  gui::THeadlessDriver driver_;
  std::string library_;
};

void type_part(gui::TFormDriver& u, const char* id, const char* name, const char* number, const char* quantity,
               const char* rounding) {
  u.Type("1003", id).Type("1001", name).Type("1002", number).Type("1004", quantity).Type("1005", rounding);
}

}  // namespace

// Opening a file without the section appends its header; the first Add goes directly below it,
// the quantity with one decimal and the rounding with none; the file keeps one final line feed.
TEST_F(LibraryEditors, PartsFirstAddGoesBelowTheAppendedHeader) {
  put(data("NoHeader.da6"));
  set_sysvar_integer("dimzin", 8);  // the drawing's zero suppression does not reach the file
  std::string opened;
  std::vector<std::string> listed;
  driver_.OnModal("zt_add_part", [&](gui::TFormDriver& u) {
    opened = file();
    type_part(u, "R1", "Ridge Cap", "RC-1", "2", "600.4");
    u.Click(zt_add_part::kAdd);
    for (const auto& item : u["1006"].Items()) listed.push_back(item.Caption);
    EXPECT_EQ(u["1003"].Text(), "") << "the fields are cleared after an Add";
    u.Click(zt_add_part::kCancel);
  });
  zt_add_part::run();
  EXPECT_EQ(opened, data("NoHeader.opened.da6"));
  EXPECT_EQ(file(), data("NoHeader.added.da6"));
  EXPECT_EQ(listed, (std::vector<std::string>{"R1     Ridge Cap"}));
  EXPECT_NE(transcript().find("Data File Updated"), std::string::npos);
  EXPECT_EQ(driver_.Report(), "");
}

// An Add with the data ID and name of a record replaces it at the top of the section, whether the
// header line is bare, carries a trailing blank or a comment, or the file has CR LF line ends.
TEST_F(LibraryEditors, PartsAddReplacesTheRecordAtTheTopOfTheSection) {
  const std::string lf = data("Parts.da6"), expected = data("Parts.replaced.da6");
  const std::string header = "[LAYOUT PARTS LIBRARY]";
  const struct {
    const char* what;
    std::string input, output;
  } cases[] = {
      {"LF", lf, expected},
      {"CR LF", replaced(lf, "\n", "\r\n"), expected},
      {"trailing blank", replaced(lf, header, header + " "), replaced(expected, header, header + " ")},
      {"comment", replaced(lf, header, header + " ; parts"), replaced(expected, header, header + " ; parts")},
  };
  for (const auto& c : cases) {
    put(c.input);
    h().transcript.clear();
    std::string picked_name, picked_number;
    driver_.OnModal("zt_add_part", [&](gui::TFormDriver& u) {
      u.Choose("1006", 1).DblClick("1006");
      picked_name = u["1001"].Text();
      picked_number = u["1002"].Text();
      u.Type("1002", "ST-9").Type("1004", "2").Type("1005", "600.4").Click(zt_add_part::kAdd);
      u.Click(zt_add_part::kCancel);
    });
    zt_add_part::run();
    EXPECT_EQ(picked_name, "Strap Tie") << c.what << ": a name with a blank is restored whole";
    EXPECT_EQ(picked_number, "ST-2") << c.what;
    EXPECT_EQ(file(), c.output) << c.what;
    EXPECT_NE(transcript().find("Data File Updated"), std::string::npos) << c.what;
  }
}

// Close after typing, a refused data ID and a Delete of no record leave the file byte for byte;
// a Delete removes only the record of its data ID and name.
TEST_F(LibraryEditors, PartsCloseRefusalAndDelete) {
  const std::string original = data("Parts.da6");
  put(original);
  driver_.OnModal("zt_add_part", [&](gui::TFormDriver& u) {
    type_part(u, "X1", "Gusset", "G-1", "1", "0");
    u.Click(zt_add_part::kCancel);
  });
  zt_add_part::run();
  EXPECT_EQ(file(), original) << "Close writes nothing";

  driver_.OnModal("zt_add_part", [&](gui::TFormDriver& u) {
    type_part(u, "X 1", "Gusset", "G-1", "1", "0");
    u.Click(zt_add_part::kAdd);
    EXPECT_EQ(u["1003"].Text(), "X 1") << "the fields keep what was typed";
    type_part(u, "B1", "Nothing", "N", "1", "0");
    u.Click(zt_add_part::kDelete);
    EXPECT_EQ(file(), replaced(original, "\n", "\r\n")) << "a Delete that matches nothing rewrites the same lines";
    type_part(u, "B1", "Bracket", "", "", "");
    u.Click(zt_add_part::kDelete);
    u.Click(zt_add_part::kCancel);
  });
  zt_add_part::run();
  EXPECT_NE(log().find("alert Sorry...Data Incomplete..."), std::string::npos) << log();
  EXPECT_EQ(file(), replaced(replaced(original, "PART B1 \"Bracket\" \"BR-100\" 4.0 0 ENDP\n", ""), "\n", "\r\n"));
}

// A line longer than the old line buffer survives a rewrite whole; a typed system name that would
// leave the library folder writes nothing and says so instead of confirming.
TEST_F(LibraryEditors, PartsKeepLongLinesAndRefuseNamesOutsideTheLibrary) {
  const std::string long_line = "COMMENT " + std::string(2000, 'x');
  put(data("Parts.da6") + long_line + "\n");
  driver_.OnModal("zt_add_part", [&](gui::TFormDriver& u) {
    type_part(u, "L1", "Lug", "L-1", "3", "0");
    u.Click(zt_add_part::kAdd);
    h().transcript.clear();
    u.Type("1000", "../outside");
    type_part(u, "L2", "Lug", "L-2", "3", "0");
    u.Click(zt_add_part::kAdd);
    u.Click(zt_add_part::kCancel);
  });
  zt_add_part::run();
  const std::string text = file();
  EXPECT_NE(text.find("\n" + long_line + "\r\n"), std::string::npos);
  EXPECT_NE(text.find("[LAYOUT PARTS LIBRARY]\r\nPART L1 \"Lug\" \"L-1\" 3.0 0 ENDP\r\n"), std::string::npos);
  EXPECT_EQ(transcript().find("Data File Updated"), std::string::npos) << log();
  EXPECT_NE(transcript().find("Sorry...Data File Not Updated"), std::string::npos) << log();
  EXPECT_FALSE(std::filesystem::exists(library_ + "../outside.da6"));
}

// The system list offers the library's files; choosing one lists its parts.
TEST_F(LibraryEditors, PartsSwitchToAnotherSystem) {
  put(data("Parts.da6"));
  write_bytes(library_ + "Other.da6", data("NoHeader.added.da6"));
  std::vector<std::string> systems, listed;
  driver_.OnModal("zt_add_part", [&](gui::TFormDriver& u) {
    u.DropDown("1000");
    for (const auto& item : u["1000"].Items()) systems.push_back(item.Caption);
    u.Choose("1000", "Other");
    for (const auto& item : u["1006"].Items()) listed.push_back(item.Caption);
    u.Click(zt_add_part::kCancel);
  });
  zt_add_part::run();
  EXPECT_EQ(systems, (std::vector<std::string>{"Other", "Parts"}));
  EXPECT_EQ(listed, (std::vector<std::string>{"R1     Ridge Cap"}));
}

// An imperial drawing shows the stored MPa in ksi and stores typed inches and ksi as millimetres
// and MPa: 550 x 0.1450377 = 79.77 ksi, 50 / 0.1450377 = 344.74 MPa, half an inch 12.7 mm.
TEST_F(LibraryEditors, FastenersConvertImperialUnits) {
  write_bytes(library_ + "Fasteners.da6", data("Fasteners.da6"));
  set_layer_zero_text("zt_main",
                      "TRUSS_SET Fasteners 900 900 900 1500 N2-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  set_sysvar_integer("lunits", 4);
  set_sysvar_integer("luprec", 4);
  std::string label, yield, types;
  driver_.OnModal("zt_add_screw", [&](gui::TFormDriver& u) {
    label = u["1010"].Caption();
    u.Choose("1011", "SC1     Tek 10").DblClick("1011");
    yield = u["1009"].Text();
    u.DropDown("1008");
    for (const auto& item : u["1008"].Items()) types += item.Caption + " ";
    u.Type("1003", "B12").Type("1001", "Bolt 12").Type("1002", "B12-P").Type("1004", "2").Type("1005", "0");
    u.Type("1006", "1/2\"").Type("1007", "1\"").Choose("1008", "Bolt").Type("1009", "50");
    u.Click(zt_add_screw::kAdd);
    u.Click(zt_add_screw::kCancel);
  });
  zt_add_screw::run();
  EXPECT_EQ(label, "Yield Strength (ksi)");
  EXPECT_EQ(yield, "79.77");
  EXPECT_EQ(types, "Bolt Dynabolt Nail Rivet Screw ");
  EXPECT_EQ(read_bytes(library_ + "Fasteners.da6"), data("Fasteners.imperial.da6"));
  EXPECT_EQ(driver_.Report(), "");
}

// In a decimal drawing diameters keep one decimal both ways; a record without its yield strength
// shows 0.00; a diameter the host cannot read is refused rather than stored as 0.
TEST_F(LibraryEditors, FastenersInADecimalDrawing) {
  write_bytes(library_ + "Fasteners.da6", data("Fasteners.da6"));
  set_layer_zero_text("zt_main",
                      "TRUSS_SET Fasteners 900 900 900 1500 N2-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  std::string old_yield, shank_back, head_back;
  driver_.OnModal("zt_add_screw", [&](gui::TFormDriver& u) {
    u.Choose("1011", "OLD     Old").DblClick("1011");
    old_yield = u["1009"].Text();
    u.Type("1003", "T55").Type("1001", "Tek 55").Type("1002", "T55").Type("1004", "1").Type("1005", "0");
    u.Type("1006", "abc").Type("1007", "12").Type("1008", "Hex").Type("1009", "550");
    u.Click(zt_add_screw::kAdd);
    u.Type("1006", "5.5").Click(zt_add_screw::kAdd);
    u.Choose("1011", "T55     Tek 55").DblClick("1011");
    shank_back = u["1006"].Text();
    head_back = u["1007"].Text();
    u.Click(zt_add_screw::kCancel);
  });
  zt_add_screw::run();
  EXPECT_EQ(old_yield, "0.00");
  EXPECT_NE(log().find("alert Sorry...Data Incomplete..."), std::string::npos);
  EXPECT_NE(read_bytes(library_ + "Fasteners.da6")
                .find("[FASTENER LIBRARY]\r\nSCREW T55 \"Tek 55\" \"T55\" 1.0 0 5.5 12.0 \"Hex\" XXX 550.00 ENDS\r\n"),
            std::string::npos);
  EXPECT_EQ(shank_back, "5.5");
  EXPECT_EQ(head_back, "12.0");
}

// Opening leaves a file without the section as it is; in inches a packer of 2" stores 51 and
// 3.5" 89; a lower-case "yes" is no tick; the fastener chosen leaves only its data ID; the first
// Add appends the header with its record, and a Delete is written at once.
TEST_F(LibraryEditors, PackersStoreMillimetresAndWriteDeletes) {
  write_bytes(library_ + "Packers.da6", data("Packers.da6"));
  set_layer_zero_text("zt_main",
                      "TRUSS_SET Packers 900 900 900 1500 N2-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  set_sysvar_integer("lunits", 4);
  set_sysvar_integer("luprec", 0);
  std::string opened, shown_length, fasteners_left;
  bool ticked = true;
  driver_.OnModal("zt_add_packer", [&](gui::TFormDriver& u) {
    opened = read_bytes(library_ + "Packers.da6");
    u.Choose("1010", "P50").DblClick("1010");
    shown_length = u["1002"].Text();
    ticked = u["1009"].Checked();
    u.Type("1000", "P2").Type("1002", "2\"").Type("1003", "3.5\"");
    u.DropDown("1008").Choose("1008", "SC1 Tek 10");
    for (const auto& item : u["1008"].Items()) fasteners_left += item.Caption + ";";
    u.Click(zt_add_packer::kAdd);
    u.Choose("1010", "P50").Click(zt_add_packer::kDelete);
    u.Click(zt_add_packer::kCancel);
  });
  zt_add_packer::run();
  EXPECT_EQ(opened, data("Packers.da6"));
  EXPECT_EQ(shown_length, "2\"");
  EXPECT_FALSE(ticked);
  EXPECT_EQ(fasteners_left, "SC1;");
  EXPECT_EQ(read_bytes(library_ + "Packers.da6"), data("Packers.saved.da6"));
  EXPECT_EQ(driver_.Report(), "");
}

// Valley records spread over the file end up together below the header (which carries a comment),
// in file order with the saved one last; a field 4 that is no number is no tick; a fixing type of
// two words is refused.
TEST_F(LibraryEditors, ValleysGatherBelowTheHeader) {
  write_bytes(library_ + "Valleys.da6", data("Valleys.da6"));
  set_layer_zero_text("zt_main",
                      "TRUSS_SET Valleys 900 900 900 1500 N2-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  bool v3_ticked = true, v2_ticked = false;
  std::string group;
  driver_.OnModal("zt_add_valley", [&](gui::TFormDriver& u) {
    group = u["1014"].Caption();
    u.Choose("1012", "V3");
    v3_ticked = u["1011"].Checked();
    u.Choose("1012", "V2");
    v2_ticked = u["1011"].Checked();
    u.Type("1003", "SC1 SC2").Click(zt_add_valley::kAdd);
    EXPECT_EQ(read_bytes(library_ + "Valleys.da6"), data("Valleys.da6"));
    driver_.OnModal("zj_options", [](gui::TFormDriver& c) { c.Choose("1033", "SC1   Tek 10").Click(1); });
    u.Click(zt_add_valley::kChooseFixing).Type("1002", "3").Click(zt_add_valley::kAdd);
    u.Click(zt_add_valley::kCancel);
  });
  zt_add_valley::run();
  EXPECT_EQ(group, "Valley Support Properties for the Valleys Truss System");
  EXPECT_FALSE(v3_ticked);
  EXPECT_TRUE(v2_ticked);
  EXPECT_NE(log().find("alert Sorry...Data Incomplete..."), std::string::npos);
  EXPECT_EQ(read_bytes(library_ + "Valleys.da6"), data("Valleys.saved.da6"));
  EXPECT_EQ(driver_.Report(), "");
}

// Winds W35N and N2 by loads SHEET and TILE give four combinations; W35N-SHEET shows its own record
// (not W35N-SHEET2's), single line; the save goes below the header, drops the old line and the
// empty lines, writes 2 as 2.0 and 1234.6 as 1235. A fastener missing from the library is refused.
TEST_F(LibraryEditors, BracingChoosesTheCombinationsOwnRecord) {
  write_bytes(library_ + "Bracing.da6", data("Bracing.da6"));
  set_layer_zero_text("zt_main",
                      "TRUSS_SET Bracing 900 900 900 1500 N2-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  std::vector<std::string> combinations;
  std::string brace, part, end_fastener, capacity, missing;
  bool single = false;
  driver_.OnModal("zt_add_brace", [&](gui::TFormDriver& u) {
    driver_.OnModal("zj_options", [&](gui::TFormDriver& c) {
      for (const auto& item : c["1033"].Items()) combinations.push_back(item.Caption);
      c.Choose("1033", "W35N-SHEET").Click(1);
    });
    u.Click(zt_add_brace::kChooseLoad);
    brace = u["1002"].Text();
    part = u["1007"].Text();
    end_fastener = u["1010"].Text();
    capacity = u["1006"].Text();
    single = u["1016"].Checked();
    u.Type("1009", "2").Type("1006", "1234.6").Click(zt_add_brace::kAdd);
    driver_.OnModal("zj_options", [&](gui::TFormDriver& c) { c.Choose("1033", "N2-TILE").Click(1); });
    u.Click(zt_add_brace::kChooseLoad);
    missing = u["1010"].Text();
    u.Click(zt_add_brace::kAdd);
    u.Click(zt_add_brace::kCancel);
  });
  zt_add_brace::run();
  EXPECT_EQ(combinations, (std::vector<std::string>{"W35N-SHEET", "W35N-TILE", "N2-SHEET", "N2-TILE"}));
  EXPECT_EQ(brace, "Strap 30");
  EXPECT_EQ(part, "BR1  Brace Strap");
  EXPECT_EQ(end_fastener, "SC1  Tek 10");
  EXPECT_EQ(capacity, "2000");
  EXPECT_TRUE(single);
  EXPECT_EQ(missing, "");
  EXPECT_NE(log().find("alert Sorry...Data Incomplete..."), std::string::npos);
  EXPECT_EQ(read_bytes(library_ + "Bracing.da6"), data("Bracing.saved.da6"));
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(LibraryEditors, RenderEachForm) {
  put(data("Parts.da6"));
  gui::qt::Initialise();
  auto part = gui::CreateForm<zt_add_part>();
  part->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*part, std::string(MV_BINARY_DIR) + "/zelttruss_add_part.png"));
  write_bytes(library_ + "Battens.da6", data("Battens.da6"));
  set_layer_zero_text("zt_main",
                      "TRUSS_SET Battens 900 900 900 1500 N2-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  auto batten = gui::CreateForm<zt_add_batten>();
  batten->OnInitDialog();
  batten->current = "AVAILABLE_BATTEN \"TS40\" \"TS40-P\" SC1 14 6100 2 2 \"C 40 40 20 0.55\" 2 SC1 2 ENDB";
  batten->show_record();
  batten->fill_fastener_list();
  batten->show_values();
  ASSERT_TRUE(gui::qt::SaveFormImage(*batten, std::string(MV_BINARY_DIR) + "/zelttruss_add_batten.png"));
  write_bytes(library_ + "Fasteners.da6", data("Fasteners.da6"));
  set_layer_zero_text("zt_main",
                      "TRUSS_SET Fasteners 900 900 900 1500 N2-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  auto screw = gui::CreateForm<zt_add_screw>();
  screw->OnInitDialog();
  screw->current = "SCREW SC1 \"Tek 10\" \"T10\" 100.0 0 4.8 9.5 \"Screw\" XXX 550.00 ENDS";
  screw->show_record();
  screw->show_values();
  ASSERT_TRUE(gui::qt::SaveFormImage(*screw, std::string(MV_BINARY_DIR) + "/zelttruss_add_screw.png"));
  write_bytes(library_ + "Packers.da6", data("Packers.da6"));
  set_layer_zero_text("zt_main",
                      "TRUSS_SET Packers 900 900 900 1500 N2-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  auto packer = gui::CreateForm<zt_add_packer>();
  packer->OnInitDialog();
  packer->current = "TRUSS_PACKER \"P50\" \"P50-P\" 50 90 \"Yes\" 3 1.0 \"SC1\" 2";
  packer->show_record();
  packer->show_values();
  ASSERT_TRUE(gui::qt::SaveFormImage(*packer, std::string(MV_BINARY_DIR) + "/zelttruss_add_packer.png"));
  write_bytes(library_ + "Valleys.da6", data("Valleys.da6"));
  set_layer_zero_text("zt_main",
                      "TRUSS_SET Valleys 900 900 900 1500 N2-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  auto valley = gui::CreateForm<zt_add_valley>();
  valley->OnInitDialog();
  valley->current = "AVAILABLE_VALLEY \"V2\" \"V2-P\" 1 1 NONE 0 B1 2 600 100";
  valley->show_record();
  valley->show_values();
  ASSERT_TRUE(gui::qt::SaveFormImage(*valley, std::string(MV_BINARY_DIR) + "/zelttruss_add_valley.png"));
  write_bytes(library_ + "Bracing.da6", data("Bracing.da6"));
  set_layer_zero_text("zt_main",
                      "TRUSS_SET Bracing 900 900 900 1500 N2-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  auto brace = gui::CreateForm<zt_add_brace>();
  brace->load = "W35N-SHEET";
  brace->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*brace, std::string(MV_BINARY_DIR) + "/zelttruss_add_brace.png"));
  write_bytes(library_ + "Bracing.da6", data("Materials.da6"));
  auto material = gui::CreateForm<zt_add_properties>();
  material->system = "Bracing";
  material->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*material, std::string(MV_BINARY_DIR) + "/zelttruss_add_properties.png"));
  auto properties = gui::CreateForm<zt_show_properties>(
      "C7510 LC 167.566 167.566 1.315 13.099 37 155677.55 37036.88 30.48 14.867 32.388 0 47.039 55.855 45824324 "
      "4151.401 1402.884 0 93.187 171 160461.25 38530.855",
      "None XX");
  properties->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*properties, std::string(MV_BINARY_DIR) + "/zelttruss_show_properties.png"));
  write_bytes(library_ + "Bracing.da6", "[DETAIL DWG]\nCON_DWG \"Ridge\" \"Ridge cap\"\nFAB_DWG \"Eave1\" \"Eave\"\n");
  auto details = gui::CreateForm<zt_add_dwg>();
  details->system = "Bracing";
  details->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*details, std::string(MV_BINARY_DIR) + "/zelttruss_add_dwg.png"));
}

// Picking a batten shows its section and its allowed fasteners once each; an Add with maximum 3
// writes a pair for each count, fastener by fastener in list order, and replaces only the record
// whose name matches exactly ("ts40" stays).
TEST_F(LibraryEditors, BattensWriteTheFastenerCountPairs) {
  write_bytes(library_ + "Battens.da6", data("Battens.da6"));
  set_layer_zero_text("zt_main",
                      "TRUSS_SET Battens 900 900 900 1500 N2-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  std::vector<std::string> shown, allowed_first, allowed_after;
  driver_.OnModal("zt_add_batten", [&](gui::TFormDriver& u) {
    u.Choose("1011", 0).DblClick("1011");
    for (const char* id : {"1000", "1001", "1002", "1003", "1004", "1005", "1006", "1007", "1008"})
      shown.push_back(u[id].Text());
    for (const auto& item : u["1012"].Items()) allowed_first.push_back(item.Caption);
    driver_.OnModal("zj_options", [](gui::TFormDriver& c) { c.Choose("1033", "Tek 12").Click(1); });
    u.Click(zt_add_batten::kAddFastener);
    u.Choose("1012", 0).Click(zt_add_batten::kUp);  // the first goes to the end: SC2, SC1
    for (const auto& item : u["1012"].Items()) allowed_after.push_back(item.Caption);
    u.Type("1003", "3.5").Click(zt_add_batten::kAdd);
    u.Click(zt_add_batten::kCancel);
  });
  zt_add_batten::run();
  EXPECT_EQ(shown, (std::vector<std::string>{"TS40", "TS40-P", "2", "2", "CS", "40", "40", "20", "0.55"}));
  EXPECT_EQ(allowed_first, (std::vector<std::string>{"SC1  Tek 10"}));
  EXPECT_EQ(allowed_after, (std::vector<std::string>{"SC2 Tek 12", "SC1  Tek 10"}));
  EXPECT_EQ(read_bytes(library_ + "Battens.da6"), data("Battens.updated.da6"));
  EXPECT_EQ(driver_.Report(), "");
}

// The editor opens on a batten given twice: the list shows both copies and the command line
// names their lines; the Add of that batten leaves one record, and says which lines it replaced.
TEST_F(LibraryEditors, ABattenGivenTwiceIsToldAndReplacedByTheOneSaved) {
  const std::string twice = "AVAILABLE_BATTEN \"TS40\" \"TS40-Q\" SC2 14 6100 1 1 \"CS 40 40 20 0.55\" 1 SC2 1 ENDB\n";
  std::string file = replaced(data("Battens.da6"), "AVAILABLE_BATTEN \"ts40\" \"OLD\" SC2 14 6100\n", twice);
  write_bytes(library_ + "Battens.da6", file);
  set_layer_zero_text("zt_main",
                      "TRUSS_SET Battens 900 900 900 1500 N2-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  std::vector<std::string> listed;
  driver_.OnModal("zt_add_batten", [&](gui::TFormDriver& u) {
    for (const auto& item : u["1011"].Items()) listed.push_back(item.Caption);
    u.Choose("1011", 0).DblClick("1011");
    u.Click(zt_add_batten::kAdd);
    u.Click(zt_add_batten::kCancel);
  });
  zt_add_batten::run();
  EXPECT_EQ(listed, (std::vector<std::string>{"TS40", "TS40"}));
  EXPECT_NE(transcript().find("Battens.da6, lines 5 and 6: the AVAILABLE_BATTEN record \"TS40\" is given twice"),
            std::string::npos)
      << transcript();
  EXPECT_NE(transcript().find("The record stood 2 times in the data file (lines 5 and 6); the one saved replaces them"),
            std::string::npos)
      << transcript();
  const std::string after = read_bytes(library_ + "Battens.da6");
  EXPECT_EQ(after.find("TS40-Q"), std::string::npos) << after;
  EXPECT_NE(after.find("AVAILABLE_BATTEN \"TS40\" \"TS40-P\""), std::string::npos) << after;
}

// The section values the batten check designs on (yield stress, Ixx and area) follow the editor's
// five words in the same grouped field: shown, and written back as they were by an Add; giving
// only some of them is refused.
TEST_F(LibraryEditors, BattensKeepTheCheckSectionValues) {
  const std::string record =
      "AVAILABLE_BATTEN \"TS40\" \"TS40-P\" SC1 14 6100 2 2 \"CS 40 40 20 0.55 550 19800 52\" 2 SC1 2 ENDB";
  write_bytes(library_ + "Battens.da6",
              replaced(data("Battens.da6"), "\"CS 40 40 20 0.55\"", "\"CS 40 40 20 0.55 550 19800 52\""));
  const std::string before = read_bytes(library_ + "Battens.da6");
  ASSERT_NE(before.find(record), std::string::npos);
  set_layer_zero_text("zt_main",
                      "TRUSS_SET Battens 900 900 900 1500 N2-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  std::vector<std::string> shown;
  driver_.OnModal("zt_add_batten", [&](gui::TFormDriver& u) {
    u.Choose("1011", 0).DblClick("1011");
    for (const char* id : {"1017", "1018", "1019"}) shown.push_back(u[id].Text());
    u.Click(zt_add_batten::kAdd);
    u.Type("1019", "").Click(zt_add_batten::kAdd);
    u.Click(zt_add_batten::kCancel);
  });
  zt_add_batten::run();
  EXPECT_EQ(shown, (std::vector<std::string>{"550", "19800", "52"}));
  EXPECT_EQ(read_bytes(library_ + "Battens.da6"), replaced(before, "\n", "\r\n"));
  EXPECT_NE(log().find("alert Sorry...Information is Incomplete..."), std::string::npos) << log();
}

// No allowed fastener, or a minimum that would split into two fields, is refused; Delete of the
// exact name removes only that record.
TEST_F(LibraryEditors, BattensRefuseIncompleteRecordsAndDelete) {
  write_bytes(library_ + "Battens.da6", data("Battens.da6"));
  set_layer_zero_text("zt_main",
                      "TRUSS_SET Battens 900 900 900 1500 N2-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  driver_.OnModal("zt_add_batten", [&](gui::TFormDriver& u) {
    u.Type("1000", "TS61").Type("1001", "TS61-P").Type("1002", "2").Type("1003", "3");
    u.Type("1004", "C").Type("1005", "61").Type("1006", "40").Type("1007", "20").Type("1008", "0.75");
    u.Click(zt_add_batten::kAdd);
    u.Type("1004", "CC");
    driver_.OnModal("zj_options", [](gui::TFormDriver& c) { c.Choose("1033", "Tek 10").Click(1); });
    u.Click(zt_add_batten::kAddFastener);
    u.Type("1002", "2 4").Click(zt_add_batten::kAdd);
    EXPECT_EQ(read_bytes(library_ + "Battens.da6"), data("Battens.da6"));
    u.Type("1000", "ts40").Click(zt_add_batten::kDelete);
    u.Click(zt_add_batten::kCancel);
  });
  zt_add_batten::run();
  EXPECT_NE(log().find("alert Sorry...Information is Incomplete..."), std::string::npos) << log();
  EXPECT_EQ(
      read_bytes(library_ + "Battens.da6"),
      replaced(replaced(data("Battens.da6"), "AVAILABLE_BATTEN \"ts40\" \"OLD\" SC2 14 6100\n", ""), "\n", "\r\n"));
}

// The listed materials are the newer lines, each line ID once; picking one shows it (colour "C"
// as 140, an empty second member grey with red text), Update writes it over every line of its ID
// and then shows the last material; clearing "Allow Double Member" writes the empty second member
// and "00000"; ticking it on an "LC" gives the second member "LB"; Close writes nothing.
TEST_F(LibraryEditors, MaterialsUpdateEveryLineOfTheirId) {
  put(data("Materials.da6"));
  std::vector<std::string> listed;
  driver_.OnModal("zt_add_properties", [&](gui::TFormDriver& u) {
    auto& d = dynamic_cast<zt_add_properties&>(u.Form());
    for (const auto& item : u["1076"].Items()) listed.push_back(item.Caption);
    EXPECT_EQ(u["1000"].Text(), "C75 10 Box") << "the last listed material is shown";
    EXPECT_TRUE(u["1035"].Checked());
    u.Choose("1076", 0);
    EXPECT_EQ(u["1024"].Text(), "C7510");
    EXPECT_EQ(u["1016"].Text(), "140");
    EXPECT_EQ(u["1018"].Text(), "None");
    EXPECT_EQ(d.look(zt_add_properties::kName2).text_colour(), gui::clRed);
    EXPECT_EQ(d.look(zt_add_properties::kName2).brush(), gui::RGB(212, 208, 200));
    u.Type("1003", "1.05");
    EXPECT_EQ(d.look(zt_add_properties::kWeight).text_colour(), gui::clBlue);
    u.Click(zt_add_properties::kUpdate);
    EXPECT_EQ(u["1000"].Text(), "C75 10 Box") << "after Update the last material is shown";
    u.Choose("1076", 1).Check("1035", false);
    EXPECT_EQ(u["1018"].Text() + " " + u["1025"].Text() + " " + u["1020"].Text() + " " + u["1021"].Text() + " " +
                  u["1022"].Text(),
              "None None XX 0 0");
    u.Click(zt_add_properties::kUpdate);
    u.Choose("1076", 0).Check("1035", true);
    EXPECT_EQ(u["1018"].Text(), "C75 10");
    EXPECT_EQ(u["1020"].Text(), "LB");
    EXPECT_FALSE(u["1020"].ReadOnly());
    EXPECT_EQ(d.look(zt_add_properties::kShape2).text_colour(), gui::clRed);
    u.Click(zt_add_properties::kCancel);
  });
  zt_add_properties::run();
  EXPECT_EQ(listed, (std::vector<std::string>{"C75 10", "C75 10 Box"}));
  EXPECT_EQ(file(), data("Materials.updated.da6"));
  EXPECT_NE(log().find("alert Material Definition Updated...."), std::string::npos) << log();
  EXPECT_EQ(driver_.Report(), "");
}

// A system whose materials are all in the older format, or that has no data file, opens nothing.
TEST_F(LibraryEditors, MaterialsOfTheOlderFormatOpenNothing) {
  put("MATERIAL_C7510OLD 75 C7510 LC \"C75 Old\" 0.95 7200 EOL\n");
  zt_add_properties::run();
  EXPECT_NE(log().find("alert Sorry...But The Parts Data Must Be in Old Format...\nContact Your Systems "
                       "Administrator for Further Guidance..."),
            std::string::npos)
      << log();
  EXPECT_EQ(file(), "MATERIAL_C7510OLD 75 C7510 LC \"C75 Old\" 0.95 7200 EOL\n");
  EXPECT_EQ(driver_.Report(), "");
}

// Values show 1234.56 as 1235, 123.456 as 123.46, 12.3456 as 12.346, and exactly 1000 and 100 in
// the smaller range; each display line is 35 characters.
TEST(SectionProperties, FieldTextsByTheirSize) {
  const std::string record = "C7510 LC 1234.56 123.456 12.3456 1000 100 0";
  const char* expected[] = {"C7510", "LC", "1235", "123.46", "12.346", "1000.00", "100.000", "0.000", ""};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(zt_show_properties::field_text(record, i), expected[i]) << i;
  EXPECT_EQ(zt_show_properties::display_line("Gross Area", "167.57"), "Gross Area" + std::string(19, ' ') + "167.57");
}

// "Properties" hands the picked material's sections to the display (its name "C75 10" whole, no
// value moved by its blank): "Main Section" first, the
// "LC" channel 75 x 40 x 10 x 1.0 with inside radius 1.5 of gross area 167.57 (flats 70 + 2 x 35 +
// 2 x 7.5 and four quarter arcs of radius 2.0 at the mid-line, times 1.0), the shape "XX" of no
// second member without values; "Print Report" prints the labels, which pdftotext reads.
TEST_F(LibraryEditors, SectionPropertiesShowAndPrint) {
  put(data("Materials.da6"));
  const std::string pdf = library_ + "properties.pdf";
  gui::qt::UsePdfPrinter(pdf);
  gui::SetBackend(&driver_);  // starting Qt takes over the dialogs
  std::vector<std::string> roots, main, combined;
  driver_.OnModal("zt_add_properties", [&](gui::TFormDriver& u) {
    u.Choose("1076", 0).Click(zt_add_properties::kProperties).Click(zt_add_properties::kCancel);
  });
  driver_.OnModal("zt_show_properties", [&](gui::TFormDriver& u) {
    const gui::TTreeNode& root = u["1118"].Root();
    for (std::size_t i = 0; i < root.Count(); ++i) roots.push_back(root.Child(i).Text);
    for (std::size_t i = 0; i < root.Child(0).Count(); ++i) main.push_back(root.Child(0).Child(i).Text);
    for (std::size_t i = 0; i < root.Child(1).Count(); ++i) combined.push_back(root.Child(1).Child(i).Text);
    driver_.AnswerPrint(1);
    u.ClickMenu("275");
    gui::SetBackend(&driver_);
    u.CloseWindow();
  });
  zt_add_properties::run();
  gui::qt::UsePdfPrinter("");
  EXPECT_EQ(driver_.Report(), "");
  EXPECT_EQ(roots, (std::vector<std::string>{"Main Section", "Combined Section"}));
  ASSERT_EQ(main.size(), 23u);
  ASSERT_EQ(combined.size(), 23u);
  EXPECT_EQ(main[0], "Name" + std::string(25, ' ') + "C75 10");
  EXPECT_EQ(main[1], "Shape" + std::string(28, ' ') + "LC");
  EXPECT_EQ(main[3], "Gross Area" + std::string(19, ' ') + "167.57");
  EXPECT_EQ(combined[1], "Shape" + std::string(28, ' ') + "XX");
  EXPECT_EQ(combined[3], "Gross Area" + std::string(25, ' '));
  const std::string text = testing_support::CommandOutput("pdftotext -layout '" + pdf + "' -");
  for (const char* label : {"Sectional Properties", "Main Section", "Combined Section", "Gross Area", "Simple Iyy"})
    EXPECT_NE(text.find(label), std::string::npos) << label << "\n" << text;
  EXPECT_NE(text.find("167.57"), std::string::npos) << text;
}

// A detail name that could leave the detail folder is refused when typed and never reaches a file
// when it comes from the data file: its records go, the file beside the folder stays.
TEST_F(LibraryEditors, DetailNamesStayInsideTheDetailFolder) {
  write_setting("Zeltseries", "block path", library_ + "blocks/");
  put("[DETAIL DWG]\nCON_DWG \"../evil\" \"x\"\n");
  std::filesystem::create_directories(library_ + "blocks/zelttruss");
  std::ofstream(library_ + "blocks/evil.dxf") << "0\nEOF\n";
  const sds_point a = {0, 0, 0}, b = {10, 0, 0};
  sds_command(RTSTR, "line", RTPOINT, a, RTPOINT, b, RTSTR, "", 0);
  driver_.OnModal("zt_add_dwg", [&](gui::TFormDriver& u) {
    u.Type("1002", "../x").Type("1001", "Up a folder").Click(zt_add_dwg::kAdd);
  });
  script("all\n\n0,0\n");
  zt_add_dwg::run();
  EXPECT_NE(transcript().find("Sorry...Drawing name \"../x\" refused"), std::string::npos) << transcript();
  driver_.OnModal("zt_add_dwg", [&](gui::TFormDriver& u) {
    u.Choose("1015", "../evil").Click(zt_add_dwg::kDelete);
    EXPECT_TRUE(u["1015"].Items().empty());
    u.Click(zt_add_dwg::kCancel);
  });
  zt_add_dwg::run();
  EXPECT_EQ(file(), "[DETAIL DWG]\r\n");
  EXPECT_TRUE(std::filesystem::exists(library_ + "blocks/evil.dxf"));
  EXPECT_FALSE(std::filesystem::exists(library_ + "x.dxf"));
  EXPECT_FALSE(std::filesystem::exists(library_ + "blocks/x.dxf"));
  EXPECT_EQ(driver_.Report(), "");
}

// A typed number is written only when it is one as a whole: "2O", "1,5" or "nan" is refused by the
// editor's alert naming the field, and the file keeps what it had, where its leading digits (or 0)
// were written.
TEST_F(LibraryEditors, ATypedValueThatIsNoNumberIsRefusedNamingTheField) {
  const std::string original = data("Parts.da6");
  const struct {
    const char *quantity, *rounding, *alert;
  } cases[] = {{"2O", "600", "alert Sorry...Quantity Must Be a Number..."},
               {"1,5", "600", "alert Sorry...Quantity Must Be a Number..."},
               {"2", "nan", "alert Sorry...Rounding Value Must Be a Number..."},
               {"2", "6OO", "alert Sorry...Rounding Value Must Be a Number..."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.quantity) + " " + c.rounding);
    put(original);
    h().command_log.clear();
    driver_.OnModal("zt_add_part", [&](gui::TFormDriver& u) {
      type_part(u, "R1", "Ridge Cap", "RC-1", c.quantity, c.rounding);
      u.Click(zt_add_part::kAdd);
      EXPECT_EQ(u["1004"].Text(), c.quantity) << "the fields keep what was typed";
      u.Click(zt_add_part::kCancel);
    });
    zt_add_part::run();
    EXPECT_NE(log().find(c.alert), std::string::npos) << log();
    EXPECT_EQ(file(), original);
  }
  // A stored size that is no number is shown as the file holds it, not as its leading digits.
  write_bytes(library_ + "Fasteners.da6", replaced(data("Fasteners.da6"), " 4.0 8.0 ", " 4O 8.0 "));
  set_layer_zero_text("zt_main",
                      "TRUSS_SET Fasteners 900 900 900 1500 N2-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  std::string shank;
  driver_.OnModal("zt_add_screw", [&](gui::TFormDriver& u) {
    u.Choose("1011", "OLD     Old").DblClick("1011");
    shank = u["1006"].Text();
    u.Click(zt_add_screw::kCancel);
  });
  zt_add_screw::run();
  EXPECT_EQ(shank, "4O");
}
