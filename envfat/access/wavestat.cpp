/*
 * Turns a stored list of sea states into a probability table over wave height and period. It reads
 * three parallel arrays, collects the distinct heights and periods within tolerance, sorts both
 * axes and then places each probability in its cell.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/msg/message.h"
#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/frame/frame.h"
#include "tabledb/core/ds.h"

namespace envfat {

void EFGWSC(std::string_view name, int32_t ld, float tolhs, float toltz, int32_t& nhs, std::span<float> hs,
            int32_t& ntz, std::span<float> tz, std::span<float> prb, int32_t& status) {
  static FieldIdCache cache;
  const auto& id = resolve_ids(cache, "WST", {"WST.NAM", "WST.HSI", "WST.TZI", "WST.PRB"});
  status = 0;
  nhs = ntz = 0;
  const int32_t tab = id[0], rec = find_row(tab, id[1], name);
  if (rec == 0) {
    status = -1;
    return;
  }
  const int32_t stored = dynamic_count(tab, rec, id[4]);
  if (stored > kMaxSeaStates) {
    base::MSGPUT("Wave statistics $$$$$$$$ holds more sea states than can be read:");
    base::MSGFTX(name);
    base::MSGAIN(1, stored);
    base::MSGATX(1, "sea states, the first");
    base::MSGAIN(1, kMaxSeaStates);
    base::MSGATX(1, "are used");
    base::MSGUSE(1);
  }
  std::vector<float> h(kMaxSeaStates), t(kMaxSeaStates), p(kMaxSeaStates);
  int32_t nt = kMaxSeaStates, nh = kMaxSeaStates, n = kMaxSeaStates;
  tabledb::DEDYAR(tabledb::JGET, tab, rec, id[3], 1, nt, t);
  tabledb::DEDYAR(tabledb::JGET, tab, rec, id[2], 1, nh, h);
  tabledb::DEDYAR(tabledb::JGET, tab, rec, id[4], 1, n, p);
  // Entry s of the three arrays forms one sea state, so only the length they share is used.
  n = std::min({n, nh, nt});
  if (n <= 0 || hs.empty() || tz.empty()) return;
  hs[0] = h[0];
  tz[0] = t[0];
  nhs = ntz = 1;
  for (int32_t s = 1; s < n; ++s) {
    // A negative EFFTOL result marks a new value; one that finds the span full is dropped, and
    // probabilities that fit no axis value are left out below.
    if (EFFTOL(h[static_cast<std::size_t>(s)], hs, nhs, tolhs) < 0 && nhs < static_cast<int32_t>(hs.size()))
      hs[static_cast<std::size_t>(nhs++)] = h[static_cast<std::size_t>(s)];
    if (EFFTOL(t[static_cast<std::size_t>(s)], tz, ntz, toltz) < 0 && ntz < static_cast<int32_t>(tz.size()))
      tz[static_cast<std::size_t>(ntz++)] = t[static_cast<std::size_t>(s)];
  }
  // Serves both sorts, so it has the length of the longer axis.
  std::vector<int32_t> perm(static_cast<std::size_t>(std::max(nhs, ntz)));
  EFSORT(1, nhs, hs, perm);
  EFSORT(1, ntz, tz, perm);
  // Runs after the sorts because j and k must index the final axes. Cells that no sea state
  // reaches keep the caller's contents.
  for (int32_t s = 0; s < n; ++s)
    for (int32_t j = 0; j < nhs; ++j) {
      if (std::fabs(hs[static_cast<std::size_t>(j)] - h[static_cast<std::size_t>(s)]) > tolhs) continue;
      for (int32_t k = 0; k < ntz; ++k) {
        if (std::fabs(tz[static_cast<std::size_t>(k)] - t[static_cast<std::size_t>(s)]) > toltz) continue;
        // Heights run fastest, with ld places per period: ld 10, j 2 and k 3 give 32.
        const std::size_t at = static_cast<std::size_t>(k) * static_cast<std::size_t>(ld) + static_cast<std::size_t>(j);
        if (j < ld && at < prb.size()) prb[at] = p[static_cast<std::size_t>(s)];
      }
    }
}

}  // namespace envfat
