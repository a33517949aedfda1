/*
 * Drives the calculator language from text to result and pins its tokens, messages and limits. An
 * expression goes to a helper that collects what the sink receives and captures both output
 * streams, and the result is compared with expected values; the symbol table, the special
 * functions and the parser are also called directly. The fixture selects line mode and installs
 * the symbols before each test. The symbol table lives as long as the process, so variables
 * assigned by one test are still there for the next one run in it.
 */
#include "frontend/prog/prog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/core/msgout.h"

namespace {

using frontend::LuProgRun;

// What one expression gave: its result, the queued tokens ("W:3" whole,
// "R:0.5" number, "C:text" command), and the information and error output.
struct Outcome {
  // Neither 1 nor 0, the two results of LuProgRun, so an outcome that was not filled in cannot
  // pass for a real one.
  int32_t result = -1;
  std::vector<std::string> tokens;
  // The values before they become text: "R:3.1415926535898" is rounded, while the entry here still
  // holds the full double. The numeric tests compare these.
  std::vector<double> values;
  std::string out, err;
};

// Runs one expression with a sink that writes into the outcome returned here. The callbacks refer
// to the local outcome, and the sink goes away together with it.
Outcome run(const std::string& text) {
  Outcome o;
  frontend::LuProgSink sink;
  sink.value = [&o](ui::LuTtyToken t) {
    // A token of a kind other than whole is labelled "R:", and a token without text shows as "?"
    // instead of throwing.
    o.tokens.push_back((t.kind == ui::kTokWhole ? "W:" : "R:") + t.value.value_or("?"));
    o.values.push_back(t.real);
  };
  sink.command = [&o](std::string_view c) { o.tokens.push_back("C:" + std::string(c)); };
  // Google Test allows one capture per stream at a time, so run must not be called between another
  // capture of stdout or stderr and its matching Get call.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  o.result = LuProgRun(text, sink);
  o.out = testing::internal::GetCapturedStdout();
  o.err = testing::internal::GetCapturedStderr();
  return o;
}

class Prog : public ::testing::Test {
 protected:
  // Both calls are repeated for each test, but LuProgInitSymbols returns at once after the first
  // time, so a later test gets neither a fresh table nor a newly seeded generator.
  void SetUp() override {
    ui::set_interface_mode(ui::InterfaceMode::Line);
    frontend::LuProgInitSymbols();
  }
};

// Puts single blanks between the tokens, so "W:1" and "W:2" become "W:1 W:2", the form the tables
// use.
std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& t : v) s += (s.empty() ? "" : " ") + t;
  return s;
}

struct Case {
  const char* text;
  int32_t result;
  const char* tokens;  // blank-separated
  const char* err;
  const char* out;
};

// Compares the four parts with EXPECT rather than ASSERT, so a failing row reports all its
// differences and the rows after it still run. The expression text identifies the row in the
// failure message.
void check(const Case& c) {
  const Outcome o = run(c.text);
  EXPECT_EQ(o.result, c.result) << c.text;
  EXPECT_EQ(joined(o.tokens), c.tokens) << c.text;
  EXPECT_EQ(o.err, c.err) << c.text;
  EXPECT_EQ(o.out, c.out) << c.text;
}

