// The layer check run on small trees in a scratch folder: a tree whose
// includes all go down its map passes, and each way of breaking the map is
// reported with the file and line that breaks it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sys/test_dir.h"

namespace {

namespace fs = std::filesystem;

const char* const kMap =
    "# Fixture\n"
    "\n"
    "<!-- layer map -->\n"
    "- `low/` (`low/core/low.h`): the bottom. Uses: nothing.\n"
    "- `side/`: beside the bottom. Uses: `low/`.\n"
    "- `mid/` (`mid/a/mid.h`): the middle, on the bottom\n"
    "  alone. Uses: `low/`.\n"
    "- `top/`: the top. Uses: `low/`, `side/`, `mid/`.\n"
    "\n"
    "After the map.\n";

// The tree every case starts from: each include goes down the map.
const std::map<std::string, std::string> kTree = {
    {"README.md", kMap},
    {"low/core/low.h", "#pragma once\n// The bottom.\n"},
    {"low/core/low.cpp", "#include \"low/core/low.h\"\n#include <vector>\n"},
    {"side/side.h", "#pragma once\n#include \"low/core/low.h\"\n"},
    {"mid/a/mid.h", "#pragma once\n// The middle.\n#include \"low/core/low.h\"\n"},
    {"mid/a/a.cpp", "#include \"mid/a/mid.h\"\n#include \"mid/b/b.h\"\n"},
    {"mid/b/b.h", "#pragma once\n"},
    {"mid/b/b.cpp", "#include \"mid/b/b.h\"\n#include \"local.h\"\n"},
    {"top/app.cpp", "#include \"mid/a/mid.h\"\n#include \"side/side.h\"\n#include \"low/core/low.h\"\n"},
};

// mid/'s header saying why a/ and b/ use each other.
const char* const kMidHeaderWithGroup =
    "#pragma once\n"
    "// The middle.\n"
    "//\n"
    "// Subfolders that use each other, and why:\n"
    "// - a/, b/: a/ calls b/, and b/ reports through a/'s\n"
    "//   header.\n"
    "\n"
    "#include \"low/core/low.h\"\n";

struct Case {
  const char* name;
  std::map<std::string, std::string> files;  // added or replaced
  int exit_code;
  std::vector<std::string> said;  // lines or parts of lines of the output
};

// The case's name, for the test's listing.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

struct CheckRun {
  int exit_code = -1;
  std::string output;
};

CheckRun run_check(const std::string& root) {
  CheckRun r;
  const std::string command = std::string(LAYER_CHECK) + " '" + root + "' 2>&1";
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
  const int status = pclose(p);
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

void write_tree(const std::string& root, const std::map<std::string, std::string>& files) {
  for (const auto& [name, text] : files) {
    const fs::path p = fs::path(root) / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
}

const std::vector<Case> kCases = {
    {"every include going down", {}, 0, {"layer_check: 8 files, 10 includes, every one going down the map of 4 folders"}},
    {"an include of a folder above",
     {{"low/core/low.cpp", "#include \"low/core/low.h\"\n#include \"mid/a/mid.h\"\n"}},
     1,
     {"low/core/low.cpp:2: includes mid/a/mid.h: mid/ stands above low/", "layer_check: 1 problem in 8 files"}},
    {"an include of a folder above from a header",
     {{"side/side.h", "#pragma once\n#include \"low/core/low.h\"\n\n  #  include \"top/app.h\"\n"}},
     1,
     {"side/side.h:4: includes top/app.h: top/ stands above side/"}},
    {"an include of a folder below that the map does not give",
     {{"mid/b/b.cpp", "#include \"side/side.h\"\n"}},
     1,
     {"mid/b/b.cpp:1: includes side/side.h: the map does not let mid/ use side/"}},
    {"an include of a folder that is not in the map",
     {{"top/app.cpp", "#include \"extra/x.h\"\n"}},
     1,
     {"top/app.cpp:1: includes extra/x.h: extra/ is not in the map of the code (README.md)"}},
    {"a source in a folder that is not in the map",
     {{"stray/one.cpp", "\n"}, {"stray/two.h", "\n"}},
     1,
     {"stray/one.cpp: a source in stray/, which is not in the map of the code (README.md)",
      "layer_check: 1 problem in 10 files"}},
    {"tests, test support and build trees not read",
     {{"low/core/low_test.cpp", "#include \"top/app.h\"\n"},
      {"low/core/low_test_support.h", "#include \"top/app.h\"\n"},
      {"low/core/low_test_support.cpp", "#include \"top/app.h\"\n"},
      {"low/testing/fake.h", "#include \"top/app.h\"\n"},
      {"tests/end_to_end.cpp", "#include \"top/app.h\"\n"},
      {"fuzz/fuzz_low.cpp", "#include \"top/app.h\"\n"},
      {"bench/low_bench.cpp", "#include \"top/app.h\"\n"},
      {"build/CMakeCache.txt", "\n"},
      {"build/generated/gen.cpp", "#include \"top/app.h\"\n"},
      {".hidden/x.cpp", "#include \"top/app.h\"\n"}},
     0,
     {"layer_check: 8 files"}},
    {"subfolders that use each other unexplained",
     {{"mid/b/b.cpp", "#include \"mid/b/b.h\"\n#include \"mid/a/mid.h\"\n"}},
     1,
     {"mid/: the subfolders a/ b/ use each other, and mid/a/mid.h does not say why:",
      "  mid/a/a.cpp:2: includes mid/b/b.h", "  mid/b/b.cpp:2: includes mid/a/mid.h"}},
    {"subfolders that use each other, explained",
     {{"mid/b/b.cpp", "#include \"mid/b/b.h\"\n#include \"mid/a/mid.h\"\n"}, {"mid/a/mid.h", kMidHeaderWithGroup}},
     0,
     {"every one going down"}},
    {"subfolders that use each other, named on two lines",
     {{"mid/b/b.cpp", "#include \"mid/a/mid.h\"\n"},
      {"mid/a/mid.h", "#pragma once\n// Subfolders that use each other:\n// - a/ and\n//   b/: a/ calls b/, b/\n"
                      "//   reports through a/.\n"}},
     0,
     {"every one going down"}},
    {"subfolders that use each other, named without why",
     {{"mid/b/b.cpp", "#include \"mid/a/mid.h\"\n"},
      {"mid/a/mid.h", "#pragma once\n// Subfolders that use each other:\n// - a/ and b/\n"}},
     1,
     {"mid/a/mid.h:3: the subfolders that use each other are named without why"}},
    {"subfolders said to use each other that do not",
     {{"mid/a/mid.h", kMidHeaderWithGroup}},
     1,
     {"mid/a/mid.h:5: says that a/, b/ use each other, but they do not"}},
    {"a cycle of three subfolders of which the header names two",
     {{"mid/b/b.cpp", "#include \"mid/c/c.h\"\n"},
      {"mid/c/c.h", "#include \"mid/a/mid.h\"\n"},
      {"mid/a/mid.h", kMidHeaderWithGroup}},
     1,
     {"mid/: the subfolders a/ b/ c/ use each other", "  mid/c/c.h:1: includes mid/a/mid.h"}},
    {"deeper subfolders that use each other",
     {{"mid/b/x/x.cpp", "#include \"mid/b/y/y.h\"\n"}, {"mid/b/y/y.h", "#include \"mid/b/x/x.h\"\n"}},
     1,
     {"mid/b/: the subfolders b/x/ b/y/ use each other"}},
    {"deeper subfolders that use each other, explained",
     {{"mid/b/x/x.cpp", "#include \"mid/b/y/y.h\"\n"},
      {"mid/b/y/y.h", "#include \"mid/b/x/x.h\"\n"},
      {"mid/a/mid.h", "#pragma once\n// Subfolders that use each other, and why:\n"
                      "// - b/x/ and b/y/: y/ reads what x/ declares, x/ calls y/.\n"}},
     0,
     {"every one going down"}},
    {"cycles in a folder without a header",
     {{"top/p/p.cpp", "#include \"top/q/q.h\"\n"}, {"top/q/q.h", "#include \"top/p/p.h\"\n"}},
     1,
     {"top/: the subfolders p/ q/ use each other, and top/ names no header in the map to say why"}},
    {"a map whose folder uses one above it",
     {{"README.md", "<!-- layer map -->\n- `low/`: the bottom. Uses: `mid/`.\n- `mid/`: Uses: `low/`.\n"
                    "- `side/`: Uses: `low/`, `gone/`.\n- `top/`: Uses: `low/`, `side/`, `mid/`.\n"}},
     1,
     {"README.md:2: low/ uses mid/, which stands above it in the map",
      "README.md:4: side/ uses gone/, which is not in the map"}},
    {"a map item without its uses or with a header that is not there",
     {{"README.md", "<!-- layer map -->\n- `low/` (`low/core/missing.h`): the bottom.\n- `side/`: Uses: `low/`.\n"
                    "- `mid/`: Uses: `low/`.\n- `top/`: Uses: `low/`, `side/`, `mid/`.\n"}},
     1,
     {"README.md:2: the item of low/ does not say what it uses",
      "README.md:2: the header of low/, low/core/missing.h, does not exist"}},
    {"a README without a map",
     {{"README.md", "# Fixture\n\nNo map.\n"}},
     2,
     {"README.md has no line \"<!-- layer map -->\""}},
};

class LayerCheck : public ::testing::TestWithParam<Case> {};

TEST_P(LayerCheck, ReportsWhatBreaksTheMap) {
  const Case& c = GetParam();
  platform::sys::testing::TestDir dir;
  write_tree(dir.path(), kTree);
  write_tree(dir.path(), c.files);
  const CheckRun r = run_check(dir.path());
  EXPECT_EQ(r.exit_code, c.exit_code) << r.output;
  for (const auto& s : c.said) EXPECT_NE(r.output.find(s), std::string::npos) << "missing: " << s << "\n" << r.output;
}

INSTANTIATE_TEST_SUITE_P(Trees, LayerCheck, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.name; *p != '\0'; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

// The checker on a real-sized failure: it says how many problems there are
// and names each one once, in the order of the files.
TEST(LayerCheckOutput, NamesEachProblemOnceInFileOrder) {
  platform::sys::testing::TestDir dir;
  write_tree(dir.path(), kTree);
  write_tree(dir.path(), {{"low/core/a.cpp", "#include \"top/app.h\"\n#include \"top/app.h\"\n"},
                          {"low/core/b.cpp", "#include \"mid/a/mid.h\"\n"}});
  const CheckRun r = run_check(dir.path());
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.output,
            "low/core/a.cpp:1: includes top/app.h: top/ stands above low/\n"
            "low/core/a.cpp:2: includes top/app.h: top/ stands above low/\n"
            "low/core/b.cpp:1: includes mid/a/mid.h: mid/ stands above low/\n"
            "layer_check: 3 problems in 10 files\n");
}

}  // namespace
