#pragma once
// Stress-block records: the damage results table DMR (acceleration, stress
// range and damage per stress block of one fatigue load) with its record
// routines, and the two growable lists (integers, texts of one length) in
// which the stress-block module collects numbers and names.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace run {

// --- Damage results table DMR ----------------------------------------------
// Defines DMR and its six fields in the current directory. The ids are kept
// for the record routines.
void DefineTable_DMR();

// Gets record IAREC of DMR: the name (12 characters) and the text (72) with
// their used lengths, the fatigue load's record address and the first NSB
// values of the acceleration, stress range and damage arrays (NSB is cut to
// the smallest of the three arrays given).
void GetRecord_DMR(int32_t iarec, std::string& name, int32_t& nname, std::string& text, int32_t& ntext,
                   int32_t& flo, int32_t nsb, std::span<float> bac, std::span<float> bsr, std::span<float> bda);

// Creates a record of DMR (its address in IAREC) and puts the texts (their
// first nname and ntext characters), FLO and the first NSB values of each
// array. STATUS: 0 done; the creation's status when it failed, and then
// nothing is put.
void PutRecord_DMR(int32_t& iarec, std::string_view name, int32_t nname, std::string_view text, int32_t ntext,
                   int32_t flo, int32_t nsb, std::span<const float> bac, std::span<const float> bsr,
                   std::span<const float> bda, int32_t& status);

// --- Growable lists ----------------------------------------------------------
// Status of a list in an inconsistent state; an allocation that fails gives
// kListAllocationFailed.
inline constexpr int32_t kListInconsistent = -1;
inline constexpr int32_t kListAllocationFailed = 1;

// A list of integers that grows by doubling: the view designates the owned
// buffer in use (its extent is the capacity); while it is set exactly one of
// the two buffers is allocated.
struct IntList {
  std::optional<std::span<int32_t>> view;
  std::optional<std::vector<int32_t>> bufA, bufB;
};

// The same for texts of elemLen characters (blank-padded).
struct TextList {
  int32_t elemLen = 0;
  std::optional<std::span<std::string>> view;
  std::optional<std::vector<std::string>> bufA, bufB;
};

// Growth: capacity 1 for a new list, then doubled, the elements moved in
// order. Status 0, kListInconsistent, or kListAllocationFailed with the list
// unchanged. LEN, given at the first growth of a text list, sets elemLen.
void IntListGrow(IntList& list, int32_t& status);
void TextListGrow(TextList& list, int32_t& status, std::optional<int32_t> len = std::nullopt);
// Copies of the lists' views (unset views give nullopt).
void IntListView(const IntList& list, std::optional<std::span<int32_t>>& view);
void TextListView(const TextList& list, std::optional<std::span<std::string>>& view);
// Capacity; 0 while the view is not set.
int32_t IntListSize(const IntList& list);
int32_t TextListSize(const TextList& list);
void TextListSetLength(TextList& list, int32_t len);
// Frees both buffers and clears the view; elemLen stays. Returns 0.
int32_t IntListRelease(IntList& list);
int32_t TextListRelease(TextList& list);

}  // namespace run
