// The next element of the member selection, through the walk that the
// member-selection module installs.
#include <utility>

#include "fatigue/stress/location/location.h"
#include "base/msg/message.h"

namespace stress {
namespace {

struct MemberWalkState {
  MemberWalk walk;
  CurrentMember current;
};

// One state, built on first use, is shared by set_member_walk, KDNXEL and current_member.
MemberWalkState& memberWalkState() {
  static MemberWalkState s;
  return s;
}

}  // namespace

void set_member_walk(MemberWalk walk) { memberWalkState().walk = std::move(walk); }
bool member_walk_installed() { return static_cast<bool>(memberWalkState().walk); }

// The position lives inside the returned function and does not rewind: with two members, the third
// and later calls give record -1 with status 0. A second pass needs a new walk.
MemberWalk member_list_walk(std::vector<MemberEntry> members) {
  std::size_t next = 0;
  return [members = std::move(members), next](int32_t& record, int32_t& ielno, int32_t& points) mutable {
    if (next >= members.size()) {
      record = -1;
      return 0;
    }
    const MemberEntry& m = members[next++];
    record = m.record;
    ielno = m.ielno;
    points = m.result_points;
    return 0;
  };
}

// The reference shows live state: the next member KDNXEL delivers changes it, while reaching the
// end leaves the last member in place.
const CurrentMember& current_member() { return memberWalkState().current; }

void KDNXEL(int32_t& record, int32_t& ielno, int32_t& status) {
  MemberWalkState& s = memberWalkState();
  status = 0;
  record = -1;
  int32_t points = 0;
  const int32_t walk_status = s.walk ? s.walk(record, ielno, points) : 1;
  if (walk_status != 0) {
    base::MSGPUT("A Selection of Members is not defined.");
    base::MSGUSE(1);
    // A failing walk may already have set record, so it is put back to -1.
    record = -1;
    status = 1;
    return;
  }
  if (record < 0) return;
  s.current.record = record;
  s.current.result_points = points;
}

}  // namespace stress
