// Process tests of the model database's capacity on the bundled example's
// results file and on generated large models: a run whose saved results
// cannot fit is refused with the saved database left as it was.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& name) {
  std::ifstream f(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void writeFile(const fs::path& name, const std::string& text) {
  std::ofstream f(name);
  f << text;
}

// The example's set-up: everything of its command file before its first run.
std::string exampleSetUp() {
  std::ifstream in(std::string(KELDAR_EXAMPLES) + "/example.jnl");
  std::string line, setup;
  while (std::getline(in, line) && line.rfind("RUN FATIGUE-CHECK", 0) != 0)
    if (line.rfind("%", 0) != 0) setup += line + "\n";
  return setup;
}

class Capacity : public ::testing::Test {
 protected:
  fs::path dir;
  std::string out;

  void SetUp() override {
    // Scratch models stay in the build tree.
    std::string t = std::string(KELDAR_SCRATCH_DIR) + "/capacity_XXXXXX";
    ASSERT_NE(::mkdtemp(t.data()), nullptr);
    dir = t;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // One line-mode session on model database M with COMMANDS; its exit code.
  int session(const std::string& status, const std::string& commands, const std::string& env = "") {
    writeFile(dir / "c.jnl", commands);
    const std::string cmd = "cd '" + dir.string() + "' && " + env + " " + KELDAR_EXE +
                            " /INTERFACE=LINE /PREFIX=./ /NAME=M /STATUS=" + status +
                            " /COMMAND-FILE=c.jnl < /dev/null > out.txt 2>&1";
    const int rc = std::system(cmd.c_str());
    out = readFile(dir / "out.txt");
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
};

// The words of two database files of equal size in which they differ.
std::set<std::size_t> differingWords(const std::string& a, const std::string& b) {
  std::set<std::size_t> out;
  for (std::size_t i = 0; i + 4 <= a.size() && i + 4 <= b.size(); i += 4)
    if (a.compare(i, 4, b, i, 4) != 0) out.insert(i / 4);
  return out;
}

int32_t word(const std::string& file, std::size_t w) {
  int32_t v = 0;
  std::memcpy(&v, file.data() + 4 * w, 4);
  return v;
}

// Result directories of 65,536 words cannot hold the saved results of one
// element of the example's 1,872 sea states: the run is refused before its
// first point, and the database saved at the end of the session is the one
// saved before it. A session changes some words of a database it only opens
// and closes (the file's open and close counts, the directories' headers
// with their time stamps, the settings reset at every start): those are the
// words in which an idle session's file differs from the same copy, and
// their neighbours in the same header (a directory's stamp of its last
// change is rewritten whenever its control area is saved). The table database
// also counts the reads of every table in its control area, so the reads of
// the estimate leave counters that grew; nothing else may differ.
TEST_F(Capacity, ARefusedRunLeavesTheSavedDatabaseAsItWas) {
  fs::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
  const std::string small = "KELDAR_RESULT_DIRECTORY_WORDS=65536";
  ASSERT_EQ(session("NEW",
                    exampleSetUp() + "SELECT VOLUME INCLUDE -10000 10000 -10000 10000 -10000 10000\n"
                                     "CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT TOP\nFILE EXIT\n",
                    small),
            0)
      << out;
  fs::copy_file(dir / "M.mod", dir / "saved.mod");
  const std::string before = readFile(dir / "M.mod");
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(session("OLD", "FILE EXIT\n", small), 0) << out;
  const std::set<std::size_t> idle = differingWords(readFile(dir / "M.mod"), before);
  fs::copy_file(dir / "saved.mod", dir / "M.mod", fs::copy_options::overwrite_existing);
  const int rc = session("OLD", "RUN FATIGUE-CHECK R1 'saved' ELEMENT-FATIGUE-CHECK YES YES YES\nFILE EXIT\n", small);
  EXPECT_EQ(rc, 5) << out;  // the failed command ends the command file
  EXPECT_NE(out.find("Capacity of the data base is too small"), std::string::npos) << out;
  EXPECT_NE(out.find("Run attempt R1 failed!!."), std::string::npos) << out;
  EXPECT_EQ(out.find("Performing fatigue check"), std::string::npos) << out;
  const std::string after = readFile(dir / "M.mod");
  ASSERT_EQ(after.size(), before.size()) << "the refused run stored pages";
  int counters = 0;
  for (const std::size_t w : differingWords(after, before)) {
    const auto near = idle.lower_bound(w >= 16 ? w - 16 : 0);
    if (near != idle.end() && *near <= w + 16) continue;
    EXPECT_GT(word(after, w), word(before, w)) << "word " << w;
    EXPECT_GE(word(before, w), 0) << "word " << w;
    ++counters;
  }
  // A read counter per table read at most.
  EXPECT_LE(counters, 32);
}

}  // namespace
