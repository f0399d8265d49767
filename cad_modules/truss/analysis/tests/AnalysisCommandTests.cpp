// End to end: c:tan and c:tar in cadhost on a drawn king-post truss made by ezdxf
// (data/drawn_truss.py), its input and results files read from cadhost's temporary folder and the
// saved drawing read back by ezdxf. The input file's loads are hand-worked: the apex load record
// 1.0 0.5 -0.3 0 gives -1, 0.4 x 0.3 = 0.12, -1.2 - 1.5 x 0.5 = -1.95, -0.9 + 0.3 = -0.6, -1.2 - 0.3
// = -1.5 and -1.2 - 0.4 x 0.5 = -1.4 kN; the top chord's dead load 0.1 kPa x 0.9 m = -0.09 N/mm and
// its uplift 0.9 x 0.0006 x 35^2 x 0.9 = 0.59535 N/mm, 0.4 of it 0.23814.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "testing/RunCommand.h"
#include "testing/ScopedEnvironment.h"

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zelttruss-analysis-commands");
  return folder;
}

std::string python(const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/drawn_truss.py " + args + " 2>&1");
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The view on the border sheet, then the commands.
const char* const kView = "zoom\nc\n6650,4725\n10000\n";

class AnalysisCommands : public private_registry_test {
 protected:
  AnalysisCommands() : private_registry_test(dir(), "config-") {}
  void SetUp() override {
    private_registry_test::SetUp();
    folder_ = dir() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    temp_ = folder_ + "/cadhost-" + std::to_string(::getuid());
  }
  std::string truss(const std::string& name, const std::string& model, const std::string& supports) {
    const std::string path = folder_ + "/" + name + "-in.dxf";
    python("make '" + path + "' " + model + " " + supports);
    return path;
  }
  cadhost_run run(const std::string& name, const std::string& script, const std::string& drawing) {
    cadhost_request r;
    r.folder = folder_;
    r.name = name;
    r.script = kView + script;
    r.modules = {MODULE_PATH};
    r.drawing = drawing;
    tmpdir_.Set(folder_);  // cadhost's TEMP: <folder>/cadhost-<uid>
    return run_cadhost(r);
  }
  std::string temp_file(const std::string& name) const { return read_file_text(temp_ + "/" + name); }
  std::string read(const cadhost_run& r) { return python("read '" + r.saved + "'"); }
  std::string folder_, temp_;
  testing_support::ScopedEnvironmentVariable tmpdir_{"TMPDIR"};
};

// Word n of a line of blank-separated words (the files' records quote nothing the tests read).
std::string word(const std::string& line, int n) {
  std::istringstream in(line);
  std::string w;
  for (int i = 0; i <= n; ++i)
    if (!(in >> w)) return {};
  return w;
}

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The dead load's factor in each combination the design code's runs name, as its name writes
// it: the members' own weight and a placed load's dead part take it as the chords' dead load does.
double dead_factor(const std::string& name) {
  static const std::pair<const char*, double> kFactors[] = {
      {"1.0G", 1},        {"1.0G + 1.0S", 1},          {"G", 1},
      {"Ws", 0},          {"1.2G + 1.5Q", 1.2},        {"0.9G + Wu", 0.9},
      {"1.2G + Wd", 1.2}, {"1.2G + 0.4Q + 1.5S", 1.2}, {"1.2G + 1.5P", 1.2}};
  for (const auto& [n, g] : kFactors)
    if (name == n) return g;
  ADD_FAILURE() << "no dead load factor for " << name;
  return 0;
}

// The results file of the design-code path: its combinations (the quoted names after the quoted
// design code), counts, and node and member columns by combination (from 0) and number (from 1).
struct design_results {
  explicit design_results(const std::string& text) : file(lines_of(text)) {
    if (file.size() < 2) return;
    const std::regex quoted("\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(file[0].begin(), file[0].end(), quoted); it != std::sregex_iterator(); ++it)
      names.push_back((*it)[1]);
    if (!names.empty()) names.erase(names.begin());
    n = std::stoi(word(file[1], 0)), m = std::stoi(word(file[1], 1)), lc = std::stoi(word(file[1], 2));
  }
  bool complete() const {
    return file.size() == static_cast<std::size_t>(2 + n * lc + 4 * m + 2 * m * lc) &&
           static_cast<int>(names.size()) == lc && lc > 0;
  }
  double node(int c, int i, int w) const {
    return std::stod(word(file[static_cast<std::size_t>(2 + c * n + i - 1)], w));
  }
  std::string code(int i) const { return word(file[static_cast<std::size_t>(2 + i - 1)], 0); }
  double member(int c, int i, int w) const {
    return std::stod(word(file[static_cast<std::size_t>(2 + n * lc + 3 * m + c * m + i - 1)], w));
  }
  std::vector<std::string> file, names;
  int n = 0, m = 0, lc = 0;
};

}  // namespace

// The plain-member path: the input file as the engine reads it, the status "Passed" with its
// utilisation in colour 2; a second run leaves one loading set text.
TEST_F(AnalysisCommands, TanWritesTheInputFileAndLeavesThePassedStatus) {
  const cadhost_run r = run("tan", "tan\ntan\n", truss("tan", "older", "2000,8000"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(temp_file("trussin.txt"), read_file_text(MV_TEST_DATA_DIR "/golden/drawn_truss_in.txt"));
  const std::string drawing = read(r);
  EXPECT_NE(drawing.find("TEXT 2 Analysis Status = Passed 67%\n  TEXT zt_status Passed\n"), std::string::npos)
      << drawing;
  EXPECT_TRUE(holds(drawing, "load_text 1\n")) << drawing;
  EXPECT_FALSE(holds(r.transcript, "zt_onpage_list")) << r.transcript;
}

// The run keeps each support's reactions on the roof plan's lines of the truss's label, placed at
// the support lines each crosses (600 in from the eave, whichever way the line runs); a line of
// another label takes none. The dead load's reactions are the check report's for "1.0G" (its Y
// Reaction column, N, the members' forces on the node: down negative). The walls' engineering
// steps worked from the loads are marked to run again. Under a snow load of 0.6 kPa G is never
// alone ("G + S" first): the kept G and S together are that combination's reactions, and S the
// snow on each top chord by symmetry, 0.6 x 0.9 m x hypot(3000, 1091.91) mm = 1.7240 kN a heel.
TEST_F(AnalysisCommands, TanKeepsTheSupportReactionsOnThePlanLinesOfItsTruss) {
  for (const std::string snow : {"", "0.6"}) {
    SCOPED_TRACE(snow.empty() ? "no snow" : "snow " + snow + " kPa");
    const std::string path = folder_ + "/plan" + snow + "-in.dxf";
    ASSERT_EQ(python("make '" + path + "' older 2000,8000 1 plan" + (snow.empty() ? "" : " " + snow)), "");
    const cadhost_run r = run("tan" + snow, "tan\n", path);
    ASSERT_EQ(r.exit_code, 0) << r.transcript;
    std::vector<double> printed;  // the Y reactions of combination 1, kN down
    bool first = false;
    for (const std::string& line : lines_of(temp_file("trusscheck.txt"))) {
      if (holds(line, "Nodal Results for Load Combinations")) first = !first && printed.empty();
      if (!first) continue;
      std::istringstream in(line);
      std::vector<std::string> w;
      for (std::string x; in >> x;) w.push_back(x);
      if (w.size() == 6 && std::isdigit(static_cast<unsigned char>(w[0][0])))
        printed.push_back(-std::stod(w[4]) / 1000);
    }
    ASSERT_EQ(printed.size(), 2u) << temp_file("trusscheck.txt");
    std::vector<std::string> records;
    for (const std::string& line : lines_of(read(r)))
      if (line.rfind("  LINE zt_reactions ", 0) == 0) records.push_back(line.substr(20));
    ASSERT_EQ(records.size(), 2u) << read(r);  // the other label's line takes none
    int placed = 0;
    for (const std::string& text : records) {
      // Six numbers a support: its place along the line, then G, Q, Wu, Wd and S.
      std::istringstream in(text);
      std::vector<std::array<double, 6>> kept;
      for (std::array<double, 6> support;
           in >> support[0] >> support[1] >> support[2] >> support[3] >> support[4] >> support[5];)
        kept.push_back(support);
      ++placed;
      ASSERT_EQ(kept.size(), 2u) << text;
      std::sort(kept.begin(), kept.end());
      EXPECT_NEAR(kept[0][0], 600, 1e-3) << text;
      EXPECT_NEAR(kept[1][0], 6600, 1e-3) << text;
      for (int s = 0; s < 2; ++s) {
        EXPECT_NEAR(kept[s][1] + kept[s][5], printed[s], 0.001) << text;
        EXPECT_GT(kept[s][1], 0) << text;
        EXPECT_NEAR(kept[s][5], snow.empty() ? 0 : 0.54 * std::hypot(3000, 1091.91) / 1000, 0.001) << text;
      }
    }
    EXPECT_EQ(placed, 2);
    // The walls' loads and the designs worked from them are stale.
    EXPECT_TRUE(holds(read(r), "layer 0 panel Status 1 0 0 0 0 1 1 EOL\n")) << read(r);
  }
}

// A design-code truss on three supports, continuous over the middle one (the king post's foot):
// c:tar keeps each support's reactions on its plan lines as the plain members' runs do, and they
// are checked against the results file it printed. Each combination's kept cases, factored as
// its name says (the members' own weight inside G), carry the whole load the file shows applied
// in it (each member's spread load and its own weight at the combination's dead load factor,
// straight down, over its length, and the node loads), and they are the file's Y reactions; the middle
// support carries more than its share of the first combination's load were the truss cut there
// into two simple spans (each load shared by the lever rule between the supports of its span). So too under a
// snow load of 0.6 kPa, where G is never alone ("1.0G + 1.0S" first): the supports' S carries
// the 0.6 x 0.9 m = 0.54 N/mm on the top chords' lengths and their G the rest of that first
// combination. With two of its markers gone the truss stands on one support, solves nothing and
// leaves no reactions on its lines.
TEST_F(AnalysisCommands, TarKeepsTheReactionsOfADesignCodeTrussOverAnInternalSupport) {
  std::string saved;  // the drawing analysed without snow
  for (const std::string snow : {"", "0.6"}) {
    SCOPED_TRACE(snow.empty() ? "no snow" : "snow " + snow + " kPa");
    const std::string path = folder_ + "/continuous" + snow + "-in.dxf";
    ASSERT_EQ(python("make '" + path + "' 2007 2000,5000,8000 1 plan" + (snow.empty() ? "" : " " + snow)), "");
    const std::string pdf = folder_ + "/summary" + snow + ".pdf";
    const cadhost_run r = run("tar" + snow, "tar\n<dialog zt_preport 32811;277>\n<print " + pdf + ">\n", path);
    ASSERT_NE(r.exit_code, -1) << r.transcript;
    if (snow.empty()) saved = r.saved;
    const std::vector<std::string> file = lines_of(temp_file("trussoutput.txt"));
    ASSERT_GE(file.size(), 2u);
    std::vector<std::string> names;  // the combinations, after the quoted design code
    const std::regex quoted("\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(file[0].begin(), file[0].end(), quoted); it != std::sregex_iterator(); ++it)
      names.push_back((*it)[1]);
    ASSERT_FALSE(names.empty());
    names.erase(names.begin());
    const int n = std::stoi(word(file[1], 0)), m = std::stoi(word(file[1], 1)), lc = std::stoi(word(file[1], 2));
    ASSERT_EQ(static_cast<int>(names.size()), lc) << file[0];
    ASSERT_EQ(file.size(), static_cast<std::size_t>(2 + n * lc + 4 * m + 2 * m * lc));
    auto node = [&](int c, int i, int w) {
      return std::stod(word(file[static_cast<std::size_t>(2 + c * n + i - 1)], w));
    };
    const std::size_t results = static_cast<std::size_t>(2 + n * lc + 3 * m);
    auto member = [&](int c, int i, int w) { return std::stod(word(file[results + c * m + i - 1], w)); };
    // The supports by place from the leftmost node, and what each combination applies (N, down
    // positive) and what the file's reactions carry.
    double left = node(0, 1, 1);
    for (int i = 1; i <= n; ++i) left = std::min(left, node(0, i, 1));
    std::vector<int> supports;
    for (int i = 1; i <= n; ++i)
      if (word(file[static_cast<std::size_t>(2 + i - 1)], 0) != "RRR") supports.push_back(i);
    ASSERT_EQ(supports.size(), 3u);
    std::sort(supports.begin(), supports.end(), [&](int a, int b) { return node(0, a, 1) < node(0, b, 1); });
    const double middle_x = node(0, supports[1], 1);
    EXPECT_NEAR(middle_x - left, 3000, 1e-6);
    std::vector<double> applied(static_cast<std::size_t>(lc), 0.0), carried(static_cast<std::size_t>(lc), 0.0);
    double simple_share = 0;  // of the first combination's load (G, and S), on the middle support
    double snow_load = 0;     // the snow on the top chords (N)
    for (int c = 0; c < lc; ++c) {
      auto lever = [&](double x, double load) {
        if (c == 0) simple_share += load * std::max(0.0, 1 - std::fabs(x - middle_x) / 3000);
      };
      for (int i = 1; i <= n; ++i) {
        const bool support = std::find(supports.begin(), supports.end(), i) != supports.end();
        if (support) {
          EXPECT_EQ(node(c, i, 4), 0) << "no load stands on a support itself";
          carried[static_cast<std::size_t>(c)] -= node(c, i, 10);
        }
        applied[static_cast<std::size_t>(c)] -= node(c, i, 4);
        lever(node(0, i, 1), -node(c, i, 4));
      }
      for (int i = 1; i <= m; ++i) {
        const double length = member(0, i, 6), dx = member(0, i, 8), weight = member(0, i, 5);
        const double load = -(member(c, i, 11) + dead_factor(names[static_cast<std::size_t>(c)]) * weight) * length;
        applied[static_cast<std::size_t>(c)] += load;
        if (c == 0 && !snow.empty() && dx != 0 && member(0, i, 9) != 0) snow_load += 0.54 * length;
        const double x0 = node(0, std::abs(static_cast<int>(member(0, i, 1))), 1);
        EXPECT_TRUE(std::max(x0, x0 + dx) <= middle_x + 1e-6 || std::min(x0, x0 + dx) >= middle_x - 1e-6)
            << "member " << i << " lies in one span";
        lever(x0 + dx / 2, load);
      }
    }
    // The kept records: two lines of T7, three supports each.
    const std::string drawing = read(r);
    std::vector<std::string> records;
    for (const std::string& line : lines_of(drawing))
      if (line.rfind("  LINE zt_reactions ", 0) == 0) records.push_back(line.substr(20));
    ASSERT_EQ(records.size(), 2u) << drawing;
    struct factors {
      const char* name;
      double g = 0, q = 0, wu = 0, wd = 0, s = 0;
    };
    std::vector<factors> factored = {{.name = "1.2G + 1.5Q", .g = 1.2, .q = 1.5},
                                     {.name = "0.9G + Wu", .g = 0.9, .wu = -1},
                                     {.name = "1.2G + Wd", .g = 1.2, .wd = 1}};
    if (snow.empty())
      factored.push_back({.name = "1.0G", .g = 1});
    else
      factored.insert(factored.end(), {{.name = "1.0G + 1.0S", .g = 1, .s = 1},
                                       {.name = "1.2G + 0.4Q + 1.5S", .g = 1.2, .q = 0.4, .s = 1.5}});
    if (!snow.empty()) {
      EXPECT_NEAR(snow_load, 0.54 * 2 * 3000 / std::cos(20 * M_PI / 180), 50) << "two top chords";
    }
    for (const std::string& text : records) {
      std::istringstream in(text);
      std::vector<std::array<double, 6>> kept;
      for (std::array<double, 6> s; in >> s[0] >> s[1] >> s[2] >> s[3] >> s[4] >> s[5];) kept.push_back(s);
      ASSERT_EQ(kept.size(), 3u) << text;
      std::sort(kept.begin(), kept.end());
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(kept[k][0], 600 + 3000 * k, 1e-3) << text;
        if (snow.empty())
          EXPECT_NEAR(kept[k][1], -node(0, supports[k], 10) / 1000, 1e-3) << "G is the file's 1.0G reaction: " << text;
        else
          EXPECT_GT(kept[k][5], 0.1) << text;
      }
      double g = 0, s = 0;
      for (const auto& k : kept) g += k[1], s += k[5];
      EXPECT_NEAR(s, snow_load / 1000, 1e-3) << "the snow applied: " << text;
      EXPECT_NEAR(g + s, applied[0] / 1000, 1e-3) << "the first combination holds G and S once each: " << text;
      for (const auto& f : factored) {
        const auto at = std::find(names.begin(), names.end(), f.name);
        ASSERT_NE(at, names.end()) << f.name << " in " << file[0];
        const std::size_t c = static_cast<std::size_t>(at - names.begin());
        double sum = 0;
        for (const auto& k : kept) sum += f.g * k[1] + f.q * k[2] + f.wu * k[3] + f.wd * k[4] + f.s * k[5];
        EXPECT_NEAR(sum, applied[c] / 1000, 1e-3) << f.name << ": " << text;
        EXPECT_NEAR(sum, carried[c] / 1000, 1e-3) << f.name << ": " << text;
      }
      EXPECT_GT(kept[0][1] + kept[1][1] + kept[2][1], 0.5) << text;
      EXPECT_GT(kept[1][1] + kept[1][5], simple_share / 1000 + 0.01)
          << "the middle's simple-span share of the first combination " << simple_share << ": " << text;
      EXPECT_GT(kept[1][3], 0) << "the wind lifts the roof: " << text;
    }
    EXPECT_TRUE(holds(drawing, "layer 0 panel Status 1 0 0 0 0 1 1 EOL\n")) << drawing;
  }

  // One support left: "Support Failure", and no reactions stay: neither line of T7 keeps a record,
  // so that the walls under it take its share of the roof (an empty record they refuse).
  const std::string one = folder_ + "/one-support.dxf";
  ASSERT_EQ(testing_support::CommandOutput(
                "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); m=d.modelspace(); "
                "[m.delete_entity(c) for c in list(m.query('CIRCLE')) if c.has_xdata('zt_support') and "
                "c.dxf.center[0] > 3000]; d.saveas(sys.argv[2])\" '" +
                saved + "' '" + one + "' 2>&1"),
            "");
  const cadhost_run again = run("one", "tan\n", one);
  const std::string after = read(again);
  EXPECT_TRUE(holds(after, "Analysis Status = Support Failure")) << after;
  int kept = 0;
  for (const std::string& line : lines_of(after))
    if (line.rfind("  LINE zt_reactions", 0) == 0) ++kept;
  EXPECT_EQ(kept, 0) << after;
}

// A drawn 10.8 m truss at 20 degrees on supports at its heels, with a load placed on it of dead
// load alone: 3 kN hanging under the bottom chord at the king post's foot and between panel
// points, and a Fink of the same span with 1 kN on a top chord. c:tar's every combination carries
// by statics its factors of what was put on the truss, rebuilt here: the chords' spread loads over
// their lengths, the placed load at the combination's dead load factor (1.2 under "1.2G + 1.5P" as
// under "1.2G + 1.5Q", 0.9 under "0.9G + Wu", none in the service wind), the concentrated live
// load 0.75 kN at its 1.5 (at each top chord panel's middle in turn), and the members' own
// weight at the dead load factor too, to the file's 0.01 N; the node loads
// stand where they were put, and the reactions' moments about the pin balance the loads'. The
// chords' dead load under "1.2G + 1.5P" is 1.2 times their "1.0G" one. c:tan on the same trusses
// of the older members writes the placed load into every combination of its input file, its dead
// part at the combination's factor of G.
TEST_F(AnalysisCommands, EveryCombinationCarriesThePlacedLoadAndTheFactoredOwnWeight) {
  const struct {
    const char* name;
    const char* webs;
    const char* load;
    double x, dead;  // the load's place and its dead part (kN)
    bool on_bottom;
  } trusses[] = {{"king-post-web-foot", "king", "bc@7400:3/0/0/0", 7400, 3, true},
                 {"king-post-between", "king", "bc@4700:3/0/0/0", 4700, 3, true},
                 {"fink-top-chord", "fink", "tc@3500:1/0/0/0", 3500, 1, false}};
  for (const auto& t : trusses) {
    SCOPED_TRACE(t.name);
    const std::string options = std::string(" 1 span=10800 webs=") + t.webs + " load=" + t.load;
    const std::string path = folder_ + "/" + t.name + "-2007.dxf";
    ASSERT_EQ(python("make '" + path + "' 2007 2000,12800" + options), "");
    const cadhost_run r = run(std::string(t.name) + "-tar", "tar\n<dialog zt_preport 277>\n", path);
    ASSERT_NE(r.exit_code, -1) << r.transcript;
    const design_results f(temp_file("trussoutput.txt"));
    ASSERT_TRUE(f.complete()) << f.file.size();
    int pin = 0;
    std::vector<int> supports;
    for (int i = 1; i <= f.n; ++i) {
      if (f.code(i) == "RRR") continue;
      supports.push_back(i);
      if (f.code(i) == "FFR") pin = i;
    }
    ASSERT_EQ(supports.size(), 2u);
    ASSERT_NE(pin, 0);
    const double x0 = f.node(0, pin, 1), y0 = f.node(0, pin, 2);
    // The node the load was placed at: on the bottom chord's line, or on the top chord's.
    int placed = 0;
    for (int i = 1; i <= f.n; ++i)
      if (std::fabs(f.node(0, i, 1) - t.x) < 1 &&
          (t.on_bottom ? std::fabs(f.node(0, i, 2) - 2000) < 1 : f.node(0, i, 2) > 2100))
        placed = i;
    ASSERT_NE(placed, 0) << "a node at x " << t.x;
    int checked = 0;
    for (int c = 0; c < f.lc; ++c) {
      const std::string& name = f.names[static_cast<std::size_t>(c)];
      const double g = dead_factor(name), p = holds(name, "P") ? 1.5 : 0;
      double down = 0, moment = 0, nodes = 0;  // the loads (N, down positive), their moment about the pin
      for (int i = 1; i <= f.n; ++i) {
        const double fy = f.node(c, i, 4), fx = f.node(c, i, 3), x = f.node(0, i, 1), y = f.node(0, i, 2);
        nodes -= fy;
        moment += (x - x0) * fy - (y - y0) * fx;
        if (p == 0) {
          EXPECT_NEAR(fy, i == placed ? -1000 * g * t.dead : 0, 1e-6) << name << " node " << i;
        }
      }
      EXPECT_NEAR(nodes, 1000 * (g * t.dead) + 750 * p, 1e-6) << name << ": the placed load and P";
      for (int i = 1; i <= f.m; ++i) {
        const double length = f.member(0, i, 6), dx = f.member(0, i, 8), dy = f.member(0, i, 9);
        const int a = std::abs(static_cast<int>(f.member(0, i, 1)));
        const double xm = f.node(0, a, 1) + dx / 2, ym = f.node(0, a, 2) + dy / 2;
        const double fy = (f.member(c, i, 11) + g * f.member(0, i, 5)) * length, fx = f.member(c, i, 10) * length;
        down -= fy;
        moment += (xm - x0) * fy - (ym - y0) * fx;
        if (name == "1.2G + 1.5P") {
          const auto first = std::find(f.names.begin(), f.names.end(), "1.0G");
          ASSERT_NE(first, f.names.end());
          EXPECT_NEAR(f.member(c, i, 11), 1.2 * f.member(static_cast<int>(first - f.names.begin()), i, 11), 1e-9)
              << "member " << i;
        }
      }
      down += nodes;
      double carried = 0;
      for (int s : supports) {
        carried -= f.node(c, s, 10);
        moment -= (f.node(0, s, 1) - x0) * f.node(c, s, 10);
      }
      // The file's numbers are to 0.01 N.
      EXPECT_NEAR(carried, down, 0.1) << name;
      EXPECT_NEAR(moment, 0, 0.1 * 10800) << name;
      checked += p > 0;
    }
    EXPECT_GT(checked, 0) << "a 1.2G + 1.5P combination";

    // The older members' input file: the placed load's node carries g x its dead part in every
    // combination, and no other node a load.
    const std::string older = folder_ + "/" + t.name + "-older.dxf";
    ASSERT_EQ(python("make '" + older + "' older 2000,12800" + options), "");
    const cadhost_run plain = run(std::string(t.name) + "-tan", "tan\n", older);
    ASSERT_NE(plain.exit_code, -1) << plain.transcript;
    const std::vector<std::string> in = lines_of(temp_file("trussin.txt"));
    ASSERT_GT(in.size(), 3u);
    const int n = std::stoi(word(in[2], 0)), m = std::stoi(word(in[2], 1)), lc = std::stoi(word(in[2], 2));
    ASSERT_EQ(lc, 5);
    const std::size_t loads = static_cast<std::size_t>(3 + lc + n + m);
    ASSERT_GE(in.size(), loads + static_cast<std::size_t>(lc * (n + m)));
    int at = 0;
    for (int i = 1; i <= n; ++i) {
      const std::string& node = in[static_cast<std::size_t>(3 + lc + i - 1)];
      if (std::fabs(std::stod(word(node, 1)) - t.x) < 1 && (std::stod(word(node, 2)) < 2001) == t.on_bottom) at = i;
    }
    ASSERT_NE(at, 0);
    for (int c = 0; c < lc; ++c) {
      const std::string& name = in[static_cast<std::size_t>(3 + c)];
      for (int i = 1; i <= n; ++i) {
        const std::string& line = in[loads + static_cast<std::size_t>(c * (n + m) + i - 1)];
        EXPECT_NEAR(std::stod(word(line, 2)), i == at ? -dead_factor(name) * t.dead : 0, 1e-9) << name << ": " << line;
      }
    }
  }
}

// Supports: one marker gives "Support Failure" in colour 5 (the label marked failed), an empty
// input file and a failed run naming the truss and its status. A marker 18 from the first is the same support; one 20
// from it is a second support, which the snap to member ends then puts on the heel, so the heel node takes its code.
TEST_F(AnalysisCommands, SupportsFromTheirMarkers) {
  const struct {
    const char* supports;
    const char* heel;  // the heel node's restraint code
    const char* label;
  } cases[] = {{"2000", nullptr, "TEXT 5 Analysis Status = Support Failure\n  TEXT zt_status F\n"},
               {"2000,2018,8000", "FFR", "Analysis Status = Passed"},
               {"2000,2020,8000", "RFR", "Analysis Status = Passed"}};
  for (const auto& c : cases) {
    const std::string name = std::string("supports-") + c.supports;
    const cadhost_run r = run(name, "tan\n", truss(name, "older", c.supports));
    ASSERT_EQ(r.exit_code, c.heel ? 0 : 1) << r.transcript;
    EXPECT_TRUE(holds(read(r), c.label)) << c.supports << "\n" << read(r);
    EXPECT_EQ(holds(r.transcript, "Truss T7 does not pass its analysis (Analysis Status = Support Failure)"), !c.heel)
        << r.transcript;
    const std::vector<std::string> input = lines_of(temp_file("trussin.txt"));
    if (!c.heel) {
      EXPECT_TRUE(input.empty()) << c.supports;
      continue;
    }
    ASSERT_GT(input.size(), 3u) << c.supports;
    const int combinations = std::stoi(word(input[2], 2));
    const std::string heel = input[static_cast<std::size_t>(3 + combinations)];
    EXPECT_EQ(word(heel, 1) + "," + word(heel, 2) + " " + word(heel, 3), std::string("2000,2000 ") + c.heel)
        << c.supports;
  }
}

// A middle support of code FRR, the Y roller of c:tas, holds the truss along X only: c:tar names
// it, at its marker, as carrying no vertical load, and in every combination of the results file
// it carries none, the heels all of it; an RFR middle support carries its share and is not named.
TEST_F(AnalysisCommands, AYRollerIsNamedAndCarriesNoVerticalLoad) {
  for (const char* codes : {"FFR/FRR/RFR", "FFR/RFR/RFR"}) {
    SCOPED_TRACE(codes);
    const bool y_roller = std::string(codes) == "FFR/FRR/RFR";
    const std::string path = folder_ + "/roller-" + std::to_string(y_roller) + ".dxf";
    ASSERT_EQ(python("make '" + path + "' 2007 2000,5000,8000 1 codes=" + codes), "");
    const cadhost_run r = run(std::string("roller-") + (y_roller ? "y" : "x"), "tar\n<dialog zt_preport 277>\n", path);
    ASSERT_NE(r.exit_code, -1) << r.transcript;
    EXPECT_EQ(holds(r.transcript,
                    "The support at 5000,1990 (FRR, a Y roller) holds the truss along X only: it carries "
                    "no vertical load."),
              y_roller)
        << r.transcript;
    const design_results f(temp_file("trussoutput.txt"));
    ASSERT_TRUE(f.complete());
    int middle = 0;
    for (int i = 1; i <= f.n; ++i)
      if (f.code(i) != "RRR" && std::fabs(f.node(0, i, 1) - 5000) < 1) middle = i;
    ASSERT_NE(middle, 0);
    for (int c = 0; c < f.lc; ++c) {
      const double carried = -f.node(c, middle, 10);
      if (y_roller) {
        EXPECT_NEAR(carried, 0, 1e-6) << f.names[static_cast<std::size_t>(c)];
      } else if (c == 0) {
        EXPECT_GT(carried, 100) << f.names[static_cast<std::size_t>(c)];
      }
    }
  }
}

// Two support markers 20 apart, both snapped onto the heel: the truss turns about it. c:tan says
// the truss is unstable and fails, the label shows "Internal Error" marked failed, and the check
// report says so with no results.
// A sheet in view whose truss has no label to read its loads and spacing from is told and fails
// the run, where it ended with status 0 and nothing analysed.
TEST_F(AnalysisCommands, TanOnASheetWithoutAUsableLabelFailsTheRun) {
  const cadhost_run r = run("no-label", "tan\n", truss("no-label", "older", "2000,8000 0"));
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_NE(r.log.find("alert Sorry..Wind Load or Truss Spacing Invalid"), std::string::npos) << r.log;
}

TEST_F(AnalysisCommands, TanOnAnUnstableTrussSaysSo) {
  const cadhost_run r = run("unstable", "tan\n", truss("unstable", "older", "2000,2020"));
  ASSERT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_TRUE(holds(r.transcript, "Internal Error: the truss is unstable")) << r.transcript;
  EXPECT_TRUE(holds(r.transcript, "Truss T7 does not pass its analysis (Analysis Status = Internal Error 0%)"))
      << r.transcript;
  EXPECT_TRUE(holds(read(r), "Analysis Status = Internal Error 0%\n  TEXT zt_status F\n")) << read(r);
  const std::string report = temp_file("trusscheck.txt");
  EXPECT_TRUE(holds(report, "The truss is unstable (a mechanism, or a node no member holds): it has no results."))
      << report;
  EXPECT_FALSE(holds(report, "Member Results")) << report;
  EXPECT_FALSE(std::filesystem::exists(temp_ + "/trussdisp.txt"));
}

// The design-code path: the job record marked "2007", the results file of 2 + N LC + 4 M + 2 M LC
// lines, failing members marked, the supports' uplift, the heel joint's fastener count drawn, and
// the failed status in colour 1; the report window opens on the file and prints its summary.
TEST_F(AnalysisCommands, TarChecksTheMembersToTheDesignCode) {
  const std::string pdf = folder_ + "/summary.pdf";
  const cadhost_run r =
      run("tar", "tar\n<dialog zt_preport 32811;277>\n<print " + pdf + ">\n", truss("tar", "2007", "2000,8000"));
  // The report is shown, and the failed truss fails the run as c:tan's would.
  ASSERT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_TRUE(std::regex_search(r.transcript, std::regex("Truss T7 does not pass its analysis \\(Analysis Status = "
                                                         "Failed [0-9]+%\\)")))
      << r.transcript;
  const std::vector<std::string> results = lines_of(temp_file("trussoutput.txt"));
  ASSERT_GE(results.size(), 2u);
  EXPECT_EQ(results[0].rfind("T7 T7 \"AS/NZS 4600:2005-N\" \"1.0G\" \"Ws\" ", 0), 0u) << results[0];
  const int n = std::stoi(word(results[1], 0)), m = std::stoi(word(results[1], 1)), lc = std::stoi(word(results[1], 2));
  // Four nodes and five members, each chord split at its middle: eight nodes and nine members.
  EXPECT_EQ(n, 8);
  EXPECT_EQ(m, 9);
  EXPECT_EQ(results.size(), static_cast<std::size_t>(2 + n * lc + 4 * m + 2 * m * lc));
  EXPECT_EQ(word(results[1], 5), "Failed");
  const std::string drawing = read(r);
  for (const char* part : {"layer 0 zt_2007 2007\n", "  TRACE zt_fail ", "  CIRCLE zt_uplift ",
                           "TEXT 1 Analysis Status = Failed ", "  TEXT zt_status F\n", "m_joint 1\n"})
    EXPECT_TRUE(holds(drawing, part)) << part << "\n" << drawing;
  // The heel's thinnest member is 0.4 thick: SC12 gives Q = 0.5 min(8800, 2.7 x 0.4 x 5.5 x 500,
  // 4.2 sqrt(0.4^3 x 5.5) x 500) = 623 N, so the count is the load over 623 rounded up.
  const std::string capacity = "TEXT zt_capacity 0.623 0.623 ";
  const std::size_t joint = drawing.find(capacity);
  ASSERT_NE(joint, std::string::npos) << drawing;
  const int count = std::stoi(drawing.substr(joint + capacity.size()));
  EXPECT_GT(count, 1);
  EXPECT_TRUE(holds(drawing, "TEXT 256 F" + std::to_string(count) + "\n")) << drawing;
  // The report window opens on the file just written: its summary names the code and the two
  // supports' reactions (magnitudes, no sign).
  EXPECT_TRUE(holds(r.transcript, "[dialog zt_preport")) << r.transcript;
  const std::string summary = testing_support::CommandOutput("pdftotext -layout '" + pdf + "' - 2>&1");
  EXPECT_TRUE(holds(summary, "Engineering Design Summary")) << summary;
  EXPECT_TRUE(holds(summary, "AS/NZS 4600:2005-N")) << summary;
  EXPECT_TRUE(std::regex_search(summary, std::regex("Reactions Up \\(L>R\\) +[0-9]+, ?[0-9]+,"))) << summary;
}

// c:tanb draws its numbering diagram and, as c:tan and c:tar, fails the run on a truss that does
// not pass.
TEST_F(AnalysisCommands, TanbFailsTheRunOnATrussThatDoesNotPass) {
  const cadhost_run r = run("tanb", "tanb\n", truss("tanb", "2007", "2000,8000"));
  ASSERT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_TRUE(
      std::regex_search(r.transcript, std::regex("Truss T7 does not pass its analysis \\(Analysis Status = Failed")))
      << r.transcript;
}

// A results file that cannot be written is said, and the report of the previous truss is not
// shown.
TEST_F(AnalysisCommands, AResultsFileThatCannotBeWrittenIsReported) {
  std::filesystem::create_directories(temp_ + "/trussoutput.txt/held");
  const cadhost_run r = run("unwritable", "tar\n", truss("unwritable", "2007", "2000,8000"));
  ASSERT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_TRUE(holds(r.transcript, "Could not write " + temp_ + "/trussoutput.txt")) << r.transcript;
  EXPECT_FALSE(holds(r.transcript, "[dialog zt_preport")) << r.transcript;
  EXPECT_TRUE(holds(r.transcript, "Analysis Status = Failed ")) << r.transcript;
}

// c:tal analyses the truss in view and shows the result diagrams of that run.
TEST_F(AnalysisCommands, TalShowsTheDiagramsOfTheRunItStarts) {
  const cadhost_run r = run("tal", "tal\n<dialog zj_line_dwg 259;32785>\n", truss("tal", "older", "2000,8000"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_FALSE(holds(r.log, "Non Engineered")) << r.log;
  EXPECT_TRUE(holds(r.transcript, "[dialog zj_line_dwg")) << r.transcript;
  EXPECT_TRUE(holds(r.transcript, "Analysis Status = Passed 67%")) << r.transcript;
}

// The design-code path reads the label's design record whole: a standard count of fixings "1,0"
// (once read as 1, so that no joint's count differing from it was drawn) is refused naming the
// record and the field; the run fails (status 1) before the label is marked, where the intact
// drawing is analysed and marked.
TEST_F(AnalysisCommands, TarRefusesADamagedDesignRecord) {
  const std::string in = truss("tar-damage", "2007", "2000,8000");
  const cadhost_run intact = run("tar-intact", "tar\n", in);
  ASSERT_EQ(intact.exit_code, 1) << intact.transcript;  // the truss fails its design (above)
  ASSERT_TRUE(holds(read(intact), "TEXT 1 Analysis Status = Failed ")) << read(intact);
  const std::string damaged = folder_ + "/tar-damaged.dxf";
  ASSERT_EQ(
      testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/../../../tests/data/damage_record.py '" +
                                     in + "' '" + damaged + "' zt_design 1,0 16 2>&1"),
      "");
  const cadhost_run r = run("tar-damaged", "tar\n", damaged);
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_TRUE(holds(r.transcript,
                    "the \"zt_design\" record has a field 16 (standard fixings count, \"1,0\") that is "
                    "no number"))
      << r.transcript;
  const std::string drawing = read(r);
  EXPECT_FALSE(holds(drawing, "Analysis Status = Failed")) << drawing;
  EXPECT_FALSE(holds(drawing, "m_joint 1\n")) << drawing;
}

// The toe code the heel height is limited by (field 34 of the system's layout record) is read
// whole: "1O" (once 1, the 115 toe) is refused naming the layout record and the field, and c:tan
// fails before the label is marked; the layout's intact code runs as before.
TEST_F(AnalysisCommands, TanRefusesADamagedToeCode) {
  const std::string in = truss("toe", "older", "2000,8000");
  std::filesystem::create_directories(folder_ + "/c/zeltwall/library");
  for (const char* code : {"1", "1O"}) {
    SCOPED_TRACE(code);
    std::string layout = "SYS_LAYOUT_DEFAULT";
    for (int k = 0; k < 42; ++k) layout += k == 34 ? std::string(" ") + code : " 0";
    std::ofstream(folder_ + "/c/zeltwall/library/Generic.da6", std::ios::binary) << layout << "\n";
    const cadhost_run r = run(std::string("toe-") + code, "tan\n", in);
    const std::string drawing = read(r);
    if (std::string(code) == "1") {
      EXPECT_EQ(r.exit_code, 0) << r.transcript;
      EXPECT_TRUE(holds(drawing, "Analysis Status = Passed")) << drawing;
    } else {
      EXPECT_EQ(r.exit_code, 1) << r.transcript;
      EXPECT_TRUE(holds(r.transcript,
                        "the system's truss layout: the \"zt_prop\" record has a field 34 (toe code, "
                        "\"1O\") that is no number"))
          << r.transcript;
      EXPECT_FALSE(holds(drawing, "Analysis Status = Passed")) << drawing;
    }
  }
}
