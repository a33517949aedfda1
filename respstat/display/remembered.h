#pragma once
// The selections of the last display that succeeded, as the DISPLAY command
// remembers them in the settings and its replay puts them back: the dialog
// items with their kinds and setting keys, in the order the replay
// restores them. The speed-reduction curves come last: without them a
// replay of that display would find no curve to draw.
//
// A key is "DISPLAY ID " followed by the item, except for the five single
// wave directions: the settings dictionary keeps only 16 characters of a
// single-value key, in which "WavDir" and "WavDi1" to "WavDi4" agree, so
// each of them has a key of its own that is distinct within 16 characters.

#include <array>
#include <string_view>

namespace respstat::display {

enum class ItemKind { kTextList, kIntList, kRealList, kText, kAlternative, kReal, kInt };

struct RememberedItem {
  std::string_view item;
  ItemKind kind;
  std::string_view key;
};

inline constexpr std::array<RememberedItem, 31> kRememberedItems = {{
    {"Spec", ItemKind::kTextList, "DISPLAY ID Spec"},
    {"RVar", ItemKind::kTextList, "DISPLAY ID RVar"},
    {"Absc", ItemKind::kAlternative, "DISPLAY ID Absc"},
    {"Prob", ItemKind::kReal, "DISPLAY ID Prob"},
    {"DoF", ItemKind::kInt, "DISPLAY ID DoF"},
    {"LSeq", ItemKind::kInt, "DISPLAY ID LSeq"},
    {"USeq", ItemKind::kInt, "DISPLAY ID USeq"},
    {"RCSp", ItemKind::kIntList, "DISPLAY ID RCSp"},
    {"RSpec", ItemKind::kIntList, "DISPLAY ID RSpec"},
    {"STR", ItemKind::kIntList, "DISPLAY ID STR"},
    {"Froude", ItemKind::kRealList, "DISPLAY ID Froude"},
    {"WavDir", ItemKind::kReal, "DISPLAY ID WDir"},
    {"Plane", ItemKind::kAlternative, "DISPLAY ID Plane"},
    {"MBody", ItemKind::kTextList, "DISPLAY ID MBody"},
    {"MWavDir", ItemKind::kRealList, "DISPLAY ID MWavDir"},
    {"Body", ItemKind::kText, "DISPLAY ID Body"},
    {"Freq", ItemKind::kRealList, "DISPLAY ID Freq"},
    {"Elem", ItemKind::kIntList, "DISPLAY ID Elem"},
    {"RVaS", ItemKind::kText, "DISPLAY ID RVaS"},
    {"RVaC", ItemKind::kText, "DISPLAY ID RVaC"},
    {"RVaG", ItemKind::kTextList, "DISPLAY ID RVaG"},
    {"WavDi1", ItemKind::kReal, "DISPLAY ID WDi1"},
    {"WavDi2", ItemKind::kReal, "DISPLAY ID WDi2"},
    {"WavDi3", ItemKind::kReal, "DISPLAY ID WDi3"},
    {"WavDi4", ItemKind::kReal, "DISPLAY ID WDi4"},
    {"MWavDi5", ItemKind::kRealList, "DISPLAY ID MWavDi5"},
    {"MWavDi6", ItemKind::kRealList, "DISPLAY ID MWavDi6"},
    {"Fixval", ItemKind::kReal, "DISPLAY ID Fixval"},
    {"Order", ItemKind::kAlternative, "DISPLAY ID Order"},
    {"2ndType", ItemKind::kAlternative, "DISPLAY ID 2ndType"},
    {"SPC", ItemKind::kTextList, "DISPLAY ID SPC"},
}};

// The key that the five single wave directions share within the 16
// characters kept: each direction stored is also stored there, so that it
// holds the last one remembered; a database that has no key of its own for
// one of them gives the value stored there.
inline constexpr std::string_view kSharedDirectionKey = "DISPLAY ID WavDir";

// The entry of ITEM; the item must be one of those above.
const RememberedItem& rememberedItem(std::string_view item);

// Who made the last display, and its action text.
inline constexpr std::string_view kActionKey = "DISPLAY ACTION";
inline constexpr std::string_view kOriginKey = "DISPLAY ORIGIN";
inline constexpr std::string_view kModuleOrigin = "VINTRAMO FREQ";
inline constexpr std::string_view kEnvironmentOrigin = "HAVKO";
inline constexpr std::size_t kActionWidth = 60;
inline constexpr std::size_t kOriginWidth = 20;

}  // namespace respstat::display
