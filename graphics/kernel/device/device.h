#pragma once
// Devices: the device table, the four device slots, opening, selecting,
// clearing, releasing and probing devices, the options and installation
// parameters of an open, and the dispatcher through which the kernel calls
// the drivers. Also the two services that drivers call back while they are
// opened: the identification texts and the installation parameters.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "graphics/kernel/protocol/protocol.h"

namespace gkernel {

// Opens device number n (0 to 9999): its last two digits are the device code,
// the hundreds part a variant for the driver. A driver that refuses the open
// (a status of severity 3 or 4) is reported, its slot freed and the previous
// device made current; the program goes on. INQOPN tells the outcome.
void NITDEV(int32_t n);

// The outcome of the last NITDEV: 0 opened, else the driver's status (error
// number x 10 + severity); opened when the severity is below 3.
void INQOPN(int32_t& status);

// Options of the next open: words 1..n of installation table 1 (n 0 to 10).
void NITOPT(std::span<const int32_t> values, int32_t n);

// Installation parameters of the next open: table 1 and table 2 (counts -20
// to 20) and names (count -10 to 10). A count c > 0 sets entries 1..c, c < 0
// sets entry |c| from the first element, 0 nothing.
void DEVOPT(std::span<const int32_t> table1, int32_t count1, std::span<const int32_t> table2,
            int32_t count2, std::span<const std::string> names, int32_t name_count);

// For device codes 8 and 3: keeps the name (trailing blanks cut, at most 40
// characters) as installation name 1 and returns 99. For other codes opens
// the file of that name for writing (inner blanks kept, trailing blanks cut;
// an existing file is kept as name + ".bak") and returns its descriptor;
// a name longer than the file layer takes (79 characters) is refused with a
// message and -1, as is a file that cannot be opened.
int32_t NITTTY(int32_t code, std::string_view name);

// Makes the open device with code n mod 100 current.
void SELDEV(int32_t n);
// Clears device n with the value (0 to 255) and goes back to the device that
// was current.
void CLRDEV(int32_t n, int32_t value);
// Releases device n.
void RLSDEV(int32_t n);
// Result 1: the code is in the table and its driver is usable; -1 in the
// table but not usable; -2 not in the table.
void INQDRV(int32_t code, int32_t& result);

// Calls the driver of the current table index with a control word.
void G1DISP(int32_t control);
// Sends a device-control request (parameters already in DEVREQ p1..) to the
// current device.
void G1DCTL(int32_t count, int32_t code);
// Makes the open device with code n mod 100 current (-1: none).
void G1SELC(int32_t n);

// Identification texts for file headers: code 1 creator, 3 date, 4 time,
// 5 date and time, others "?". The first `length` characters of `text` are
// written; the rest is left as it was (text is widened to 24 when shorter).
void G1IDTX(int32_t code, std::string& text, int32_t& length);

// Hands a driver the installation parameters of the open under way.
void G1INST(std::span<int32_t> ints1, int32_t count1, std::span<int32_t> ints2, int32_t count2,
            std::span<int32_t> lengths, std::span<std::string> names, int32_t count3);

// Device record of the current device: class, feature word, capability word.
int32_t current_device_class();
int32_t current_capability();
int32_t current_slot();

}  // namespace gkernel
