// The "zprinting" record: what the record reader would mangle in a printer name (backslashes,
// parentheses, and "@", which stands for a backslash) comes back as it went in, and records of
// the older encoding still read.
#include <gtest/gtest.h>

#include "common/data_records.h"
#include "common/tests/HelperTestSupport.h"
#include "tools/printing/spool_print.h"

namespace {

class PrintSettings : public HostSession {};

TEST_F(PrintSettings, PrinterNamesSurviveTheRecord) {
  for (const std::string name : {"\\\\srv\\q (1)", "HP LaserJet", "plot@office (A3)", "\\\\srv\\a@b", "None"}) {
    spool_print::settings s;
    s.printer = name;
    s.paper = "ISO A3 (420.00 x 297.00 MM)";
    spool_print::settings back;
    ASSERT_TRUE(spool_print::parse_record(spool_print::settings_record(s), back)) << spool_print::settings_record(s);
    EXPECT_EQ(back.printer, name);
    EXPECT_EQ(back.paper, s.paper);
  }
  // Stored by the older encoding: every "@" a backslash.
  EXPECT_EQ(spool_print::decode_printer("@@srv@q [1]"), "\\\\srv\\q (1)");
  EXPECT_EQ(spool_print::encode_printer("\\\\srv\\q (1)"), "@@srv@q [1]");
}

TEST_F(PrintSettings, RecordLayoutAndDefaults) {
  spool_print::settings s;
  s.printer = "HP";
  s.paper = "A4";
  s.orientation = "Portrait";
  s.print_layouts = 1;
  s.print_details = 0;
  s.copies = "3";
  s.explode_trace = 0;
  s.pen_library = "Mono";
  EXPECT_EQ(spool_print::settings_record(s), "\"HP\" \"A4\" \"Portrait\"   1 1 0 3 0 \"Mono\" EOL");
  spool_print::settings d;
  EXPECT_EQ(spool_print::settings_record(d), "\"None\" \"None\" \"None\"   1 0 1 1 1 \"Zeltseries\" EOL");
  // Without the end marker: the defaults.
  spool_print::settings damaged;
  EXPECT_FALSE(spool_print::parse_record("\"HP\" \"A4\" \"Portrait\" 1 1 0 3 0 \"Mono\"", damaged));
  EXPECT_EQ(damaged.printer, "None");
  EXPECT_EQ(damaged.pen_library, "Zeltseries");
  // A flag that is no number ("1O", once read as 1, or "x", once 0) is no record either.
  for (const char* record :
       {"\"HP\" \"A4\" \"Portrait\" 1 1O 0 3 0 \"Mono\" EOL", "\"HP\" \"A4\" \"Portrait\" 1 1 x 3 0 \"Mono\" EOL",
        "\"HP\" \"A4\" \"Portrait\" 1 1 0 3 0,5 \"Mono\" EOL"}) {
    spool_print::settings flags;
    flags.printer = "HP";
    EXPECT_FALSE(spool_print::parse_record(record, flags)) << record;
    EXPECT_EQ(flags.printer, "None") << record;
  }
}

}  // namespace
