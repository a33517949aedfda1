// Handle registry of word spans: a map from handle to span, handles handed
// out in increasing order so that a released handle is not met again.

#include "platform/words/word_registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace platform::words {

namespace {

// Keeps each registration in two maps, one from handle to span and one from the address of the
// first word back to the handle. Registering and releasing change both together, word access goes
// through lookup and a range check, and a dying LentWords finds its own handle by address.
struct Registry {
  std::unordered_map<Handle, std::span<int32_t>> spans;
  std::unordered_map<const int32_t*, Handle> by_first;
  Handle next = 1;
};

Registry& registry() {
  static Registry r;
  return r;
}

bool in_range(std::span<int32_t> s, int64_t index, int64_t n) {
  // Subtracting n from the size avoids overflow in index + n. With 10 words and n = 4, index 7
  // passes (6 <= 6) and 8 fails.
  return index >= 1 && n >= 0 && index - 1 <= static_cast<int64_t>(s.size()) - n;
}

}  // namespace

Handle register_span(std::span<int32_t> words) {
  if (words.empty()) return 0;
  Registry& r = registry();
  if (auto it = r.by_first.find(words.data()); it != r.by_first.end()) {
    r.spans[it->second] = words;
    return it->second;
  }
  const Handle h = r.next;
  // Restarts at 1 because adding one to INT32_MAX would overflow and 0 means no handle.
  r.next = r.next == INT32_MAX ? 1 : r.next + 1;
  r.spans[h] = words;
  r.by_first[words.data()] = h;
  return h;
}

Handle find_span(const int32_t* first) {
  Registry& r = registry();
  auto it = r.by_first.find(first);
  return it == r.by_first.end() ? 0 : it->second;
}

bool release(Handle handle) {
  Registry& r = registry();
  auto it = r.spans.find(handle);
  if (it == r.spans.end()) return false;
  // The address is read through the iterator, so this entry must go before the span's own.
  r.by_first.erase(it->second.data());
  r.spans.erase(it);
  return true;
}

std::span<int32_t> lookup(Handle handle) {
  Registry& r = registry();
  auto it = r.spans.find(handle);
  // An empty span can stand for an unknown handle because register_span refuses empty ones.
  return it == r.spans.end() ? std::span<int32_t>() : it->second;
}

bool copy_words(Handle handle, int64_t index, std::span<int32_t> data, int32_t n, bool store) {
  // Succeeds before the handle is looked at, even an unknown one, and keeps a negative n out of
  // the unsigned cast below.
  if (n <= 0) return true;
  if (static_cast<std::size_t>(n) > data.size()) return false;
  std::span<int32_t> s = lookup(handle);
  if (s.empty() || !in_range(s, index, n)) return false;
  int32_t* words = s.data() + (index - 1);
  if (store)
    std::copy_n(data.data(), n, words);
  else
    std::copy_n(words, n, data.data());
  return true;
}

bool read_word(Handle handle, int64_t index, int32_t& value) {
  std::span<int32_t> s = lookup(handle);
  if (s.empty() || !in_range(s, index, 1)) return false;
  value = s[static_cast<std::size_t>(index - 1)];
  return true;
}

bool write_word(Handle handle, int64_t index, int32_t value) {
  std::span<int32_t> s = lookup(handle);
  if (s.empty() || !in_range(s, index, 1)) return false;
  s[static_cast<std::size_t>(index - 1)] = value;
  return true;
}

LentWords::~LentWords() {
  if (words_.empty()) return;
  // The destructor's body runs before words_ is freed, so the address still identifies the
  // registration.
  const Handle h = find_span(words_.data());
  if (h == 0) return;
  release(h);
  if (stops_on_lent_release()) {
    std::fprintf(stderr, "a lent word array was freed before it was taken back\n");
    std::abort();
  }
}

bool stops_on_lent_release() {
#ifdef NDEBUG
  // Decided when this source is compiled, so every caller gets the same answer whatever its own
  // NDEBUG setting.
  return false;
#else
  return true;
#endif
}

}  // namespace platform::words
