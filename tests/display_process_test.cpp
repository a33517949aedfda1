// The display commands as a process on the bundled example after its main
// job: DISPLAY FATIGUE-CHECK-RESULTS on the recording device, a VIEW
// rotation, PLOT into a PostScript file and PRINT SN-CURVE typed at the
// line-mode prompt, exit
// code 0; Ghostscript renders the plot file, and the example's own plots, to
// pages that are not blank. Under CI (KELDAR_CI set) a missing Ghostscript
// fails the test; elsewhere its checks are skipped.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/required_tool.h"

namespace {

std::string slurp(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The pixels of a binary PPM image that are not white; -1 when it is not one.
long inked_pixels(const std::string& ppm) {
  // The header: magic, width, height, largest value, each after blanks and
  // "#" comment lines, then one blank before the pixels.
  std::size_t at = 0;
  auto word = [&]() {
    for (;;) {
      while (at < ppm.size() && std::isspace(static_cast<unsigned char>(ppm[at]))) ++at;
      if (at < ppm.size() && ppm[at] == '#') {
        while (at < ppm.size() && ppm[at] != '\n') ++at;
        continue;
      }
      break;
    }
    const std::size_t from = at;
    while (at < ppm.size() && !std::isspace(static_cast<unsigned char>(ppm[at]))) ++at;
    return ppm.substr(from, at - from);
  };
  const std::string magic = word(), w = word(), h = word(), maxval = word();
  if (magic != "P6" || maxval != "255" || w.empty() || h.empty()) return -1;
  ++at;
  const std::size_t bytes = std::stoul(w) * std::stoul(h) * 3;
  if (bytes == 0 || ppm.size() < at + bytes) return -1;
  long inked = 0;
  for (std::size_t p = at; p < at + bytes; p += 3)
    if (static_cast<unsigned char>(ppm[p]) != 255 || static_cast<unsigned char>(ppm[p + 1]) != 255 ||
        static_cast<unsigned char>(ppm[p + 2]) != 255)
      ++inked;
  return inked;
}

class DisplayProcess : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  std::string out;

  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "displayproc.XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    std::filesystem::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
    const std::string cmd = std::string(KELDAR_EXAMPLES) + "/run-example " + KELDAR_BUILD_DIR + " '" +
                            dir.string() + "' > '" + (dir / "main.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp(dir / "main.txt");
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // COMMANDS typed at the prompt of a session on the example's database,
  // the display device recording into rec.txt, with the settings ENV of
  // the environment; the exit code.
  int session(const std::string& commands, const std::string& env = "") {
    std::ofstream(dir / "typed.txt") << commands;
    const std::string cmd = "cd '" + dir.string() + "' && " + env + " KELDAR_GRAPHICS_RECORD=rec.txt " + KELDAR_EXE +
                            " /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=OLD < typed.txt > out.txt 2>&1";
    const int rc = std::system(cmd.c_str());
    out = slurp(dir / "out.txt");
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  // Renders page PAGE of the PostScript file PS through Ghostscript as PNG
  // and as PPM; the PPM's inked pixels.
  long render(const std::string& ps, int page = 1) {
    const std::string gs = "cd '" + dir.string() + "' && gs -q -dSAFER -dBATCH -dNOPAUSE -r50 -dFirstPage=" +
                           std::to_string(page) + " -dLastPage=" + std::to_string(page) + " ";
    EXPECT_EQ(std::system((gs + "-sDEVICE=png16m -sOutputFile=page.png " + ps + " > gs.txt 2>&1").c_str()), 0)
        << slurp(dir / "gs.txt");
    EXPECT_EQ(slurp(dir / "page.png").substr(1, 3), "PNG");
    EXPECT_EQ(std::system((gs + "-sDEVICE=ppmraw -sOutputFile=page.ppm " + ps + " > gs.txt 2>&1").c_str()), 0)
        << slurp(dir / "gs.txt");
    return inked_pixels(slurp(dir / "page.ppm"));
  }
};

TEST_F(DisplayProcess, ResultsDisplayPlotAndPrintAtThePrompt) {
  EXPECT_EQ(session("DISPLAY FATIGUE-CHECK-RESULTS R2 MAX-USAGE-FACTOR ABOVE 0.0\n"
                    "VIEW ROTATE TO 30 -20 0\n"
                    "SET PLOT ON POSTSCRIPT A4 ./ RESULTS\n"
                    "PLOT\n"
                    "PRINT SN-CURVE C1\n"
                    "FILE EXIT\n"),
            0)
      << out;
  // The display on the screen device, drawn again framed to its elements
  // (the first results display), and again turned by VIEW: the plot goes
  // to the file.
  const std::string rec = slurp(dir / "rec.txt");
  EXPECT_EQ(count(rec, "BEGIN DISPLAY 3D KDDISP"), 3) << rec.substr(0, 2000);
  EXPECT_EQ(count(rec, "END DRAWING"), 3);
  EXPECT_NE(out.find("Opened plot file: ./RESULTS.PS"), std::string::npos) << out;
  EXPECT_NE(out.find("Closed plot file: ./RESULTS.PS"), std::string::npos) << out;
  EXPECT_NE(out.find("C1 one slope, m = 3"), std::string::npos) << out;
  // The plot is journalled as PLOT, so that a replay plots again.
  EXPECT_NE(slurp(dir / "EXAMPLE.JNL").find("\nPLOT\n"), std::string::npos);
  REQUIRE_TOOL("gs");
  EXPECT_GT(render("RESULTS.PS"), 1000);
}

TEST_F(DisplayProcess, TheExamplesPlotsArePictures) {
  ASSERT_TRUE(std::filesystem::exists(dir / "EXAMPLE.PS")) << slurp(dir / "main.txt");
  EXPECT_EQ(count(slurp(dir / "EXAMPLE.PS"), "%%Page:"), 2);
  REQUIRE_TOOL("gs");
  EXPECT_TRUE(std::filesystem::exists(dir / "EXAMPLE-1.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "EXAMPLE-2.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "EXAMPLE-3.png"));
  for (int page = 1; page <= 2; ++page) EXPECT_GT(render("EXAMPLE.PS", page), 1000) << page;
}

// A results display on the example and a VIEW of it report no drawing-kernel
// errors (the pick segment set pickable on the display device, the pick
// buffer of the drawing before taken back inside an open picture), in
// this session and in the example's own main session.
TEST_F(DisplayProcess, ResultsDisplayAndViewReportNoDrawingErrors) {
  ASSERT_EQ(session("DISPLAY FATIGUE-CHECK-RESULTS R1 MAX-USAGE-FACTOR ABOVE 0.0\n"
                    "VIEW ROTATE TO 30 -20 0\n"
                    "FILE EXIT\n"),
            0)
      << out;
  // The display, framed to its elements, and its VIEW.
  EXPECT_EQ(count(slurp(dir / "rec.txt"), "BEGIN DISPLAY 3D KDDISP"), 3);
  EXPECT_EQ(out.find("QELM ERROR"), std::string::npos) << out;
  EXPECT_EQ(slurp(dir / "main.txt").find("QELM ERROR"), std::string::npos);
}

// Memory failures while a results display is drawn, reached through the
// allocation sites armed in the environment: each is reported, the display
// is drawn to its end and the session goes on to its next commands.
TEST_F(DisplayProcess, MemoryFailuresOfADisplayAreReportedAndTheSessionGoesOn) {
  const std::string display = "DISPLAY FATIGUE-CHECK-RESULTS R1 MAX-USAGE-FACTOR ABOVE 0.0\n";
  const std::string hidden = "DISPLAY PRESENTATION HIDDEN-SURFACE 1.0\n";
  struct Case {
    const char* name;
    const char* sites;
    bool hidden;
    const char* message;
  } cases[] = {
      {"a record while picking", "DWWSPL:20:1", false, "Not enough memory. Cannot complete display"},
      {"the sort of picking", "RDXSRT:0:-1", false, "Picking may not select closest object."},
      {"the pick buffer", "DWBPCK:0:-1", false, "Cannot allocate enough memory. Pick in graphics window disabled."},
      {"the key arrays of picking", "DWSPCK:0:-1", false,
       "Cannot allocate enough memory. Pick in graphics window disabled."},
      {"the key arrays of hidden display", "DWSHID:0:-1", true,
       "Cannot allocate enough memory. Hidden display disabled."},
      {"a record of hidden display", "DWWSPL:20:1", true, "Cannot complete hidden display"},
      {"the sort of hidden display", "RDXSRT:0:-1", true, "Hidden display feature not used."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir / "rec.txt");
    EXPECT_EQ(session((c.hidden ? hidden : "") + display + "PRINT SN-CURVE C1\nFILE EXIT\n",
                      std::string("KELDAR_ALLOC_FAILURES=") + c.sites),
              0)
        << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    const std::string rec = slurp(dir / "rec.txt");
    EXPECT_GE(count(rec, "BEGIN DISPLAY 3D KDDISP"), 1) << out;
    EXPECT_EQ(count(rec, "BEGIN DRAWING"), count(rec, "END DRAWING"));
    EXPECT_NE(out.find("C1 one slope, m = 3"), std::string::npos) << out;
    EXPECT_EQ(out.find("QELM ERROR"), std::string::npos) << out;
  }
}

// On a new database without a model the display dialogs are refused by
// their own checks alone: filling their lists does not try to switch to
// the model's directory, which would print the table database's lines.
TEST_F(DisplayProcess, DisplaysOnADatabaseWithoutAModelSayOnlyWhy) {
  std::ofstream(dir / "typed.txt") << "DISPLAY STRESS-TRANSFER-FUNCTION\n\n\n"
                                      "DISPLAY FATIGUE-CHECK-RESULTS\n\n\n"
                                      "FILE EXIT\n";
  const std::string cmd = "cd '" + dir.string() + "' && KELDAR_GRAPHICS_RECORD=rec.txt " + KELDAR_EXE +
                          " /INTERFACE=LINE /PREFIX=./ /NAME=EMPTY /STATUS=NEW < typed.txt > out.txt 2>&1";
  const int rc = std::system(cmd.c_str());
  out = slurp(dir / "out.txt");
  ASSERT_TRUE(WIFEXITED(rc)) << out;
  EXPECT_NE(out.find("This database does not contain any superelements."), std::string::npos) << out;
  EXPECT_NE(out.find("The database containing the KVN file data has not been opened."), std::string::npos) << out;
  EXPECT_EQ(out.find("DIRECTORY is NOT OPEN"), std::string::npos) << out;
  EXPECT_EQ(out.find("DBUNI"), std::string::npos) << out;
}

}  // namespace