// The rows fix the grammar. Power binds tighter than a leading minus and groups to the right, so
// -2**2 is -(2**2) = -4 and 2**3**2 is 2**9 = 512. Minus and division group to the left: 7-2-1 is
// 4. A sign after a number continues the expression, so "1 -2" is the single value -1, while "1 2
// 3" gives three values.
TEST_F(Prog, PrecedenceNumbersAndStatements) {
  // The row with 3000000000 pins the bounds of whole tokens, which are exclusive: 2147483646 is
  // still whole, -2147483647 already a number token. In "1.5d2" the d is read as an exponent
  // letter, giving 150.
  const Case cases[] = {
      {"2.111**3", 1, "R:9.407293631", "", ""},
      {"-2**2", 1, "W:-4", "", ""},
      {"2**3**2", 1, "W:512", "", ""},
      {"2**-1", 1, "R:0.5", "", ""},
      {"2*-3**2", 1, "W:-18", "", ""},
      {"2**-1*3", 1, "R:1.5", "", ""},
      {"1+2*3", 1, "W:7", "", ""},
      {"(1+2)*3", 1, "W:9", "", ""},
      {"7-2-1", 1, "W:4", "", ""},
      {"8/2/2", 1, "W:2", "", ""},
      {"- -2", 1, "W:2", "", ""},
      {"+5", 1, "W:5", "", ""},
      {"1 2 3", 1, "W:1 W:2 W:3", "", ""},
      {"1 -2", 1, "W:-1", "", ""},
      {"1e3 1.5d2 .5 2.", 1, "W:1000 W:150 R:0.5 W:2", "", ""},
      {"1e", 1, "W:1 R:2.718281828459", "", ""},  // the number 1 and the constant e
      {"pi deg goldr", 1, "R:3.1415926535898 R:57.295779513082 R:1.6180339887499", "", ""},
      {"3000000000 (-2147483647) 2147483646", 1, "R:3000000000.0 R:-2147483647.0 W:2147483646", "", ""},
      {"1 \\\n+ 2", 1, "W:3", "", ""},  // a backslash before a line end joins
      {"1\n2", 1, "W:1", "", ""},        // reading ends at the first line end
      {"", 1, "", "", ""},
      {"\"list 1 2\" 5", 1, "C:list 1 2 W:5", "", ""},
      {"1 ? 2", 1, "W:1", "", "    2\n"},
      {"show min(2+2, 1)", 1, "", "", "    1\n"},
      {"?", 1, "", "", "  show  item    gives information on that item\n"},
      {"? ?", 1, "", "", "  show  item    gives information on that item\n"},
      {"? cos", 1, "", "", "  cos(x) : cosinus function at x radians\n"},
      {"? setseed", 1, "", "", "  setseed(x) : set seed for random generator to x\n"},
      {"? pi", 1, "", "", "  pi = 3.141592654 is a constant\n"},
      {"? zz", 1, "", "", "  zz is undefined\n"},
      {"(-2)**2 (-2)**3 0**0", 1, "W:4 W:-8 W:1", "", ""},
  };
  for (const Case& c : cases) check(c);
}

// Each row gives 0. Assigning to a constant, function or procedure is answered with the kind of
// the name. A syntax error can be followed by a second line with the undefined name or the builtin
// whose arguments were being read; with nested calls it is the outer one, so cos(sin(,)) names
// cos.
TEST_F(Prog, ReadingErrors) {
  // The text printed for a bare "?". Rows below expect it although the expression ends in a syntax
  // error, so it is printed while reading and not held back until the whole text has been
  // accepted.
  const char* const kShow = "  show  item    gives information on that item\n";
  const Case cases[] = {
      {"pi = 3", 0, "", "pi is a constant\n", ""},
      {"cos = 1", 0, "", "cos is a builtin function\n", ""},
      {"setseed = 1", 0, "", "setseed is a builtin procedure\n", ""},
      {"y + 1", 0, "", "syntax error\ny is undefined\n", ""},
      {"w = 1 +", 0, "", "syntax error\nw is undefined\n", ""},
      {"cos(1+)", 0, "", "syntax error\nIllegal argument in cos\n", ""},
      {"cos(sin(,))", 0, "", "syntax error\nIllegal argument in cos\n", ""},
      {"setseed(,)", 0, "", "syntax error\nIllegal argument in setseed\n", ""},
      {"1+cos(,)", 0, "", "syntax error\n", ""},
      {"cos", 0, "", "syntax error\n", ""},
      {"1 2 )", 0, "", "syntax error\n", ""},  // nothing of it runs
      {"pi = 3 +", 0, "", "syntax error\n", ""},
      {"1 + setseed(1)", 0, "", "syntax error\n", ""},
      {"? +", 0, "", "syntax error\n", kShow},
      {"? cos(,)", 0, "", "syntax error\n", kShow},
      {"? 1 2", 0, "", "syntax error\n", kShow},
      {"\"open", 0, "", "syntax error\n", ""},
  };
  for (const Case& c : cases) check(c);
}

