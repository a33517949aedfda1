#pragma once
// A table of armed fault sites, shared by the failure injections of this
// library (allocations, file flushes, crash points). A site is armed by name
// to let a number of requests pass and then to fail a number of requests.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sys::detail {

class FaultSites {
 public:
  // True when the request at `site` is to fail; every call for an armed
  // site counts as one request. With nothing armed, one test of an empty
  // table.
  bool fires(std::string_view site) {
    if (armed_.empty()) return false;
    for (auto it = armed_.begin(); it != armed_.end(); ++it) {
      if (it->site != site) continue;
      if (it->successes_left > 0) {
        --it->successes_left;
        return false;
      }
      if (it->failures_left > 0 && --it->failures_left == 0) armed_.erase(it);
      return true;
    }
    return false;
  }
  // The next `after_n_successes` requests pass, then `count` fail (negative:
  // all later ones), then the site is disarmed; a count of 0 disarms it.
  void arm(std::string_view site, int64_t after_n_successes, int64_t count) {
    std::erase_if(armed_, [&](const Armed& a) { return a.site == site; });
    if (count == 0) return;
    armed_.push_back({std::string(site), after_n_successes < 0 ? 0 : after_n_successes, count});
  }
  void clear() { armed_.clear(); }

 private:
  struct Armed {
    std::string site;
    int64_t successes_left;
    int64_t failures_left;  // negative: fails for ever
  };
  std::vector<Armed> armed_;
};

}  // namespace platform::sys::detail
