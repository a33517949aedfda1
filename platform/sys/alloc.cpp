#include "platform/sys/alloc.h"

#include "platform/sys/fault_sites.h"

namespace platform::sys {
namespace {

detail::FaultSites& allocInjection() {
  static detail::FaultSites state;
  return state;
}

}  // namespace

bool alloc_fails(std::string_view site) { return allocInjection().fires(site); }

void inject_alloc_failure(std::string_view site, int64_t after_n_successes, int64_t count) {
  allocInjection().arm(site, after_n_successes, count);
}

void clear_alloc_failures() { allocInjection().clear(); }

}  // namespace platform::sys
