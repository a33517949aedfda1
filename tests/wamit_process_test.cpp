// Process test of a WAMIT run read at the line-mode prompt: FILE READ of a
// run with motions, panel pressures and field-point pressures and
// velocities, then PRINT of the transfer functions of a motion, a pressure
// at a field point, a velocity and a panel pressure, each against the
// values the run's files hold made dimensional (rho 1025, g 9.81, amplitude
// 1: a pressure is rho g A times its value, a velocity omega A times it).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class WamitProcess : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "wamitproc.XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    // One panel (a square at z = -1, centroid (1, 1, -1)) and one field
    // point on the free surface; heading 0 at the periods 10 s and 5 s.
    file("RUN.gdf", {"barge", "  1.0  9.81      ULEN GRAV", "  0  0          ISX ISY", "  1              NPAN",
                     "  0 0 -1   2 0 -1   2 2 -1   0 2 -1"});
    file("RUN.frc", {"barge forces", " 0 0 1 1 1 1 0 0 0   IOPTN", " 0.0", " 1 0 0", " 0 1 0", " 0 0 1", " 0",
                     " 1    NFIELD", "  5.0  0.0  0.0"});
    file("RUN.3", {"  10.0  0.0 1 0.3 0 0.3 0.1", "   5.0  0.0 1 0.3 0 0.3 0.1"});
    file("RUN.4", {"  10.0  0.0 3 0.9 0 0.9 0.0", "   5.0  0.0 3 0.5 0 0.5 -0.2"});
    file("RUN.5p", {"  10.0  0.0 1 0.8 0 0.8 -0.3", "   5.0  0.0 1 0.4 0 0.4 0.1"});
    file("RUN.6p", {"  10.0  0.0 1 0.95 0 0.95 0.05", "   5.0  0.0 1 0.6 0 0.6 -0.4"});
    file("RUN.6vx", {"  10.0  0.0 1 1.0 0 1.0 -0.5", "   5.0  0.0 1 0.7 0 0.7 0.2"});
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void file(const std::string& name, const std::vector<std::string>& lines) const {
    std::ofstream f(dir / name);
    for (const auto& l : lines) f << l << '\n';
  }
  // Runs a new session on the command file INPUT with the menu
  // description MENU; exit code and output.
  int run(const std::string& input, const std::string& text, std::string& out,
          const std::string& menu = SHOWN_MENU) const {
    const std::string in = (dir / input).string();
    {
      std::ofstream f(in);
      f << text;
    }
    // A session that hangs is ended and fails its test.
    const std::string cmd = "cd " + dir.string() + " && timeout 120 " + std::string(KELDAR_EXE) +
                            " /INTERFACE=LINE /PREFIX=./ /NAME=WAM /STATUS=NEW /MENUFILE=" + menu +
                            " /COMMAND-FILE=" + in + " < /dev/null > " + in + ".out 2> " + in + ".err";
    const int rc = std::system(cmd.c_str());
    std::ifstream f(in + ".out");
    out.assign(std::istreambuf_iterator<char>(f), {});
    return rc;
  }
};

std::string format(const char* f, double v) {
  char b[32];
  std::snprintf(b, sizeof b, f, v);
  return b;
}

// The print gives a variable's rows in one block that opens with its name
// and ends at a blank line, a row per frequency: true when the block of
// NAME has the row of FREQUENCY with the real and imaginary parts RE, IM.
bool printed(const std::string& out, const std::string& name, double frequency, double re, double im) {
  const std::size_t at = out.find("\n" + name + " ");
  if (at == std::string::npos) return false;
  const std::size_t end = out.find("\n\n", at + 1);
  const std::string block = out.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
  const std::string row = format("%8.3f", frequency) + "  " + format("%10.3E", re) + " " + format("%10.3E", im);
  return block.find(row) != std::string::npos;
}

// The pairs "period value" of the print of short-term response NUMBER, in
// the order printed (a row of the screen print holds up to three pairs).
std::vector<std::pair<double, double>> short_term_rows(const std::string& out, int number) {
  std::vector<std::pair<double, double>> rows;
  const std::size_t at = out.find("Print of short term response: " + std::to_string(number) + "\n");
  const std::size_t rule = at == std::string::npos ? at : out.find("\n---", at);
  if (rule == std::string::npos) return rows;
  std::size_t line = out.find('\n', rule + 1);
  while (line != std::string::npos) {
    const std::size_t next = out.find('\n', line + 1);
    std::istringstream text(out.substr(line + 1, next == std::string::npos ? std::string::npos : next - line - 1));
    std::vector<double> v;
    for (double x = 0; text >> x;) v.push_back(x);
    if (v.empty() || v.size() % 2 != 0 || !text.eof()) break;
    for (std::size_t i = 0; i < v.size(); i += 2) rows.emplace_back(v[i], v[i + 1]);
    line = next;
  }
  return rows;
}

