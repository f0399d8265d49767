// DWG drawings read through the converter: the shared drawings (read where they lie) open in the
// host with their entities, layers, blocks, units and extents, and save as DXF that ezdxf audits
// clean; damaged and false DWG files, a missing Node or converter, a converter past its time
// limit or failing are refused with a message naming the file, and nothing is changed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "cadfiles/DwgReader.h"
#include "host/DrawingIo.h"
#include "host/Host.h"
#include "testing/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using testing_support::CommandOutput;
using testing_support::RunCommand;

// The shared drawings, or a skip saying why (never in CI, where they are laid beside the clone).
bool SharedDrawingsAbsent() {
  if (fs::is_directory(MV_DWG_DATA_DIR)) return false;
  if (std::getenv("CI")) ADD_FAILURE() << "the shared DWG drawings are missing: " << MV_DWG_DATA_DIR;
  return true;
}
#define NEED_SHARED_DRAWINGS() \
  if (SharedDrawingsAbsent()) GTEST_SKIP() << "no shared DWG drawings at " MV_DWG_DATA_DIR

std::string Shared(const std::string& name) { return std::string(MV_DWG_DATA_DIR) + "/" + name; }

// A folder of the test's own, which TMPDIR points to: the converter's folders are made there.
class Dwg : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = fs::temp_directory_path() / ("mv-dwg-test-" + std::to_string(::getpid()));
    fs::remove_all(Folder);
    fs::create_directories(Folder / "tmp");
    ::setenv("TMPDIR", (Folder / "tmp").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("TMPDIR");
    fs::remove_all(Folder);
  }
  std::string Path(const std::string& name) const { return (Folder / name).string(); }
  // No converter folder is left behind, whatever the read came to.
  void ExpectNoTemporaryFolders() const {
    for (const auto& e : fs::directory_iterator(Folder / "tmp"))
      EXPECT_NE(e.path().filename().string().rfind("mv-dwg-", 0), 0u) << e.path();
  }

  fs::path Folder;
};

// "<key> <rest>" lines: key -> rest; "count TYPE N" -> counts; "layer", "block", "unplotted" -> sets.
struct Listing {
  std::map<std::string, std::string> values;
  std::map<std::string, int> counts;
  std::set<std::string> layers, blocks, unplotted;
};

Listing ReadListing(const std::string& text) {
  Listing l;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const auto space = line.find(' ');
    if (space == std::string::npos) continue;
    const std::string key = line.substr(0, space), rest = line.substr(space + 1);
    if (key == "count") {
      std::string kind = rest.substr(0, rest.rfind(' '));
      if (kind == "POLYLINE2D" || kind == "POLYLINE3D") kind = "POLYLINE";  // the typed names of the library
      l.counts[kind] += std::stoi(rest.substr(rest.rfind(' ') + 1));
    } else if (key == "layer") {
      l.layers.insert(rest);
    } else if (key == "block") {
      l.blocks.insert(rest);
    } else if (key == "unplotted") {
      l.unplotted.insert(rest);
    } else {
      l.values[key] = rest;
    }
  }
  return l;
}

Listing EzdxfSummary(const std::string& dxf) {
  return ReadListing(
      CommandOutput("/usr/bin/python3 " MV_SOURCE_DIR "/platform/cadfiles/tests/data/dwg_summary.py '" + dxf + "'"));
}

// What libredwg-web's own typed database holds of the DWG, apart from our converter.
Listing LibraryListing(const std::string& dwg) {
  return ReadListing(CommandOutput("node " MV_SOURCE_DIR
                                   "/platform/cadfiles/tests/data/dwg_listing.mjs " MV_DWG_READER_DIR " '" +
                                   dwg + "' 2>/dev/null"));
}

// The types named in a "left out (no DXF form here): 2 WIPEOUT, 1 3DSOLID" warning.
std::map<std::string, int> LeftOut(const std::vector<std::string>& warnings) {
  std::map<std::string, int> out;
  for (const std::string& w : warnings) {
    const auto colon = w.find("left out (no DXF form here): ");
    if (colon == std::string::npos) continue;
    std::istringstream in(w.substr(colon + 29));
    int n = 0;
    std::string kind;
    while (in >> n >> kind) {
      if (kind.back() == ',') kind.pop_back();
      out[kind] += n;
    }
  }
  return out;
}

