// What the DWG converter hands back, damaged: the drawing it wrote and the lines it said. A stand-in
// converter gives back the case as its drawing and the case's last lines as its messages; the
// reader opens the drawing or refuses it with a message that starts with the DWG's name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "cadfiles/DwgReader.h"
#include "testing/Fuzz.h"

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

}  // namespace
