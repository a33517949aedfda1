#pragma once
// The segment directory of a store buffer: a B-tree at the end of the
// buffer that maps a segment key ((slot - 1) x 2^28 + identifier) to the
// word number of the segment's area. Its records are taken downward from
// three control words (buffer words LEN-4 to LEN-2: the header record, the
// first free record, the record top); record words are counted relative to
// the first control word (record word 1), so record word r is buffer word
// LEN - 5 + r.
//
// Every access goes through the buffer's registered span: a damaged buffer
// (a record number, count or level that leads outside it) raises error 19
// with severity 4 instead of reading or writing past its end.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace gkernel::store {

inline constexpr int32_t kNodeWords = 53;
inline constexpr int32_t kHeaderWords = 10;
inline constexpr int32_t kNodeEntries = 24;

class Directory {
 public:
  // The directory of the buffer with handle `buffer` (its length from word 3).
  explicit Directory(int32_t buffer);

  // Sets up an empty directory: header record and an empty root leaf.
  void create();

  // Search: the leaf and position reached (position 0: before the first
  // entry), and whether the key is there. Kept for a following insert or
  // delete.
  bool search(int32_t key);
  // Data word of a key (after its own search); false when absent.
  bool get(int32_t key, int32_t& value);
  bool put(int32_t key, int32_t value);
  // Adds key and data after the last search (or a new one when asked).
  // Returns the words the insert took below the record top.
  int32_t insert(int32_t key, int32_t data, bool search_first);
  // Removes the entry that the last search found.
  void remove();
  // Words an insert may still take.
  int32_t reserve();
  // The next key at or above `from` with its data; false when none.
  bool next_at_or_above(int32_t from, int32_t& key, int32_t& data);
  // Every key and data word in key order (tests and the walk).
  std::vector<std::array<int32_t, 2>> entries();

  int32_t control(int k);  // C1, C2, C3 for k = 1, 2, 3

 private:
  int32_t buffer_;
  int32_t length_;
  std::span<int32_t> words_;

  struct Level {
    int32_t node, count, entry;
  };
  std::array<Level, 16> path_{};
  int32_t depth_ = 0;
  int32_t leaf_ = 0;
  int32_t position_ = 0;
  bool found_ = false;

  int32_t& word(int64_t buffer_word);
  int32_t& rec(int32_t record, int32_t k) { return word(static_cast<int64_t>(length_) - 5 + record + k); }
  int32_t& key_of(int32_t node, int32_t e) { return rec(node, 5 + 2 * (e - 1)); }
  int32_t& data_of(int32_t node, int32_t e) { return rec(node, 6 + 2 * (e - 1)); }
  int32_t& c(int k) { return word(static_cast<int64_t>(length_) - 5 + k); }
  int32_t take_record(int32_t n);
  int32_t checked_count(int32_t node);
  void link_after_header(int32_t node);
  void unlink(int32_t node);
  void insert_at(int32_t node, int32_t after, int32_t key, int32_t data);
  void split(int level);
  void remove_at(int level, int32_t entry);
  void collect(int32_t node, int32_t depth, std::vector<std::array<int32_t, 2>>& out);
};

}  // namespace gkernel::store
