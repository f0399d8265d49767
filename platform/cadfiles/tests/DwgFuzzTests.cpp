// What the DWG converter hands back, damaged: the drawing it wrote and the lines it said. A stand-in
// converter gives back the case as its drawing and the case's last lines as its messages; the
// reader opens the drawing or refuses it with a message that starts with the DWG's name. And the
// shared DWG drawings damaged, through the real converter: each opens with entities or is refused
// naming it; none opens empty with no more than a warning of minor faults.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cadfiles/DwgReader.h"
#include "testing/Fuzz.h"
#include "testing/RunCommand.h"

namespace fs = std::filesystem;
namespace ts = testing_support;

namespace {

TEST(DwgFuzz, DamagedConverterOutputIsReadOrRefusedNamingTheDrawing) {
  const fs::path folder = fs::path(::testing::TempDir()) / ("dwgfuzz-" + std::to_string(::getpid()));
  fs::create_directories(folder / "node_modules/@mlightcad/libredwg-web");
  std::ofstream(folder / "node_modules/@mlightcad/libredwg-web/package.json") << "{}";
  // The "DWG" is the case: its drawing is copied out; a tail after a line "%%said" is what the
  // converter says, and a first said line "%%exit N" its exit status.
  std::ofstream(folder / "dwg2dxf.mjs") << "import fs from 'node:fs';\n"
                                           "const t = fs.readFileSync(process.argv[2], 'latin1');\n"
                                           "const at = t.indexOf('%%said\\n');\n"
                                           "fs.writeFileSync(process.argv[3], at < 0 ? t : t.slice(0, at), 'latin1');\n"
                                           "let code = 0;\n"
                                           "if (at >= 0) for (const l of t.slice(at + 7).split('\\n')) {\n"
                                           "  const m = /^%%exit (\\d+)$/.exec(l);\n"
                                           "  if (m) code = Number(m[1]) & 255; else if (l) console.error(l);\n"
                                           "}\n"
                                           "process.exit(code);\n";
  cadfiles::DwgReadOptions options;
  options.converter = (folder / "dwg2dxf.mjs").string();
  options.time_limit_ms = 20000;

  ts::FuzzPlan plan;
  plan.Reader = "dwg_converter_output";
  for (const char* name : {"xfirst_r12.dxf", "r12_objects.dxf", "viewport.dxf"}) {
    const std::string said = "%%said\nwarning: 2 PROXY entities left out\nwarning: minor faults in the objects\n";
    plan.Seeds.push_back({name, ts::ReadFuzzFile(std::string(MV_TEST_DATA_DIR) + "/" + name) + said});
  }
  plan.Kept = ts::FuzzFilesOf(std::string(MV_TEST_DATA_DIR) + "/fuzz/dwg_converter_output");
  plan.Text = true;
  plan.Words = {"%%said\n", "%%exit 3\n", "%%exit 1\n", "warning: ", "\nwarning: x\n", "0\nEOF\n"};
  plan.Cases = 60;
  const std::string dwg = (folder / "plan.dwg").string();
  ts::RunFuzz(plan, [&](const std::string&, const ts::FuzzBytes& bytes, bool) {
    std::ofstream(dwg, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    try {
      cadfiles::read_dwg(dwg, options);
    } catch (const cadfiles::DxfError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(dwg + ": ", 0), 0u)
          << "the message does not start with the drawing: " << e.what();
      return ts::FuzzOutcome::Refused;
    }
    return ts::FuzzOutcome::Read;
  });
  fs::remove_all(folder);
}

// A kept case: the edits of a .edits file applied to the shared drawing it names (the shared
// drawings may not be copied into the repository, nor therefore a damaged copy of one).
ts::FuzzSeed EditedDrawing(const fs::path& edits) {
  std::ifstream in(edits);
  ts::FuzzBytes bytes;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string op, hex;
    std::size_t at = 0;
    words >> op;
    if (op.empty() || op[0] == '#') continue;
    if (op == "drawing") {
      words >> hex;
      bytes = ts::ReadFuzzFile(fs::path(MV_DWG_DATA_DIR) / hex);
      continue;
    }
    words >> at >> hex;
    EXPECT_LE(at, bytes.size()) << edits << ": " << line;
    if (at > bytes.size()) break;
    std::string data;
    for (std::size_t i = 0; op != "delete" && i + 1 < hex.size(); i += 2)
      data += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    if (op == "insert")
      bytes.insert(at, data);
    else if (op == "set")
      bytes.replace(at, data.size(), data);
    else if (op == "delete")
      bytes.erase(at, std::stoul(hex));
    else
      ADD_FAILURE() << edits << ": no such edit: " << line;
  }
  return {edits.filename().string(), bytes};
}