// Two messages keep the error codes apart for gamma: b_gamma refuses a negative argument as a bad
// value, while gamma(0) passes that test, becomes 1/0 in LuGamma and is reported as a function
// that cannot be calculated. In "1 2 gamma(-1) 3" the first two values have reached the sink
// before the failure and stay there; the 3 is not reached.
TEST_F(Prog, RunTimeErrorsKeepEarlierValues) {
  const Case cases[] = {
      {"(-2)**0.5", 0, "", "Illegal argument value: exponentiation\n", ""},
      {"gamma(0)", 0, "", "Cannot calculate function: gamma\n", ""},
      // Beyond the largest double: a failure at once, not a walk down from x.
      {"gamma(1e300)", 0, "", "Cannot calculate function: gamma\n", ""},
      {"gamma(-1)", 0, "", "Illegal argument value: gamma\n", ""},
      {"ingamma(-1, 2)", 0, "", "Illegal argument value: ingamma\n", ""},
      {"stdnorminv(1)", 0, "", "Illegal argument value: stdnorminv\n", ""},
      {"stdnorminv(0)", 0, "", "Illegal argument value: stdnorminv\n", ""},
      {"normalinv(0.5, 0, 0)", 0, "", "Illegal argument value: normalinv\n", ""},
      {"normalinv(1.5, 0, 1)", 0, "", "Illegal argument value: normalinv\n", ""},
      {"normaldens(0, 0, -1)", 0, "", "Illegal argument value: normaldens\n", ""},
      {"normaldist(0, 0, 0)", 0, "", "Illegal argument value: normaldist\n", ""},
      {"sqrt(-1)", 0, "", "Illegal argument value: sqrt\n", ""},
      {"log(0)", 0, "", "Illegal argument value: log\n", ""},
      {"log10(-1)", 0, "", "Illegal argument value: log10\n", ""},
      {"acos(2)", 0, "", "Illegal argument value: acos\n", ""},
      {"asin(-1.5)", 0, "", "Illegal argument value: asin\n", ""},
      {"mod(1, 0)", 0, "", "Illegal argument value: mod\n", ""},
      {"cos(1, 2)", 0, "", "Illegal number of arguments:  cos\n", ""},
      {"max()", 0, "", "Illegal number of arguments:  max\n", ""},
      {"rand(1)", 0, "", "Illegal number of arguments:  rand\n", ""},
      {"setseed()", 0, "", "Illegal number of arguments:  setseed\n", ""},
      {"1 2 gamma(-1) 3", 0, "W:1 W:2", "Illegal argument value: gamma\n", ""},
      {"1/0 > 0", 0, "", "syntax error\n", ""},
  };
  for (const Case& c : cases) check(c);
}

// A tolerance of 0 demands the exact double, as for stdnormdist(0), which has its own branch
// returning 0.5. The gamma rows allow for the error of the polynomial: gamma(5) is 24 times a
// polynomial value, hence 24 * 3e-7. The row ingamma(3, 0) needs the same allowance, because an x
// of 0 is handed on to LuGamma.
TEST_F(Prog, EveryBuiltinFunction) {
  struct Value {
    const char* text;
    double expected;
    double tolerance;
  } values[] = {
      {"abs(-2.5)", 2.5, 0},
      {"acos(1)", 0, 0},
      {"asin(1)", 2 * std::atan(1.0), 1e-15},
      {"atan(1)", std::atan(1.0), 1e-15},
      {"cos(pi)", -1, 0},
      {"exp(1)", std::exp(1.0), 1e-15},
      {"frac(-1.25)", 0.75, 0},
      {"frac(-2.75)", 0.25, 0},
      {"gamma(5)", 24, 24 * 3e-7},
      {"gamma(1.5)", std::sqrt(std::atan(1.0) * 4) / 2, 3e-7},
      {"gamma(0.5)", std::sqrt(std::atan(1.0) * 4), 2e-6},
      {"ingamma(1, 2)", std::exp(-2.0), 1e-7},
      {"ingamma(3, 0)", 2, 2 * 3e-7},
      {"ingamma(2, 3)", 4 * std::exp(-3.0), 1e-7},
      {"int(-2.7)", -2, 0},
      {"int(2.7)", 2, 0},
      {"irnd(0)", -1, 0},
      {"irnd(0.9)", -1, 0},
      {"log(e)", 1, 1e-15},
      {"log10(1000)", 3, 1e-15},
      {"max(1, 5, 3)", 5, 0},
      {"min(4, 2, 8)", 2, 0},
      {"mod(-7, 3)", -1, 0},
      {"mod(7, 2.5)", 2, 0},
      {"normaldens(1, 1, 2)", 1 / std::sqrt(8 * std::atan(1.0)) / 2, 1e-15},
      {"normaldist(1, 1, 2)", 0.5, 0},
      {"normalinv(0.5, 3, 2)", 3, 0},
      {"sin(0)", 0, 0},
      {"stdnormdens(0)", 1 / std::sqrt(8 * std::atan(1.0)), 1e-15},
      {"stdnormdist(0)", 0.5, 0},
      {"stdnorminv(0.5)", 0, 0},
      {"sqrt(16)", 4, 0},
      {"tan(0)", 0, 0},
  };
  for (const Value& v : values) {
    const Outcome o = run(v.text);
    // Ends the test before values[0] is read when the expression gave no value; the captured error
    // text tells why.
    ASSERT_EQ(o.values.size(), 1u) << v.text << o.err;
    EXPECT_NEAR(o.values[0], v.expected, v.tolerance) << v.text;
  }
}