double Number(const std::string& s) { return std::stod(s); }

// The README of the shared drawings: model-space entities by type.
struct SharedDrawing {
  const char* File;
  std::map<std::string, int> Counts;
};
const std::map<std::string, int> kExample{{"LINE", 8},  {"LWPOLYLINE", 11}, {"INSERT", 10},
                                          {"ARC", 2},   {"SPLINE", 2},      {"ELLIPSE", 1},
                                          {"MTEXT", 1}, {"TEXT", 2},        {"HATCH", 1}};
const SharedDrawing kShared[] = {
    {"sample_2000.dwg", {{"LINE", 3}, {"CIRCLE", 1}, {"TEXT", 1}, {"LWPOLYLINE", 1}}},
    {"example_r14.dwg", kExample},
    {"example_2007.dwg", kExample},
    {"example_2010.dwg", kExample},
    {"2004_HatchG.dwg", {{"LWPOLYLINE", 2}, {"HATCH", 2}}},
    {"2013_Polygon.dwg", {{"LWPOLYLINE", 1}}},
    {"2018_Arc.dwg", {{"ARC", 1}}},
    {"2018_Spline.dwg", {{"SPLINE", 1}}},
};

TEST_F(Dwg, EverySharedDrawingOpensWhole) {
  NEED_SHARED_DRAWINGS();
  for (const SharedDrawing& s : kShared) {
    SCOPED_TRACE(s.File);
    std::unique_ptr<host::Drawing> d = host::load_drawing(Shared(s.File), 1);
    const std::string saved = Path(std::string(s.File) + ".dxf");
    host::save_drawing(*d, saved);
    ExpectNoTemporaryFolders();
    Listing ours = EzdxfSummary(saved), library = LibraryListing(Shared(s.File));
    EXPECT_EQ(ours.values["audit"], "0 0");
    EXPECT_EQ(ours.values["codepage"], "ANSI_1252");
    for (const auto& [kind, n] : s.Counts) EXPECT_EQ(ours.counts[kind], n) << kind;
    // Every entity of the model that the library's typed reading holds is there, but for the kinds
    // named as left out (which also name what that reading lacks: regions, lights ...).
    const std::map<std::string, int> left = LeftOut(d->load_warnings);
    std::set<std::string> kinds;
    for (const auto& c : library.counts) kinds.insert(c.first);
    for (const auto& c : ours.counts) kinds.insert(c.first);
    for (const std::string& kind : kinds) {
      const int leftOut = left.count(kind) && library.counts[kind] ? left.at(kind) : 0;
      EXPECT_EQ(ours.counts[kind] + leftOut, library.counts[kind]) << kind;
    }
    // The layers (ezdxf adds "Defpoints" where a drawing has none), blocks, units and extents.
    std::set<std::string> layers = ours.layers;
    if (!library.layers.count("Defpoints") && !library.layers.count("DEFPOINTS")) layers.erase("Defpoints");
    EXPECT_EQ(layers, library.layers);
    EXPECT_EQ(ours.blocks, library.blocks);
    // Only "Defpoints" stays off the plot (R14, without plot flags, plots every layer).
    for (const std::string& layer : ours.unplotted) EXPECT_TRUE(layer == "Defpoints" || layer == "DEFPOINTS") << layer;
    EXPECT_EQ(ours.values["insunits"], library.values["insunits"]);
    for (const char* key : {"extmin", "extmax"}) {
      std::istringstream a(ours.values[key]), b(library.values[key]);
      for (std::string x, y; a >> x && b >> y;) EXPECT_EQ(Number(x), Number(y)) << key;
    }
  }
}

