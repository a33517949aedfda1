#pragma once
// Card reading shared by the transfer of a body and of its matrices.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace respdata::hydro {

// One card read by its keys: WORDS as delivered (word 1 first); STATUS the
// card interface's (0 found, positive not there, negative an error).
struct CardWords {
  std::vector<float> words;
  int32_t status = 0;
  // Word K (1-based); false when the card holds fewer words.
  bool word(int32_t k, float& v) const {
    if (k < 1 || static_cast<std::size_t>(k) > words.size()) return false;
    v = words[static_cast<std::size_t>(k - 1)];
    return true;
  }
  int32_t count() const { return static_cast<int32_t>(words.size()); }
};
CardWords read_card(std::string_view name, std::initializer_list<int32_t> keys, int32_t capacity = 10000);
// Number of cards of NAME on the current file (0 when none or unreadable).
int32_t card_count(std::string_view name);
// Reports a card that is there but cannot be read or is too short.
void unreadable(std::string_view name, int32_t key);

// Of the ascending frequencies W, those to leave out so that MOST remain,
// spread over the whole range (the first and the last stay).
std::vector<float> thin_out(const std::vector<float>& w, std::size_t most);
// Short lines of what the last WAMIT import left out or merged, for the
// text of the body it gives; none once a results interface file is opened.
const std::vector<std::string>& wamit_import_notes();
void forget_wamit_import();

}  // namespace respdata::hydro
