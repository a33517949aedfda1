/*
 * Checks the message library from the caller's side: a case composes lines in the shared buffer,
 * then either takes them back as text or emits them and looks at the recorded interface-layer
 * calls. Misuse runs inside capture, which hands back what was written to the two output streams
 * and a stop code, where -1 means the program was not ended. The expected misuse text is built by
 * one helper, with the walkback text added when the report is fatal. Buffer, switches and
 * thresholds are shared by the whole run, so loops empty or reset them between table rows. Cases
 * that need a fresh process or a real exit run as death tests instead.
 */
#include "base/msg/message.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/msg/msg_test_support.h"
#include "base/util/util.h"
#include "platform/fortio/units.h"
#include "platform/sys/stop.h"

namespace base {
namespace {

using msg_test::capture;
using msg_test::Emitted;
using msg_test::MessageLibrary;
using msg_test::Streams;

using Lines = std::vector<std::string>;

std::string rep(char c, std::size_t n) { return std::string(n, c); }

// The report block of the misuse report, as written to standard output.
std::string report_block(std::string_view routine, std::string_view text, int32_t value,
                         const Lines& buffer) {
  // The number is right-adjusted in eight places behind one blank, so 24 appears after seven
  // blanks. Sixteen characters hold even the widest 32-bit value, which is eleven characters with
  // its sign.
  char v[16];
  std::snprintf(v, sizeof v, "%8d", value);
  std::string s = "***** ILLEGAL USE OF \"MESSAG\" MODULE *****\n";
  s += "      SUBROUTINE: " + std::string(routine) + "\n";
  s += "      " + std::string(text) + " " + v + "\n";
  if (buffer.empty()) {
    s += "      MESSAGE BUFFER IS EMPTY.\n";
  } else {
    s += "      CONTENTS OF MESSAGE BUFFER:\n";
    // An empty buffer line is reported as one blank behind the six of the indent, so the record is
    // seven blanks and not six.
    for (const std::string& l : buffer) s += "      " + (l.empty() ? std::string(" ") : l) + "\n";
  }
  s += " \n";
  return s;
}

// Follows the report block whenever a misuse ends the program. For MSGSYS it is all that standard
// output receives, because the banner goes to standard error there.
const char* const kWalkback =
    "        \n        \n %PROGRAM WALKBACK BY PELTIS:WALK:\n _________________________________\n"
    "        \n %NOT IMPLEMENTED\n";

// These two outlive a single case, so a case that counts wind-ups sets the counter to 0 before it
// installs the routine.
int g_windups = 0;
bool g_flag_at_windup = true;
void counting_windup() {
  ++g_windups;
  // Reads the flag at the moment of the wind-up, because the case wants its value at that point
  // and not after the stop.
  GETSTP(g_flag_at_windup);
}

// ---------------------------------------------------------------------------
// New lines

TEST_F(MessageLibrary, LongTextsAreSplitIntoContinuationLines) {
  struct Case {
    std::string text;
    Lines lines;
  };
  // 78 and 76 are the text a first and a middle line can carry beside their marks, 78 + 2 and 2 +
  // 76 + 2. A last line needs only the leading mark and takes 78. So with 79 characters left after
  // two lines, 76 go into another middle line and 3 into the last one.
  const std::string a78 = rep('a', 78), b76 = rep('b', 76);
  const Case cases[] = {
      {rep('x', 80), {rep('x', 80)}},
      {rep('x', 80) + "     ", {rep('x', 80)}},  // trailing blanks do not count
      {a78 + "xyz", {a78 + " &", "& xyz"}},
      {a78 + b76 + rep('c', 46), {a78 + " &", "& " + b76 + " &", "& " + rep('c', 46)}},
      // 78 characters left after the first line fit the last line exactly.
      {a78 + b76 + rep('c', 78), {a78 + " &", "& " + b76 + " &", "& " + rep('c', 78)}},
      {a78 + b76 + rep('c', 79),
       {a78 + " &", "& " + b76 + " &", "& " + rep('c', 76) + " &", "& ccc"}},
      {"", {""}},
      {"   ", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    MSGPUT(c.text);
    // Lines come back without their trailing blanks, which is why a text of three blanks is
    // expected as an empty line. Taking them also empties the buffer for the next row.
    EXPECT_EQ(take_lines(), c.lines);
  }
}

TEST_F(MessageLibrary, TwentyFifthLineClearsTheBufferWithAReport) {
  Lines first;
  for (int k = 1; k <= 24; ++k) MSGPUT("line " + std::to_string(k));
  int stop = 0;
  Streams s = capture([] { MSGPUT("line 25"); }, &stop);
  EXPECT_EQ(stop, -1);
  Lines before;
  for (int k = 1; k <= 24; ++k) before.push_back("line " + std::to_string(k));
  EXPECT_EQ(s.out, report_block("MSGPUT", "CLEARING BUFFER: TOO MANY LINES IN BUFFER:", 24, before));
  EXPECT_EQ(take_lines(), (Lines{"line 25"}));
}

TEST_F(MessageLibrary, ContinuationLinesThatMeetAFullBufferAreLostSilently) {
  for (int k = 1; k <= 23; ++k) MSGPUT("l");
  Streams s = capture([] { MSGPUT(rep('x', 200)); });
  EXPECT_EQ(s.out, "");
  Lines lines = take_lines();
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[23], rep('x', 78) + " &");
}

TEST_F(MessageLibrary, IoStatusLine) {
  MSGOPR(29);
  std::string expected(72, ' ');
  IOSTXT(29, expected);
  EXPECT_EQ(take_lines(), (Lines{std::string(ui::trimmed(expected))}));
}

// ---------------------------------------------------------------------------
// Fields

TEST_F(MessageLibrary, FieldSearchTable) {
  struct Field {
    int32_t line, col, width, dec;
    char kind;
  };
  struct Case {
    Lines buffer;
    std::vector<Field> fields;
  };
  // The width counts every character of the field, its letter or point included: six "$", "G" and
  // four "$" make width 11 with 4 decimals. In "Call to $$$$$$, Status = $$$$$" the first field
  // takes columns 9 to 14, the eleven characters of text follow, and the second starts at column
  // 26.
  const Case cases[] = {
      {{"$$$$$"}, {{1, 1, 5, 0, 'I'}}},
      {{"$$$$$$G$$$$"}, {{1, 1, 11, 4, 'G'}}},
      {{"$$$.$$"}, {{1, 1, 6, 2, 'F'}}},
      {{"$$$$E$$$"}, {{1, 1, 8, 3, 'E'}}},
      {{"$$$F$$"}, {{1, 1, 6, 2, 'F'}}},
      {{"x E$$$ y"}, {{1, 3, 4, 3, 'E'}}},
      {{".$$"}, {{1, 1, 3, 2, 'F'}}},
      // A capital letter in ordinary text directly before "$" starts a field.
      {{"PRICE$$ ok"}, {{1, 5, 3, 2, 'E'}}},
      {{"Call to $$$$$$, Status = $$$$$"}, {{1, 9, 6, 0, 'I'}, {1, 26, 5, 0, 'I'}}},
      {{"no field", "  $$ and G$$"}, {{2, 3, 2, 0, 'I'}, {2, 10, 3, 2, 'G'}}},
      // A letter not followed by "$" is text; a lower-case letter never starts a field.
      {{"e$$ G x"}, {{1, 2, 2, 0, 'I'}}},
      // A field never runs on into the next line.
      {{rep(' ', 77) + "$$$", "$$"}, {{1, 78, 3, 0, 'I'}, {2, 1, 2, 0, 'I'}}},
      {{rep(' ', 79) + "E", "$$"}, {{2, 1, 2, 0, 'I'}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buffer[0]);
    // FINDLC leaves the lines in the buffer and moves the scan position on. Clearing removes both
    // traces of the previous row, so lines count from 1 again.
    MSGCLR();
    for (const std::string& l : c.buffer) MSGPUT(l);
    for (const Field& f : c.fields) {
      // Starting values that no field can have, so an output that FINDLC leaves untouched fails
      // the comparison.
      int32_t line = -9, col = -9, width = -9, dec = -9;
      char kind = '?';
      FINDLC(line, col, width, dec, kind);
      EXPECT_EQ(kind, f.kind);
      EXPECT_EQ(line, f.line);
      EXPECT_EQ(col, f.col);
      EXPECT_EQ(width, f.width);
      EXPECT_EQ(dec, f.dec);
    }
    // One search more than the row has fields: it must come back with kind ' ', which proves that
    // no further text was taken for a field.
    int32_t line = 0, col = 0, width = 0, dec = 0;
    char kind = '?';
    Streams s = capture([&] { FINDLC(line, col, width, dec, kind); });
    EXPECT_EQ(kind, ' ');
    EXPECT_NE(s.out.find("$$ FIELD NOT FOUND, J="), std::string::npos);
  }
}

// The search covers only the lines in use. With one line of 80 characters it ends at position 81,
// the number in the report. The report is not fatal, and the blank kind tells the caller that
// there is nothing to fill.
TEST_F(MessageLibrary, FieldNotFoundReportsThePositionAndGoesOn) {
  MSGPUT("no fields here");
  int stop = 0;
  int32_t line = 0, col = 0, width = 0, dec = 0;
  char kind = '?';
  Streams s = capture([&] { FINDLC(line, col, width, dec, kind); }, &stop);
  EXPECT_EQ(stop, -1);
  EXPECT_EQ(kind, ' ');
  EXPECT_EQ(s.out, report_block("FINDLC", "$$ FIELD NOT FOUND, J=", 81, {"no fields here"}));
}

// The "E" directly behind the decimals of the "G" field makes the field ambiguous, and that ends
// the program. The report names FINDLC although MSGFRE was called, because the fill routine leaves
// the search to it.
TEST_F(MessageLibrary, RealFieldFollowedByALetterIsFatal) {
  g_windups = 0;
  set_windup_routine(&counting_windup);
  MSGPUT("$$$$$$G$$$$E");
  int stop = 0;
  Streams s = capture([] { MSGFRE(1.0f); }, &stop);
  EXPECT_EQ(stop, 1);
  EXPECT_EQ(g_windups, 1);
  EXPECT_EQ(s.out, report_block("FINDLC", "$$ FIELD MAY NOT END WITH . E F G", 0, {"$$$$$$G$$$$E"}) +
                       kWalkback);
}

// A number that does not fit fills the field with "*" and is never cut: -123 needs four characters
// and gets three stars. The sign counts, so -2147483647 needs eleven places. In "$$.$$" the point
// is part of the width, and 42 stands right-adjusted in five characters.
TEST_F(MessageLibrary, IntegerFillTable) {
  struct Case {
    std::string line;
    int32_t value;
    std::string expected;
  };
  const Case cases[] = {
      {"n=$$$", 12345, "n=***"},
      {"n=$$$", 7, "n=  7"},
      {"n=$$$", -12, "n=-12"},
      {"n=$$$", -123, "n=***"},
      {"$", 0, "0"},
      // An integer goes into a real field as Iw of the field's whole width.
      {"v=$$.$$", 42, "v=   42"},
      {"$$$$$ left", -2147483647, "***** left"},
      {"$$$$$$$$$$$", -2147483647, "-2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + " " + std::to_string(c.value));
    MSGPUT(c.line);
    MSGFIN(c.value);
    EXPECT_EQ(take_lines(), (Lines{c.expected}));
  }
}

// A text that is too long is replaced by stars as a whole and not shortened, so a cut name cannot
// be taken for a real one. The length is measured without trailing blanks, which is why eight
// characters holding "AB" fit into six. An empty text still uses up its field and leaves blanks.
TEST_F(MessageLibrary, TextFillTable) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"TOOLONG", "[******]"},
      {"ABC", "[ABC   ]"},
      {"ABCDEF", "[ABCDEF]"},
      {"AB      ", "[AB    ]"},  // trailing blanks do not count
      {"", "[      ]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MSGPUT("[$$$$$$]");
    MSGFTX(c.text);
    EXPECT_EQ(take_lines(), (Lines{c.expected}));
  }
}

TEST_F(MessageLibrary, RealFillTable) {
  struct Case {
    std::string line;
    double value;
    std::string single;  // MSGFRE
    std::string dbl;     // MSGFDP
  };
  // Formatted output decides the details. In "$F$$", width 4 with 2 decimals, -0.50 would need
  // five characters, so the zero before the point is dropped. In the "G" field of width 11 the
  // value 2.5 is followed by four blanks, the places an exponent would take.
  const Case cases[] = {
      // Eleven "$", "E" and four "$": E, width 16, 4 decimals, one digit before the point.
      {"[$$$$$$$$$$$E$$$$]", 1234.5, "[      1.2345E+03]", "[      1.2345E+03]"},
      {"[$$$.$$]", 3.14159, "[  3.14]", "[  3.14]"},
      {"[$$.$]", 12345.6, "[****]", "[****]"},
      {"[$F$$]", -0.5, "[-.50]", "[-.50]"},
      {"[$$$$$$G$$$$]", 2.5, "[  2.500    ]", "[  2.500    ]"},
      {"[$$$$$$$$F$$$$$$$$]", 0.1, "[       0.10000000]", "[       0.10000000]"},
      // A real under an integer field cannot be written: "*".
      {"[$$$$$]", 1.5, "[*****]", "[*****]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MSGPUT(c.line);
    MSGFRE(static_cast<float>(c.value));
    EXPECT_EQ(take_lines(), (Lines{c.single}));
    MSGPUT(c.line);
    MSGFDP(c.value);
    EXPECT_EQ(take_lines(), (Lines{c.dbl}));
  }
  // Single precision shows the float's own value.
  MSGPUT("[$$$$$$$F$$$$$$$$$$$$]");
  // The field has 7 + 1 + 12 = 20 characters and 12 decimals, enough to show where the nearest
  // float to 0.1 departs from 0.1. If MSGFRE or the formatting widened the value too early or too
  // late, the two lines would not differ in this way.
  MSGFRE(0.1f);
  MSGPUT("[$$$$$$$F$$$$$$$$$$$$]");
  MSGFDP(0.1);
  EXPECT_EQ(take_lines(), (Lines{"[      0.100000001490]", "[      0.100000000000]"}));
}

// FINDLC reports and returns a blank kind, and the fill routine then appends the value behind one
// blank, so it still reaches the reader. The report is written before the append and therefore
// shows the line without the value.
TEST_F(MessageLibrary, WithNoFieldLeftTheValueIsAppended) {
  struct Case {
    void (*fill)();
    std::string expected;
  };
  const Case cases[] = {
      {[] { MSGFIN(7); }, "Value 7"},
      {[] { MSGFTX("name"); }, "Value name"},
      {[] { MSGFRE(12.5f); }, "Value 12.5"},
      {[] { MSGFDP(-2.5); }, "Value -2.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    MSGPUT("Value");
    int stop = 0;
    Streams s = capture(c.fill, &stop);
    EXPECT_EQ(stop, -1);
    EXPECT_EQ(s.out, report_block("FINDLC", "$$ FIELD NOT FOUND, J=", 81, {"Value"}));
    EXPECT_EQ(take_lines(), (Lines{c.expected}));
  }
}

TEST_F(MessageLibrary, FieldsOfAnEarlierMessageInUnusedLinesAreNotFilled) {
  MSGPUT("first");
  MSGPUT("old field $$$");  // never filled
  MSGCLR();
  MSGPUT("count");
  capture([] { MSGFIN(5); });
  // The value is shown with the new message, not lost in the old line.
  EXPECT_EQ(take_lines(), (Lines{"count 5"}));
}

// Each fill leaves the scan position behind the field it wrote, so the order of the calls must
// follow the order of the fields in the text.
TEST_F(MessageLibrary, FieldsAreFilledInOrder) {
  MSGPUT("Call to $$$$$$, Status = $$$$$");
  MSGFTX("OPNSEQ");
  MSGFIN(-29);
  EXPECT_EQ(take_lines(), (Lines{"Call to OPNSEQ, Status =   -29"}));
}

// ---------------------------------------------------------------------------
// Appending

TEST_F(MessageLibrary, AppendWrapTable) {
  struct Case {
    std::string line;  // "" : start from an empty buffer
    int32_t nblank;
    std::string text;
    Lines expected;
  };
  // With 5 star columns and a blank in front, 73 columns of text make an emitted line of 79. Sixty
  // letters and one blank leave twelve columns. "one two" ends in column 68, but "three" would end
  // in 74, so the break falls before it and the blank there is dropped.
  const std::string a60 = rep('A', 60);
  const Case cases[] = {
      {"ABC", 1, "DEF", {"ABC DEF"}},
      {"ABC", 0, "DEF", {"ABCDEF"}},
      {"ABC", -4, "DEF", {"ABCDEF"}},
      {"ABC", 3, "DEF   ", {"ABC   DEF"}},
      {"", 2, "X", {"  X"}},
      {"ABC", 1, "   ", {"ABC"}},
      // Column 73 is the last usable one with 5 star columns.
      {a60, 1, "123456789012", {a60 + " 123456789012"}},
      {a60, 1, "one two three four", {a60 + " one two", "three four"}},
      // Character P (the last that fits) is a blank: the text breaks there.
      {a60, 1, "abcdefghijk lmn", {a60 + " abcdefghijk", "lmn"}},
      // A word longer than the free space goes whole to a new line.
      {a60, 1, rep('x', 20), {a60, rep('x', 20)}},
      {rep('B', 73), 0, "Z", {rep('B', 73), "Z"}},
      // The part that goes to a new line is split again when too long.
      {a60, 1, "ab " + rep('x', 100), {a60 + " ab", rep('x', 78) + " &", "& " + rep('x', 22)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + "|" + c.text);
    // Without a first line MSGATX has to start one itself, and the leading blanks asked for are
    // then kept.
    if (!c.line.empty()) MSGPUT(c.line);
    MSGATX(c.nblank, c.text);
    EXPECT_EQ(take_lines(), c.expected);
  }
}

// The room for text is 79 less the star columns and the blank after them: 79 - 10 - 1 = 68. The
// appended text would end in column 60 + 1 + 8 = 69, one too many here, while with 5 star columns
// the limit is 73 and it stays on the line.
TEST_F(MessageLibrary, AppendWrapColumnFollowsTheStarColumnWidth) {
  start(10, 10);  // last usable column 68
  MSGPUT(rep('A', 60));
  MSGATX(1, "12345678");
  EXPECT_EQ(take_lines(), (Lines{rep('A', 60), "12345678"}));
  start(5, 2);
  MSGPUT(rep('A', 60));
  MSGATX(1, "12345678");
  EXPECT_EQ(take_lines(), (Lines{rep('A', 60) + " 12345678"}));
}

// Numbers are appended without the blanks of their format, so "(F7.2)" adds just "3.14". With no
// blanks asked for, the 0 joins the -42 before it and reads as -420. A value too large for the
// format, 1.0e30 in seven places, comes out as seven stars.
TEST_F(MessageLibrary, AppendNumbers) {
  MSGPUT("Count");
  MSGAIN(1, -42);
  MSGAIN(0, 0);
  MSGAIN(2, 2147483647);
  MSGPUT("Real");
  MSGARE(1, 3.14159f, "(F7.2)", 0);
  MSGARE(1, 1.0e-5f, "Pretty", 0);
  MSGADP(1, 123456789.0, "Pretty", 0);
  MSGADP(1, 1.0e30, "(F7.2)", 0);
  EXPECT_EQ(take_lines(), (Lines{"Count -420  2147483647", "Real 3.14 1.0E-05 1.234568E+08 *******"}));
}

// ---------------------------------------------------------------------------
// Emission

TEST_F(MessageLibrary, StarColumnsAndClassesWithTheStartUpValues) {
  struct Case {
    int32_t isev;
    std::string first;
    int32_t code;
  };
  // The stars stand right-adjusted in five columns before one blank, on the first line only. The
  // class is 0 for information and 1 for a warning, with 100 added for a pop-up. Severity 98 is
  // cut to two stars, and 104 is 100 plus four stars, also cut to two, hence 101. The default star
  // count is 2 here, so -1 and 99 give 1 and 101.
  const Case cases[] = {
      {-1, "   ** Hello", 1},   {0, "      Hello", 0},   {1, "    * Hello", 0},
      {2, "   ** Hello", 1},   {5, "   ** Hello", 1},   {98, "   ** Hello", 1},
      {99, "   ** Hello", 101}, {100, "      Hello", 100}, {101, "    * Hello", 100},
      // The star count is clamped to MSTARU 2, below IERR 4: no emission reaches
      // the error class with the start-up values.
      {104, "   ** Hello", 101}, {150, "   ** Hello", 101},
      {-100, "      Hello", 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isev);
    calls.clear();
    MSGPUT("Hello");
    MSGPUT("World");
    MSGUSE(c.isev);
    Emitted e = only_message();
    EXPECT_EQ(e.lines, (Lines{c.first, "      World"}));
    EXPECT_EQ(e.code, c.code);
    EXPECT_EQ(take_lines(), Lines{});  // emptied
  }
}

TEST_F(MessageLibrary, IllegalSeverityIsReportedAndUsesTheDefault) {
  MSGPUT("Hello");
  int stop = 0;
  Streams s = capture([] { MSGUSE(-5); }, &stop);
  EXPECT_EQ(stop, -1);
  // The report comes first, then the message itself (a warning on standard output).
  EXPECT_EQ(s.out, report_block("MSGUSE", "ILLEGAL VALUE OF ISEV=", -5, {"Hello"}) + "   ** Hello\n");
  Emitted e = only_message();
  EXPECT_EQ(e.lines, (Lines{"   ** Hello"}));
  EXPECT_EQ(e.code, 1);
}

TEST_F(MessageLibrary, ErrorClassWhenTheThresholdsAllowIt) {
  // The error threshold comes first. With errors from two stars and warnings from one, two stars
  // are within the largest count of 2 and do reach the error class, so 102 stays 102 and 101 is a
  // warning with pop-up.
  MSGSEV(2, 1);
  struct Case {
    int32_t isev;
    int32_t code;
  };
  for (const Case c : {Case{102, 102}, Case{2, 2}, Case{1, 1}, Case{0, 0}, Case{101, 101}}) {
    SCOPED_TRACE(c.isev);
    calls.clear();
    MSGPUT("x");
    MSGUSE(c.isev);
    EXPECT_EQ(only_message().code, c.code);
  }
}

TEST_F(MessageLibrary, EmittedLinesAreTheSignificantTextCutAt100) {
  // The wide star column is needed to reach the cut at all: with 5 columns a full line would take
  // 6 + 80 = 86 characters and fit into 100.
  start(30, 10);
  MSGPUT(rep('a', 80));
  MSGPUT("");
  MSGPUT("b");
  MSGUSE(3);
  Emitted e = only_message();
  ASSERT_EQ(e.lines.size(), 3u);
  // 27 blanks, 3 stars, one blank, then 69 of the 80 characters.
  EXPECT_EQ(e.lines[0], rep(' ', 27) + "*** " + rep('a', 69));
  EXPECT_EQ(e.lines[1], "");  // a blank line keeps one character: a blank
  EXPECT_EQ(e.lines[2], rep(' ', 31) + "b");
  for (const msg_test::LineCall& c : calls) {
    if (c.code == -1) {
      EXPECT_EQ(c.text.size(), 100u);
    }
  }
}

// A warning is written to standard output and leaves standard error empty, unlike the error that
// MSGSYS emits.
TEST_F(MessageLibrary, EmittedMessageReachesTheConsoleAsAWarning) {
  MSGPUT("Element 17 has no SN curve");
  Streams s = capture([] { MSGUSE(-1); });
  EXPECT_EQ(s.out, "   ** Element 17 has no SN curve\n");
  EXPECT_EQ(s.err, "");
}

// A forced message is no exception: without a line in the buffer there is no call to the interface
// layer at all.
TEST_F(MessageLibrary, EmptyBufferSendsNothing) {
  MSGUSE(2);
  MSGUSE(-100);
  EXPECT_TRUE(calls.empty());
}

// Held messages: nothing of a call reaches the buffer, the status word or
// the output, on the holding thread only; each call is noted, an inner hold
// notes its own calls and hands them to the outer one; MSGSYS throws.
TEST_F(MessageLibrary, HeldMessagesAreNotedAndNotGiven) {
  struct Case {
    const char* what;
    void (*call)();
  };
  const Case cases[] = {
      {"a message used", [] { MSGPUT("Element 17 has no SN curve"); MSGUSE(2); }},
      {"a line added", [] { MSGATX(1, "more"); }},
      {"a field filled", [] { MSGFIN(5); }},
      {"a status word", [] { MSGSTS("MOD", "RTN", 7, kStatusError); }},
      {"the buffer cleared", [] { MSGCLR(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts from an OK status and one line with an open field, so whatever the held call
    // might do would show: a filled field, a longer line, a missing line or an error status.
    MSGCLR();
    MSGSTS(" ", " ", 0, kStatusOk);
    MSGPUT("kept $$$");
    calls.clear();
    {
      HeldMessages held;
      EXPECT_FALSE(held.wanted());
      Streams s = capture([&] { c.call(); });
      // Asked before MSGSTE below, because that is an entry point too and would set the mark by
      // itself.
      EXPECT_TRUE(held.wanted());
      EXPECT_EQ(s.out, "");
      EXPECT_FALSE(MSGSTE());
    }
    EXPECT_TRUE(calls.empty());
    // MSGSTE answers false under any hold, so only this second look, after the hold has ended,
    // proves that the error status was not recorded.
    EXPECT_FALSE(MSGSTE());
    std::string text(80, ' ');
    int32_t len = 0;
    // Read back once the hold is over, since MSGGET too does nothing while messages are held.
    MSGGET(text, len);
    EXPECT_EQ(text.substr(0, static_cast<std::size_t>(len)), "kept $$$");
  }
  {
    HeldMessages outer;
    {
      HeldMessages inner;
      EXPECT_FALSE(inner.wanted());
      MSGPUT("x");
      EXPECT_TRUE(inner.wanted());
    }
    EXPECT_TRUE(outer.wanted());
    EXPECT_THROW(MSGSYS("KDRSPS"), HeldSystemError);
  }
  // Another thread's messages are not held.
  std::thread other([] { MSGPUT("from the other thread"); });
  {
    HeldMessages held;
    // Waiting here makes sure that the other thread has finished with the shared buffer before
    // this one reads it. Its call must not set the mark of a hold that belongs to this thread.
    other.join();
    EXPECT_FALSE(held.wanted());
  }
  std::string text(80, ' ');
  int32_t len = 0;
  MSGGET(text, len);
  EXPECT_EQ(text.substr(0, static_cast<std::size_t>(len)), "from the other thread");
}

TEST_F(MessageLibrary, SwitchedOffLevels) {
  struct Case {
    std::vector<std::pair<std::string, int32_t>> switches;
    int32_t isev;
    bool shown;
  };
  // "OFF" raises a count for each level from 0 to the one given, and "ON" lowers it, so a level is
  // heard again only after as many "ON" as "OFF". For the check a pop-up severity counts by its
  // stars, 101 as level 1, a forced message as level 0, and -1 by the default count of 2.
  const Case cases[] = {
      {{{"OFF", 0}}, -100, false},  // a forced message is still dropped
      {{{"OFF", 0}}, 0, false},
      {{{"OFF", 0}}, 1, true},
      {{{"OFF", 1}}, 101, false},
      {{{"OFF", 1}}, 2, true},
      {{{"OFF", 2}}, -1, false},
      {{{"OFF", 1}, {"OFF", 1}, {"ON", 1}}, 1, false},  // OFF and ON nest
      {{{"OFF", 1}, {"OFF", 1}, {"ON", 1}, {"ON", 1}}, 1, true},
      {{{"OFF", 2}, {"RESET", 0}}, 2, true},
      {{{"OFF", 20}}, 2, false},   // a level above 10 stands for all levels
      {{{"OFF", -1}}, 0, true},    // below 0: nothing
      {{{"OFF   ", 0}}, 0, false},  // trailing blanks of the option do not count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.switches.size() << " switches, isev " << c.isev);
    // Initialising again clears the level switches, which would otherwise add up from row to row.
    start(5, 2);
    calls.clear();
    for (const auto& [option, level] : c.switches) MSGLVL(option, level);
    MSGPUT("x");
    MSGUSE(c.isev);
    EXPECT_EQ(!calls.empty(), c.shown);
    EXPECT_EQ(take_lines(), Lines{});  // emptied either way
  }
}

// Only level 0 was switched off, so "ON" for levels 0 to 1 finds nothing to undo at level 1 and
// reports it. Level 0 has been switched on by then, and the call keeps that effect although it is
// reported.
TEST_F(MessageLibrary, OnBeyondTheSwitchedOffLevelsDecrementsThenReports) {
  MSGLVL("OFF", 0);
  int stop = 0;
  Streams s = capture([] { MSGLVL("ON", 1); }, &stop);
  EXPECT_EQ(stop, -1);
  EXPECT_EQ(s.out, report_block("MSGLVL", "ILLEGAL \"ON: CALL. LEVEL=", 1, {}));
  MSGPUT("x");
  MSGUSE(0);  // level 0 is on again
  EXPECT_EQ(only_message().lines, (Lines{"      x"}));
}

// Options are compared with their case, so "off" is not "OFF". An unknown option ends the program,
// while an unmatched "ON" is only reported.
TEST_F(MessageLibrary, UnknownLevelOptionIsFatal) {
  g_windups = 0;
  set_windup_routine(&counting_windup);
  int stop = 0;
  Streams s = capture([] { MSGLVL("off", 0); }, &stop);
  EXPECT_EQ(stop, 1);
  EXPECT_EQ(g_windups, 1);
  EXPECT_EQ(s.out, report_block("MSGLVL", "ILLEGAL VALUE OF OPTION = off", 0, {}) + kWalkback);
}

TEST_F(MessageLibrary, LongUnknownOptionIsCutInTheReport) {
  int stop = 0;
  Streams s = capture([] { MSGLVL(rep('Q', 100), 0); }, &stop);
  EXPECT_EQ(stop, 1);
  // The words before the option take 26 characters, so 53 of the 100 letters remain in a text of
  // 79.
  const std::string text = ("ILLEGAL VALUE OF OPTION = " + rep('Q', 100)).substr(0, 79);
  EXPECT_EQ(s.out, report_block("MSGLVL", text, 0, {}) + kWalkback);
}

// ---------------------------------------------------------------------------
// Misuse report

TEST_F(MessageLibrary, ReportShowsTheBufferAndReturnsAfterNoAbort) {
  MSGPUT("first line");
  MSGPUT("");
  MSGPUT("third");
  int stop = 0;
  Streams s = capture([] { MSGSEV(2, 2); }, &stop);
  EXPECT_EQ(stop, -1);
  EXPECT_EQ(s.out, report_block("MSGSEV", "CALL IGNORED: IWAR MUST BE < IERR. IERR:", 2,
                                {"first line", "", "third"}));
  // The report does not pass through the interface layer and leaves the buffer.
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(take_lines(), (Lines{"first line", "", "third"}));
}

TEST_F(MessageLibrary, NoAbortCoversOnlyTheNextReport) {
  g_windups = 0;
  set_windup_routine(&counting_windup);
  int stop = 0;
  capture(
      [] {
        MSGERR("NO ABORT", " ", 0);
        MSGERR("FIRST", "ONE", 1);
      },
      &stop);
  EXPECT_EQ(stop, -1);
  EXPECT_EQ(g_windups, 0);
  Streams s = capture([] { MSGERR("SECOND", "TWO", 2); }, &stop);
  EXPECT_EQ(stop, 1);
  EXPECT_EQ(g_windups, 1);
  EXPECT_EQ(s.out, report_block("SECOND", "TWO", 2, {}) + kWalkback);
}

TEST_F(MessageLibrary, FatalReportClearsTheWindupFlagBeforeTheWindup) {
  g_windups = 0;
  // Set to true beforehand, so that a false afterwards can only come from the wind-up routine
  // having read the flag as cleared.
  g_flag_at_windup = true;
  set_windup_routine(&counting_windup);
  SETSTP();
  int stop = 0;
  capture([] { MSGERR("MSGXXX", "BROKEN", 3); }, &stop);
  EXPECT_EQ(stop, 1);
  EXPECT_EQ(g_windups, 1);
  EXPECT_FALSE(g_flag_at_windup);
}

// Runs every composing routine before MESSAG and counts the ones that do not
// stop with the report (MSGOPR, which does not check, must not stop).
int compose_before_messag_faults() {
  // This runs without the fixture, so it installs its own handler. Throwing in place of ending the
  // process lets capture return the stop code and the loop go on to the next routine.
  platform::sys::set_stop_handler([](int code) { throw platform::sys::StopRequested{code}; });
  using Compose = void (*)();
  const Compose routines[] = {
      [] { MSGPUT("x"); },        [] { MSGATX(1, "x"); },         [] { MSGAIN(1, 1); },
      [] { MSGARE(1, 1.0f, "Pretty", 0); }, [] { MSGADP(1, 1.0, "Pretty", 0); },
      [] { MSGICK(1); },
  };
  // Every routine in the list must give this same report, which names MSGICK, because the check is
  // made there and not in the routine itself.
  const std::string expected = report_block("MSGICK", "MESSAG HAS NOT BEEN INITIALISED", 0, {}) + kWalkback;
  int faults = 0;
  for (Compose r : routines) {
    int stop = 0;
    Streams s = capture(r, &stop);
    if (stop != 1 || s.out != expected) {
      ++faults;
      std::fprintf(stderr, "stop %d, output:\n%s\n", stop, s.out.c_str());
    }
  }
  int stop = 0;
  capture([] { MSGOPR(29); }, &stop);
  if (stop != -1) {
    ++faults;
    std::fprintf(stderr, "MSGOPR stopped with %d\n", stop);
  }
  return faults;
}

TEST(MessageLibraryUninitialised, ComposingBeforeMessagIsFatal) {
  // Once initialised the library stays so for the run: the threadsafe style
  // runs this case alone in a newly started copy of the program, where no
  // earlier case has initialised it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The statement of a death test has to end the process, so the number of faults is turned into
  // an exit code: 0 only when every routine behaved as expected.
  EXPECT_EXIT(std::_Exit(compose_before_messag_faults() == 0 ? 0 : 1), testing::ExitedWithCode(0), "");
}

// No stop handler is installed here, so the real way out is taken and the exit code seen is the
// one of the process. The pattern for MSGSYS can match because its banner goes to standard error.
TEST(MessageLibraryExit, FatalPathsEndTheProcessWithExitCode1) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto fatal_system_error = [] {
    int32_t nstars = 5, mstaru = 2;
    MESSAG(0, nstars, mstaru);
    MSGPUT("while reading the model");
    MSGSYS("DSREAD");
  };
  EXPECT_EXIT(fatal_system_error(), testing::ExitedWithCode(1), "SYSTEM ERROR IN ROUTINE: DSREAD");
  auto misuse = [] {
    int32_t nstars = 5, mstaru = 2;
    MESSAG(0, nstars, mstaru);
    MSGLVL("BAD", 0);
  };
  EXPECT_EXIT(misuse(), testing::ExitedWithCode(1), "");
}

// ---------------------------------------------------------------------------
// Settings

TEST_F(MessageLibrary, InitialisationCorrectsOutOfRangeValues) {
  struct Case {
    int32_t nstars, mstaru;
    int32_t want_nstars, want_mstaru;
    std::string report;
  };
  // The largest star count is corrected first, and the column width is then checked against the
  // corrected value. With 3 and 20 the count becomes 10 and the width, now too small for ten
  // stars, is raised to 10, which gives two reports in that order.
  const Case cases[] = {
      {5, 2, 5, 2, ""},
      {12, 11, 12, 10, report_block("MESSAG", "MSTARU TOO LARGE. MAX VALUE USED:", 10, {})},
      {1, 2, 2, 2, report_block("MESSAG", "NSTARS AND MSTARU INCOMPATIBLE. USING NSTARS:", 2, {})},
      {3, 20, 10, 10,
       report_block("MESSAG", "MSTARU TOO LARGE. MAX VALUE USED:", 10, {}) +
           report_block("MESSAG", "NSTARS AND MSTARU INCOMPATIBLE. USING NSTARS:", 10, {})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nstars << "," << c.mstaru);
    int32_t nstars = c.nstars, mstaru = c.mstaru;
    Streams s = capture([&] { MESSAG(0, nstars, mstaru); });
    EXPECT_EQ(nstars, c.want_nstars);
    EXPECT_EQ(mstaru, c.want_mstaru);
    EXPECT_EQ(s.out, c.report);
  }
}

TEST_F(MessageLibrary, InitialisationResetsLevelsThresholdsAndDefaultStarsButNotTheText) {
  MSGLVL("OFF", 2);
  MSGSEV(3, 1);
  MSGPUT("kept text $$");
  int32_t nstars = 5, mstaru = 2;
  MESSAG(0, nstars, mstaru);
  EXPECT_EQ(take_lines(), Lines{});
  // Default star count 0 again, level 0 on, thresholds 2 and 4.
  MSGPUT("x");
  // No star proves that the default count is 0 again, and that the message appears at all proves
  // that levels 0 to 2 are no longer switched off.
  MSGUSE(-1);
  MSGPUT("y");
  MSGUSE(1);
  std::vector<Emitted> e = emitted();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].lines, (Lines{"      x"}));
  EXPECT_EQ(e[0].code, 0);
  EXPECT_EQ(e[1].code, 0);  // one star is below IWAR 2 again
}

TEST_F(MessageLibrary, DefaultStarCountIsClamped) {
  struct Case {
    int32_t value;
    std::string first;
    std::string report;
  };
  // The largest star count is 2 here, so -1 becomes 0 and 3 becomes 2. The report shows the value
  // put to use and not the one passed in.
  const Case cases[] = {
      {1, "    * x", ""},
      {-1, "      x", report_block("MSGDSU", "ILLEGAL VALUE OF LSTARU. USING:", 0, {})},
      {3, "   ** x", report_block("MSGDSU", "ILLEGAL VALUE OF LSTARU. USING:", 2, {})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    calls.clear();
    Streams s = capture([&] { MSGDSU(c.value); });
    EXPECT_EQ(s.out, c.report);
    MSGPUT("x");
    MSGUSE(-1);
    EXPECT_EQ(only_message().lines, (Lines{c.first}));
  }
}

// ---------------------------------------------------------------------------
// Reading back

TEST_F(MessageLibrary, TakingTheFirstLine) {
  std::string text(10, '?');
  int32_t len = 0;
  // An empty buffer gives length -1 and blanks the whole text, so nothing of the caller's old
  // content stays. Length 0 is thus left to mean a line that is there but blank.
  MSGGET(text, len);
  EXPECT_EQ(len, -1);
  EXPECT_EQ(text, rep(' ', 10));
  MSGPUT("a fairly long first line");
  MSGPUT("short");
  MSGGET(text, len);
  EXPECT_EQ(text, "a fairly l");  // cut to the caller's length
  EXPECT_EQ(len, 10);
  std::string empty;
  MSGGET(empty, len);  // an empty text gets the line width
  EXPECT_EQ(empty, "short" + rep(' ', 75));
  EXPECT_EQ(len, 5);
}

TEST_F(MessageLibrary, TakingALineMovesTheScanPositionBack) {
  MSGPUT("A");
  MSGPUT("B $$$");
  MSGFIN(5);  // the scan position is now behind the field on line 2
  std::string text(80, ' ');
  int32_t len = 0;
  MSGGET(text, len);
  EXPECT_EQ(text.substr(0, 1), "A");
  MSGPUT("C $$");
  MSGFIN(9);  // found on the new line 2 because the scan moved back by 80
  EXPECT_EQ(take_lines(), (Lines{"B   5", "C  9"}));
}

// ---------------------------------------------------------------------------
// Log copy

class MessageLog : public MessageLibrary {
 protected:
  void SetUp() override {
    MessageLibrary::SetUp();
    // The file is named after the running case, so each case reads only its own records.
    path = testing::TempDir() + "/msglog_" +
           testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
    platform::fortio::OpenOptions o;
    o.status = platform::fortio::OpenStatus::kReplace;
    ASSERT_EQ(platform::fortio::open_unit(kUnit, path, o), 0);
    // The unit must be open before the library first uses it, because a unit found closed at that
    // moment is not tried again.
    start(5, 2, kUnit);
  }
  Lines records() {
    // Records may still be waiting in the unit's buffer, and the file is read through a separate
    // stream, so they are flushed first.
    platform::fortio::flush_unit(kUnit);
    std::ifstream in(path);
    Lines lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  static constexpr int32_t kUnit = 30;
  std::string path;
};

TEST_F(MessageLog, PiecesBetweenLineFeedsBecomeRecords) {
  struct Case {
    std::string text;
    Lines records;
  };
  // A line feed ends a piece, so one at the very end adds no empty record: "A" with one feed is a
  // single record, with two feeds it is two. A blank or empty text still writes one record, the
  // single blank that stands before each piece.
  const Case cases[] = {
      {"A\n\nB", {" A", " ", " B"}},
      {"\nA", {" ", " A"}},
      {"A\n", {" A"}},
      {"A\n\n", {" A", " "}},
      {"   ", {" "}},
      {"", {" "}},
      {"text   ", {" text"}},
  };
  // The log only grows, so each row compares the records added since the previous one. The size
  // check before it keeps the start of that range inside the list.
  std::size_t seen = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MSGLOG(c.text);
    Lines all = records();
    ASSERT_GE(all.size(), seen);
    EXPECT_EQ(Lines(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end()), c.records);
    seen = all.size();
  }
}

// The log copy hangs on the interface layer's message output, so a text sent there directly is
// logged as well. Each record has one blank more than the emitted line: "second" is preceded by 1
// + 6 blanks.
TEST_F(MessageLog, EveryFlushedMessageIsCopied) {
  MSGPUT("first");
  MSGPUT("second");
  capture([] { MSGUSE(-1); });
  ui::LuMsgAdd("from the interface layer\n");
  capture([] { ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone); });
  EXPECT_EQ(records(), (Lines{"    ** first", "       second", " from the interface layer"}));
}

TEST_F(MessageLog, UnitNotOpenAtTheFirstCallIsNeverUsed) {
  start(5, 2, 31);
  // This call finds the unit closed and the library remembers it. Opening the unit afterwards
  // makes no difference, and the second text is not written either.
  MSGLOG("lost");
  platform::fortio::OpenOptions o;
  o.status = platform::fortio::OpenStatus::kReplace;
  const std::string other = path + ".31";
  ASSERT_EQ(platform::fortio::open_unit(31, other, o), 0);
  MSGLOG("still not written");
  platform::fortio::close_unit(31);
  std::ifstream in(other);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "");
}

TEST_F(MessageLog, NoLogUnitWritesNothing) {
  start(5, 2, 0);
  MSGLOG("nothing");
  start(5, 2, -3);
  MSGLOG("nothing");
  EXPECT_EQ(records(), Lines{});
}

// ---------------------------------------------------------------------------
// Fatal system error

TEST_F(MessageLibrary, SystemErrorShowsTheBufferWindsUpAndStops) {
  g_windups = 0;
  set_windup_routine(&counting_windup);
  MSGPUT("Record 12 of the model is damaged");
  MSGPUT("");
  int stop = 0;
  // MSGSYS puts the banner, without star columns, before the buffer's lines and a blank line after
  // them. The message goes out as an error with pop-up, class 102, and therefore to standard
  // error, while standard output holds only the walkback.
  Streams s = capture([] { MSGSYS("DSREAD"); }, &stop);
  EXPECT_EQ(stop, 1);
  EXPECT_EQ(g_windups, 1);
  Emitted e = only_message();
  EXPECT_EQ(e.lines, (Lines{"***** SYSTEM ERROR IN ROUTINE: DSREAD *****",
                            "      Record 12 of the model is damaged", "", ""}));
  EXPECT_EQ(e.code, 102);
  EXPECT_EQ(s.err,
            "***** SYSTEM ERROR IN ROUTINE: DSREAD *****\n      Record 12 of the model is damaged\n\n\n");
  EXPECT_EQ(s.out, kWalkback);
  EXPECT_EQ(take_lines(), Lines{});
}

// Unlike the texts put into the buffer, the name is used with its trailing blanks, so two of them
// and the banner's own blank stand before the closing stars.
TEST_F(MessageLibrary, SystemErrorNameKeepsItsFullLength) {
  int stop = 0;
  capture([] { MSGSYS("NAME  "); }, &stop);
  EXPECT_EQ(stop, 1);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(std::string(ui::trimmed(calls[0].text)), "***** SYSTEM ERROR IN ROUTINE: NAME   *****");
}

// ---------------------------------------------------------------------------

TEST_F(MessageLibrary, RegistrationRecord) {
  // Empty texts get the width of their field in the record, 20 characters for the name and 255 for
  // the description. A text that already has a size keeps it, so five characters receive "MESSA".
  std::string p, s, v, i, r, d;
  message_library_record(p, s, v, i, r, d);
  EXPECT_EQ(p, "MESSAG" + rep(' ', 14));
  EXPECT_EQ(s.size(), 255u);
  EXPECT_EQ(std::string(ui::trimmed(s)), "Message and simple error handling");
  EXPECT_EQ(std::string(ui::trimmed(v)), "6.1-07");
  EXPECT_EQ(i, rep(' ', 20));
  EXPECT_EQ(r, rep(' ', 100));
  ASSERT_EQ(d.size(), 20u);
  // dd-MMM-yyyy with the month in capitals.
  const std::string date(ui::trimmed(d));
  ASSERT_EQ(date.size(), 11u) << date;
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(date[0])) && std::isdigit(static_cast<unsigned char>(date[1])));
  EXPECT_EQ(date[2], '-');
  EXPECT_TRUE(std::isupper(static_cast<unsigned char>(date[3])) && std::isupper(static_cast<unsigned char>(date[5])));
  EXPECT_EQ(date[6], '-');
  // Caller's lengths are kept.
  std::string p5(5, '?');
  message_library_record(p5, s, v, i, r, d);
  EXPECT_EQ(p5, "MESSA");
}

}  // namespace
}  // namespace base

