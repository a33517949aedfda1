#include "platform/sys/alloc.h"

#include <cstdlib>
#include <string>

#include "platform/sys/fault_sites.h"

namespace platform::sys {
namespace {

// A whole number at the start of TEXT, or FALLBACK when there is none.
int64_t number_or(std::string_view text, int64_t fallback) {
  if (text.empty()) return fallback;
  const std::string t(text);
  char* end = nullptr;
  const long long v = std::strtoll(t.c_str(), &end, 10);
  return end == t.c_str() ? fallback : v;
}

void arm_from(detail::FaultSites& sites, std::string_view spec) {
  std::string_view rest(spec);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    std::string_view entry = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    const std::size_t first = entry.find(':');
    const std::string_view site = entry.substr(0, first);
    if (site.empty()) continue;
    std::string_view after, count;
    if (first != std::string_view::npos) {
      const std::string_view numbers = entry.substr(first + 1);
      const std::size_t second = numbers.find(':');
      after = numbers.substr(0, second);
      if (second != std::string_view::npos) count = numbers.substr(second + 1);
    }
    sites.arm(site, number_or(after, 0), number_or(count, 1));
  }
}

// The sites that KELDAR_ALLOC_FAILURES names are armed at the first use, so
// that a process test can reach an out-of-memory path of the program.
detail::FaultSites& allocInjection() {
  static detail::FaultSites state = [] {
    detail::FaultSites s;
    if (const char* spec = std::getenv("KELDAR_ALLOC_FAILURES")) arm_from(s, spec);
    return s;
  }();
  return state;
}

}  // namespace

bool alloc_fails(std::string_view site) { return allocInjection().fires(site); }

void inject_alloc_failure(std::string_view site, int64_t after_n_successes, int64_t count) {
  allocInjection().arm(site, after_n_successes, count);
}

void clear_alloc_failures() { allocInjection().clear(); }

void inject_alloc_failures(std::string_view spec) { arm_from(allocInjection(), spec); }

}  // namespace platform::sys
