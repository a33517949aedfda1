#pragma once
// Estimate of the words that result records take in a result directory of
// the model database: a replay of the database's placement of records in
// 4096-word pages, with rounded lengths, skipped page remainders and reused
// free pieces, kept per directory between calls.

#include <cstdint>

namespace run {

// What the table database adds to and leaves around a record.
struct RecordPlacementLimits {
  int32_t overhead = 0;   // fixed words per record of the directory
  int32_t fillLimit = 0;  // a page rest below this many words is not used
};

// Places one record of `length` words in directory `dir` (1..) after
// mode 1 (a new estimate: empty free-piece list, current page free 4096 - s)
// or continuing the kept state. minPiece[dir - 1]: the shortest free piece
// kept. placed: records placed so far by the caller; base, exponent: the
// repetition control (exponent updated). u, s: the directory's next free
// word address, both the word after the last placed record on return.
// status is always 0.
void KDRSPC(int32_t dir, int32_t mode, int32_t length, const int32_t* minPiece, const RecordPlacementLimits& limits,
            int32_t placed, int32_t base, int32_t& exponent, int64_t& u, int64_t& s, int32_t& status);

// The free pieces of directory dir (ascending), for checks.
int32_t resultSpacePieces(int32_t dir, int32_t* out, int32_t capacity);

}  // namespace run
