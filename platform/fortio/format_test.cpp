// Format texts and formatted output: parsing, each descriptor's output rules,
// format control (groups, reversion, positioning, records) and error cases.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/fortio/format.h"

namespace platform::fortio {
namespace {

// All records written by one statement, and its status.
struct Written {
  // The first nonzero status from parsing, editing or the sink. Records handed over before a
  // failure stay in the list, so a nonzero status does not imply that it is empty.
  int status = 0;
  std::vector<std::string> records;
};

// Parses text and feeds the values to one writer in argument order. A text that does not parse
// returns before a writer exists, so its status is the parser's and no record is stored.
template <class... V>
Written write_records(std::string_view text, const V&... values) {
  Written out;
  Format f;
  out.status = Format::parse(text, f);
  if (out.status != 0) return out;
  // The writer passes a view of its own buffer and clears that buffer as soon as the sink returns,
  // so each record has to be copied here.
  FormattedWriter w(f, [&](std::string_view r) {
    out.records.emplace_back(r);
    return 0;
  });
  (detail::put_value(w, values), ...);
  // The last record reaches the sink only in finish, which first runs the control items that
  // follow the last value used.
  out.status = w.finish();
  return out;
}

template <class V>
std::string one(std::string_view text, const V& value) {
  // Starting without characters selects a free-width record, so the result keeps the exact length
  // that the format produced and is not padded with blanks.
  std::string out;
  const int st = write_internal(text, out, value);
  EXPECT_EQ(st, 0) << text;
  return out;
}

// ---------------------------------------------------------------------------
// Parsing

TEST(FormatParse, AcceptsTheDescriptorSet) {
  // The less obvious entries: text after the matching right parenthesis is ignored, blanks may
  // split a number as in F 1 0 . 3, and the comma may be left out after a scale factor or around a
  // quoted literal.
  const char* good[] = {
      "(I5)",          "  (I5)",       "(i5, f10.3)",  "(I5.3)",      "(I0)",         "(F0.2)",
      "(1PE12.4)",     "(1P,E12.4)",   "(-2P,F8.2)",   "(+1PE12.4)",  "(2P3F10.3)",   "(E12.4E3)",
      "(ES12.4)",      "(ES12.4E2)",   "(D24.16)",     "(G12.4)",     "(1PG14.6)",    "(G12.4E2)",
      "(L1)",          "(A)",          "(A32767)",     "(3X)",        "(X)",          "(T5,TL2,TR3)",
      "(/)",           "(3/)",         "(I5/I5)",      "(I5:I5)",     "('a''b')",     "(\"a\"\"b\")",
      "(3HA,B)",       "(1X'abc')",    "(BN,BZ)",      "(S,SP,SS)",   "()",           "(2(I5,3(F5.1)))",
      "(I5)trailing",  "(:)",          "(I8,3(1X,1PE16.8))",           "(21(1X,I8))",  "( I 5 , F 1 0 . 3 )",
  };
  for (const char* text : good) {
    SCOPED_TRACE(text);
    Format f;
    EXPECT_EQ(Format::parse(text, f), 0);
  }
}

TEST(FormatParse, RejectsMalformedTexts) {
  // Many entries are one step away from an accepted text. In (5H abc) the count of 5 takes the
  // four characters of " abc" and the parenthesis too, so nothing closes the format. Width 32767
  // is accepted above, while 40000 is refused both as a width and as a repeat count.
  const char* bad[] = {
      "",          "I5",          "(I5",         "(I5,)",       "(,I5)",      "(I5,,I3)",   "(Q5)",
      "(F10)",     "(F10.)",      "(E12)",       "(E12.4E0)",   "(E0.4)",     "(I)",        "(L)",
      "(L0)",      "(A0)",        "(0I5)",       "(0(I5))",     "(0X)",       "(40000I5)",  "(I40000)",
      "(T0)",      "(T)",         "(TL)",        "(3:)",        "(2'ab')",    "('abc)",     "(5H abc)",
      "(P)",       "(-2X)",       "(BX)",        "(EN12.4)",    "(2S)",       "(I5.)",
      "(1X",       "((I5)",       "(I5 $)",      "(3)",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    Format f;
    EXPECT_EQ(Format::parse(text, f), kIosFormatSyntax);
  }
}

TEST(FormatParse, BoundsNestingDepth) {
  // The outermost pair is not counted: the accepted text has kMaxNesting + 1 pairs in all, and the
  // rejected one below has one more.
  std::string ok = std::string(kMaxNesting, '(');
  ok = "(" + ok + "I1" + std::string(kMaxNesting, ')') + ")";
  Format f;
  EXPECT_EQ(Format::parse(ok, f), 0);
  const std::string deep = "(" + std::string(kMaxNesting + 1, '(') + "I1" + std::string(kMaxNesting + 1, ')') + ")";
  EXPECT_EQ(Format::parse(deep, f), kIosFormatSyntax);
}

TEST(FormatParse, RejectsFormatsWhosePassRunsAway) {
  Format f;
  // The bound is on the work of a whole pass, so nested counts multiply. One count of 32767 is
  // accepted, but 32767 times 32767 is over 10^9 skips and 1000 times 1000 is a million literals.
  // The writer steps through control items one by one, so such a pass would hold up a single put
  // or finish.
  EXPECT_EQ(Format::parse("(32767(1X,I5))", f), 0);
  EXPECT_EQ(Format::parse("(I1,32767(32767(1X)))", f), kIosFormatSyntax);
  EXPECT_EQ(Format::parse("(1000(1000('abc')))", f), kIosFormatSyntax);
}

TEST(FormatParse, BlanksAndCaseDoNotMatter) {
  EXPECT_EQ(write_records("( i 5 , 1 p e 1 2 . 4 )", 42, 31.4159).records,
            write_records("(I5,1PE12.4)", 42, 31.4159).records);
}

TEST(FormatParse, FailedParseLeavesAnEmptyFormat) {
  Format f;
  // Filling f first makes the final zero meaningful: it has to come from the failed parse, not
  // from the state of a new Format.
  ASSERT_EQ(Format::parse("(I5,F5.1)", f), 0);
  EXPECT_EQ(f.data_descriptors(), 2);
  EXPECT_EQ(Format::parse("(I5,", f), kIosFormatSyntax);
  EXPECT_EQ(f.data_descriptors(), 0);
}

// ---------------------------------------------------------------------------
// Output editing, descriptor by descriptor

struct IntCase {
  const char* format;
  int64_t value;
  const char* expected;
};

TEST(FormatOutput, IntegerEditing) {
  // The length compared with the width is sign plus padding zeros plus digits. I3.3 of -7 needs 1
  // + 2 + 1 = 4 columns and becomes asterisks. Zero under I4.0 has no digits, which also drops the
  // sign that SP asks for. A width of 0 takes the computed length, and G uses only the width, so
  // the .2 in G6.2 has no effect. The smallest int64_t works because its magnitude is formed in
  // unsigned arithmetic.
  const IntCase cases[] = {
      {"(I5)", 42, "   42"},
      {"(I5)", -42, "  -42"},
      {"(I5)", 99999, "99999"},
      {"(I5)", 123456, "*****"},
      {"(I5)", -9999, "-9999"},
      {"(I5)", -10000, "*****"},
      {"(I1)", 0, "0"},
      {"(I5.3)", 7, "  007"},
      {"(I5.3)", -7, " -007"},
      {"(I3.3)", -7, "***"},
      {"(I4.0)", 0, "    "},
      {"(SP,I4.0)", 0, "    "},
      {"(SP,I4)", 5, "  +5"},
      {"(SP,I2)", 10, "**"},
      {"(SP,SS,I4)", 5, "   5"},
      {"(SP,S,I4)", 5, "   5"},
      {"(I0)", -42, "-42"},
      {"(I0.4)", 42, "0042"},
      {"(I20)", std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
      {"(I19)", std::numeric_limits<int64_t>::max(), "9223372036854775807"},
      {"(G6.2)", 42, "    42"},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(one(c.format, c.value), c.expected);
  }
  // The table holds int64_t values, so the 32-bit overload needs a call of its own.
  EXPECT_EQ(one("(I5)", int32_t{-123}), " -123");
}

struct RealCase {
  const char* format;
  double value;
  const char* expected;
};

// Runs a table given as a pointer range, so tables of different lengths share it. A mismatch does
// not stop the loop, and the trace names the case at fault.
void check_reals(const RealCase* first, const RealCase* last) {
  for (const RealCase* c = first; c != last; ++c) {
    SCOPED_TRACE(std::string(c->format) + " of " + std::to_string(c->value));
    EXPECT_EQ(one(c->format, c->value), c->expected);
  }
}

TEST(FormatOutput, FixedEditing) {
  // The zero before the point is optional and is written only if a column is left. F5.2 of -0.001
  // gives -0.00, while F4.2 has room just for -.00; the sign survives rounding to zero because it
  // is taken from the unrounded value. Negative zero does not compare below zero, so it gets no
  // sign. F7.2 of 1.0e30 is refused by comparison with 10^7 before any digits are produced.
  const RealCase cases[] = {
      {"(F7.2)", 3.14159, "   3.14"},
      {"(F7.2)", -3.14159, "  -3.14"},
      {"(F5.2)", -0.001, "-0.00"},
      {"(F4.2)", -0.001, "-.00"},
      {"(F5.1)", -0.0, "  0.0"},
      {"(F5.2)", 0.5, " 0.50"},
      {"(F4.2)", 0.5, "0.50"},
      {"(F3.2)", 0.5, ".50"},
      {"(F2.2)", 0.5, "**"},
      {"(F3.0)", 0.4, " 0."},
      // A field holds at least one digit, else it is all asterisks.
      {"(F1.0)", 0.4, "*"},
      {"(F2.0)", 0.4, "0."},
      {"(F2.0)", -0.4, "**"},
      {"(F3.0)", -0.4, "-0."},
      {"(SP,F2.0)", 0.4, "**"},
      {"(SP,F3.0)", 0.4, "+0."},
      {"(F1.0)", 0.0, "*"},
      {"(F5.1)", 0.0, "  0.0"},
      {"(F10.3)", 123456.0, "123456.000"},
      {"(F10.3)", 1234567.0, "**********"},
      {"(F8.3)", -1234.5678, "********"},
      {"(F10.3)", 1e300, "**********"},
      {"(F7.2)", 1.0e30, "*******"},
      {"(F10.3)", -1e300, "**********"},
      {"(F6.1)", 9.96, "  10.0"},
      {"(F4.1)", 9.96, "10.0"},
      {"(F3.1)", 9.96, "***"},
      {"(F16.2)", 7.0, "            7.00"},
      {"(F16.2)", 1301.0, "         1301.00"},
      {"(F16.2)", -24.16, "          -24.16"},
      {"(F8.2)", 24.16, "   24.16"},
      {"(F20.15)", 0.1, "   0.100000000000000"},
      {"(F0.3)", -3.25, "-3.250"},
      {"(F0.2)", 0.5, "0.50"},
      {"(F0.0)", 12.0, "12."},
      {"(SP,F7.2)", 1.5, "  +1.50"},
      {"(SP,F4.2)", 1.5, "****"},
      {"(SP,F4.2)", 0.5, "+.50"},
  };
  check_reals(std::begin(cases), std::end(cases));
}

TEST(FormatOutput, FixedEditingWithScaleFactor) {
  // The scale factor k is added to the decimals d before rounding, and the last d digits then
  // become the decimals. 2PF10.3 of 1.5 rounds 1.5 * 10^5 to 150000, shown as 150.000. When d + k
  // is negative, integer digits are dropped: -3PF6.1 drops two, so 50 rounds up to a single 1,
  // shown as 0.1, and 49 gives 0.0.
  const RealCase cases[] = {
      {"(2PF10.3)", 1.5, "   150.000"},
      {"(1PF6.2)", 3.14159, " 31.42"},
      {"(-2PF10.3)", 1234.5678, "    12.346"},
      {"(-3PF10.1)", 123456.0, "     123.5"},
      {"(-3PF6.1)", 49.0, "   0.0"},
      {"(-3PF6.1)", 50.0, "   0.1"},
      {"(-6PF6.1)", 123456.0, "   0.1"},
      {"(-6PF6.1)", 23456.0, "   0.0"},
      {"(-2PF6.0)", 250.0, "    3."},
  };
  check_reals(std::begin(cases), std::end(cases));
}

TEST(FormatOutput, RoundsTheExactBinaryValueHalfWayAwayFromZero) {
  // A tie needs the value's lowest set bit to match the first dropped decimal place. 0.25 is 2^-2
  // and F4.1 drops the second decimal, so it is a tie: the digits are taken again with one more
  // place, the 5 is dropped and 0.2 becomes 0.3. The double nearest 0.15 has far lower bits set,
  // is no tie, and lies just below the half.
  const RealCase cases[] = {
      // Exactly representable halves round away from zero.
      {"(F4.1)", 0.25, " 0.3"},
      {"(F4.1)", -0.25, "-0.3"},
      {"(F3.0)", 0.5, " 1."},
      {"(F3.0)", -0.5, "-1."},
      {"(F3.0)", 1.5, " 2."},
      {"(F3.0)", 2.5, " 3."},
      {"(F6.3)", 0.0625, " 0.063"},
      {"(F5.2)", 0.125, " 0.13"},
      {"(E10.2)", 0.125, "  0.13E+00"},
      {"(1PE9.0)", 2.5, "   3.E+00"},
      {"(G12.4)", 1234.5, "   1235.    "},
      // Decimal halves that are not exact in binary go by the binary value.
      {"(F4.1)", 0.15, " 0.1"},
      {"(F4.1)", 0.35, " 0.3"},
      {"(F4.1)", 0.45, " 0.5"},
      {"(F6.1)", 0.95, "   0.9"},
      {"(F5.2)", 1.005, " 1.00"},
      {"(F5.2)", 1.015, " 1.01"},
      {"(F5.2)", 1.025, " 1.02"},
  };
  check_reals(std::begin(cases), std::end(cases));
}

TEST(FormatOutput, ExponentEditing) {
  // With d = 4, scale factors from -3 to 5 are accepted and others give asterisks. A positive k
  // puts k digits before the point and lowers the exponent by k. A negative one costs digits: -3P
  // leaves one significant digit after three zeros, and the exponent rises from 2 to 5. Without an
  // Ee part a three-digit exponent takes the letter's column, as in 0.1000-149. ES ignores the
  // scale factor.
  const RealCase cases[] = {
      {"(E12.4)", 31.4159, "  0.3142E+02"},
      {"(1PE12.4)", 31.4159, "  3.1416E+01"},
      {"(2PE12.4)", 31.4159, "  31.416E+00"},
      {"(5PE12.4)", 31.4159, "  31416.E-03"},
      {"(-1PE12.4)", 31.4159, "  0.0314E+03"},
      {"(-3PE12.4)", 31.4159, "  0.0003E+05"},
      {"(6PE12.4)", 31.4159, "************"},
      {"(-4PE12.4)", 31.4159, "************"},
      {"(E12.4)", -31.4159, " -0.3142E+02"},
      {"(SP,E12.4)", 31.4159, " +0.3142E+02"},
      {"(E11.4)", -31.4159, "-0.3142E+02"},
      {"(E10.4)", -31.4159, "-.3142E+02"},
      {"(E9.4)", -31.4159, "*********"},
      {"(E10.4)", 0.5, "0.5000E+00"},
      {"(E9.4)", 0.5, ".5000E+00"},
      {"(E8.4)", 0.5, "********"},
      {"(E12.4)", 0.0, "  0.0000E+00"},
      {"(1PE12.4)", 0.0, "  0.0000E+00"},
      {"(E12.4)", -0.00001, " -0.1000E-04"},
      {"(E12.4)", 1.0e-150, "  0.1000-149"},
      {"(E12.4)", 1.0e150, "  0.1000+151"},
      {"(1PE12.4)", 1.0e-150, "  1.0000-150"},
      {"(E10.3E3)", 1.0e-5, "0.100E-004"},
      {"(1PE12.4E3)", 31.4159, " 3.1416E+001"},
      {"(E9.3E1)", 1.0e-10, " 0.100E-9"},
      {"(E9.3E1)", 1.0e-11, "*********"},
      {"(ES12.4)", 31.4159, "  3.1416E+01"},
      {"(ES12.4)", 0.000314159, "  3.1416E-04"},
      {"(2P,ES12.4)", 31.4159, "  3.1416E+01"},
      {"(ES12.4E3)", -31.4159, "-3.1416E+001"},
      {"(ES10.3)", 0.0, " 0.000E+00"},
      {"(D12.4)", 31.4159, "  0.3142D+02"},
      {"(1PD12.4)", 31.4159, "  3.1416D+01"},
      {"(D12.4)", 1.0e-150, "  0.1000-149"},
      {"(1PE16.4)", 1234.5, "      1.2345E+03"},
  };
  check_reals(std::begin(cases), std::end(cases));
}

TEST(FormatOutput, CardFieldsOfTypicalStressValues) {
  // Rounding may carry through all digits: -9.99999999e8 has nine nines, so at eight digits it
  // becomes 0.10000000 and the exponent goes from 9 to 10. At 16 digits -2/3 ends in 6, not 7,
  // because the stored double continues with 2966.
  const RealCase cases[] = {
      {"(E16.8)", 2.5e7, "  0.25000000E+08"},
      {"(E16.8)", -1.23456789e-3, " -0.12345679E-02"},
      {"(E16.8)", 123456.789, "  0.12345679E+06"},
      {"(E16.8)", 0.0, "  0.00000000E+00"},
      {"(E16.8)", 3.0e-10, "  0.30000000E-09"},
      {"(E16.8)", -9.99999999e8, " -0.10000000E+10"},
      {"(E16.8)", 1.0e-300, "  0.10000000-299"},
      {"(1PE16.8)", 123456.789, "  1.23456789E+05"},
      {"(E24.16)", 2.5e7, "  0.2500000000000000E+08"},
      {"(E24.16)", 1.0 / 3.0, "  0.3333333333333333E+00"},
      {"(E24.16)", -2.0 / 3.0, " -0.6666666666666666E+00"},
      {"(E24.16)", 1234.5, "  0.1234500000000000E+04"},
      {"(E24.16)", -0.0009765625, " -0.9765625000000000E-03"},
      {"(E24.16)", 1.0e-300, "  0.1000000000000000-299"},
      {"(F16.2)", 2.0, "            2.00"},
  };
  check_reals(std::begin(cases), std::end(cases));
}

// True when v lies exactly half-way at `keep` significant digits (scientific)
// or `keep` decimals (fixed), judged from the exact digits the C library gives.
bool exact_half(double v, int keep, bool scientific) {
  // The buffer fits the longest text: up to 309 integer digits, the point and 1100 decimals. No
  // double needs more than 1074 decimals, so the expansion is exact. Being static, the buffer is
  // overwritten by each call.
  static char buf[1500];
  std::snprintf(buf, sizeof buf, scientific ? "%.1100E" : "%.1100f", std::fabs(v));
  std::string digits;
  const char* p = buf;
  const char* point = std::strchr(buf, '.');
  for (; *p && *p != 'E'; ++p) {
    if (*p != '.') digits.push_back(*p);
  }
  // Index of the first dropped digit once the point is removed. For 0.125 at two decimals the
  // point is at 1, so the index is 3 and digits 0125 has its 5 there.
  const size_t first = scientific ? static_cast<size_t>(keep) : static_cast<size_t>(point - buf + keep);
  if (first >= digits.size() || digits[first] != '5') return false;
  // A nonzero digit anywhere after the 5 puts the value above the half, where both roundings
  // agree.
  return digits.find_first_not_of('0', first + 1) == std::string::npos;
}

// F and E editing round as the C library does except at exact half-way
// values, where the C library rounds to even and a Fortran run time away from
// zero. The C library's layout differs only for three-digit exponents, so
// magnitudes stay below 1e100 here.
TEST(FormatOutput, AgreesWithTheCLibraryExceptAtExactHalves) {
  // The fixed seed repeats the same values on each run with a given standard library, so a failure
  // can be reproduced.
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-95, 95);
  std::uniform_real_distribution<double> table(-1.0e6, 1.0e6);
  char buf[64];
  int halves = 0;
  // Compares with whatever buf holds, so the matching snprintf must come directly before each
  // call. A difference is counted in halves and accepted only if the value is an exact half at
  // that precision.
  auto check = [&](const std::string& ours, double v, int keep, bool scientific) {
    if (ours == buf) return true;
    ++halves;
    return exact_half(v, keep, scientific);
  };
  for (int i = 0; i < 20000; ++i) {
    const double e = mantissa(rng) * std::pow(10.0, exponent(rng));
    std::snprintf(buf, sizeof buf, "%16.8E", e);
    // keep counts significant digits: one before the point and eight after it make 9.
    ASSERT_TRUE(check(one("(1PE16.8)", e), e, 9, true)) << e << " " << buf;
    std::snprintf(buf, sizeof buf, "%12.4E", e);
    ASSERT_TRUE(check(one("(ES12.4)", e), e, 5, true)) << e << " " << buf;
    // The remainder keeps its sign, so exponents run from -35 to 35 and the product stays below
    // the largest float.
    const float f = static_cast<float>(mantissa(rng) * std::pow(10.0, exponent(rng) % 36));
    std::snprintf(buf, sizeof buf, "%15.7E", static_cast<double>(f));
    ASSERT_TRUE(check(one("(1PE15.7)", f), f, 8, true)) << f << " " << buf;
    const double t = table(rng);
    std::snprintf(buf, sizeof buf, "%12.3f", t);
    ASSERT_TRUE(check(one("(F12.3)", t), t, 3, false)) << t << " " << buf;
    // Dividing by 64 keeps values below about 15625, where a float has few fraction bits. Some
    // then end exactly in an odd sixteenth such as .0625, which is half-way at three decimals.
    const float ft = static_cast<float>(t / 64);
    std::snprintf(buf, sizeof buf, "%12.3f", static_cast<double>(ft));
    ASSERT_TRUE(check(one("(F12.3)", ft), ft, 3, false)) << ft << " " << buf;
    std::snprintf(buf, sizeof buf, "%20.12f", t / 7);
    ASSERT_TRUE(check(one("(F20.12)", t / 7), t / 7, 12, false)) << t << " " << buf;
  }
  // Without a single half the tolerant branch of check would never have been exercised.
  EXPECT_GT(halves, 0);  // floats do hit exact halves
}

TEST(FormatOutput, GeneralEditing) {
  // The form is chosen after rounding to d digits. Under G12.4, 9999.4 rounds to 9999 and stays in
  // F form with no decimals, while 9999.5 rounds to 10000 and needs the E form. Likewise 0.099996
  // becomes 0.1000 and is F, but 0.09999 is E. The F form gives up its last four columns to
  // blanks, or e + 2 with an Ee part, and ignores the scale factor.
  const RealCase cases[] = {
      {"(1PG14.6)", 12.5, "   12.5000    "},
      {"(1PG14.6)", 1.0e-05, "  1.000000E-05"},
      {"(1PG24.6)", 100.0, "             100.000    "},
      {"(1PG24.6)", -2.5, "            -2.50000    "},
      {"(1PG24.6)", 123456789.0, "            1.234568E+08"},
      {"(G12.4)", 0.0, "   0.000    "},
      {"(G12.4)", 0.5, "  0.5000    "},
      {"(G12.4)", 1.0, "   1.000    "},
      {"(G12.4)", -1.5, "  -1.500    "},
      {"(G12.4)", 9999.4, "   9999.    "},
      {"(G12.4)", 9999.5, "  0.1000E+05"},
      {"(G12.4)", 99995.0, "  0.1000E+06"},
      {"(G12.4)", 0.09999, "  0.9999E-01"},
      {"(G12.4)", 0.099996, "  0.1000    "},
      {"(G10.3)", 100.0, "  100.    "},
      {"(G10.3)", 999.6, " 0.100E+04"},
      {"(2PG12.4)", 1.0, "   1.000    "},
      {"(2PG12.4)", 1.0e-5, "  10.000E-06"},
      {"(G12.3E3)", 1.5, "   1.50     "},
      {"(G12.3E3)", 1.0e10, "  0.100E+011"},
      {"(G4.1)", 1.0, "****"},
      {"(G5.1)", 12.0, "*****"},
      {"(G5.1)", 0.0, "*****"},  // F1.0 has no room for the digit of zero
      {"(G6.1)", 0.0, "0.    "},
      {"(G7.1)", 12.0, "0.1E+02"},
  };
  check_reals(std::begin(cases), std::end(cases));
}

TEST(FormatOutput, GeneralEditingOfOtherTypes) {
  EXPECT_EQ(one("(G3.1)", true), "  T");
  EXPECT_EQ(one("(G5.1)", std::string_view("ab")), "   ab");
  EXPECT_EQ(one("(G6.2)", int32_t{-42}), "   -42");
}

TEST(FormatOutput, SpecialValues) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The long spelling needs eight columns after any sign. F8.3 of infinity has them, but F8.1 of
  // minus infinity has seven left and falls back to -Inf. NaN never carries a sign.
  const RealCase cases[] = {
      {"(F10.3)", nan, "       NaN"},
      {"(F2.1)", nan, "**"},
      {"(F10.3)", -inf, " -Infinity"},
      {"(F8.3)", inf, "Infinity"},
      {"(F7.3)", inf, "    Inf"},
      {"(F8.1)", -inf, "    -Inf"},
      {"(F3.1)", -inf, "***"},
      {"(SP,F9.1)", inf, "+Infinity"},
      {"(E12.4)", inf, "    Infinity"},
      {"(ES12.4)", -inf, "   -Infinity"},
      {"(G12.4)", nan, "         NaN"},
  };
  check_reals(std::begin(cases), std::end(cases));
}

TEST(FormatOutput, FloatIsPrintedFromItsFloatValue) {
  // The float is widened to double without going through decimal, so the digits of its own binary
  // value appear from the ninth decimal on.
  EXPECT_EQ(one("(F20.15)", 0.1f), "   0.100000001490116");
  EXPECT_EQ(one("(F20.15)", 0.1), "   0.100000000000000");
  EXPECT_EQ(one("(1PE16.8)", 0.1f), "  1.00000001E-01");
}

TEST(FormatOutput, LogicalAndText) {
  EXPECT_EQ(one("(L3)", true), "  T");
  EXPECT_EQ(one("(L1)", false), "F");
  // Text longer than the field keeps its leftmost characters, shorter text is moved to the right
  // end, and A without a width takes the length of the text.
  EXPECT_EQ(one("(A3)", "abcdef"), "abc");
  EXPECT_EQ(one("(A6)", "ab"), "    ab");
  EXPECT_EQ(one("(A)", "hello"), "hello");
  EXPECT_EQ(one("(A5)", ""), "     ");
  EXPECT_EQ(one("(A,A)", std::string("x")), "x");  // the second A is not reached
}

TEST(FormatOutput, LiteralsAndHollerith) {
  EXPECT_EQ(one("('it''s',I2)", 5), "it's 5");
  EXPECT_EQ(one("(\"say \"\"hi\"\"\",I2)", 5), "say \"hi\" 5");
  // The count decides where the constant ends, so its comma is text and not a separator. For the
  // same reason the blanks in the next case count, though blanks between descriptors do not.
  EXPECT_EQ(one("(3HA,B,I2)", 5), "A,B 5");
  EXPECT_EQ(one("(4H A B,I2)", 5), " A B 5");
  EXPECT_EQ(one("(1X'abc'I2)", 5), " abc 5");
  EXPECT_EQ(one("('a  b',I2)", 5), "a  b 5");
}

TEST(FormatOutput, TypeMismatchIsAnError) {
  std::string out;
  // There is no conversion between integer and real: the C++ type of the value selects the
  // editing, and a descriptor of another kind fails.
  EXPECT_EQ(write_internal("(F5.1)", out, 1), kIosFormatTypeMismatch);
  EXPECT_EQ(write_internal("(I5)", out, 1.5), kIosFormatTypeMismatch);
  EXPECT_EQ(write_internal("(I5)", out, "x"), kIosFormatTypeMismatch);
  EXPECT_EQ(write_internal("(A5)", out, 1), kIosFormatTypeMismatch);
  EXPECT_EQ(write_internal("(L5)", out, 1), kIosFormatTypeMismatch);
  EXPECT_EQ(write_internal("(F5.1)", out, true), kIosFormatTypeMismatch);
  EXPECT_EQ(write_internal("(E12.4)", out, "x"), kIosFormatTypeMismatch);
}

// ---------------------------------------------------------------------------
// Format control

struct RecordCase {
  const char* format;
  std::vector<std::string> expected;
};

TEST(FormatControl, RecordsAndSlashes) {
  // A slash and reversion each end a record. With (I3/) the slash ends the record of 1, reversion
  // then ends an empty one, and the same happens after 2 through finish. After the last value,
  // literals are still written up to a colon or the next data descriptor, which is why x appears
  // but y does not.
  const RecordCase cases[] = {
      {"(I3,/,I3)", {"  1", "  2"}},
      {"(I3/I3)", {"  1", "  2"}},
      {"(I3,2/,I3)", {"  1", "", "  2"}},
      {"(I3/)", {"  1", "", "  2", ""}},
      {"(I3,I3,'x',:,'y')", {"  1  2x"}},
      {"(I3,I3,'x','y')", {"  1  2xy"}},
      {"(I3,I3,' units',I3,' more')", {"  1  2 units"}},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.format);
    const Written w = write_records(c.format, 1, 2);
    EXPECT_EQ(w.status, 0);
    EXPECT_EQ(w.records, c.expected);
  }
}

