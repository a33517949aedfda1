// The symbol table of the programming mode and its builtins: constants,
// functions with their special-function approximations, the procedure
// setseed and the random generator.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "frontend/line/linemode.h"
#include "frontend/prog/prog.h"
#include "ui/core/msgout.h"
#include "ui/help/help.h"
#include "ui/core/textutil.h"

namespace frontend {

namespace {

// The state shared by the functions below. Symbols are appended and never removed, so a symbol's
// number stays valid, while its address can change when the vector grows.
struct ProgSymbols {
  std::vector<LuTtySym> table;
  bool initialised = false;
  uint32_t s0 = 0, s1 = 0, s2 = 0;  // random generator words
  double big = 0.0;                 // beyond it the normal density is 0
  // Stays 0 until LuProgInitBuiltins has run. density divides by it, so the symbols must be
  // initialised before a normal density or distribution is asked for.
  double root_two_pi = 0.0;
};

// The function-local static is built at the first call, so the symbol functions can be used while
// other static objects are still being initialised.
ProgSymbols& progSymbols() {
  static ProgSymbols p;
  return p;
}

// The code, not the value, tells of an error: exp(1000) overflows to the same HUGE_VAL but leaves
// kBltinOk.
double fail(int32_t& error, int32_t code) {
  error = code;
  return HUGE_VAL;
}

// Leaves the error alone when the count fits, so a builtin sets kBltinOk beforehand. After false
// the builtin must return without reading its arguments, which may be fewer than it needs.
bool count_is(int32_t count, int32_t wanted, int32_t& error) {
  if (count == wanted) return true;
  error = kBltinArgCount;
  return false;
}

// One-argument C library functions, with a domain test.
template <double (*F)(double), int Domain>
double libm(const double* a, int32_t n, int32_t& error) {
  // Domain selects the test at compile time, and 0 means that none applies. The test for the
  // logarithms is written as !(x > 0) so that it refuses a NaN together with zero and negative
  // values.
  error = kBltinOk;
  if (!count_is(n, 1, error)) return HUGE_VAL;
  const double x = a[0];
  if (Domain == 1 && x < 0) return fail(error, kBltinArgValue);             // sqrt
  if (Domain == 2 && !(x > 0)) return fail(error, kBltinArgValue);          // log, log10
  if (Domain == 3 && (x < -1 || x > 1)) return fail(error, kBltinArgValue); // acos, asin
  return F(x);
}

// Measured from the next lower whole number, so it is not negative: frac(-1.25) = -1.25 - (-2) =
// 0.75. b_int cuts toward zero instead and gives -1 for the same argument.
double b_frac(const double* a, int32_t n, int32_t& error) {
  error = kBltinOk;
  if (!count_is(n, 1, error)) return HUGE_VAL;
  return a[0] - std::floor(a[0]);
}

double b_int(const double* a, int32_t n, int32_t& error) {
  error = kBltinOk;
  if (!count_is(n, 1, error)) return HUGE_VAL;
  return std::trunc(a[0]);
}

// The quotient is cut toward zero, so the result takes the sign of the first argument: mod(-7, 3)
// = -7 - (-2) * 3 = -1.
double b_mod(const double* a, int32_t n, int32_t& error) {
  error = kBltinOk;
  if (!count_is(n, 2, error)) return HUGE_VAL;
  if (a[1] == 0) return fail(error, kBltinArgValue);
  return a[0] - std::trunc(a[0] / a[1]) * a[1];
}

// One body serves max and min. It starts from the first value and replaces it only by a strictly
// larger or smaller one, which is why at least one argument is required.
template <bool Largest>
double extreme(const double* a, int32_t n, int32_t& error) {
  error = kBltinOk;
  if (n < 1) return fail(error, kBltinArgCount);
  double r = a[0];
  for (int32_t i = 1; i < n; ++i)
    if (Largest ? a[i] > r : a[i] < r) r = a[i];
  return r;
}

double b_rand(const double*, int32_t n, int32_t& error) {
  error = kBltinOk;
  if (!count_is(n, 0, error)) return HUGE_VAL;
  return LuRandom();
}

double b_irnd(const double* a, int32_t n, int32_t& error) {
  error = kBltinOk;
  if (!count_is(n, 1, error)) return HUGE_VAL;
  const double top = std::trunc(a[0]);
  // Below 1 there is no integer to choose from. The -1 is an ordinary value with kBltinOk, and no
  // random number is drawn, so the sequence does not advance.
  if (top < 1) return -1;
  // LuRandom stays below 1, so a top of 6 gives a product from 0 to just under 6 and a result from
  // 1 to 6.
  return std::floor(LuRandom() * top) + 1;
}

double density(double z) {
  const ProgSymbols& p = progSymbols();
  if (std::fabs(z) > p.big) return 0;
  return std::exp(-z * z / 2) / p.root_two_pi;
}

// The normal distribution function by the rational approximation of
// Abramowitz and Stegun 26.2.17 (absolute error below 7.5e-8).
double std_normal_dist(double x) {
  const ProgSymbols& p = progSymbols();
  if (x > p.big) return 1;
  if (x < -p.big) return 0;
  // Answered exactly, because the approximation only comes close to one half here.
  if (x == 0) return 0.5;
  static constexpr double kP = 0.2316419;
  static constexpr double kB[5] = {0.319381530, -0.356563782, 1.781477937, -1.821255978,
                                   1.330274429};
  const double t = 1 / (1 + kP * std::fabs(x));
  const double poly = t * (kB[0] + t * (kB[1] + t * (kB[2] + t * (kB[3] + t * kB[4]))));
  // t is formed from |x| and the density is symmetric, so this is the area beyond |x| on either
  // side. For x = -1.5 the tail, about 0.0668, is the answer; for x = 1 it is about 0.1587 and the
  // answer is 1 - tail, about 0.8413.
  const double tail = density(x) * poly;
  return x < 0 ? tail : 1 - tail;
}

// The fractile of the standard normal distribution by the rational
// approximation of Abramowitz and Stegun 26.2.23 (absolute error below
// 4.5e-4); P strictly inside (0, 1).
double std_normal_inv(double p) {
  if (p == 0.5) return 0;
  static constexpr double kC[3] = {2.515517, 0.802853, 0.010328};
  static constexpr double kD[3] = {1.432788, 0.189269, 0.001308};
  // The formula covers one tail, so it gets the smaller of p and 1 - p, and the sign is put back
  // at the end. For p = 0.975, q is 0.025, t about 2.716 and x about 1.9604; for p = 0.025 the
  // result is the same with a minus.
  const double q = p < 0.5 ? p : 1 - p;
  const double t = std::sqrt(-2 * std::log(q));
  const double x =
      t - (kC[0] + t * (kC[1] + t * kC[2])) / (1 + t * (kD[0] + t * (kD[1] + t * kD[2])));
  return p < 0.5 ? -x : x;
}

double b_stdnormdens(const double* a, int32_t n, int32_t& error) {
  error = kBltinOk;
  if (!count_is(n, 1, error)) return HUGE_VAL;
  return density(a[0]);
}

double b_normaldens(const double* a, int32_t n, int32_t& error) {
  error = kBltinOk;
  if (!count_is(n, 3, error)) return HUGE_VAL;
  // Written as a negated comparison so that a NaN deviation is refused along with zero and
  // negative ones.
  if (!(a[2] > 0)) return fail(error, kBltinArgValue);
  // Standardising the argument is not enough for a density: it must also be divided by the
  // deviation to keep an area of 1. normaldens(1, 1, 2) is density(0) / 2, about 0.1995.
  return density((a[0] - a[1]) / a[2]) / a[2];
}

double b_stdnormdist(const double* a, int32_t n, int32_t& error) {
  error = kBltinOk;
  if (!count_is(n, 1, error)) return HUGE_VAL;
  return std_normal_dist(a[0]);
}

double b_normaldist(const double* a, int32_t n, int32_t& error) {
  error = kBltinOk;
  if (!count_is(n, 3, error)) return HUGE_VAL;
  if (!(a[2] > 0)) return fail(error, kBltinArgValue);
  return std_normal_dist((a[0] - a[1]) / a[2]);
}

double b_stdnorminv(const double* a, int32_t n, int32_t& error) {
  error = kBltinOk;
  if (!count_is(n, 1, error)) return HUGE_VAL;
  if (!(a[0] > 0 && a[0] < 1)) return fail(error, kBltinArgValue);
  return std_normal_inv(a[0]);
}

double b_normalinv(const double* a, int32_t n, int32_t& error) {
  error = kBltinOk;
  if (!count_is(n, 3, error)) return HUGE_VAL;
  if (!(a[2] > 0) || !(a[0] > 0 && a[0] < 1)) return fail(error, kBltinArgValue);
  // Stretches and shifts the standard fractile: normalinv(0.5, 3, 2) = 3 + 2 * 0 = 3.
  return a[1] + a[2] * std_normal_inv(a[0]);
}

double b_gamma(const double* a, int32_t n, int32_t& error) {
  error = kBltinOk;
  if (!count_is(n, 1, error)) return HUGE_VAL;
  // Tested before the call because LuGamma answers a negative argument with HUGE_VAL as well, and
  // the two failures have different codes.
  if (a[0] < 0) return fail(error, kBltinArgValue);
  const double g = LuGamma(a[0]);
  if (g == HUGE_VAL) return fail(error, kBltinNoValue);
  return g;
}

double b_ingamma(const double* a, int32_t n, int32_t& error) {
  error = kBltinOk;
  if (!count_is(n, 2, error)) return HUGE_VAL;
  // Only a is tested here. An x that cannot be handled is found by LuIncGamma, so ingamma(0.5, -1)
  // is reported as having no value and not as a bad argument.
  if (a[0] < 0) return fail(error, kBltinArgValue);
  const double g = LuIncGamma(a[0], a[1]);
  if (g == HUGE_VAL) return fail(error, kBltinNoValue);
  return g;
}

double p_setseed(const double* a, int32_t n, int32_t& error) {
  error = kBltinOk;
  if (!count_is(n, 1, error)) return HUGE_VAL;
  const double s = std::trunc(a[0]);
  // A seed beyond the generator's range is taken modulo 2^32.
  const double wrapped = std::isfinite(s) ? std::fmod(s, 4294967296.0) : 0;
  // A wrapped value of 0 makes LuProgSetSeed use the clock, so setseed(0), setseed(0.5) and
  // setseed(4294967296) do not give a repeatable sequence.
  LuProgSetSeed(static_cast<int64_t>(wrapped));
  return 0;
}

struct Builtin {
  const char* name;
  const char* description;
  LuBuiltin routine;
};

// LuProgInitBuiltins installs the entries in this order, and "show" prints the description as it
// stands, so it has to begin with the name and the call syntax. The C library functions are
// overloaded; the parameter type of libm picks the versions for double. Its second argument
// chooses the domain test: 1 for sqrt, 2 for the logarithms, 3 for acos and asin.
const Builtin kFunctions[] = {
    {"abs", "abs(x) : absolute value of x", &libm<std::fabs, 0>},
    {"acos", "acos(x) : arccosinus function for x in [-1,1], returning radians", &libm<std::acos, 3>},
    {"asin", "asin(x) : arcsinus function for x in [-1,1], returning radians", &libm<std::asin, 3>},
    {"atan", "atan(x) : arctangens function, returning radians", &libm<std::atan, 0>},
    {"cos", "cos(x) : cosinus function at x radians", &libm<std::cos, 0>},
    {"exp", "exp(x) : exponential function (or use e^x)", &libm<std::exp, 0>},
    {"frac", "frac(x) : decimal fraction", &b_frac},
    {"gamma", "gamma(x) : Gamma function", &b_gamma},
    {"ingamma", "ingamma(a,x) : Complem. incomplete gamma fct.. gamma(a) = ingamma(a,0)", &b_ingamma},
    {"int", "int(x) : integer part", &b_int},
    {"irnd", "irnd(x) : random integer from 1 to (integer) x", &b_irnd},
    {"log", "log(x) : natural logarithm", &libm<std::log, 2>},
    {"log10", "log10(x) : logarithm with base 10", &libm<std::log10, 2>},
    {"max", "max(x1,x2,...) : the maximum of one or more values", &extreme<true>},
    {"min", "min(x1,x2,...) : the minimum of one or more values", &extreme<false>},
    {"mod", "mod(x1,x2) : x1 modulus x2 = x1 - int(x1/x2) * x2", &b_mod},
    {"normaldens", "normaldens(x,mean,stdv) : Density function for Normal distribution", &b_normaldens},
    {"normaldist", "normaldist(x,mean,stdv) : Distribution function for Normal distribution",
     &b_normaldist},
    {"normalinv", "normalinv(prob,mean,stdv) : Fractile in normal distribution", &b_normalinv},
    {"rand", "rand() : random number between 0 and 1", &b_rand},
    {"sin", "sin(x) : sinus function at x radians", &libm<std::sin, 0>},
    {"stdnormdens", "stdnormdens(x) : Standard normal density function", &b_stdnormdens},
    {"stdnormdist", "stdnormdist(x) : Standard normal distribution function", &b_stdnormdist},
    {"stdnorminv", "stdnorminv(prob) : Fractile in standard normal distribution", &b_stdnorminv},
    {"sqrt", "sqrt(x) : square root", &libm<std::sqrt, 1>},
    {"tan", "tan(x) : tangens function at x radians", &libm<std::tan, 0>},
};

void LuProgInitBuiltins() {
  const double pi = 2 * std::asin(1.0);
  LuTtySymInstall("pi", std::nullopt, kSymConst, pi);
  LuTtySymInstall("e", std::nullopt, kSymConst, 2.718281828459045);
  LuTtySymInstall("deg", "Radians*deg = Degrees", kSymConst, 180 / pi);
  LuTtySymInstall("goldr", "Golden ratio", kSymConst, 1.618033988749895);
  for (const Builtin& b : kFunctions) LuTtySymInstall(b.name, b.description, kSymBltin, 0, b.routine);
  LuTtySymInstall("setseed", "setseed(x) : set seed for random generator to x", kSymProc, 0,
                  &p_setseed);
  // A seed of 0 means the clock, so random numbers differ between runs of the program until
  // setseed is used.
  LuProgSetSeed(0);
  ProgSymbols& p = progSymbols();
  p.big = std::sqrt(2 * std::log(HUGE_VAL / 10));
  p.root_two_pi = std::sqrt(2 * pi);
}

// Ten significant digits, fewer than a value token carries: pi is shown as 3.141592654.
std::string g10(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

}  // namespace

void LuProgInitSymbols() {
  ProgSymbols& p = progSymbols();
  // Without this test a second call would append every name again and reseed the generator in the
  // middle of a sequence.
  if (p.initialised) return;
  p.initialised = true;
  LuTtySymInstall("show", "show  item    gives information on that item", kSymShow, 0);
  LuProgInitBuiltins();
  // The Help menu lists the symbols of the programming mode.
  ui::set_prog_help_list(&LuProgHelpList);
}

int32_t LuTtySymFind(std::string_view name) {
  const std::vector<LuTtySym>& t = progSymbols().table;
  // Searches from the end, so that if a name was installed twice the later entry hides the earlier
  // one; LuTtySymInstall does not look for duplicates.
  for (int32_t i = static_cast<int32_t>(t.size()) - 1; i >= 0; --i)
    if (ui::LuStrEqualNoCase(t[static_cast<std::size_t>(i)].name, name)) return i;
  return -1;
}

int32_t LuTtySymInstall(std::string_view name, std::optional<std::string_view> description,
                        int32_t type, double value, LuBuiltin routine) {
  std::vector<LuTtySym>& t = progSymbols().table;
  if (static_cast<int32_t>(t.size()) >= kProgSymbols) {
    LuTtyErrorText("Not enough room in symbol table for ", name);
    return -1;
  }
  LuTtySym s;
  s.name.assign(name);
  if (description) s.description = std::string(*description);
  s.type = type;
  s.value = value;
  s.routine = routine;
  // The vector may move its entries here, so pointers from LuTtySymGet and references into the
  // table must not be kept across an install. The symbol's number can be kept.
  t.push_back(std::move(s));
  return static_cast<int32_t>(t.size()) - 1;
}

int32_t LuTtySymSetVariable(std::string_view name, std::optional<std::string_view> description,
                            double value) {
  std::vector<LuTtySym>& t = progSymbols().table;
  const int32_t n = LuTtySymFind(name);
  if (n >= 0) {
    LuTtySym& s = t[static_cast<std::size_t>(n)];
    // A value can go only to a variable or to a name seen but never assigned, which thereby
    // becomes a variable. The keyword, constants, functions and procedures are left unchanged.
    if (s.type != kSymVar && s.type != kSymUndef) return -1;
    s.type = kSymVar;
    s.value = value;
    // The description is replaced even when none is given, so a plain assignment drops an earlier
    // one.
    s.description = description ? std::optional<std::string>(std::string(*description)) : std::nullopt;
    return 1;
  }
  // Tested here so that a full table is answered with 0 and no message; LuTtySymInstall would
  // write one.
  if (static_cast<int32_t>(t.size()) >= kProgSymbols) return 0;
  LuTtySymInstall(name, description, kSymVar, value);
  return 1;
}

LuTtySym* LuTtySymGet(int32_t number) {
  std::vector<LuTtySym>& t = progSymbols().table;
  if (number < 0 || number >= static_cast<int32_t>(t.size())) {
    LuTtyErrorText("LuTtySymGet called with illegal number: ", std::to_string(number));
    return nullptr;
  }
  // Points into the table itself, so changes made through it are lasting, but it holds only until
  // the next install.
  return &t[static_cast<std::size_t>(number)];
}

int32_t LuTtySymCount() { return static_cast<int32_t>(progSymbols().table.size()); }

int32_t LuTtySymShow(const LuTtySym& s) {
  std::string text;
  switch (s.type) {
    case kSymVar: text = s.name + " = " + g10(s.value) + " is a variable"; break;
    case kSymConst: text = s.name + " = " + g10(s.value) + " is a constant"; break;
    case kSymUndef: text = s.name + " is undefined"; break;
    case kSymShow:
    case kSymBltin:
    // The descriptions of these kinds already start with the name, so it is not put in front; the
    // name alone stands in when there is no description.
    case kSymProc: text = s.description.value_or(s.name); break;
    default:
      ui::LuMsgAdd("LuTtySymShow called with illegal type\n");
      ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
      return 0;
  }
  ui::LuMsgAdd("  " + text + "\n");
  ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
  return 1;
}

void LuTtySymList(int32_t type) {
  std::vector<std::string> names;
  // Names seen but never assigned have their own type, kSymUndef, and so do not turn up among the
  // variables.
  for (const LuTtySym& s : progSymbols().table)
    if (s.type == type) names.push_back(s.name);
  ui::LuMsgColumns(names);
}

// Nothing is flushed here, so a caller can join several lists into one message and must flush it
// itself. An unknown selector adds nothing.
void LuProgHelpList(int32_t selector) {
  auto line = [](const char* text) { ui::LuMsgAdd(std::string("  ") + text + "\n"); };
  switch (selector) {
    case 0:
      line("Constants cannot be changed.");
      line("The following constants are available:");
      LuTtySymList(kSymConst);
      return;
    case 1:
      line("The following builtin functions are available:");
      LuTtySymList(kSymBltin);
      return;
    case 2:
      line("The following builtin procedures are available:");
      LuTtySymList(kSymProc);
      return;
    case 3: {
      line("Variables are assigned a value using the syntax:");
      line("      name = expression");
      line("The name of a variable must start with a-z or A-Z.  The following");
      line("letters can be a-z A-Z _ or 0-9.");
      bool any = false;
      // Looks for a variable first, because the heading depends on whether there is one.
      for (const LuTtySym& s : progSymbols().table) any = any || s.type == kSymVar;
      if (any) {
        line("The following variables have been defined:");
        LuTtySymList(kSymVar);
      } else {
        line("No variables have been defined");
      }
      return;
    }
    default: return;
  }
}

double LuGamma(double x) {
  if (x < 0) return HUGE_VAL;
  // Uses Gamma(x) = Gamma(x + 1) / x, one step up into [1, 2): Gamma(0.5) = Gamma(1.5) / 0.5. For
  // x = 0 the division gives infinity, equal to HUGE_VAL, which b_gamma reports as no value.
  if (x < 1) return LuGamma(x + 1) / x;
  // Gamma overflows a double beyond 171.62; a larger argument is not walked
  // down to [1, 2] (for x past 2^53, x - 1 == x and the walk would not end).
  if (x > 171.7) return HUGE_VAL;
  double factor = 1;
  // Uses Gamma(x) = (x - 1) Gamma(x - 1) until the polynomial's interval is reached. For x = 5 the
  // factors are 4, 3 and 2, giving 24, and x ends at 2, where the polynomial is 1. The
  // polynomial's error is multiplied by the factor too.
  while (x > 2) {
    x -= 1;
    factor *= x;
  }
  // Abramowitz and Stegun 6.1.36: |error| <= 3e-7 on [1, 2].
  static constexpr double kB[8] = {-0.577191652, 0.988205891, -0.897056937, 0.918206857,
                                   -0.756704078, 0.482199394, -0.193527818, 0.035868343};
  const double u = x - 1;
  double poly = kB[7];
  for (int i = 6; i >= 0; --i) poly = poly * u + kB[i];
  poly = poly * u + 1;
  return factor * poly;
}

double LuContFrac(const std::function<double(int32_t)>& a, const std::function<double(int32_t)>& b,
                  double tolerance, int32_t terms) {
  double f = b(0);
  // So large a tolerance accepts the leading term b(0) without asking for further terms.
  if (tolerance >= 1e10) return f;
  if (std::fabs(f) == HUGE_VAL) return HUGE_VAL;
  // Numerator and denominator of the last two approximants, starting with 1/0 and b(0)/1. With all
  // a and b equal to 1 the loop forms 2/1, 3/2, 5/3 and so on toward the golden ratio.
  double a_prev = 1, a_cur = f, b_prev = 0, b_cur = 1;
  for (int32_t n = 1; n <= terms; ++n) {
    const double an = a(n), bn = b(n);
    if (std::fabs(an) == HUGE_VAL || std::fabs(bn) == HUGE_VAL) return HUGE_VAL;
    const double a_next = bn * a_cur + an * a_prev;
    const double b_next = bn * b_cur + an * b_prev;
    a_prev = a_cur;
    a_cur = a_next;
    b_prev = b_cur;
    b_cur = b_next;
    if (b_cur == 0) return HUGE_VAL;
    const double fn = a_cur / b_cur;
    // The change is relative to the new value, or absolute when that value is 0 and cannot be
    // divided by.
    const double change = fn != 0 ? std::fabs(fn - f) / std::fabs(fn) : std::fabs(fn - f);
    f = fn;
    if (change <= tolerance) return f;
  }
  // The terms ran out before the tolerance was met; the last approximant is not passed off as a
  // result.
  return HUGE_VAL;
}

// The upper incomplete gamma function: below x = a + 1 as the complete
// function less the series of the lower one; above it by the continued
// fraction in the modified Lentz form, which never divides by a vanishing
// partial denominator (the plain recurrence does, e.g. at a = x + 1).
double LuIncGamma(double a, double x) {
  // For x practically 0 this is the complete function, with the accuracy of LuGamma. It also keeps
  // the logarithm of 0 out of the steps below.
  if (std::fabs(x) < 1e-100) return LuGamma(a);
  constexpr double kEps = 1e-15;
  constexpr double kTiny = 1e-300;
  constexpr int32_t kTerms = 10000;
  // x^a e^-x, formed in logarithms for a positive x so that neither factor
  // overflows on its own.
  const double front = x > 0 ? std::exp(a * std::log(x) - x) : std::pow(x, a) * std::exp(-x);
  if (!std::isfinite(front)) return HUGE_VAL;
  double value = HUGE_VAL;
  // With a = 0 the series further down would start with 1/0. From x = 1 on, a = 0 is left to the
  // continued fraction.
  if (a == 0 && x > 0 && x < 1) {
    // The exponential integral E1(x) = -Euler - ln x - sum (-x)^k / (k k!).
    double term = 1, sum = 0;
    for (int32_t k = 1; k <= kTerms; ++k) {
      // term holds (-x)^k / k!, built from the one before, and only the added part is divided by k
      // again: -x, then x^2/4, then -x^3/18.
      term *= -x / k;
      const double add = term / k;
      sum += add;
      if (std::fabs(add) < kEps * std::fabs(sum)) break;
    }
    value = -0.57721566490153286 - std::log(x) - sum;
  } else if (x < a + 1) {
    // Sums x^n / (a (a+1) ... (a+n)). For a = 2 and x = 1 that is 1/2 + 1/6 + 1/24 + ... = e - 2;
    // times the front e^-1 it is 1 - 2/e, and taken from Gamma(2) = 1 it leaves 2/e. An infinite
    // start, as with a = 0 and a negative x, ends the loop at once and leaves HUGE_VAL.
    double ap = a, del = 1 / a, sum = del;
    bool converged = false;
    for (int32_t n = 1; n <= kTerms && std::isfinite(sum); ++n) {
      ap += 1;
      del *= x / ap;
      sum += del;
      if (std::fabs(del) < std::fabs(sum) * kEps) {
        converged = true;
        break;
      }
    }
    if (converged) value = std::tgamma(a) - sum * front;
  } else {
    // Here x >= a + 1, so b starts at 2 or more and 1 / b exists. For a = 1 the first an is 0, so
    // the step is exactly 1 and the loop ends with h = 1/x; times the front x e^-x this gives
    // e^-x.
    double b = x + 1 - a, c = 1 / kTiny, d = 1 / b, h = d;
    for (int32_t n = 1; n <= kTerms; ++n) {
      const double an = -n * (n - a);
      b += 2;
      d = an * d + b;
      if (std::fabs(d) < kTiny) d = kTiny;
      c = b + an / c;
      if (std::fabs(c) < kTiny) c = kTiny;
      d = 1 / d;
      const double step = d * c;
      h *= step;
      // c and d are two estimates of the same ratio, and the result has settled when their product
      // no longer changes h. Only then is a value stored, so running out of terms gives HUGE_VAL.
      if (std::fabs(step - 1) < kEps) {
        value = h * front;
        break;
      }
    }
  }
  // Infinities and NaN leave as HUGE_VAL, so a caller has a single value to test for.
  return std::isfinite(value) ? value : HUGE_VAL;
}

double LuRandom() {
  ProgSymbols& p = progSymbols();
  constexpr uint64_t kLow = (uint64_t{1} << 30) - 1;
  constexpr uint64_t kTwo30 = uint64_t{1} << 30;
  // A congruential step; the cast keeps the low 32 bits, which is the reduction modulo 2^32.
  p.s2 = static_cast<uint32_t>(129ull * p.s2 + 907633385ull);
  // The words are split into their low 30 and high 2 bits and added in 64 bits, so the sums cannot
  // overflow before the carries are dealt with.
  uint64_t l = (p.s0 & kLow) + (p.s1 & kLow);
  uint64_t h = (p.s0 >> 30) + (p.s1 >> 30);
  if (l >= kTwo30) {
    l += p.s1 & kLow;
    h += p.s1 >> 30;
  }
  if (h >= 4) {
    h -= 4;
    l += 99;
  }
  if (l >= kTwo30) {
    l -= kTwo30;
    h += 1;
  }
  if (h >= 4) {
    h -= 4;
    l += 99;
  }
  const uint32_t s1 = static_cast<uint32_t>(h * kTwo30 + l);
  p.s0 = p.s1;
  p.s1 = s1;
  // The two sequences are mixed bit by bit. The largest 32-bit result gives 4294967295 /
  // 4294967296, so the value is at least 0 and below 1, which b_irnd relies on.
  return static_cast<double>(p.s2 ^ p.s1) * (1.0 / 4294967296.0);
}

void LuProgSetSeed(int64_t seed) {
  ProgSymbols& p = progSymbols();
  // Only the low 32 bits of the seed count where unsigned has that width, and a negative seed
  // wraps round.
  const unsigned s = seed != 0 ? static_cast<unsigned>(seed) : static_cast<unsigned>(std::time(nullptr));
  // Must come before the three draws, whose order decides which word gets which number. This also
  // restarts the sequence for other users of std::rand in the process.
  std::srand(s);
  p.s0 = static_cast<uint32_t>(std::rand());
  p.s1 = static_cast<uint32_t>(std::rand());
  p.s2 = static_cast<uint32_t>(std::rand());
}

double LuProgPowerValue(double x, double y, int32_t& error) {
  error = kBltinOk;
  if (x < 0) {
    // A negative base has a real power only for a whole exponent, so (-2)**0.5 is refused.
    if (y != std::trunc(y)) return fail(error, kBltinArgValue);
    const double r = std::pow(-x, y);
    // Works on the positive base and puts the sign back for an odd exponent: (-2)**3 is -(2**3) =
    // -8. A negative odd exponent leaves a remainder of -1, so the test is for nonzero and not for
    // 1.
    return std::fmod(y, 2.0) != 0 ? -r : r;
  }
  if (x == 0 && y == 0) return 1;
  return std::pow(x, y);
}

ui::LuTtyToken LuProgValueToken(double v) {
  ui::LuTtyToken t;
  // The range is part of the test, not a formality: converting a double outside int32_t would be
  // undefined. Infinity equals its own truncation but fails the range, and a NaN fails the first
  // comparison, so both become number tokens.
  if (v == std::trunc(v) && v > -2147483647.0 && v < 2147483647.0) {
    t.kind = ui::kTokWhole;
    t.whole = static_cast<int32_t>(v);
    t.real = v;
    t.value = std::to_string(t.whole);
  } else {
    t.kind = ui::kTokReal;
    t.real = v;
    t.value = ui::LuRealText(v);
  }
  // The value was computed and not typed, so its text also serves as the raw form.
  t.raw = t.value;
  return t;
}

}  // namespace frontend
