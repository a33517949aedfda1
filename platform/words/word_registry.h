#pragma once
// A registry of word arrays reached by 32-bit handles. Where a routine hands
// another the "address" of an integer array in a 32-bit word (picture-code
// buffers lent by an application, segment areas passed to device drivers),
// the word carries a handle from this registry, and every read or write
// through it is checked against the registered span.
//
// The lender keeps ownership of the array: it must outlive its registration
// and be released before it goes away.

#include <cstdint>
#include <span>
#include <vector>

namespace platform::words {

// 0 is never a handle.
using Handle = int32_t;

// Registers `words` and returns its handle (> 0). A span whose first word is
// already registered gets its existing handle back (its extent is updated).
// Returns 0 for an empty span.
Handle register_span(std::span<int32_t> words);

// The handle of the registered span that begins at `first`, 0 when none.
Handle find_span(const int32_t* first);

// Forgets a handle; false when it was not registered.
bool release(Handle handle);

// The registered span, empty for an unknown handle.
std::span<int32_t> lookup(Handle handle);

// Copies n words between `data` and the registered words index .. index+n-1
// (1 = the first registered word): into the registered words when `store`
// is true, out of them otherwise. n of 0 or less copies nothing. Returns
// false, copying nothing, for an unknown handle, an index range outside the
// span, or n larger than `data`.
bool copy_words(Handle handle, int64_t index, std::span<int32_t> data, int32_t n, bool store);

// One word by 1-based index; false (and `value` untouched) when out of range.
bool read_word(Handle handle, int64_t index, int32_t& value);
bool write_word(Handle handle, int64_t index, int32_t value);

// A word array that its owner lends (to the graphics kernel's store, say)
// and must take back before it goes away. Destroying it while it is still
// registered is the lender's fault: debug builds stop there with a message;
// every build forgets the handle, so that later use through it finds
// nothing instead of freed memory.
class LentWords {
 public:
  explicit LentWords(std::size_t n) : words_(n, 0) {}
  LentWords(const LentWords&) = delete;
  LentWords& operator=(const LentWords&) = delete;
  ~LentWords();
  std::span<int32_t> span() { return words_; }
  int32_t& operator[](std::size_t k) { return words_[k]; }

 private:
  std::vector<int32_t> words_;
};

// Whether a destroyed LentWords that was still lent stops the program
// (true in debug builds).
bool stops_on_lent_release();

}  // namespace platform::words
