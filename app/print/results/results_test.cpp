#include "app/print/results/results_test_support.h"

namespace {
class Results : public print::test::ResultsModel {};

TEST_F(Results, Explore) {
  ready("PDJO1");
  hotspot("HS1", "Brace to chord weld toe", "101", 1.0);
  hotspot("HS2", "Second weld", "102", 2.0);
  ASSERT_EQ(elementRun("R1"), 0) << ::testing::PrintToString(lines);
  ASSERT_EQ(runCheck("R2", "Hotspot Fatigue Check"), 0) << ::testing::PrintToString(lines);
  const char* which = std::getenv("WHICH");
  const char* r = std::getenv("RUN");
  int o = std::atoi(std::getenv("ORIENT"));
  orient(o);
  device(which);
  Request q;
  q.kind = std::string(r) == "R1" ? "ELM" : "HOT";
  if (std::getenv("PRIO")) q.priority = std::getenv("PRIO");
  if (std::getenv("FMT")) q.format = std::getenv("FMT");
  print_test::PrintWindow window;
  EXPECT_EQ(printResults(r, q), 0);
  if (std::string(which) == "SCREEN") for (auto& l : window.lines) std::printf("%s\n", l.c_str());
  else for (const auto& l : pages(std::string(which) == "FILE" ? "RESULTS.LIS" : "RESULTS.csv", std::string(which) == "FILE" ? app::kPrintFileUnit : app::kCsvFileUnit)) std::printf("%s\n", l.c_str());
  finish();
}
}  // namespace
