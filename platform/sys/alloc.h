#pragma once
// Allocation-failure injection by site name, so that every out-of-memory
// path can be driven in a test. Code that allocates asks alloc_fails("SITE")
// first (or uses try_resize, which also turns std::bad_alloc into a failed
// result); a test arms a failure for the site, or a process test names it
// in the environment variable KELDAR_ALLOC_FAILURES (read at the first
// check; see inject_alloc_failures). With nothing armed the check is one
// test of an empty table.

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace platform::sys {

// True when the allocation at `site` is to fail. Every call for an armed
// site counts as one request.
bool alloc_fails(std::string_view site);

// Arms `site` (names are compared exactly): the next `after_n_successes`
// requests succeed, then `count` requests fail, then the site is disarmed.
// A negative count fails every later request; a count of 0 disarms the site.
// Arming a site again replaces its earlier setting.
void inject_alloc_failure(std::string_view site, int64_t after_n_successes = 0, int64_t count = 1);

// Disarms every site.
void clear_alloc_failures();

// Arms the sites a text names: entries "SITE[:AFTER[:COUNT]]" separated by
// commas, each as inject_alloc_failure(SITE, AFTER, COUNT) with AFTER 0 and
// COUNT 1 when not given (or not a number); entries without a site are
// passed over. The environment variable KELDAR_ALLOC_FAILURES is such a
// text.
void inject_alloc_failures(std::string_view spec);

// Resizes `v` to `n` elements; false (and `v` as it was) when the site is
// armed to fail, when `n` is more than a vector of T can hold (a negative
// count converted to size_t lands here), or when the allocation or an
// element's construction throws std::bad_alloc or std::length_error.
template <class T, class A>
bool try_resize(std::vector<T, A>& v, std::size_t n, std::string_view site) {
  if (alloc_fails(site)) return false;
  if (n > v.max_size()) return false;
  try {
    v.resize(n);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

}  // namespace platform::sys
