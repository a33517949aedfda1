// The member display as member and element selections change it: each
// member added is drawn in green, each member removed drawn over in the
// background colour.

#include <string>

#include "base/msg/message.h"
#include "framecheck/drawing/drawing.h"
#include "drawing/core/drawing.h"
#include "drawing/pick/pick.h"
#include "drawing/plot/plot.h"
#include "respdata/members/members.h"
#include "tabledb/core/ds.h"

namespace framecheck {

namespace {

// The colours kept from call to call: an exclusion changes only the first.
std::array<std::string, 6>& keptColours() {
  static std::array<std::string, 6> c;
  return c;
}

void begin_failed(std::string_view routine, int32_t st, int32_t& status) {
  // One line: the routine's name in a field of 10 before the status.
  std::string r(routine);
  r.resize(10, ' ');
  base::MSGPUT("FSMDIS: Error returned from " + r + "= $$");
  base::MSGFIN(st);
  base::MSGUSE(2);
  status = 1;
}

}  // namespace

MemberDisplayState& memberDisplayState() {
  static MemberDisplayState s;
  return s;
}

void FSMDIS(std::string_view action, int32_t member, int32_t& status) {
  bool picking = false;
  status = 0;
  if (member == tabledb::JNOADR) return;
  MemberDisplayState& s = memberDisplayState();
  s.text_options = {0, 0, 0};
  if (s.established == 0 || s.suppress != 0 || s.mode == 2) return;
  int32_t st = 0;
  if (s.drawing_begun == 0) {
    gdrawing::DWBDRW(st);
    if (st != 0) {
      begin_failed("DWBDRW", st, status);
      return;
    }
    s.drawing_begun = 1;
  }
  if (s.display_begun == 0) {
    gdrawing::DWBDIS("3D", "FCDISP", st);
    if (st != 0) {
      begin_failed("DWBDIS", st, status);
      return;
    }
    s.display_begun = 1;
    int32_t ps = 0;
    gdrawing::DWSPCK("ON", ps);
    picking = ps == 0;
    status = 0;
  }
  std::array<std::string, 6>& colours = keptColours();
  const bool exclude = action == "Exclude";
  std::string centroid(20, ' '), node(20, ' ');
  if (action == "Include" || action == "Only") {
    colours = {"GREEN", "ORANGE", "YELLOW", "RED", "BLUE", "CYAN"};
  } else if (exclude) {
    colours[0] = "BACKGROUND";
    gdrawing::DWOCOL("GET", "Element-Centroid", 0, centroid);
    gdrawing::DWOCOL("GET", "Element-Node", 0, node);
    std::string b = "BACKGROUND";
    gdrawing::DWOCOL("PUT", "Element-Centroid", 0, b);
    gdrawing::DWOCOL("PUT", "Element-Node", 0, b);
  }
  MemberDrawing o;
  o.mode = s.mode;
  o.member_labels = s.member_labels;
  o.joint_options = {s.joint_labels[0], s.joint_labels[1], s.joint_labels[2], 0, 0};
  o.text_options = s.text_options;
  o.texts = {std::string(10, ' '), std::string(10, ' '), std::string(10, ' ')};
  for (std::size_t k = 0; k < 6; ++k) {
    o.colours[k] = colours[k];
    o.colours[k].resize(20, ' ');
  }
  o.shape = s.shape;
  o.scale = {s.scale, s.phase};
  int32_t value_option = 0;
  DSPMEM(member, o, value_option, {}, {}, {0.0f, 0.0f}, status);
  if (exclude) {
    gdrawing::DWOCOL("PUT", "Element-Centroid", 0, centroid);
    gdrawing::DWOCOL("PUT", "Element-Node", 0, node);
  }
  if (s.display_begun != 0) {
    gdrawing::DWEDIS(st);
    s.display_begun = 0;
    if (picking) gdrawing::DWBPCK();
  }
}

void install_selection_display() {
  respdata::DisplayService d;
  d.established = [] { return memberDisplayState().established != 0; };
  d.show_member = [](std::string_view action, int32_t member) {
    int32_t st = 0;
    FSMDIS(action, member, st);
  };
  respdata::set_display_service(std::move(d));
}

}  // namespace framecheck
