// The member pick: the members under the cursor named for a dialog field.

#include <algorithm>
#include <array>
#include <vector>

#include "base/msg/message.h"
#include "framecheck/drawing/drawing.h"
#include "framecheck/results/results.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace framecheck {

namespace {

PickSource& pickSource() {
  static PickSource s = &drawing_pick;
  return s;
}

}  // namespace

void set_pick_source(PickSource source) { pickSource() = source; }

void FGMNAM(int32_t record, std::string_view filter, std::string& name) {
  name.assign(8, ' ');
  static respdata::TableIds mem("MEM", {"MEM.KEY", "MEM.NAM"}, {"MEM.STA"});
  if (!mem.resolve() || record <= 0 || !tabledb::DSRECX(record, mem.tab())) return;
  if (respdata::get_int(mem.tab(), record, mem[0]) < 0) return;
  if (!filter.empty() && (filter[0] == 'B' || filter[0] == 'C')) {
    // The status pair is not kept by this program's member table: with no
    // field there is no pair to pass the filter.
    if (mem[2] <= 0) return;
    const std::vector<int32_t> s = respdata::get_ints(mem.tab(), record, mem[2], 2);
    if (filter[0] == 'C' && ((s[0] < 1 && s[1] < 1) || (s[0] == 2 && s[1] == 2))) return;
    if (filter[0] == 'B' && s[0] < 2 && s[1] < 2) return;
  }
  name = respdata::get_text(mem.tab(), record, mem[1], 8);
}

void answer_pick(std::span<const int32_t> ids, int32_t& status) {
  std::vector<std::string> names, descs;
  for (int32_t id : ids) {
    std::string name;
    FGMNAM(id, " ", name);
    const auto b = name.find_first_not_of(' ');
    if (b == std::string::npos) continue;
    std::string desc = "Member: " + name;
    desc.resize(72, ' ');
    descs.push_back(desc);
    std::string left = name.substr(b);
    left.resize(8, ' ');
    names.push_back(left);
  }
  int32_t st = 0, stored = 0;
  if (names.empty()) {
    ui::AIUNDF("PickHitValue", st);
    if (st == 0) ui::AIUNDF("PickHitDesc", st);
  } else {
    const auto n = static_cast<int32_t>(names.size());
    ui::XSPTVC("PickHitValue", names, n, stored, st);
    if (st == 0) ui::XSPTVC("PickHitDesc", descs, n, stored, st);
  }
  if (st != 0) exchange_failed("FCXMEM", st, status);
}

void FCXMEM(std::string& action, int32_t& status) {
  status = 0;
  if (!ui::XSTEST("PCK", action)) {
    base::MSGPUT("FCXMEM Action not implemented: $$$$$$$$$$$$$$$$$$$$$$$$");
    base::MSGFTX(action);
    base::MSGUSE(1);
    status = 1;
    return;
  }
  int32_t x = 0, y = 0, st = 0;
  ui::XSGINT("PickX", x, st);
  if (st == 0) ui::XSGINT("PickY", y, st);
  if (st != 0) {
    exchange_failed("FCXMEM", st, status);
    return;
  }
  std::array<int32_t, 10> ids{};
  const int32_t n = pickSource() != nullptr ? pickSource()(x, y, ids) : 0;
  answer_pick(std::span<const int32_t>(ids.data(), static_cast<std::size_t>(std::clamp(n, 0, 10))), status);
}

}  // namespace framecheck