// The geometry of each entity, in the model and in every block, is what the library's own DXF
// writer (its C code, apart from the typed reading we convert from) makes of it, but for what
// that writer is known to do otherwise (dwg_compare.py).
TEST_F(Dwg, EachEntityIsWhatTheLibrarysOwnWriterMakesOfIt) {
  NEED_SHARED_DRAWINGS();
  for (const SharedDrawing& s : kShared) {
    SCOPED_TRACE(s.File);
    const std::string ours = Path(std::string(s.File) + ".dxf"), theirs = Path(std::string(s.File) + ".theirs.dxf");
    ASSERT_EQ(RunCommand("node " MV_SOURCE_DIR "/platform/cadfiles/tests/data/dwg_listing.mjs " MV_DWG_READER_DIR " '" +
                         Shared(s.File) + "' --dxf '" + theirs + "' >/dev/null 2>&1")
                  .exit_code,
              0);
    std::unique_ptr<host::Drawing> d = host::load_drawing(Shared(s.File), 1);
    host::save_drawing(*d, ours);
    std::string leftOut;
    for (const auto& [kind, n] : LeftOut(d->load_warnings)) leftOut += " '" + kind + "'";
    EXPECT_EQ(CommandOutput("/usr/bin/python3 " MV_SOURCE_DIR "/platform/cadfiles/tests/data/dwg_compare.py '" + ours +
                            "' '" + theirs + "'" + leftOut + " 2>&1"),
              "");
  }
}