// The entities a DWG opened with: those of the ENTITIES section and of every block.
std::size_t EntityCount(const cadfiles::DxfFile& file) {
  std::size_t n = 0;
  for (const char* name : {"ENTITIES", "BLOCKS"})
    if (const cadfiles::DxfSection* s = file.section(name))
      for (const cadfiles::DxfRecord& r : s->records)
        if (r.type() != "BLOCK" && r.type() != "ENDBLK") ++n;
  return n;
}

TEST(DwgFuzz, DamagedDrawingsOpenWithTheirEntitiesOrAreRefusedNamingThem) {
  if (!fs::is_directory(MV_DWG_DATA_DIR)) {
    if (std::getenv("CI")) ADD_FAILURE() << "the shared DWG drawings are missing: " << MV_DWG_DATA_DIR;
    GTEST_SKIP() << "no shared DWG drawings at " MV_DWG_DATA_DIR;
  }
  const fs::path folder = fs::path(::testing::TempDir()) / ("dwgreaderfuzz-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  ts::FuzzPlan plan;
  plan.Reader = "dwg_reader";
  plan.Seeds = ts::FuzzFilesOf(MV_DWG_DATA_DIR, {".dwg"});
  for (const ts::FuzzSeed& edits : ts::FuzzFilesOf(std::string(MV_TEST_DATA_DIR) + "/fuzz/dwg_reader", {".edits"}))
    plan.Kept.push_back(EditedDrawing(fs::path(MV_TEST_DATA_DIR) / "fuzz/dwg_reader" / edits.Name));
  // Each case is a run of the converter under Node (about a second).
  plan.Cases = 16;
  plan.SecondsPerCase = 90;
  const std::string dwg = (folder / "case.dwg").string();
  ts::RunFuzz(plan, [&](const std::string&, const ts::FuzzBytes& bytes, bool) {
    std::ofstream(dwg, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    cadfiles::DxfFile file;
    try {
      file = cadfiles::read_dwg(dwg);
    } catch (const cadfiles::DxfError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(dwg + ": ", 0), 0u)
          << "the message does not start with the drawing: " << e.what();
      return ts::FuzzOutcome::Refused;
    }
    const bool faults = std::any_of(file.warnings.begin(), file.warnings.end(),
                                    [](const std::string& w) { return w.find("minor faults") != std::string::npos; });
    EXPECT_FALSE(faults && EntityCount(file) == 0) << "a damaged drawing opened empty with only a warning";
    return ts::FuzzOutcome::Read;
  });
  fs::remove_all(folder);
}

// A damaged name of the model space's layout: the drawing the converter writes has its model
// layout named "Model", as ezdxf needs to open it, and its entities in the model space.
TEST(DwgFuzz, ADamagedModelLayoutNameIsWrittenAsTheModel) {
  const fs::path edits = fs::path(MV_TEST_DATA_DIR) / "fuzz/dwg_reader/r2004_model_layout_renamed.edits";
  if (!fs::is_directory(MV_DWG_DATA_DIR)) GTEST_SKIP() << "no shared DWG drawings at " MV_DWG_DATA_DIR;
  const fs::path folder = fs::path(::testing::TempDir()) / ("dwglayout-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const ts::FuzzBytes bytes = EditedDrawing(edits).Bytes;
  std::ofstream(folder / "case.dwg", std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  const auto converted =
      ts::RunCommand("node '" + cadfiles::default_dwg_converter() + "' '" + (folder / "case.dwg").string() + "' '" +
                     (folder / "case.dxf").string() + "' 2>&1");
  ASSERT_EQ(converted.exit_code, 0) << converted.output;
  const auto layouts = ts::RunCommand(
      "/usr/bin/python3 -c \"import ezdxf, sys; d = ezdxf.readfile(sys.argv[1]); "
      "print(sorted(d.layout_names()), len(d.modelspace()) > 0)\" '" +
      (folder / "case.dxf").string() + "' 2>&1");
  EXPECT_EQ(layouts.output, "['Layout1', 'Layout2', 'Model'] True\n");
  fs::remove_all(folder);
}

}  // namespace
