/*
 * Takes drawings through DXF and checks that their content survives and that bad values are
 * refused. The fixture tests build a drawing with sds calls and save it in this process; the
 * others run the cadhost program as a child process and feed it a script or piped answers. ezdxf,
 * started through Python, is the independent second reader, and its output is checked as text.
 * Files pass between the steps through a shared temp folder, so each test needs file names of its
 * own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "HostTestSupport.h"
#include "cadfiles/DxfCodes.h"
#include "cadfiles/DxfReader.h"
#include "host/DrawingIo.h"
#include "system/Process.h"
#include "testing/RunCommand.h"

namespace {

using DxfRoundTrip = HostTest;

// Standard error joins the output, so a Python traceback ends up in the text the tests compare and
// print. The verb make prints nothing when it succeeds.
std::string ezdxf(const std::string& verb, const std::string& file) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/ezdxf_check.py " + verb + " '" + file +
                                        "' 2>&1");
}

std::string temp(const std::string& name) { return ::testing::TempDir() + "/" + name; }

}  // namespace

TEST_F(DxfRoundTrip, AHostDrawingReadsInEzdxfWithItsExtendedData) {
  // A block with an attribute, for inserts.
  sds_point o = {0, 0, 0}, x = {100, 0, 0};
  // The order matters: BLOCK opens the definition, the line and the attribute definition go into
  // it, and ENDBLK closes it. sds_entmake does not take over the lists, so each one is freed here.
  for (sds_resbuf* l :
       {sds_buildlist(RTDXF0, "BLOCK", 2, "bor7", 10, o, 70, 2, 0), sds_buildlist(RTDXF0, "LINE", 10, o, 11, x, 0),
        sds_buildlist(RTDXF0, "ATTDEF", 10, x, 40, 2.5, 1, "-", 2, "JOB", 3, "Job", 70, 0, 0),
        sds_buildlist(RTDXF0, "ENDBLK", 0)}) {
    ASSERT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
  }
  auto line = make(line_list(0, 0, 10, 5, "walls"));
  // Longer than the 255 bytes traditionally allowed in one extended-data string, and ending in
  // quotes, bars, brackets and non-ASCII UTF-8, so that cutting, splitting or bad escaping shows
  // up.
  std::string long_text(1200, 'm');
  long_text += " \"quoted\" |bars| (brackets) Gr\xC3\xB6\xC3\x9F\xE2\x82\xAC";
  sds_point mark = {10, 5, 0};
  attach(line, "detail material", sds_buildlist(1000, long_text.c_str(), 0));
  // One group of each kind: string, position, real, 16-bit and 32-bit integer. 100000 does not fit
  // 1070, and under 1071 the variadic argument is a long, hence the L.
  attach(line, "panel code",
         sds_buildlist(1000, "A 2400 \"x y\" EOL", 1011, mark, 1040, 2.5, 1070, 7, 1071, 100000L, 0));
  ASSERT_EQ(
      sds_command(RTSTR, "polyline", RTSTR, "0,0", RTSTR, "w", RTREAL, 0.0, RTREAL, 5.0, RTSTR, "50,0", RTSTR, "", 0),
      RTNORM);
  sds_name pl;
  sds_entlast(pl);
  sds_point v1 = {0, 10, 0}, v2 = {5, 15, 0};
  // A polyline of the older kind is made piece by piece: a header whose 66 says that vertices
  // follow, the vertices, then SEQEND. The file thus holds both this kind and the LWPOLYLINE drawn
  // by command above.
  for (sds_resbuf* l : {sds_buildlist(RTDXF0, "POLYLINE", 66, 1, 70, 0, 0), sds_buildlist(RTDXF0, "VERTEX", 10, v1, 0),
                        sds_buildlist(RTDXF0, "VERTEX", 10, v2, 42, 0.5, 0), sds_buildlist(RTDXF0, "SEQEND", 0)}) {
    ASSERT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
  }
  ASSERT_EQ(sds_command(RTSTR, "text", RTSTR, "m", RTSTR, "5,5", RTREAL, 2.5, RTSTR, "30", RTSTR, "Label \"A\"", 0),
            RTNORM);
  sds_point at = {200, 0, 0};
  ASSERT_EQ(
      sds_command(RTSTR, "insert", RTSTR, "bor7", RTPOINT, at, RTSTR, "", RTSTR, "", RTSTR, "", RTSTR, "J-100", 0),
      RTNORM);
  sds_point c1 = {0, 0, 0}, c2 = {0, 100, 0}, c3 = {1000, 0, 0}, c4 = {1000, 100, 0};
  auto trace = make(sds_buildlist(RTDXF0, "TRACE", 8, "walls", 10, c1, 11, c2, 12, c3, 13, c4, 0));
  attach(trace, "panel trace", sds_buildlist(1000, "GWN 0 0 0 6000 EOL", 0));
  sds_point f4 = {0, 1, 2};
  auto face = make(sds_buildlist(RTDXF0, "3DFACE", 10, c1, 11, c2, 12, c3, 13, f4, 0));
  ASSERT_EQ(sds_command(RTSTR, "-group", RTSTR, "c", RTSTR, "*", RTSTR, "", RTENAME, line.data(), RTENAME, trace.data(),
                        RTSTR, "", 0),
            RTNORM);
  sds_name layer0;
  sds_tblobjname("LAYER", "0", layer0);
  attach({layer0[0], layer0[1]}, "zt_version", sds_buildlist(1000, "Release 5.2", 0));
  std::string file = temp("host-drawing.dxf");
  host::save_drawing(h().drawing(), file);

  std::string listed = ezdxf("list", file);
  EXPECT_NE(listed.find("errors 0\n"), std::string::npos) << listed;
  std::string hl = handle_of(line), ht = handle_of(trace);
  // These pieces may stand anywhere in the listing. Line, trace and face are tied to their
  // handles, while entities made by commands are known by type and layer only. The group entry
  // puts the lower handle string first.
  const std::string expected[] = {
      "entity " + hl + " LINE walls",
      "xdata " + hl + " detail material: 1000 \"" + std::string(1200, 'm') +
          " \\\"quoted\\\" |bars| (brackets) Gr\xC3\xB6\xC3\x9F\xE2\x82\xAC\"",
      "xdata " + hl + " panel code: 1000 \"A 2400 \\\"x y\\\" EOL\" 1011 (10.0,5.0,0.0) 1040 2.5 1070 7 1071 100000",
      "LWPOLYLINE 0",
      "POLYLINE 0",
      "TEXT 0",
      "INSERT 0",
      "xdata " + ht + " panel trace: 1000 \"GWN 0 0 0 6000 EOL\"",
      "entity " + handle_of(face) + " 3DFACE 0",
      "attrib ",
      "=\"J-100\"",
      "xdata LAYER:0 zt_version: 1000 \"Release 5.2\"",
      "group *A1 " + (hl < ht ? hl + "," + ht : ht + "," + hl),
  };
  for (const std::string& e : expected) EXPECT_NE(listed.find(e), std::string::npos) << e << "\n---\n" << listed;
  // The host reads its own file back whole.
  auto again = host::load_drawing(file, 50);
  // Looking the line up by its old handle shows that handles survive saving and loading; groups[0]
  // must then hold the long text in one piece.
  const host::DbObject& l2 = again->obj(again->by_handle(*cadfiles::parse_handle(hl)));
  EXPECT_EQ(l2.xapp("detail material")->groups[0].s, long_text);
  (void)pl;
}

// A value no reader would take back stops the save; the file saved before stays as it was.
TEST_F(DxfRoundTrip, ValuesDxfCannotCarryStopTheSave) {
  auto line = make(line_list(0, 0, 10, 5));
  std::string path = temp("kept.dxf");
  host::save_drawing(h().drawing(), path);
  std::ifstream before_in(path, std::ios::binary);
  std::string before((std::istreambuf_iterator<char>(before_in)), {});
  // 2 to the 40th needs more than the 32 bits of a 1071 group.
  const long too_big = 1L << 40;
  attach(line, "panel code", sds_buildlist(1071, too_big, 0));
  try {
    host::save_drawing(h().drawing(), path);
    FAIL() << "saved";
  } catch (const cadfiles::DxfError& e) {
    // The message has to give entity type, handle and group code, so that the value can be found
    // in a large drawing.
    EXPECT_NE(std::string(e.what()).find("cannot save LINE " + handle_of(line) +
                                         ": group 1071 holds a value DXF cannot carry"),
              std::string::npos)
        << e.what();
  }
  std::ifstream after_in(path, std::ios::binary);
  // A save that emptied the old file before it met the bad value would fail here.
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after_in)), {}), before);
}

TEST_F(DxfRoundTrip, R12FilesAreWrittenToo) {
  make(line_list(0, 0, 1, 1));
  ASSERT_EQ(sds_command(RTSTR, "polyline", RTSTR, "0,0", RTSTR, "5,0", RTSTR, "5,5", RTSTR, "", 0), RTNORM);
  std::string file = temp("host-r12.dxf");
  host::save_drawing(h().drawing(), file, cadfiles::DxfVersion::R12);
  std::string listed = ezdxf("list", file);
  EXPECT_NE(listed.find("errors 0\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find(" LINE 0"), std::string::npos);
  // The leading space keeps LWPOLYLINE from matching.
  EXPECT_NE(listed.find(" POLYLINE 0"), std::string::npos) << listed;  // no LWPOLYLINE in R12
  auto back = host::load_drawing(file, 7);
  // 1 line + 1 polyline + 3 vertices = 5, so the bound holds with or without the seqend.
  EXPECT_GE(back->entities.size(), 5u);  // line, polyline, 3 vertices, seqend
}

TEST(DxfThroughCadhost, AnEzdxfDrawingKeepsEveryEntity) {
  std::string in = temp("ezdxf-made.dxf"), out = temp("ezdxf-saved.dxf"), none = temp("empty.scr");
  std::ofstream(none) << "";
  ASSERT_EQ(ezdxf("make", in), "");
  sys::ProcessResult r = sys::StartProcess({CADHOST_PATH, {in, "--script", none, "--save", out, "--quiet"}, "", true});
  ASSERT_EQ(r.ExitCode, 0);
  std::string before = ezdxf("list", in), after = ezdxf("list", out);
  EXPECT_NE(after.find("errors 0\n"), std::string::npos) << after;
  EXPECT_EQ(before, after);
  // Two listings could agree while both lack an entity type, so the types that matter are also
  // looked for by name.
  for (const char* t : {"HATCH", "SPLINE", "MTEXT", "DIMENSION", "ELLIPSE", "group FRAME"})
    EXPECT_NE(after.find(t), std::string::npos) << t;
}

TEST(DxfThroughCadhost, MalformedFilesAreRefusedWithTheirLine) {
  std::string bad = temp("bad.dxf");
  std::ofstream(bad) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot-a-number\n0\nENDSEC\n0\nEOF\n";
  try {
    host::load_drawing(bad, 3);
    FAIL() << "no error";
  } catch (const cadfiles::DxfError& e) {
    EXPECT_EQ(e.line(), 8u);
  }
  std::string none = temp("empty2.scr");
  std::ofstream(none) << "";
  sys::ProcessResult r = sys::StartProcess({CADHOST_PATH, {bad, "--script", none, "--quiet"}, "", true});
  EXPECT_EQ(r.ExitCode, 2);
  // The refusal names the file and the line.
  const std::string said = testing_support::CommandOutput(std::string(CADHOST_PATH) + " '" + bad + "' --script '" +
                                                          none + "' --quiet 2>&1 >/dev/null");
  EXPECT_EQ(said.rfind("cadhost: " + bad + ": line 8: ", 0), 0u) << said;
}

// cadhost at a terminal (the answers come through a pipe here).
TEST(CadhostAtATerminal, HelpQuitAndExitStatus) {
  const std::string cadhost = CADHOST_PATH;
  for (const char* flag : {"--help", "-h"}) {
    // The helper returns the output as text, so the shell appends the exit status to it as rc=.
    std::string out = testing_support::CommandOutput(cadhost + " " + flag + " 2>/dev/null; echo rc=$?");
    EXPECT_EQ(out.rfind("usage: cadhost", 0), 0u) << out;
    EXPECT_NE(out.find("\nrc=0\n"), std::string::npos) << out;
  }
  EXPECT_NE(testing_support::CommandOutput(cadhost + " --version 2>/dev/null; echo rc=$?").find("cadhost "),
            std::string::npos);
  // 2>&1 placed before >/dev/null sends standard error to the pipe and drops standard output, so
  // the usage text for a bad flag has to arrive as an error.
  EXPECT_NE(testing_support::CommandOutput(cadhost + " --nonsense 2>&1 >/dev/null; echo rc=$?").find("usage: cadhost"),
            std::string::npos);

  // A typing error, a drawing made and saved through quit: the session succeeds, and the
  // transcript shows what was answered.
  std::string saved = temp("quit-saved.dxf");
  std::remove(saved.c_str());
  // Each line answers one prompt: the empty one after setvar lunits keeps the value 2, the one
  // after 1,1 ends the line command, and maybe is turned down before y is accepted. The status is
  // cadhost's, as it comes last in the pipe.
  std::string out = testing_support::CommandOutput(
      "printf 'setvar lunits\\n\\nfoo\\nline\\n0,0\\n1,1\\n\\nhelp\\nquit\\nmaybe\\ny\\n" + saved + "\\n' | " +
      cadhost + " 2>&1; echo rc=$?");
  for (const char* shown :
       {"Command: setvar lunits\n", "Variable name: lunits\n", "New value for LUNITS <2>: \n",
        "Unknown command \"foo\"", "From point: 0,0\n", "To point: 1,1\n", "  setvar",
        "Save changes to Drawing1.dwg? [Yes/No] <Yes>: maybe\nAnswer Yes or No.", "Save drawing as: ", "\nrc=0\n"})
    EXPECT_NE(out.find(shown), std::string::npos) << shown << "\n" << out;
  std::string listing = ezdxf("list", saved);
  EXPECT_NE(listing.find("errors 0\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find(" LINE 0\n"), std::string::npos) << listing;

  // Changes thrown away after a typing error: the session ends with a failure status; the
  // same session without changes does not.
  out = testing_support::CommandOutput("printf 'line\\n0,0\\n1,1\\n\\nfoo\\nexit\\nno\\n' | " + cadhost +
                                       " >/dev/null 2>&1; echo rc=$?");
  // All other output is dropped, so rc is the whole text. The answer no throws the drawn line
  // away, which together with the unknown foo gives status 1.
  EXPECT_EQ(out, "rc=1\n");
  // Opens the file saved by the first session. Nothing is changed, so no answer follows quit, and
  // foo alone does not fail the session.
  out = testing_support::CommandOutput("printf 'foo\\nquit\\n' | " + cadhost + " " + saved +
                                       " >/dev/null 2>&1; echo rc=$?");
  EXPECT_EQ(out, "rc=0\n");
}

namespace {

// Runs cadhost on a drawing ezdxf made with `make` (python statements on `d`, a new drawing, and
// `m`, its model space), then `check` (python on `d`, the saved drawing, printing what is checked).
std::string through_cadhost(const std::string& name, const std::string& make, const std::string& script,
                            const std::string& check, int& exit_code) {
  const std::string in = temp(name + "-in.dxf"), out = temp(name + "-out.dxf"), scr = temp(name + ".scr");
  // The statements sit inside a double-quoted shell string, so callers must keep to single quotes
  // and avoid $ and backquotes.
  const std::string made =
      testing_support::CommandOutput("/usr/bin/python3 -c \"import ezdxf\nd = ezdxf.new()\nm = d.modelspace()\n" +
                                     make + "\nd.saveas('" + in + "')\" 2>&1");
  // Success prints nothing, so any output counts as a failure. exit_code is then left untouched,
  // which is why callers start it at -1.
  if (!made.empty()) return "ezdxf: " + made;
  std::ofstream(scr) << script;
  exit_code = sys::StartProcess({CADHOST_PATH, {in, "--script", scr, "--save", out, "--quiet"}, "", true}).ExitCode;
  return testing_support::CommandOutput(
      "/usr/bin/python3 -c \"import ezdxf\nfrom shapely.geometry import Polygon\n"
      "d = ezdxf.readfile('" +
      out + "')\n" + check + "\" 2>&1");
}

}  // namespace

// Closed outlines as other programs write them: one with a vertex repeated, one whose last vertex
// repeats its first. Both are 9 x 6 m to shapely, and both are found by -boundary and hatched.
TEST(DxfThroughCadhost, OutlinesWithRepeatedVerticesBoundAndHatch) {
  int status = -1;
  // The -boundary points are the middles of the two outlines; the hatch points 0,3000 and
  // 20000,3000 lie on their left edges and select by touching them.
  const std::string seen = through_cadhost(
      "repeated",
      "m.add_lwpolyline([(0, 0), (9000, 0), (9000, 0), (9000, 6000), (0, 6000)], close=True)\n"
      "m.add_lwpolyline([(20000, 0), (29000, 0), (29000, 6000), (20000, 6000), (20000, 0)], close=True)",
      "-boundary\n4500,3000\n\n-boundary\n24500,3000\n\n"
      "hatch\nlines\n0\n450\nno\n0,3000\n\nhatch\nlines\n0\n450\nno\n20000,3000\n\n",
      "areas = lambda t: sorted(round(Polygon([(v[0], v[1]) for v in (e.get_points() if t == 'LWPOLYLINE' else "
      "e.paths[0].vertices)]).area) for e in d.modelspace().query(t))\n"
      "print(areas('LWPOLYLINE'), areas('HATCH'), len(d.audit().errors))",
      status);
  EXPECT_EQ(status, 0);
  // 9000 * 6000 = 54000000. The four polylines are the two drawn by ezdxf and the two made by
  // -boundary; the last 0 counts audit errors.
  EXPECT_EQ(seen, "[54000000, 54000000, 54000000, 54000000] [54000000, 54000000] 0\n");
}

// ezdxf's new drawings make "ISO-25" the current dimension style without a record of it: the
// dimension names "Standard", which the table holds, and ezdxf's audit finds nothing to mend.
TEST(DxfThroughCadhost, ADimensionNamesAStyleTheDrawingHolds) {
  int status = -1;
  // The names are printed too, because all() is true for an empty list. The audit's fixes are
  // counted since ezdxf may mend a fault instead of listing it as an error.
  const std::string seen =
      through_cadhost("dimstyle", "m.add_line((0, 0), (5000, 0))", "dim1\nhor\n0,0\n5000,0\n2500,-1000\n\n",
                      "names = [e.dxf.dimstyle for e in d.modelspace().query('DIMENSION')]\n"
                      "print(names, all(n in d.dimstyles for n in names), len(d.audit().fixes))",
                      status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(seen, "['Standard'] True 0\n");
}