namespace base::msg_test {

// While folding is on, a message used more than kFoldShown times is counted,
// not written; the end of the folding tells the whole message, then its
// count. Different texts are kept apart, and nothing is held back once it
// is off.
TEST_F(MessageLibrary, RepeatedMessagesAreFoldedUntilTheEnd) {
  {
    MessageFolding fold;
    for (int k = 0; k < 10; ++k) {
      MSGPUT("SN curve X has no segments.");
      MSGPUT("second line");
      MSGUSE(1);
    }
    MSGPUT("another message");
    MSGUSE(1);
    // Of the ten uses three are written and seven counted, and the other message is written once,
    // which makes four so far. The end of the scope adds the summary as a fifth, without stars
    // because it is information.
    EXPECT_EQ(emitted().size(), static_cast<std::size_t>(kFoldShown) + 1);
  }
  const std::vector<Emitted> all = emitted();
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kFoldShown) + 2);
  EXPECT_EQ(all[0].lines, (std::vector<std::string>{"    * SN curve X has no segments.", "      second line"}));
  EXPECT_EQ(all.back().lines,
            (std::vector<std::string>{"      SN curve X has no segments.", "      second line",
                                      "      ... repeated 7 more times"}));
  // With folding off again all five uses must come out, although this text was held back before:
  // the old counts are gone.
  calls.clear();
  for (int k = 0; k < 5; ++k) {
    MSGPUT("SN curve X has no segments.");
    MSGUSE(1);
  }
  EXPECT_EQ(emitted().size(), 5u);
}

