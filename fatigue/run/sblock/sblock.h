#pragma once
// Stress-block records: the damage results table DMR (acceleration, stress
// range and damage per stress block of one fatigue load) with its record
// routines, and the two growable lists (integers, texts of one length) in
// which the stress-block module collects numbers and names.

#include <array>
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

namespace run {

// --- Stress-block tables and external loads ----------------------------------
// Fatigue-load names by slot 1..6 (five characters each).
inline constexpr const char* FatigueLoadNames[6] = {"A_X  ", "A_Y  ", "A_Z  ", "A_MBX", "A_MBY", "A_MBZ"};

// One external load of the model: its identifier and, per slot, the mark
// (slot number when the fatigue load is present, else 0) and the default
// acceleration factor.
struct ExternalLoadEntry {
  int32_t id = 0;
  std::array<int32_t, 6> marks{};
  std::array<float, 6> values{};
};

// Defines LC_SBM, FLO and LTD with their fields in the current directory.
void DefineTable_LC_SBM();
void DefineTable_FLO();
void DefineTable_LTD();

// External-load list, in order of first appearance.
void AddExtLoad_Int(int32_t id, int32_t slot, float value);
// Removes every entry lacking any of the slots 1, 2 and 3; true when any stays.
bool ClearExtLoads_Int();
// The listed entries (after the last pruning).
const std::vector<ExternalLoadEntry>& ExtLoads();
const ExternalLoadEntry* FindExtLoad(int32_t id);
// "ExtLoa": the identifiers; status -1 and nothing put with an empty list.
void ListExtLoads_Int(int32_t& status);
// "FatLoa": the present fatigue loads of the load chosen in "DstExtLoa"
// (the first listed when the item has no value); status -1 when not listed.
void SelectExtLoad_Int(int32_t& status);

// Distribution list: names (12 characters) and LTD record addresses.
void AddLTDAddr_Int(std::string_view name, int32_t address, int32_t& status);
// Address of NAME (leading and trailing blanks ignored); 0 when absent.
int32_t FindLTDAddr_Int(std::string_view name);
bool HasLTDAddr_Int();
int32_t CountLTDAddr_Int();

// Record operations in the current directory.
void FindExtLoadRec_Int(int32_t id, int32_t& address, bool& found);
void GetExtLoadRec_Int(int32_t address, int32_t& id, std::array<int32_t, 6>& slots, int32_t& blocks);
void PutExtLoadRec_Int(int32_t id, int32_t flo, int32_t slot, int32_t blocks, int32_t& status);
void NewFatLoad_Int(std::string_view name, float factor, int32_t ltd, int32_t& address, int32_t& status);
void GetFatLoad_Int(int32_t address, std::string& name, float& factor, int32_t& ltd);
// Deletes FLO record ADDRESS when it is one.
void DeleteFatLoad_Int(int32_t address);
// LTD record of NAME by its key; 0 when there is none.
int32_t FindLTDByKey_Int(std::string_view name);
void FindOrNewLTD_Int(std::string_view name, int32_t& address, int32_t& status);
void PutLTD_Int(int32_t address, std::string_view name, std::string_view text, float shape, float cycles);
void GetLTD_Int(int32_t address, std::string& name, std::string& text, float& shape, float& cycles);
void CountLTD_Int(int32_t& count);
void ListLTDNames_Int(int32_t count, std::vector<std::string>& names);

}  // namespace run
