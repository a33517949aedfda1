// Process test of a WAMIT run read at the line-mode prompt: FILE READ of a
// run with motions, panel pressures and field-point pressures and
// velocities, then PRINT of the transfer functions of a motion, a pressure
// at a field point, a velocity and a panel pressure, each against the
// values the run's files hold made dimensional (rho 1025, g 9.81, amplitude
// 1: a pressure is rho g A times its value, a velocity omega A times it).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
  // Runs a new session on the command file INPUT; exit code and output.
  int run(const std::string& input, const std::string& text, std::string& out) const {
    const std::string in = (dir / input).string();
    {
      std::ofstream f(in);
      f << text;
    }
    // A session that hangs is ended and fails its test.
    const std::string cmd = "cd " + dir.string() + " && timeout 120 " + std::string(KELDAR_EXE) +
                            " /INTERFACE=LINE /PREFIX=./ /NAME=WAM /STATUS=NEW /MENUFILE=" + SHOWN_MENU +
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

}  // namespace
