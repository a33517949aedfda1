#pragma once
// The picture-code command file (device code 8): the picture code the
// kernel hands over, word for word, in unformatted sequential records of
// 280 words on I/O unit 8. Word 1 of every record is the mark "MLEQ"; the
// words of the blocks (operation word and operands, without the reply and
// length words) run on across records. Group-5 points lose their z
// coordinate (bit 10 of the operation word set) unless option 3 is 1.

#include <cstdint>

namespace gdrivers {

inline constexpr int32_t kCommandFileUnit = 8;
inline constexpr int32_t kCommandRecordWords = 280;
// The record mark: the word whose four bytes in file order are "MLEQ".
inline constexpr int32_t kCommandRecordMark = 'M' | ('L' << 8) | ('E' << 16) | ('Q' << 24);
// The longest file name the file layer takes.
inline constexpr int32_t kCommandFileNameLimit = 4095;

void CFDRIV(int32_t control);

}  // namespace gdrivers
