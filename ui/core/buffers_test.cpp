#include "ui/core/buffers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sys/alloc.h"
#include "ui/core/basehooks.h"
#include "ui/core/buffers_test_support.h"
#include "ui/core/msgout.h"

namespace {

// The message lines and status words the buffers recorded.
std::vector<std::string> lines;
std::vector<std::string> statuses;

void line(std::string_view t) { lines.emplace_back(t); }
void append(int32_t nblank, std::string_view t) {
  if (lines.empty()) lines.emplace_back();
  lines.back() += std::string(static_cast<std::size_t>(nblank), ' ') + std::string(t);
}
void status(std::string_view module, std::string_view routine, int32_t code) {
  statuses.push_back(std::string(module) + ":" + std::string(routine) + ":" + std::to_string(code));
}
void fixed_date(std::string& t) { t = "31-DEC-2026"; }
void fixed_time(std::string& t) { t = "10:11:12"; }

class Buffers : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::BaseServiceHooks h;
    h.message_line = &line;
    h.message_append = &append;
    h.date_text = &fixed_date;
    h.time_text = &fixed_time;
    ui::set_base_service_hooks(h);
    ui::set_status_hook(&status);
    lines.clear();
    statuses.clear();
    // The buffers live for the run: an earlier case's entries are emptied
    // and the default buffer made current again.
    ui::testing_support::empty_buffers();
  }
};

TEST_F(Buffers, DefaultBufferIsMadeOnFirstUse) {
  // Only a process in which no case has used a buffer yet has none current;
  // the threadsafe style runs this check alone in a new copy of the program.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(ui::BfCurrentBuffer() == nullptr ? 0 : 1), testing::ExitedWithCode(0), "");
  ui::BfPutInt("A", 1);
  ASSERT_NE(ui::BfCurrentBuffer(), nullptr);
  EXPECT_EQ(ui::BfCurrentBuffer()->name, "DEFAULT");
  ui::BfSelectBuffer("Lumbra");
  EXPECT_EQ(ui::BfEntryCount("A"), 0);
  ui::BfSelectBuffer("default");  // names are compared ignoring case
  EXPECT_EQ(ui::BfGetInt("A"), 1);
}

TEST_F(Buffers, ScalarPutGetStatusPairs) {
  ui::BfPutInt("I", 42);
  ui::BfPutRea("R", 1.5f);
  ui::BfPutDbl("D", 2.25);
  ui::BfPutTxt("T", "text");
  EXPECT_EQ(ui::BfGetInt("i"), 42);  // keys ignore case
  EXPECT_EQ(ui::BfGetRea("R"), 1.5f);
  EXPECT_EQ(ui::BfGetDbl("D"), 2.25);
  EXPECT_EQ(ui::BfGetTxt("T"), "text");
  EXPECT_TRUE(statuses.empty());
  EXPECT_TRUE(lines.empty());

  struct Case {
    const char* what;
    const char* status;
    const char* line;
  } cases[] = {
      {"get int of text", "DATABUF:BfGetInt:-2", "Key: T contains TXT data, not INT data"},
      {"get rea absent", "DATABUF:BfGetRea:-1", "Cannot find any data with key: X"},
      {"put int on text", "DATABUF:BfPutInt:-2", "Key: T contains TXT data, not INT data"},
      {"get txt of dbl", "DATABUF:BfGetTxt:-2", "Key: D contains DBL data, not TXT data"},
      {"get dbl of int", "DATABUF:BfGetDbl:-2", "Key: I contains INT data, not DBL data"},
  };
  EXPECT_EQ(ui::BfGetInt("T"), 0);
  EXPECT_EQ(ui::BfGetRea("X"), 0.0f);
  ui::BfPutInt("T", 5);
  EXPECT_EQ(ui::BfGetTxt("D"), std::nullopt);
  EXPECT_EQ(ui::BfGetDbl("I"), 0.0);
  ASSERT_EQ(statuses.size(), std::size(cases));
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(statuses[i], cases[i].status);
    EXPECT_EQ(lines[i], cases[i].line);
  }
  EXPECT_EQ(ui::BfGetTxt("T"), "text");  // the failed put left the text
}

TEST_F(Buffers, KeysModuleAndMODULENameTheSameEntry) {
  ui::BfPutTxt("Module", "KELDAR");
  ui::BfPutTxt("MODULE", "OTHER");
  EXPECT_EQ(ui::BfCurrentBuffer()->entries.size(), 1u);
  EXPECT_EQ(ui::BfGetTxt("module"), "OTHER");
  EXPECT_EQ(ui::BfCurrentBuffer()->entries.front().key, "Module");
}