TEST_F(Dwg, DamagedAndFalseDrawingsAreRefusedAndTheDrawingShownStays) {
  NEED_SHARED_DRAWINGS();
  std::ifstream whole(Shared("example_2010.dwg"), std::ios::binary);
  std::string head(10240, '\0');
  whole.read(head.data(), std::streamsize(head.size()));
  std::ofstream(Path("truncated.dwg"), std::ios::binary) << head;
  // The first half of an R2007 drawing: its reader notes a minor fault only, as it does for some
  // whole drawings, but finds no object at all.
  const std::uintmax_t size2007 = fs::file_size(Shared("example_2007.dwg"));
  std::string half(size2007 / 2, '\0');
  std::ifstream(Shared("example_2007.dwg"), std::ios::binary).read(half.data(), std::streamsize(half.size()));
  std::ofstream(Path("half_2007.dwg"), std::ios::binary) << half;
  // Shared drawings with a few bytes changed (the kept fuzz cases of data/fuzz/dwg_reader): a
  // minor fault is noted only, but the entities cannot be read, and the drawing opened empty.
  auto edited = [&](const char* shared, const char* file, std::size_t at, const std::string& bytes, bool insert) {
    std::ifstream in(Shared(shared), std::ios::binary);
    std::string dwg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    insert ? void(dwg.insert(at, bytes)) : void(dwg.replace(at, bytes.size(), bytes));
    std::ofstream(Path(file), std::ios::binary) << dwg;
  };
  edited("example_r14.dwg", "model_space_lost.dwg", 305720, std::string(6, '\x82'), true);
  edited("2018_Spline.dwg", "model_space_unnamed.dwg", 4020, "\xFF", false);
  edited("2013_Polygon.dwg", "entities_unread.dwg", 13730, "p", false);
  std::ofstream(Path("notes.dwg")) << "This is a text file, not a drawing.\n";
  std::ofstream(Path("old.dwg"), std::ios::binary) << "AC1009" << std::string(400, '\0');
  std::ofstream(Path("empty.dwg"), std::ios::binary);
  const struct {
    const char* File;
    const char* Says;
  } cases[] = {
      {"truncated.dwg", "is damaged or not a complete R2010 drawing"},
      {"half_2007.dwg", "is damaged or cut short: none of its block records could be read (reader error 64)"},
      {"model_space_lost.dwg", "is damaged: its model space could not be read (reader error 64)"},
      {"model_space_unnamed.dwg", "is damaged: its model space could not be read (reader error 1)"},
      {"entities_unread.dwg", "is damaged: none of its 2 entities could be read (reader error 87)"},
      {"notes.dwg", "is not a DWG drawing"},
      {"empty.dwg", "is not a DWG drawing"},
      {"old.dwg", "is a DWG of version R11/R12, which is not read (R14 to R2018 are)"},
      {"missing.dwg", "no such file"},
  };
  host::Host h;
  h.open_drawing(Shared("sample_2000.dwg"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    try {
      h.open_drawing(Path(c.File));
      ADD_FAILURE() << "opened";
    } catch (const cadfiles::DxfError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(Path(c.File) + ": ", 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
    }
    EXPECT_EQ(h.drawing().path, Shared("sample_2000.dwg"));
    ExpectNoTemporaryFolders();
  }
}

// A stand-in converter: a script with the package file the reader checks for beside it.
std::string StandIn(const fs::path& folder, const std::string& script) {
  fs::create_directories(folder / "node_modules/@mlightcad/libredwg-web");
  std::ofstream(folder / "node_modules/@mlightcad/libredwg-web/package.json") << "{}";
  std::ofstream(folder / "dwg2dxf.mjs") << script;
  return (folder / "dwg2dxf.mjs").string();
}

TEST_F(Dwg, AMissingOrFailingConverterIsNamedAndLeavesNothing) {
  const std::string dwg = Path("plan.dwg");
  std::ofstream(dwg, std::ios::binary) << "AC1015" << std::string(100, '\0');
  cadfiles::DwgReadOptions noNode, noConverter, endless, failing, badDxf;
  noNode.node = "/nonexistent/node";
  noConverter.converter = Path("nowhere/dwg2dxf.mjs");
  endless.converter = StandIn(Folder / "endless", "setInterval(() => {}, 1000);\n");
  endless.time_limit_ms = 300;
  failing.converter = StandIn(Folder / "failing", "console.error('boom'); process.exit(4);\n");
  badDxf.converter =
      StandIn(Folder / "bad",
              "import fs from 'node:fs';\n"
              "fs.writeFileSync(process.argv[3], '  0\\nSECTION\\n  2\\nENTITIES\\n  0\\nLINE\\n 10\\nx\\n');\n");
  const struct {
    const char* Name;
    const cadfiles::DwgReadOptions& Options;
    const char* Says;
  } cases[] = {
      {"no Node", noNode, "Node.js (/nonexistent/node), which reads DWG drawings, is not installed"},
      {"no converter", noConverter, "the DWG reader is not installed"},
      {"past its time", endless, "the DWG reader ran past its time limit of 1 s and was stopped"},
      {"failing", failing, "the DWG reader failed (boom)"},
      {"a broken DXF", badDxf, "the DWG reader wrote a drawing that cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      cadfiles::read_dwg(dwg, c.Options);
      ADD_FAILURE() << "read";
    } catch (const cadfiles::DxfError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(dwg + ": ", 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
    }
    ExpectNoTemporaryFolders();
  }
  // A stop asked for while the converter runs ends it at once.
  cadfiles::DwgReadOptions stopped = endless;
  stopped.time_limit_ms = 60000;
  stopped.keep_going = [] { return false; };
  EXPECT_THROW(cadfiles::read_dwg(dwg, stopped), cadfiles::DwgReadStopped);
  ExpectNoTemporaryFolders();
}

// cadhost reads a DWG named on its command line or opened, and saving it writes DXF beside it,
// saying so; the DWG is never written.
TEST_F(Dwg, CadhostSavesADwgAsDxfAndSaysSo) {
  NEED_SHARED_DRAWINGS();
  fs::create_symlink(Shared("example_2010.dwg"), Folder / "site.dwg");
  const auto before = fs::file_size(Shared("example_2010.dwg"));
  std::ofstream(Path("save.scr")) << "save\n\n";
  const auto kept =
      RunCommand(std::string(CADHOST_PATH) + " '" + Path("site.dwg") + "' --script '" + Path("save.scr") + "' 2>&1");
  EXPECT_EQ(kept.exit_code, 0) << kept.output;
  EXPECT_NE(kept.output.find("DWG drawings are read only: saved as DXF, " + Path("site.dxf")), std::string::npos)
      << kept.output;
  EXPECT_EQ(EzdxfSummary(Path("site.dxf")).counts["INSERT"], 10);

  std::ofstream(Path("open.scr")) << "open\n" << Path("site.dwg") << "\n";
  const auto named = RunCommand(std::string(CADHOST_PATH) + " --script '" + Path("open.scr") + "' --save '" +
                                Path("copy.dwg") + "' 2>&1");
  EXPECT_EQ(named.exit_code, 0) << named.output;
  EXPECT_NE(named.output.find("is saved as DXF, " + Path("copy.dxf")), std::string::npos) << named.output;
  EXPECT_FALSE(fs::exists(Path("copy.dwg")));
  EXPECT_EQ(EzdxfSummary(Path("copy.dxf")).counts["LINE"], 8);
  EXPECT_EQ(fs::file_size(Shared("example_2010.dwg")), before);
  EXPECT_TRUE(fs::is_symlink(Folder / "site.dwg"));
}

}  // namespace
