/*
 * Resolves a selection name, with blank or CURRENT for the current one, into status: a positive
 * number from the lookup passes through and a negative one becomes -1.
 */
#include "fatigue/run/command/command.h"
#include "fatigue/run/records/records.h"
#include "base/msg/message.h"
#include "respdata/access/rowio.h"
#include "respdata/members/members.h"

namespace run {

int32_t KDESEL(std::string_view text, int32_t& status) {
  status = 0;
  const std::string t = respdata::fit(text, 8);
  const bool current = t == std::string(8, ' ') || t == " CURRENT" || t == " Current";
  respdata::SelectionState& s = respdata::selectionState();
  if (current && s.current_set < 0) {
    // A hotspot run needs no elements, so a missing selection passes silently with status 0.
    if (currentRun().checkKind != "HOTSPOT ") {
      base::MSGPUT("A Selection of Elements is not defined.");
      base::MSGUSE(1);
      status = -1;
    }
    return 0;
  }
  int32_t rec = 0;
  respdata::FSMINI(t, rec);
  if (rec > 0) {
    status = rec;
    return 0;
  }
  if (rec < 0) {
    status = -1;
    return 0;
  }
  return s.current_set == 0 ? -1 : 0;
}

}  // namespace run