TEST_F(WamitProcess, PressuresAndVelocitiesPrintAsTheMotionsDo) {
  std::string out;
  ASSERT_EQ(run("read.inp",
                "FILE READ WAMIT ./ RUN\n"
                "PRINT RESPONSE-VARIABLE FIRST-ORDER ( HEAVE PRES1 PVEL11 PS1P1 ELEV1 ) 0\n"
                "FILE EXIT\n",
                out),
            0)
      << out;
  const double rg = 1025.0 * 9.81, w10 = 6.2831855 / 10.0, w5 = 6.2831855 / 5.0;
  struct Case {
    const char* name;
    double frequency, re, im;
  } cases[] = {
      {"HEAVE", w10, 0.9, 0.0},
      {"HEAVE", w5, 0.5, -0.2},
      {"PRES1", w10, 0.95 * rg, 0.05 * rg},
      {"PRES1", w5, 0.6 * rg, -0.4 * rg},
      {"PVEL11", w10, 1.0 * w10, -0.5 * w10},
      {"PVEL11", w5, 0.7 * w5, 0.2 * w5},
      {"PS1P1", w10, 0.8 * rg, -0.3 * rg},
      {"PS1P1", w5, 0.4 * rg, 0.1 * rg},
      {"ELEV1", w10, 0.95, 0.05},  // the pressure over rho g, at the free surface
      {"ELEV1", w5, 0.6, -0.4},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(printed(out, c.name, c.frequency, c.re, c.im))
        << c.name << " " << c.frequency << " " << format("%10.3E", c.re) << format("%10.3E", c.im) << "\n" << out;
  EXPECT_EQ(out.find("No coordinates were found"), std::string::npos) << out;
  EXPECT_EQ(out.find("is not transferred"), std::string::npos) << out;
}

// The session of the README on the description shipped beside the
// program: the help of FILE READ WAMIT, a WAMIT run of 300 periods with its
// density in the force control file read, a short-term response of a
// series of sea states, and the print of the data sets with what the read
// left.
TEST_F(WamitProcess, TheShippedDescriptionReachesTheResponseStatistics) {
  file("RUN.frc", {"cylinder forces", " 1 1 1 1 0 0 0 0 0  IOPTN", " 1000.0   RHO", " 0 0 -1  XCG YCG ZCG",
                   " 0   IMASS", " 0   IDAMP", " 0   ISTIF", " 0   NBETAH", " 0   NFIELD"});
  std::vector<std::string> rows;
  for (int i = 1; i <= 300; ++i) {
    const double t = 1.0 + 0.1 * i, w = 6.283185307 / t;
    const double re = 1.0 / (1.0 + (w - 0.6) * (w - 0.6) * 20.0), im = 0.1 * w;
    char b[160];
    std::snprintf(b, sizeof b, " %14.6E %10.3f %3d %14.6E %10.3f %14.6E %14.6E", t, 0.0, 3, std::hypot(re, im), 0.0,
                  re, im);
    rows.push_back(b);
  }
  file("RUN.4", rows);
  for (const char* f : {"RUN.3", "RUN.5p", "RUN.6p", "RUN.6vx"}) std::filesystem::remove(dir / f);
  std::string out;
  ASSERT_EQ(run("session.inp",
                "FILE READ WAMIT??\n"
                "..\n"
                "FILE READ WAMIT ./ RUN\n"
                "CREATE WAVE-SPECTRUM PM 'North' PIERSON-MOSKOWITZ FULL-RANGE 4 10 2\n"
                "CREATE SHORT-TERM-RESPONSE 0 PM 1 4 NONE HEAVE\n"
                "PRINT DATA-SET\n"
                "PRINT SHORT-TERM-RESPONSE 1\n"
                "FILE EXIT\n",
                out, SHIPPED_MENU),
            0)
      << out;
  // The values of the short-term response, one per sea state of the series.
  const auto values = short_term_rows(out, 1);
  ASSERT_EQ(values.size(), 4u) << out;
  for (std::size_t k = 0; k < values.size(); ++k) {
    EXPECT_NEAR(values[k].first, 4.0 + 2.0 * static_cast<double>(k), 1e-3) << out;
    EXPECT_GT(values[k].second, 0.0) << out;
  }
  for (const char* want : {
           // The help: the files read and their scaling.
           "The numeric output files of a WAMIT run <prefix><name>, with periods",
           "a force is rho g A L^2 (a", "else the setting WATER DENSITY.",
           // The read, its scaling values and what it left.
           "Gravity 9.81 and characteristic length 1 from the geometry file",
           "Water density 1000 from RHO of the force control file", "Read are 201 of them, spread over that whole range;",
           "Current body is now: BODY1",
           // The short-term response of the series.
           "from PM1 (Tz = 4.0) to PM4 (Tz = 10.0)", "Created short term response",
           "Number:    1 using: STR-HEAVE  Dir=0.0  PM1-PM4",
           // The body's text in the print of the data sets.
           "Current data set is : BODY1", "WAMIT: 201 of 300 frequencies read, over"})
    EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;
}

// A damped heave resonance at 0.7 rad/s, as a transfer function of the
// frequency: 1 / (1 - (w/wn)^2 + 2 i zeta w/wn).
void resonance(double w, double& re, double& im) {
  const double r = w / 0.7, zeta = 0.15, a = 1.0 - r * r, b = 2.0 * zeta * r, d = a * a + b * b;
  re = a / d;
  im = -b / d;
}

// The significant response 4 sqrt(m0) of the transfer function of
// resonance() in a Pierson-Moskowitz sea of Hs 1 and zero-crossing period
// TZ, m0 the trapezoidal integral of |H|^2 S over the frequencies W.
double significant_response(std::vector<double> w, double tz) {
  const double pi = 3.14159265358979, b = std::pow(2.0 * pi / tz, 4) / pi;
  const auto s = [&](double x) { return 1.0 / (4.0 * pi) * std::pow(2.0 * pi / tz, 4) * std::pow(x, -5) * std::exp(-b / std::pow(x, 4)); };
  std::sort(w.begin(), w.end());
  double m0 = 0.0, prev = 0.0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    double re = 0, im = 0;
    resonance(w[i], re, im);
    const double v = (re * re + im * im) * s(w[i]);
    if (i > 0) m0 += 0.5 * (prev + v) * (w[i] - w[i - 1]);
    prev = v;
  }
  return 4.0 * std::sqrt(m0);
}

