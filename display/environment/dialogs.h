#pragma once
// What the DISPLAY and PRINT callbacks of the environment library share:
// the chosen names of a dialog, the list of all SN-curve names, and the key
// of the sorted SN-curve dialog's chosen list.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace display::environment {

// The chosen names (WIDTH characters, trimmed, blanks dropped) under KEY;
// none (also when no value can be read under KEY): the message NONE and a
// blank line (severity 2), a retry request, status 1 and false.
bool chosen_names(std::string_view key, std::size_t width, std::string_view none, std::vector<std::string>& names,
                  int32_t& status);

// Puts the names of all SN curves, sorted, at most 1000 (the three-line
// message when there are more), under KEY.
void put_sn_curve_names(std::string_view key, int32_t& status);

// Reads the society ("SNSoc") and, under QVT, the group ("SNGrpQVT") of the
// sorted SN-curve dialog: KEY := "Name" followed by the society, or by the
// group for the two 2010 groups. "SN CURVE SOCIETY" and "SN CURVE GROUP"
// are written; GROUP is the caller's own memory of the group last read
// (blank until one is). False with status 1 when an exchange failed.
bool sorted_sn_key(std::string& group, std::string& key, int32_t& status);
// The keys the sorted SN-curve dialog's accept reads: society, group and
// the lists of every choice.
const std::vector<std::string>& sorted_sn_keys();

}  // namespace display::environment