// The upper incomplete gamma function on both sides of x = a + 1, where the
// evaluation changes from the series to the continued fraction, against
// closed forms: Gamma(1,x) = e^-x, Gamma(2,x) = (x+1) e^-x, Gamma(3,x) =
// (x^2+2x+2) e^-x, Gamma(1/2,x) = sqrt(pi) erfc(sqrt(x)), Gamma(0,1) = E1(1).
TEST_F(Prog, IncompleteGammaOnBothSidesOfTheSwitch) {
  const double pi = 4 * std::atan(1.0);
  // For a whole a the closed form is (a-1)! e^-x times the sum of x^k/k! for k below a. For
  // ingamma(5, 2) that is 24 * (1 + 2 + 2 + 4/3 + 2/3) e^-2 = 168 e^-2.
  struct Value {
    const char* text;
    double expected;
  } values[] = {
      {"ingamma(2, 1)", 2 / std::exp(1.0)},  // a = x + 1: P(2,1) = 1 - 2/e
      {"ingamma(3, 2)", 10 * std::exp(-2.0)},
      {"ingamma(4, 3)", 6 * std::exp(-3.0) * (1 + 3 + 4.5 + 4.5)},
      {"ingamma(1, 0.5)", std::exp(-0.5)},
      {"ingamma(1, 20)", std::exp(-20.0)},
      {"ingamma(2, 0.001)", 1.001 * std::exp(-0.001)},
      {"ingamma(3, 7)", 65 * std::exp(-7.0)},
      {"ingamma(0.5, 0.3)", std::sqrt(pi) * std::erfc(std::sqrt(0.3))},
      {"ingamma(0.5, 4)", std::sqrt(pi) * std::erfc(2.0)},
      {"ingamma(0, 1)", 0.21938393439552029},
      {"ingamma(0, 0.25)", 1.0442826344437381},
      {"ingamma(5, 2)", 168 * std::exp(-2.0)},
  };
  for (const Value& v : values) {
    const Outcome o = run(v.text);
    ASSERT_EQ(o.values.size(), 1u) << v.text << o.err;
    // The bound is relative, so ingamma(1, 20), about 2e-9, is held to as many digits as the large
    // values.
    EXPECT_NEAR(o.values[0], v.expected, 1e-12 * v.expected) << v.text;
  }
  // Around the switch the two evaluations agree.
  for (double a : {0.5, 2.0, 7.5}) {
    // LuIncGamma takes the series when x < a + 1, so this call uses the series and the next one,
    // exactly at the switch, the continued fraction. Over a step of 1e-9 the function itself
    // changes by less than the 1e-8 allowed.
    const double below = frontend::LuIncGamma(a, a + 1 - 1e-9);
    const double above = frontend::LuIncGamma(a, a + 1);
    EXPECT_NEAR(below, above, 1e-8 * above) << a;
  }
  // Values out of reach are reported, never returned as numbers.
  EXPECT_EQ(frontend::LuIncGamma(0, -1), HUGE_VAL);
  // The power of -1 to 0.5 is not a number, which LuIncGamma turns back before any evaluation
  // starts. With a = 0 above, the power is fine and it is the first series term, 1/a, that is
  // infinite.
  EXPECT_EQ(frontend::LuIncGamma(0.5, -1), HUGE_VAL);
}