// The module's prints of the shipped description in line mode: the
// overview, a list of one kind, and a short-term response that does not
// exist refused by the list of numbers, printing nothing.
TEST_F(WamitProcess, TheModulesPrintsInLineMode) {
  const std::string made =
      "FILE READ WAMIT ./ RUN\n"
      "CREATE WAVE-SPECTRUM PM 'North' PIERSON-MOSKOWITZ FULL-RANGE 4 10 2\n"
      "CREATE SHORT-TERM-RESPONSE 0 PM 1 4 NONE HEAVE\n";
  struct Case {
    const char* print;
    int exit_code;
    std::vector<const char*> said, not_said = {};
  } cases[] = {
      {"PRINT RESPONSE-OVERVIEW ALL", 0,
       {"Rigid Body Motions Read From File       =      6", "Wave Spectra Created                    =      4",
        "Short Term Responses Calculated         =      1"}},
      {"PRINT RESPONSE-OVERVIEW SHORT-TERM-RESPONSES", 0, {"   1     STR-HEAVE  Dir=0.0  PM1-PM4"}},
      {"PRINT SHORT-TERM-RESPONSE 2", 2 << 8, {}, {"Print of short term response"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.print);
    std::string out;
    EXPECT_EQ(run("prints.inp", made + c.print + "\nFILE EXIT\n", out, SHIPPED_MENU), c.exit_code) << out;
    for (const char* m : c.said) EXPECT_NE(out.find(m), std::string::npos) << m << "\n" << out;
    for (const char* m : c.not_said) EXPECT_EQ(out.find(m), std::string::npos) << m << "\n" << out;
  }
}

// A run of the headings -180, 0 and 180 reads 180 into -180, the direction
// met first; 180 is then taken as that heading where a direction is chosen.
TEST_F(WamitProcess, OneHeadingOfTwoNamesIsChosenByEither) {
  for (const char* f : {"RUN.3", "RUN.5p", "RUN.6p", "RUN.6vx"}) std::filesystem::remove(dir / f);
  std::vector<std::string> rows;
  for (double t : {10.0, 8.0, 6.0, 5.0})
    for (double h : {-180.0, 0.0, 180.0}) {
      char b[160];
      std::snprintf(b, sizeof b, " %14.6E %10.3f %3d %14.6E %10.3f %14.6E %14.6E", t, h, 3, 0.5, 0.0, 0.5, 0.0);
      rows.push_back(b);
    }
  file("RUN.4", rows);
  for (const char* heading : {"180", "-180"}) {
    SCOPED_TRACE(heading);
    std::string out;
    EXPECT_EQ(run("turn.inp",
                  std::string("FILE READ WAMIT ./ RUN\n"
                              "CREATE WAVE-SPECTRUM PM 'North' PIERSON-MOSKOWITZ FULL-RANGE 6 8 2\n"
                              "CREATE SHORT-TERM-RESPONSE ") +
                      heading + " PM 1 2 NONE HEAVE\nPRINT RESPONSE-VARIABLE FIRST-ORDER HEAVE " + heading +
                      "\nFILE EXIT\n",
                  out, SHIPPED_MENU),
              0)
        << out;
    EXPECT_NE(out.find("Number:    1 using: STR-HEAVE  Dir=-180.0  PM1-PM2"), std::string::npos) << out;
    EXPECT_TRUE(printed(out, "HEAVE", 6.2831855 / 8.0, 0.5, 0.0)) << out;
    EXPECT_EQ(out.find("is not"), std::string::npos) << out;
  }
}

// Short-term responses of a WAMIT run of 1000 periods over 0.04 to 42
// rad/s, of which a transfer function holds 201: each against the
// integration over all the file's frequencies. With the periods in equal
// steps the frequencies held are close under every sea's spectrum and each
// response agrees within 0.5 %; with the frequencies in equal steps those
// held lie 0.21 rad/s apart, and a sea state whose response cannot be
// resolved on them is named.
TEST_F(WamitProcess, ShortTermResponsesOfAWideFrequencyRange) {
  for (const char* f : {"RUN.3", "RUN.5p", "RUN.6p", "RUN.6vx"}) std::filesystem::remove(dir / f);
  struct Case {
    const char* what;
    bool periods_even;
  } cases[] = {{"periods in equal steps", true}, {"frequencies in equal steps", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> rows;
    std::vector<double> w;
    for (int i = 1; i <= 1000; ++i) {
      const double period = c.periods_even ? 0.15 * i : 6.283185307 / (0.042 * i);
      char text[32];
      std::snprintf(text, sizeof text, "%14.6E", period);
      const double omega = 6.283185307179586 / std::stod(text);
      double re = 0, im = 0;
      resonance(omega, re, im);
      char b[160];
      std::snprintf(b, sizeof b, " %s %10.3f %3d %14.6E %10.3f %14.6E %14.6E", text, 0.0, 3, std::hypot(re, im), 0.0,
                    re, im);
      rows.push_back(b);
      w.push_back(omega);
    }
    file("RUN.4", rows);
    std::string out;
    ASSERT_EQ(run("wide.inp",
                  "FILE READ WAMIT ./ RUN\n"
                  "CREATE WAVE-SPECTRUM PM 'North' PIERSON-MOSKOWITZ FULL-RANGE 5 13 1\n"
                  "CREATE SHORT-TERM-RESPONSE 0 PM 1 9 NONE HEAVE\n"
                  "PRINT SHORT-TERM-RESPONSE ( 1 )\n"
                  "FILE EXIT\n",
                  out, SHIPPED_MENU),
              0)
        << out;
    const auto printed = short_term_rows(out, 1);
    ASSERT_EQ(printed.size(), 9u) << out;
    int unresolved = 0;
    for (std::size_t k = 0; k < printed.size(); ++k) {
      const double tz = 5.0 + static_cast<double>(k), want = significant_response(w, tz);
      EXPECT_NEAR(printed[k].first, tz, 1e-3);
      const std::string said = "wave spectrum PM" + std::to_string(k + 1) + " (Hs ";
      const bool named = out.find(said) != std::string::npos;
      unresolved += named ? 1 : 0;
      if (c.periods_even || !named) {
        EXPECT_NEAR(printed[k].second, want, 0.005 * want) << "Tz " << tz << "\n" << out;
      }
    }
    if (c.periods_even)
      EXPECT_EQ(unresolved, 0) << out;
    else
      EXPECT_GT(unresolved, 0) << out;
  }
}

}  // namespace
