#pragma once
// Hydrodynamic results from a results interface file into the current
// body's directory: the file opened and made current (any of its three
// forms; the sequential ones are copied card by card into a scratch direct
// access file), the pointer tables of the hydrodynamic card names, the
// wave directions, frequencies and result references of "WDRESREF", the
// body's first-order and mean-drift transfer functions and its matrices.
//
// Readers return the card interface's status (negative an error), 1 for a
// list that is full, -1 for an inconsistent or unreadable file.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace respdata {

// Room for result references of one file.
inline constexpr int32_t kMaxResultReferences = 3600;

// Opens PREFIX NAME "." EXTENSION ("KVN", "KVF" or "KVU") as interface file
// number 1 and makes it current; status 0 or -1 after a message.
void RSORIF(std::string_view prefix, std::string_view name, std::string_view extension, int32_t& filenumber,
            int32_t& status);
// Pointer tables of the hydrodynamic card names on the current file.
void RSPTBW(int32_t& status);
// Distinct directions ("HEAD", radians) or frequencies ("FREQ") of the
// first groups of the "WDRESREF" cards: N of them, at most MAXN.
void RSRHFL(std::string_view option, int32_t maxn, int32_t& n, std::span<int32_t> ids, std::span<float> values,
            int32_t& status);
// The result references of direction ("HEAD") or frequency ("FREQ")
// identifier ID and the other parameter of each.
void RSRREF(std::string_view option, int32_t id, int32_t maxn, int32_t& n, std::span<int32_t> ires,
            std::span<float> values, int32_t& status);
// Transfers one body into the current directory. Status 0 done, -1 when
// the file's references or a card could not be read (what was stored
// before stays).
void RSRBOD(std::string_view bodyname, std::string_view bodytext, int32_t bodynumber, int32_t ncases,
            std::span<const float> speeds, std::span<const int32_t> cases, float gravity, float density, float depth,
            int32_t& status);
// Transfers the matrices of the body at read position INDEX1 coupled with
// the body at INDEX2 (the same for a body's own); REF1 and REF2 are the
// bodies' numbers on the "W1MATRIX" cards. Status 0 or -1 as RSRBOD.
void RSRMAT(int32_t index1, int32_t index2, int32_t ref1, int32_t ref2, float depth, int32_t& status);

}  // namespace respdata