TEST(FormatControl, StatementWithoutValues) {
  EXPECT_EQ(write_records("(I3)").records, std::vector<std::string>{""});
  EXPECT_EQ(write_records("()").records, std::vector<std::string>{""});
  EXPECT_EQ(write_records("('abc')").records, std::vector<std::string>{"abc"});
  EXPECT_EQ(write_records("('abc',I3,'def')").records, std::vector<std::string>{"abc"});
  // Each slash ends a record and finish hands over the one still open, so two slashes make three
  // records.
  EXPECT_EQ(write_records("(//)").records, (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(write_records("(2/)").records, (std::vector<std::string>{"", "", ""}));
}

TEST(FormatControl, GroupsAndRepeatCounts) {
  EXPECT_EQ(write_records("(2(I2,2(I1)))", 1, 2, 3, 4, 5, 6).records, std::vector<std::string>{" 123 456"});
  EXPECT_EQ(write_records("(3I2)", 1, 2, 3).records, std::vector<std::string>{" 1 2 3"});
  EXPECT_EQ(write_records("(I8,3(1X,1PE16.8))", 1, 2.0, 3.0, 4.0).records,
            std::vector<std::string>{"       1   2.00000000E+00   3.00000000E+00   4.00000000E+00"});
  EXPECT_EQ(write_records("(2(I1,'-'))", 1, 2).records, std::vector<std::string>{"1-2-"});
  // A group is left after its last repetition: the colon is reached.
  EXPECT_EQ(write_records("(2(I1,'-'),:,'x')", 1, 2).records, std::vector<std::string>{"1-2-"});
}

TEST(FormatControl, ReversionGoesToTheLastTopLevelGroup) {
  EXPECT_EQ(write_records("(2I3)", 1, 2, 3).records, (std::vector<std::string>{"  1  2", "  3"}));
  // The first pass uses I3 and the group, three values in all. Later passes restart at the group,
  // so each further record takes two.
  EXPECT_EQ(write_records("(I3,(2I3))", 1, 2, 3, 4, 5, 6).records,
            (std::vector<std::string>{"  1  2  3", "  4  5", "  6"}));
  EXPECT_EQ(write_records("(I3,2(1X,I2))", 1, 2, 3, 4, 5, 6).records,
            (std::vector<std::string>{"  1  2  3", "  4  5", "  6"}));
  // Reversion continues past the group to the end of the format, so I4 is used again for the fifth
  // value.
  EXPECT_EQ(write_records("(I2,(I3),I4)", 1, 2, 3, 4, 5).records,
            (std::vector<std::string>{" 1  2   3", "  4   5"}));
  // The restart is at the outer group with its count of 2, not at the group nested in it. The
  // first pass takes six values, and a later one could take five.
  EXPECT_EQ(write_records("(I1,2(I1,(I1)),I1)", 1, 2, 3, 4, 5, 6, 7, 8, 9).records,
            (std::vector<std::string>{"123456", "789"}));
  EXPECT_EQ(write_records("('a',I2)", 1, 2).records, (std::vector<std::string>{"a 1", "a 2"}));
}

TEST(FormatControl, ScaleAndSignModesSurviveReversion) {
  EXPECT_EQ(write_records("(1PE10.2,F6.2)", 1.5, 1.5, 1.5).records,
            (std::vector<std::string>{"  1.50E+00 15.00", "  1.50E+00"}));
  // SP lies outside the group that is repeated, so +3 shows that the sign mode is kept. Ending a
  // record resets only its text and position.
  EXPECT_EQ(write_records("(SP,I3,(I3))", 1, 2, 3).records, (std::vector<std::string>{" +1 +2", " +3"}));
}

TEST(FormatControl, ScaleFactorAppliesToTheRestOfTheFormat) {
  EXPECT_EQ(one("(1P,E10.2,F6.2,0P,F6.2)", 1.5), "  1.50E+00");
  // Under 1P the F field shows ten times the value, 15.00 for 1.5, until 0P restores 1.50.
  EXPECT_EQ(write_records("(1P,E10.2,F6.2,0P,F6.2)", 1.5, 1.5, 1.5).records,
            std::vector<std::string>{"  1.50E+00 15.00  1.50"});
}

TEST(FormatControl, FormatWithoutDataDescriptorsIsAnErrorNotALoop) {
  EXPECT_EQ(write_records("('abc')", 1).status, kIosInfiniteFormatLoop);
  EXPECT_EQ(write_records("()", 1).status, kIosInfiniteFormatLoop);
  EXPECT_EQ(write_records("(32767(1X))", 1).status, kIosInfiniteFormatLoop);
  // The first value is edited normally. The second reverts to a group holding only a skip, which
  // could never take it.
  const Written w = write_records("(I5,(1X))", 1, 2);
  EXPECT_EQ(w.status, kIosInfiniteFormatLoop);
}

// T, TL, TR and X only move the position; columns come into being when a field is written. Hence a
// trailing T10 or 5X adds nothing, and TL2 followed by one character replaces just that column:
// abcd becomes abZd. TL5 after three characters stops at column one.
TEST(FormatControl, Positioning) {
  const struct {
    const char* format;
    const char* a;
    const char* b;
    const char* expected;
  } cases[] = {
      {"(T5,A,T2,A)", "xy", "z", " z  xy"},
      {"(A,TL2,A)", "abcd", "Z", "abZd"},
      {"(5X,A,A)", "q", "r", "     qr"},
      {"(A,5X,A)", "q", "r", "q     r"},
      {"(A,TR3,A)", "a", "b", "a   b"},
      {"(A,TL5,A)", "abc", "x", "xbc"},
      {"(T3,A,T1,A)", "ab", "c", "c ab"},
      {"(A,A,T10)", "a", "b", "ab"},
      {"(A,A,5X)", "a", "b", "ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    std::string out;
    EXPECT_EQ(write_internal(c.format, out, c.a, c.b), 0);
    EXPECT_EQ(out, c.expected);
  }
}

// ---------------------------------------------------------------------------
// The writer and its record handling

class WriterSink : public ::testing::Test {
 protected:
  // The sink reaches the fixture through this and reads sink_status at each call. It stores the
  // record before returning the status, so a refused record is listed too.
  RecordSink sink() {
    return [this](std::string_view r) {
      records.emplace_back(r);
      return sink_status;
    };
  }
  std::vector<std::string> records;
  int sink_status = 0;
};

TEST_F(WriterSink, OneFormatServesManyStatements) {
  Format f;
  ASSERT_EQ(Format::parse("(I4,F6.2)", f), 0);
  for (int i = 1; i <= 3; ++i) {
    // Position, scale and sign modes live in the writer, so a new one per statement starts afresh
    // from the same parsed format.
    FormattedWriter w(f, sink());
    w.put(i);
    w.put(i * 0.5);
    EXPECT_EQ(w.finish(), 0);
  }
  EXPECT_EQ(records, (std::vector<std::string>{"   1  0.50", "   2  1.00", "   3  1.50"}));
}

TEST_F(WriterSink, ErrorsAreStickyAndTheUnfinishedRecordIsDropped) {
  Format f;
  ASSERT_EQ(Format::parse("(I4,F6.2)", f), 0);
  FormattedWriter w(f, sink());
  w.put(1);
  // From here on values are ignored, and finish does not hand over a record once an error is set,
  // so the 1 already edited is lost as well.
  w.put(2);  // integer under F
  w.put(3.0);
  EXPECT_EQ(w.status(), kIosFormatTypeMismatch);
  EXPECT_EQ(w.finish(), kIosFormatTypeMismatch);
  EXPECT_TRUE(records.empty());
}

TEST_F(WriterSink, SinkErrorStopsTheStatement) {
  Format f;
  ASSERT_EQ(Format::parse("(I4)", f), 0);
  sink_status = kIosWriteError;
  FormattedWriter w(f, sink());
  // This only fills the buffer; the sink has not been called yet, so its error cannot show here.
  w.put(1);
  w.put(2);  // reversion hands over the first record, which fails
  w.put(3);
  EXPECT_EQ(w.finish(), kIosWriteError);
  EXPECT_EQ(records, std::vector<std::string>{"   1"});
}

TEST_F(WriterSink, RecordLimit) {
  Format f;
  ASSERT_EQ(Format::parse("(A)", f), 0);
  // The limit is 10 and the text has 11 characters. A field that does not fit is refused whole and
  // not cut.
  FormattedWriter w(f, sink(), 10);
  w.put(std::string_view("0123456789a"));
  EXPECT_EQ(w.finish(), kIosOutputOverflowsRecord);
  EXPECT_TRUE(records.empty());

  // Moving to column 20 is no error in itself. The limit is checked when the field is written,
  // where the position alone, 19, already exceeds it.
  ASSERT_EQ(Format::parse("(T20,A)", f), 0);
  FormattedWriter t(f, sink(), 10);
  t.put(std::string_view("x"));
  EXPECT_EQ(t.finish(), kIosOutputOverflowsRecord);
}

TEST(FormatInternalWrite, FixedWidthRecord) {
  // The question marks show that the columns after the number are really overwritten with blanks.
  std::string out(8, '?');
  EXPECT_EQ(write_internal("(I3)", out, 5), 0);
  EXPECT_EQ(out, "  5     ");

  std::string narrow(3, ' ');
  // Here the width also limits the record, so the field fails before anything reaches the string
  // and its text is unchanged.
  EXPECT_EQ(write_internal("(I5)", narrow, 5), kIosOutputOverflowsRecord);
  EXPECT_EQ(narrow, "   ");
}

TEST(FormatInternalWrite, OnlyOneRecord) {
  std::string out(3, ' ');
  // The first record is stored when the slash ends it. The second is then refused by the record
  // count, so the string keeps the first.
  EXPECT_EQ(write_internal("(I3,/,I3)", out, 1, 2), kIosOutputOverflowsRecord);
  EXPECT_EQ(out, "  1");
  std::string free_width;
  EXPECT_EQ(write_internal("(I3)", free_width, 1, 2), kIosOutputOverflowsRecord);
  EXPECT_EQ(free_width, "  1");
}

TEST(FormatInternalWrite, BadFormatLeavesTheTextAlone) {
  std::string out = "keep";
  EXPECT_EQ(write_internal("(F7.2", out, 1.0), kIosFormatSyntax);
  EXPECT_EQ(out, "keep");
}

TEST(FormatInternalWrite, MixedValues) {
  std::string out;
  // 0P is needed because 1P would otherwise also scale the last field. -0.25 is an exact half at
  // one decimal and so becomes -0.3.
  EXPECT_EQ(write_internal("(A8,I5,1X,L1,1PE12.4,0P,F7.1)", out, "NODE", int64_t{12}, true, 2.5f, -0.25), 0);
  EXPECT_EQ(out, "    NODE   12 T  2.5000E+00   -0.3");
}

}  // namespace
}  // namespace platform::fortio
