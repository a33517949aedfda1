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
//
// This module uses respdata/access, respdata/bodies and respdata/derived,
// iface/cards, numerics/grids, tabledb/settings, platform/fortio and base/.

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

namespace respdata {

// Second-order transfer functions of result case ICASE from the cards
// "W2EXFDIF", "W2EXFSUM", "W2MOTDIF" and "W2MOTSUM": six variables per
// card, one 2TD row per direction pair; FMIN and FMAX widened to the
// frequencies met. Status 0, or -1 for a file that cannot be read.
void RSR2ND(float froude, int32_t icase, float depth, float& fmin, float& fmax, int32_t& status);
// The distinct direction pairs (degrees) of CARD for ICASE, at most MAXP,
// and the complex flag of its first record (-1 when none).
void RSR2DP(std::string_view card, int32_t icase, int32_t maxp, int32_t& np, std::span<float> dir1,
            std::span<float> dir2, int32_t& icplx, int32_t& status);
// The points of CARD for ICASE at the direction pair (D1, D2): for each of
// NCOMP components at most LDIM, stored column by column (component c at
// c * LDIM).
void RSR2DD(std::string_view card, int32_t icase, float d1, float d2, int32_t ncomp, int32_t ldim, int32_t& n,
            std::span<float> f1, std::span<float> f2, std::span<float> re, std::span<float> im, float& fmin,
            float& fmax, int32_t& status);
// Stores N points of the second-order variable NAME at (D1, D2, FROUDE).
void RSP2TD(std::string_view name, float d1, float d2, float froude, int32_t n, std::span<const float> f1,
            std::span<const float> f2, std::span<const float> re, std::span<const float> im, int32_t& status);

}  // namespace respdata
