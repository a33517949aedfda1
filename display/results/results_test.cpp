// The fatigue results of a run on the model: colours and value labels of
// usage records, stored display data, hotspot and element drawing, and
// what a drawing on the recording device holds.

#include "display/results/results_test_support.h"

namespace display::test {
namespace {

TEST_F(ResultsModel, ProbeFixture) {
  ready();
  const int32_t r1 = runAs("R1", "Element Fatigue Check");
  ASSERT_GT(r1, 0);
  use(r1, {});
  begin();
  EXPECT_EQ(draw("R1", 0), 0);
  const std::string rec = end();
  for (auto& l : lines) std::cout << l << "\n";
  std::cout << rec.substr(0, 3000);
  ASSERT_EQ(drawn.size(), 1u);
}

}  // namespace
}  // namespace display::test
