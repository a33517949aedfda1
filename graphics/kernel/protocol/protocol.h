#pragma once
// What the kernel and every device driver share: the driver entry, the
// picture-code area through which blocks of picture code travel to a
// driver, the device-control block of requests and answers, the
// character-code table, and the installation of driver entries in the
// device table. Drivers include this header and nothing else of the kernel's
// state.

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

namespace gkernel {

// A driver's one entry. Control words: 1 initialise, 2 take the block now in
// the picture-code area, 3 release, 4 perform the request now in the
// device-control block.
using DriverEntry = void (*)(int32_t control);

inline constexpr int32_t kControlInit = 1;
inline constexpr int32_t kControlBlock = 2;
inline constexpr int32_t kControlRelease = 3;
inline constexpr int32_t kControlRequest = 4;

// Reals travel in integer words as their bit patterns.
inline int32_t real_word(float v) { return std::bit_cast<int32_t>(v); }
inline float word_real(int32_t w) { return std::bit_cast<float>(w); }

// Picture-code area: 128 words. Word 1 the answer (0 before each block; 1
// store full; any other value an error code), word 2 the count of words that
// follow it (the operation word and the operands), word 3 the operation word
// (bits 0-3 group, 4-7 kind, 8 and up a count or value), then the operands.
// From word 83 on the area doubles as the reply area of 40 reals; requests
// that carry integers use the words from the operation word on.
struct PictureCodeArea {
  static constexpr int kWords = 128;
  static constexpr int kFirstReal = 83;  // word number of real 1
  static constexpr int kReals = 40;
  std::array<int32_t, kWords> words{};

  int32_t& answer() { return words[0]; }
  int32_t& count() { return words[1]; }
  int32_t& op() { return words[2]; }
  // Operand k (1-based) of the block: word 3 + k.
  int32_t& operand(int k) { return words[static_cast<std::size_t>(2 + k)]; }
  // Integer k (1-based) of a request's data: the words from the operation
  // word on (integer 1 is the operation word's place).
  int32_t& integer(int k) { return words[static_cast<std::size_t>(1 + k)]; }
  // Real k (1-based) of the reply area.
  float real(int k) const { return word_real(words[static_cast<std::size_t>(kFirstReal - 2 + k)]); }
  void set_real(int k, float v) { words[static_cast<std::size_t>(kFirstReal - 2 + k)] = real_word(v); }
  float operand_real(int k) { return word_real(operand(k)); }
};

// Device-control block: word 1 the operation word (parameter count x 256 +
// the request's character code, '@' to 'J'); words 2 to 17 the parameters
// p1 to p16. p1 carries the status answer; after an open p4, p5 and p6 hold
// the device's class, feature word and capability word; p7 to p16 are the
// open options.
struct DeviceControlBlock {
  static constexpr int kParams = 16;
  std::array<int32_t, 1 + kParams> words{};

  int32_t& op() { return words[0]; }
  int32_t& p(int k) { return words[static_cast<std::size_t>(k)]; }
  // The request number as drivers read it: 0 '@' to 10 'J'.
  int32_t request() const { return words[0] % 64; }
};

// The two shared blocks (the kernel's common storage).
inline PictureCodeArea thePictureCodeArea;
inline DeviceControlBlock theDeviceControlBlock;
inline PictureCodeArea& PICBLK() { return thePictureCodeArea; }
inline DeviceControlBlock& DEVREQ() { return theDeviceControlBlock; }

// Device-control request codes.
inline constexpr int32_t kReqOpen = '@';
inline constexpr int32_t kReqData = 'A';
inline constexpr int32_t kReqArea = 'B';
inline constexpr int32_t kReqStatus = 'C';
inline constexpr int32_t kReqAddress = 'D';
inline constexpr int32_t kReqEnd = 'E';
inline constexpr int32_t kReqWait = 'F';
inline constexpr int32_t kReqFlush = 'G';
inline constexpr int32_t kReqInput = 'H';
inline constexpr int32_t kReqEscape = 'I';
inline constexpr int32_t kReqTextMeasure = 'J';

// Character-code table: the code a driver writes for each character code 0
// to 127 (the identity: output is ASCII; a line end is code 10).
inline constexpr std::array<int32_t, 128> CHRTAB = [] {
  std::array<int32_t, 128> t{};
  for (int k = 0; k < 128; ++k) t[static_cast<std::size_t>(k)] = k;
  return t;
}();

// Status a driver answers for "device not usable" (error 13, severity 3).
inline constexpr int32_t kStatusNotUsable = 133;

// The device table DEVTAB: the device codes in table order (index 1 to
// 62); the position of a code selects its driver entry.
inline constexpr int kDeviceTableSize = 62;
extern const std::array<int32_t, kDeviceTableSize> DEVTAB;

// Table index (1 to 62) of a device code, 0 when the table does not hold it.
int32_t device_table_index(int32_t code);

// Puts a driver entry into the device table for `code` (every table index
// that holds the code) and returns the entry it replaces; nullptr restores
// the table's own entry for the code (a stub that answers "not usable" for
// drivers that are not built in). False when the code is not in the table.
bool install_driver(int32_t code, DriverEntry entry, DriverEntry* previous = nullptr);

// The entry the dispatcher calls for a table index (nullptr: none, the
// dummy device).
DriverEntry driver_entry(int32_t table_index);

}  // namespace gkernel