TEST_F(Buffers, AbsentTextIsNotAnEmptyText) {
  ui::BfPutTxt("A", std::nullopt);
  ui::BfPutTxt("E", "");
  EXPECT_EQ(ui::BfGetTxt("A"), std::nullopt);
  EXPECT_EQ(ui::BfGetTxt("E"), "");
  EXPECT_EQ(ui::BfEntryCount("A"), 1);
  EXPECT_TRUE(statuses.empty());
}

TEST_F(Buffers, VectorPutsAndGets) {
  const int32_t iv[] = {1, 2, 3, 4, 5};
  const float rv[] = {0.5f, 1.5f};
  const double dv[] = {1.0, 2.0, 3.0};
  ui::BfPutIvc("IV", 5, iv);
  ui::BfPutRvc("RV", 2, rv);
  ui::BfPutDvc("DV", 3, dv);
  ui::BfPutTvc("TV", 3, {"a", std::nullopt, "c"});
  int32_t n = 0;
  std::vector<int32_t> gi;
  ui::BfGetIvc("IV", 2, 1, n, gi);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(gi, (std::vector<int32_t>{2, 3}));
  ui::BfGetIvc("IV", 0, 3, n, gi);
  EXPECT_EQ(gi, (std::vector<int32_t>{4, 5}));
  std::vector<float> gr;
  ui::BfGetRvc("RV", 0, 0, n, gr);
  EXPECT_EQ(gr, (std::vector<float>{0.5f, 1.5f}));
  std::vector<double> gd;
  ui::BfGetDvc("DV", 10, 0, n, gd);
  EXPECT_EQ(n, 3);
  ui::LuTextVec gt;
  ui::BfGetTvc("TV", 0, 1, n, gt);
  EXPECT_EQ(gt, (ui::LuTextVec{std::nullopt, "c"}));
  ui::BfGetTvc("TV", 0, 3, n, gt);  // start at the end: nothing, no status
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(gt.empty());
  EXPECT_TRUE(statuses.empty());
  EXPECT_EQ(ui::BfTextLen("TV"), 1);
  EXPECT_EQ(ui::BfKeyTypeName("dv"), "DVC");
  EXPECT_EQ(ui::BfKeyTypeName("none"), std::nullopt);
}

TEST_F(Buffers, EmptyVectorPut) {
  const int32_t iv[] = {7, 8};
  ui::BfPutIvc("NEW", 0, iv);  // creates nothing
  EXPECT_EQ(ui::BfFindEntry("NEW"), nullptr);
  ui::BfPutIvc("OLD", 2, iv);
  ui::BfPutIvc("OLD", 0, iv);  // empties the entry
  ASSERT_NE(ui::BfFindEntry("OLD"), nullptr);
  int32_t n = 9;
  std::vector<int32_t> v;
  ui::BfGetIvc("OLD", 0, 0, n, v);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(statuses.empty());
}

TEST_F(Buffers, VectorGetOfAScalarEntry) {
  ui::BfPutRea("R", 2.5f);
  int32_t n = 0;
  std::vector<float> v;
  ui::BfGetRvc("R", 0, 0, n, v);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(v, (std::vector<float>{2.5f}));
  ui::BfGetRvc("R", 0, 1, n, v);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(statuses.empty());
}

TEST_F(Buffers, VectorFailures) {
  ui::BfPutTxt("T", "x");
  const int32_t iv[] = {1};
  ui::BfPutIvc("T", 1, iv);
  int32_t n = 5;
  std::vector<int32_t> v;
  ui::BfGetIvc("T", 0, 0, n, v);
  EXPECT_EQ(n, 0);
  ui::BfGetIvc("ABSENT", 0, 0, n, v);
  ui::BfGetIvc("T", 0, -1, n, v);
  EXPECT_EQ(statuses, (std::vector<std::string>{"DATABUF:BfPutIvc:-2", "DATABUF:BfGetIvc:-2",
                                                "DATABUF:BfGetIvc:-1", "DATABUF:BfGetIvc:-2"}));
  EXPECT_EQ(lines[1], "Key: T contains TXT data, not IVC or INT data");
  ui::BfPutIvc("IV", 1, iv);
  ui::BfGetIvc("IV", 0, -1, n, v);  // a start before the first value
  EXPECT_EQ(statuses.back(), "DATABUF:BfGetIvc:-3");
  EXPECT_EQ(lines.back(), "Illegal index: -1 for IVC Key: IV");
}