// The coefficients of the rational and polynomial approximations, pinned
// by values computed apart from this code with them, and held to the
// accuracy the handbook gives for each.
TEST_F(Prog, ApproximationsFollowTheHandbookCoefficients) {
  // These rows go through "?" for its ten significant digits, which can reveal a changed
  // coefficient that the accuracy bounds further down would let pass.
  const Case cases[] = {
      {"? stdnormdist(1)", 1, "", "", "    0.8413447404\n"},
      {"? stdnormdist(-1.5)", 1, "", "", "    0.06680722872\n"},
      {"? stdnorminv(0.975)", 1, "", "", "    1.960394917\n"},
      {"? stdnorminv(0.01)", 1, "", "", "    -2.326785333\n"},
      {"? gamma(1.5)", 1, "", "", "    0.8862269959\n"},
  };
  for (const Case& c : cases) check(c);
  for (double x : {-3.0, -1.0, -0.2, 0.4, 1.7, 4.0}) {
    // std::to_string writes six decimals, enough for these arguments, and a negative one is read
    // as a minus sign before a number. std::erfc supplies a reference that shares no coefficients
    // with the approximation.
    const Outcome o = run("stdnormdist(" + std::to_string(x) + ")");
    ASSERT_EQ(o.values.size(), 1u);
    EXPECT_NEAR(o.values[0], 0.5 * std::erfc(-x / std::sqrt(2.0)), 7.5e-8) << x;
  }
  for (double p : {0.001, 0.05, 0.3, 0.7, 0.95, 0.999}) {
    // Goes from probability to fractile and back. The way back adds an error of up to 7.5e-8,
    // small beside the 1.8e-4 allowed.
    const Outcome o = run("normaldist(stdnorminv(" + std::to_string(p) + "), 0, 1)");
    ASSERT_EQ(o.values.size(), 1u);
    // The fractile is within 4.5e-4, so its probability within that times
    // the largest density.
    EXPECT_NEAR(o.values[0], p, 4.5e-4 * 0.4) << p;
  }
  for (double x : {1.0, 1.25, 1.5, 1.75, 2.0, 3.3, 7.5}) {
    const Outcome o = run("gamma(" + std::to_string(x) + ")");
    ASSERT_EQ(o.values.size(), 1u);
    // The ratio is tested because LuGamma multiplies the polynomial by the factor gathered on the
    // way down to [1, 2], so the absolute error grows with the value. For 7.5 that factor is 6.5 *
    // 5.5 * 4.5 * 3.5 * 2.5 * 1.5.
    EXPECT_NEAR(o.values[0] / std::tgamma(x), 1.0, 3.5e-7) << x;
  }
}

// The order of the checks matters: later ones read the variables that earlier ones assigned.
TEST_F(Prog, VariablesAndShow) {
  check({"x = log(10)", 1, "", "", ""});
  check({"? x", 1, "", "", "  x = 2.302585093 is a variable\n"});
  check({"show min(x+2, 1)", 1, "", "", "    1\n"});
  check({"X*2", 1, "R:4.6051701859881", "", ""});  // names ignore case
  // An error anywhere in the assignment to an undefined name names it.
  check({"y = z = 4", 0, "", "syntax error\ny is undefined\n", ""});
  check({"z = 4", 1, "", "", ""});
  check({"z", 1, "W:4", "", ""});
  // The assignment has taken effect before the second x is evaluated, so the token shows
  // 2.302585... + 1.
  check({"x = x + 1 x", 1, "R:3.302585092994", "", ""});
  check({"pi = 3", 0, "", "pi is a constant\n", ""});
  EXPECT_EQ(frontend::LuTtySymSetVariable("default", "Default value", 7), 1);
  check({"default*2", 1, "W:14", "", ""});
  // A constant is refused with -1, and the next check shows that its value was left alone.
  EXPECT_EQ(frontend::LuTtySymSetVariable("pi", "no", 7), -1);
  check({"pi", 1, "R:3.1415926535898", "", ""});
}

