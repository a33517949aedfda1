#pragma once
// Object sets: named sets of records of one table, kept in the database.
// A set is one record of table DM; its members (or, for a complement set,
// the records left out) live in a B-tree of D1BTRE nodes keyed by record
// address. A sort tree, keyed by values a caller routine computes, gives a
// sorted reading. At most three sets are open for reading at a time.
//
// Both tables live in the current directory; DMTABD and D1BTBD define them
// ("INIT", in a new directory before DSDIRU/DEDCID) or look their ids up
// ("RESTART", in an old one).

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tabledb {

// --- B-trees of (key, address) entries ------------------------------------
inline constexpr int32_t kBtreeNodeEntries = 22;
inline constexpr int32_t kBtreeMaxLevels = 10;
inline constexpr int32_t kBtreeMaxKey = 10;  // key values per entry, sequence word aside
// Key value of the low marker held by the first key of the left edge.
inline constexpr int32_t kBtreeLowMarker = static_cast<int32_t>(0x80000002u);
// Sequence arguments of the comparison: any sequence, before every one,
// after every one; a positive value compares with the stored sequence.
inline constexpr int32_t kSeqAny = 0, kSeqBefore = -2, kSeqAfter = -1;

void D1BTBD(std::string_view mode);
// Makes an empty tree with `seqwords` (0 or 1) sequence words and `keylen`
// key values (1 to 10); `root` is left unchanged when no node can be made.
void D1BMAK(int32_t seqwords, int32_t keylen, int32_t& root);
// change: 1 added, 0 when a tree without sequence words holds the key.
void D1BPUT(int32_t root, std::span<const int32_t> key, int32_t object, int32_t& change);
// Deletes the entry of key (any sequence when seq is 0); change -1 or 0.
void D1BDEL(int32_t root, std::span<const int32_t> key, int32_t seq, int32_t& change);
// The first entry after (key, seq); seq (in/out) receives its sequence in a
// tree with sequence words. `keyout` receives the key values.
void D1BNXT(int32_t root, std::span<const int32_t> key, int32_t& seq, std::span<int32_t> keyout,
            int32_t& object, bool& found);
// The search: the leaf holding the key (or where it belongs), the position
// in it (0 below its first entry) and whether it was found.
void D1BFND(int32_t root, std::span<const int32_t> key, int32_t seq, int32_t& leaf, int32_t& pos,
            bool& found);
// The last entry of a node of `n` entries whose key is not above the sought
// one (1 when below all); `entries` holds the node's keys, `width` words each.
int32_t D1BPOS(std::span<const int32_t> entries, int32_t n, int32_t keylen, int32_t seqwords,
               std::span<const int32_t> key, int32_t seq);
// -1, 0, 1: the sought key (values, seq) against a stored entry.
int32_t D1BCMP(std::span<const int32_t> sought, int32_t seq, std::span<const int32_t> entry,
               int32_t keylen, int32_t seqwords);
void D1BKIL(int32_t root);

// --- Object sets ------------------------------------------------------------
// The most words that a new set of MEMBERS records can add to its
// directory: its record and the nodes of its tree, each at least half full.
int64_t member_set_space_bound(int64_t members);
void DMTABD(std::string_view mode);
void DMCREA(int32_t& set);
void DMADDT(int32_t set, int32_t dir, int32_t dir2, int32_t type);
void DMFIND(std::string_view name, int32_t type, int32_t& set, bool& found);
void DMINFO(int32_t set, int32_t dir, int32_t dir2, int32_t type, bool& complement, int32_t& count);
void DMADDO(int32_t set, int32_t dir, int32_t dir2, int32_t type, int32_t object);
void DMREMO(int32_t set, int32_t dir, int32_t dir2, int32_t type, int32_t object);
void DMREMT(int32_t set, int32_t dir, int32_t dir2, int32_t type);
void DMUNIO(int32_t set, int32_t other);
void DMDIFF(int32_t set, int32_t other);

// Fills `keys` (the number of key values asked) for one member.
using DmKeyRoutine = std::function<void(int32_t dir, int32_t dir2, int32_t type, int32_t object,
                                        void* user, std::span<int32_t> keys)>;
// Builds the sort tree (1 to 10 key values). A sort tree of the same order
// and key count is kept; another order or count builds it again.
void DMSORT(int32_t set, int32_t dir, int32_t dir2, int32_t type, int32_t nkey, bool ascending,
            int32_t unused, const DmKeyRoutine& keyroutine, void* user);
void DMOPEN(int32_t set);
void DMSTRT(int32_t set, int32_t type);
void DMNEXT(int32_t set, int32_t& dir, int32_t& dir2, int32_t& type, int32_t& object);
void DMCLOS(int32_t set);

// Registration record of the object-set library (VERSION_15).
void VERSION_15(std::string& name, std::string& descr, std::string& version, std::string& update,
                std::string& spare, std::string& date);

}  // namespace tabledb