TEST_F(Buffers, GetTv1Indexes) {
  ui::BfPutTvc("LIST", 3, {"a", "b", "c"});
  ui::BfPutTxt("ONE", "t");
  EXPECT_EQ(ui::BfGetTv1("LIST", 2), "c");
  EXPECT_EQ(ui::BfGetTv1("ONE", 0), "t");
  EXPECT_EQ(ui::BfGetTv1("LIST", 3), std::nullopt);
  EXPECT_EQ(statuses.back(), "DATABUF:BfGetTv1:-3");
  EXPECT_EQ(lines.back(), "Illegal index: 3 for TVC Key: LIST");
  EXPECT_EQ(ui::BfGetTv1("ONE", 1), std::nullopt);
  EXPECT_EQ(lines.back(), "Illegal index: 1 for TXT Key: ONE");
  ui::BfPutInt("I", 1);
  EXPECT_EQ(ui::BfGetTv1("I", 0), std::nullopt);
  EXPECT_EQ(lines.back(), "Key: I contains INT data, not TVC or TXT data");
  EXPECT_EQ(ui::BfGetTv1("NONE", 0), std::nullopt);
  EXPECT_EQ(statuses.back(), "DATABUF:BfGetTv1:-1");
}

TEST_F(Buffers, OutOfMemory) {
  platform::sys::inject_alloc_failure("BfAppendEntry");
  ui::BfPutInt("K", 1);
  EXPECT_EQ(ui::BfFindEntry("K"), nullptr);
  EXPECT_EQ(statuses.back(), "DATABUF:BfAppendEntry:-99");
  EXPECT_EQ(lines.back(), "Cannot append key: K of type: 1");

  const int32_t iv[] = {1, 2};
  ui::BfPutIvc("V", 2, iv);
  platform::sys::inject_alloc_failure("BfPutIvc");
  ui::BfPutIvc("V", 2, iv);  // the array fails: the entry stays, empty
  EXPECT_EQ(statuses.back(), "DATABUF:BfPutIvc:-99");
  EXPECT_EQ(lines.back(), "Cannot allocate int vector of 2 values");
  EXPECT_EQ(ui::BfEntryCount("V"), 0);

  ui::BfPutTxt("T", "x");
  platform::sys::inject_alloc_failure("BfGetTxt");
  EXPECT_EQ(ui::BfGetTxt("T"), std::nullopt);
  EXPECT_EQ(statuses.back(), "DATABUF:BfGetTxt:-99");
  EXPECT_EQ(lines.back(), "Out of memory in: BfGetTxt");
}

TEST_F(Buffers, ClearAndDelete) {
  ui::BfPutInt("A", 1);
  ui::BfPutInt("B", 2);
  ui::BfDeleteEntry(ui::BfFindEntry("B"));
  ui::BfPutInt("C", 3);  // appended after the remaining entry
  EXPECT_EQ(ui::BfCurrentBuffer()->entries.back().key, "C");
  EXPECT_EQ(ui::BfCurrentBuffer()->entries.size(), 2u);
  ui::BfBufClear();
  EXPECT_TRUE(ui::BfCurrentBuffer()->entries.empty());
}

TEST_F(Buffers, DumpShowsEveryValue) {
  ui::BfPutInt("I", 3);
  ui::BfPutRvc("R", 2, std::vector<float>{0.1f, 2.0f});
  ui::BfPutTvc("T", 2, {"x y", std::nullopt});
  testing::internal::CaptureStdout();
  ui::BfBufDump();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "  I :\n      3\n"
            "  R :\n      0.1000000015\n      2\n"
            "  T :\n      x y\n      \n");
}

TEST_F(Buffers, WriteGoldenOutput) {
  ui::BfPutInt("COUNT", -4);
  ui::BfPutDbl("Weight", 0.1);
  ui::BfPutTxt("Model Name", "my model");
  ui::BfPutTxt("Path", "a\"b\nc\\d");
  ui::BfPutTxt("None", std::nullopt);
  ui::BfPutTxt("Empty", "");
  ui::BfPutTvc("Names", 2, {"a b", std::nullopt});
  ui::BfPutIvc("", 1, std::vector<int32_t>{9});
  testing::internal::CaptureStdout();
  ui::BfBufWrite();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "% Format:  TYP key value            for INT DBL REA TXT\n"
            "%     or:  TYP key nval\n"
            "%          one value per line       for IVC DVC RVC TVC\n"
            "%     or:  % Comment text, not allowed within xVC data\n"
            "%     In double-quoted texts \"\" is a quote and \\n \\r \\t \\\\ are\n"
            "%     a line feed, a carriage return, a tab and a backslash\n"
            "%\n"
            "% Written 31-DEC-2026 10:11:12\n"
            "%\n"
            " INT COUNT -4\n"
            " DBL Weight 0.1\n"
            " TXT \"Model Name\" \"my model\"\n"
            " TXT Path \"a\"\"b\\nc\\\\d\"\n"
            " TXT None \"\"\n"
            " TXT Empty \"\"\n"
            " TVC Names     2\n"
            "     \"a b\"\n"
            "     \"\"\n"
            " IVC \" \"     1\n"
            "     9\n"
            "% End of data\n");
}

}  // namespace
