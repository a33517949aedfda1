#pragma once
// Test support of the member geometry and drawing: the frame model
// database beside a results file opened for reading with its element cards
// and the nodes' displacements.

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "framecheck/define/framecheck_test_support.h"
#include "framecheck/geometry/frame_model_fixture.h"
#include "drawing/testing/drawing_test_support.h"
#include "iface/cards/cards_test_support.h"

namespace framecheck::testing_support {

class MemberModel : public iface::test::CardTest {
 protected:
  void SetUp() override {
    gdrawing::testing::start_messages();
    install_message_hooks();
    tabledb::DSINIT(33, 4, 4, 8, 5, 6, -6, 8388608);
    ASSERT_TRUE(new_frame_database(path("model.db")));
  }
  void TearDown() override {
    int32_t ierr = 0;
    tabledb::DSDBFS(kModelUnit, 0, ierr);
  }

  // The results file: MODEL's cards and, per (case, node), the values of
  // an "RVNODDIS" card (six, or twelve for a complex case).
  void open_results(const iface_gen::Model& model,
                    const std::vector<std::tuple<int, int, std::vector<float>>>& displacements = {}) {
    iface_gen::File f = iface_gen::modelFile(model);
    for (const auto& [rcase, node, values] : displacements) {
      std::vector<float> w = {static_cast<float>(rcase), static_cast<float>(node), 0};
      w.insert(w.end(), values.begin(), values.end());
      iface_gen::addCard(f, "RVNODDIS", 2, {rcase, node, 0}, w);
    }
    ASSERT_EQ(openKvn(iface_gen::buildKvn(f)), "RESULTS") << out.text();
    int32_t ref = model.ref, st = 0;
    iface::CSEL73(ref, st);
    ASSERT_EQ(st, 0) << out.text();
  }
};

}  // namespace framecheck::testing_support