// The lines of one report used one by one, each as often: the count
// follows all of them, not the first.
TEST_F(MessageLibrary, LinesUsedOneByOneAreFoldedTogether) {
  {
    MessageFolding fold;
    // Each of the three lines is a message of its own, written three times and held back three
    // times. As their counts agree and they follow each other in order of first use, the end names
    // all three above a single count. The text used once was never held back and does not appear
    // there.
    for (int k = 0; k < 6; ++k)
      for (const char* l : {"Element 7 is thin:", "its thickness is 0.1 mm,", "below the curve's reference."}) {
        MSGPUT(l);
        MSGUSE(1);
      }
    MSGPUT("once only");
    MSGUSE(1);
  }
  const std::vector<Emitted> all = emitted();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back().lines,
            (std::vector<std::string>{"      Element 7 is thin:", "      its thickness is 0.1 mm,",
                                      "      below the curve's reference.", "      ... repeated 3 more times"}));
  std::size_t counts = 0;
  for (const Emitted& e : all)
    for (const std::string& l : e.lines) counts += l.find("repeated") != std::string::npos;
  EXPECT_EQ(counts, 1u);
}

// The blank lines that lay out a report are written every time and never
// folded: the end of the folding adds no line that names no message.
TEST_F(MessageLibrary, BlankLinesOfAReportAreNeverFolded) {
  {
    MessageFolding fold;
    for (int k = 0; k < 6; ++k) {
      MSGPUT(" ");
      MSGUSE(0);
      MSGPUT("Run line " + std::to_string(k));
      MSGUSE(0);
    }
  }
  const std::vector<Emitted> all = emitted();
  // Six rounds of one blank and one numbered line make twelve messages. If blanks were folded,
  // those of the last three rounds would be missing and a summary would follow. The numbered lines
  // differ from each other, so none of them reaches the limit.
  ASSERT_EQ(all.size(), 12u);
  for (std::size_t k = 0; k < all.size(); k += 2) {
    ASSERT_EQ(all[k].lines.size(), 1u);
    EXPECT_EQ(all[k].lines[0].find_first_not_of(' '), std::string::npos) << all[k].lines[0];
  }
  for (const Emitted& e : all)
    for (const std::string& l : e.lines) EXPECT_EQ(l.find("repeated"), std::string::npos) << l;
}

}  // namespace base::msg_test