TEST_F(Prog, SetseedMakesTheGeneratorRepeat) {
  // Four statements give three values, since setseed is a procedure and queues nothing.
  const Outcome a = run("setseed(5) rand() rand() irnd(6)");
  const Outcome b = run("setseed(5) rand() rand() irnd(6)");
  ASSERT_EQ(a.values.size(), 3u) << a.err;
  EXPECT_EQ(a.tokens, b.tokens);
  // The first number from the three words the C library generator gives
  // for the seed, by the generator's step.
  std::srand(5);
  // The draws stand in one declaration, whose initialisers run from left to right, so they fall on
  // s0, s1 and s2 in the same order as in LuProgSetSeed.
  const uint64_t s0 = static_cast<uint32_t>(std::rand()), s1 = static_cast<uint32_t>(std::rand()),
                 s2 = static_cast<uint32_t>(std::rand());
  // 0x361962E9 is the 907633385 that LuRandom adds, and the cast reduces the 64-bit sum modulo
  // 2^32.
  const uint32_t n2 = static_cast<uint32_t>(129 * s2 + 0x361962E9u);
  uint64_t l = (s0 & 0x3FFFFFFF) + (s1 & 0x3FFFFFFF), h = (s0 >> 30) + (s1 >> 30);
  if (l >= (1u << 30)) l += s1 & 0x3FFFFFFF, h += s1 >> 30;
  if (h >= 4) h -= 4, l += 99;
  if (l >= (1u << 30)) l -= 1u << 30, h += 1;
  if (h >= 4) h -= 4, l += 99;
  const uint32_t n1 = static_cast<uint32_t>(h * (1u << 30) + l);
  // Exact equality can be asked for: dividing a 32-bit whole number by 2^32 loses nothing in a
  // double, and values holds the double, not its rounded text.
  EXPECT_EQ(a.values[0], static_cast<double>(n2 ^ n1) / 4294967296.0);
  for (double v : a.values) EXPECT_GE(v, 0);
  EXPECT_GE(a.values[2], 1);
  EXPECT_LE(a.values[2], 6);
  EXPECT_EQ(a.values[2], std::trunc(a.values[2]));
  const Outcome c = run("setseed(6) rand()");
  EXPECT_NE(c.values, std::vector<double>{a.values[0]});
}

TEST_F(Prog, TheProgramHoldsAThousandWords) {
  std::string ok, too_big;
  // Every name here is new and takes a symbol as well. In a fresh process the 199 and 200 names
  // together with the installed ones stay well below kProgSymbols, so it is the program that
  // overflows and not the table.
  for (int i = 0; i < 199; ++i) ok += "v" + std::to_string(i) + " = " + std::to_string(i) + " ";
  for (int i = 0; i < 200; ++i) too_big += "t" + std::to_string(i) + " = 7 ";
  const Outcome a = run(ok + "");
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.err, "");
  const Outcome check_value = run("v198");
  EXPECT_EQ(joined(check_value.tokens), "W:198");
  // With kProgWords at 1000 the edge lies between 199 and 200 assignments; a change in the number
  // of words stored for an assignment would move it.
  const Outcome b = run(too_big);
  EXPECT_EQ(b.result, 0);
  EXPECT_EQ(b.err, "Program too big\n");
  // Nothing of the refused expression ran: its names are variables
  // (made so while it was read) without the value.
  EXPECT_EQ(joined(run("t0 t199").tokens), "W:0 W:0");
}

