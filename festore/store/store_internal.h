#pragma once
// State of the store shared by its routines (not for use outside festore/
// except by its tests).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <string>
#include <utility>
#include <vector>

#include "festore/store/store.h"

namespace festore {

constexpr int64_t kDescriptorLength = 19;
constexpr int64_t kMaxDirectLength = 137438952960LL;  // 2^37 - 512 words
constexpr int64_t kMaxSequentialLength = 1000000000LL;
constexpr int64_t kMaxTransferWords = 268431360LL;
constexpr int kMaxFiles = 25;

// A read-only map of an MD file for the readers without the pool
// (direct_read.cpp), unmapped when its last owner lets it go.
struct FileMap;

// Per-file facts the word array does not hold.
struct FileFacts {
  std::string name;       // as opened
  bool created = false;   // this run wrote its head (NEW, SCRATCH, UNKNOWN on an empty file)
  bool changed = false;   // words were written into it by this run
  bool input = false;     // opened to be read (READ, or the other byte order)
  int64_t account_pos = 0;
  int64_t last_miss = -1;   // file address of the last sector read on a buffer miss
  int64_t miss_streak = 0;  // buffer misses in sector order before it  // single-word position of the head's account words (0: none)
  // The file mapped for the readers without the pool, made at their first
  // view of it; the facts of the next open or a close let it go.
  std::shared_ptr<const FileMap> map;
};

// The buffer area: descriptors, control-data array headers, hashing table
// and buffers in one array of 64-bit words numbered from 1 (word 0 holds the
// descriptor length), as the store's messages show them.
struct BufferArea {
  std::vector<int64_t> w = std::vector<int64_t>(1, kDescriptorLength);
  int64_t NBUF = 0;          // buffers of the main area
  int64_t NXB = 0;           // buffers of the extended area
  int64_t IXHASH = 0;        // pool head
  int64_t NWHASH = 0;        // hashing-table size
  int64_t first_buffer = 0;  // index B of the first main buffer
  int64_t use = 1;           // use counter of pool and frames
  int64_t ICDHB = 0;         // header base of the control-data arrays
  int64_t master_desc = 0;   // end index of the master file's descriptor
  int64_t cd_sectors = 0;    // sectors of the CD file handed out
  bool cd_write_mark = false;
  bool extended_asked = false;
  bool started = false;
  std::map<std::pair<int64_t, int64_t>, int64_t> cd_sector;  // (array, block) -> CD file address
  std::array<int64_t, kMaxFiles + 1> maxlen{};
  std::array<int64_t, 101> swap_setting;
  std::map<int64_t, std::string> unit_name;  // by unit index
  std::array<FileFacts, kMaxFiles + 1> files;
  std::array<bool, 4> small_space_warned{};
  std::array<int64_t, kMaxFiles + 1> table_block{};  // each file's free-area table block of this run  // IAMS03, IAMD03, IAMI03
  BlockTransfer transfer = nullptr;
  std::vector<int64_t> stage;  // read-ahead of sequential buffer misses
  // Which buffer holds (owning head, file address): kept beside the hashing
  // table by its insert and remove, so that a lookup that meets a collision
  // mark need not walk the head's whole chain.
  std::unordered_map<uint64_t, int64_t> sector_index;
  BufferArea() { swap_setting.fill(-2); }

  int64_t& at(int64_t i) { return w[static_cast<std::size_t>(i)]; }
  // Word n (1..19) of MD file f's descriptor.
  int64_t& desc(int64_t f, int n) { return at(kDescriptorLength * (f - 1) + n); }
  bool is_buffer(int64_t i) const { return i > IXHASH && IXHASH > 0; }
  int64_t total_buffers() const { return NBUF + NXB; }
  int64_t nwr() const;
  int64_t* data(int64_t b) { return &w[static_cast<std::size_t>(b + 3)]; }
};

BufferArea& bufferArea();

// Chain operations on heads and buffers (links at X-2 previous, X-1 next).
void chain_unlink(int64_t b);
void chain_link_after(int64_t x, int64_t b);
void chain_move_front(int64_t x, int64_t b);
// Hashing table.
int64_t hash_of(int64_t owner, int64_t addr);
void hash_insert(int64_t b);
bool hash_remove(int64_t b);  // false: inconsistent table (reported by caller)
void hash_clear();            // every entry 0, no buffer indexed
// The buffer of head X that holds the sector at file address ADDR, or 0.
int64_t indexed_buffer(int64_t x, int64_t addr);

// Descriptor index of MD file f; whether D is the head of an MD file.
inline int64_t md_head(int64_t f) { return kDescriptorLength * f; }
bool is_md_head(int64_t x);

// Packed strings of the file head: characters*256 + items, then 4
// characters per single word (in memory order).
std::vector<int32_t> pack_text(std::string_view text);
std::string unpack_chars(const int32_t* words, int64_t nchars);
// Puts 4-byte text words of a file of the other byte order back in order.
void SWPH00(std::span<int32_t> words);

// Head packets (single words from position IPT on, which advances).
void write_packet(int64_t f, int64_t& ipt, std::string_view keyword, const std::vector<int32_t>& data);
void account_words(const std::vector<int64_t>& acc, std::vector<int32_t>& out);
int64_t hashing_table_size(int64_t estimate);
// Releases every buffer of head X without writing it (a file given up).
void drop_buffers(int64_t x);
// Brings the head of a file this run created or changed up to date: end
// pointer and allocation account. Reading-only and unchanged files are left.
void update_head(int64_t f);

}  // namespace festore