TEST_F(Prog, LimitsOfTheParseStackArgumentsAndSymbols) {
  // The limit is kProgParseDepth, 150 states. The number and the rest of the statement need some
  // of them, so 146 open parentheses still fit and the 147th is one too many.
  const Outcome deep = run(std::string(146, '(') + "1" + std::string(146, ')'));
  EXPECT_EQ(joined(deep.tokens), "W:1");
  const Outcome too_deep = run(std::string(147, '(') + "1" + std::string(147, ')'));
  EXPECT_EQ(too_deep.result, 0);
  EXPECT_EQ(too_deep.err, "yacc stack overflow\n");

  // The leading 1 and ninety-nine times ",2" make 100 arguments, one more than a call accepts.
  std::string args = "max(1";
  for (int i = 0; i < 99; ++i) args += ",2";
  const Outcome many = run(args + ")");
  EXPECT_EQ(many.err, "Too many arguments in function: max\n");
  // Cutting two characters removes one ",2" and leaves 99 arguments.
  const Outcome fewer = run(args.substr(0, args.size() - 2) + ")");
  EXPECT_EQ(joined(fewer.tokens), "W:2");

  // Starts from the present count, so the table is filled to its last entry whatever other names
  // were defined before. From here on no new name can be added in this process.
  const int32_t room = frontend::kProgSymbols - frontend::LuTtySymCount();
  for (int32_t i = 0; i < room; ++i) frontend::LuTtySymSetVariable("s" + std::to_string(i), std::nullopt, i);
  EXPECT_EQ(frontend::LuTtySymSetVariable("one_more", std::nullopt, 1), 0);
  // A name that is only read needs an entry too, so with a full table the whole expression fails,
  // while names already present go on working.
  const Outcome full = run("2 + newname");
  EXPECT_EQ(full.result, 0);
  EXPECT_EQ(full.tokens.size(), 0u);
  EXPECT_EQ(full.err, "Not enough room in symbol table for  newname\n");
  EXPECT_EQ(joined(run("s5 + 1").tokens), "W:6");
}

TEST_F(Prog, AnExpressionInsideARunningOneIsRefused) {
  frontend::LuProgSink sink;
  std::vector<std::string> seen;
  int32_t inner = -1;
  sink.value = [&](ui::LuTtyToken t) { seen.push_back(t.value.value_or("")); };
  // The callback runs while the outer expression is executing. The inner sink has no functions
  // set, and calling an empty std::function throws, so the refusal has to come before a value is
  // delivered.
  sink.command = [&](std::string_view) {
    frontend::LuProgSink none;
    inner = LuProgRun("1+1", none);
  };
  testing::internal::CaptureStderr();
  EXPECT_EQ(LuProgRun("1 \"next\" 2", sink), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(err, "A programming expression cannot be run while another one runs: $1+1$\n");
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2"}));  // the outer one went on
}

// LuProgHelpList only adds to the pending message, so each group of lists needs a flush to reach
// stdout. The first list expects a table without variables: nothing run earlier in the process may
// have assigned one.
TEST_F(Prog, HelpListsAndSymbolShow) {
  testing::internal::CaptureStdout();
  frontend::LuProgHelpList(3);
  ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
  frontend::LuTtySymSetVariable("speed", std::nullopt, 3);
  frontend::LuProgHelpList(3);
  frontend::LuProgHelpList(2);
  ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("  No variables have been defined\n"), std::string::npos);
  EXPECT_NE(out.find("  The following variables have been defined:\n"), std::string::npos);
  EXPECT_NE(out.find("speed"), std::string::npos);
  EXPECT_NE(out.find("  The following builtin procedures are available:\n"), std::string::npos);
  EXPECT_NE(out.find("setseed"), std::string::npos);
  testing::internal::CaptureStderr();
  // 5000 lies above kProgSymbols, so it is outside the table however full that is.
  EXPECT_EQ(frontend::LuTtySymGet(5000), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "LuTtySymGet called with illegal number:  5000\n");
}

}  // namespace

namespace {

// The parse alone: a complete statement list up to the first line end makes
// the program ready; a syntax error empties it, and the next expression
// still reads and runs.
TEST_F(Prog, ParseAloneTellsACompleteStatementFromAnError) {
  // An error counts wherever it comes: "4 5 +" starts with a complete statement and still gives 0.
  // A lone line feed is a complete, empty list. The assignment to pz is only parsed here, not run.
  const struct {
    const char* text;
    int32_t ready;
  } cases[] = {
      {"1+2\n", 1}, {"pz=3\n", 1}, {"\n", 1}, {"(1+2\n", 0}, {"4 5 +\n", 0}, {"sqrt(\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The failing rows write messages; both streams are captured and dropped to keep them out of
    // the test log.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(frontend::LuYyparse(c.text), c.ready);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
  }
  const Outcome after = run("6*7");
  EXPECT_EQ(after.result, 1);
  EXPECT_EQ(joined(after.tokens), "W:42");
}

}  // namespace
