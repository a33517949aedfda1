#pragma once
// What the module's creation dialogs share when accepted: their errors, the
// direction and name lists they read, the settings of the data set and the
// sea environment with its unit spectra.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace respstat::dialog {

// Lists a dialog item may hold.
inline constexpr int32_t kMost = 10000;

struct DataSetSettings {
  float chlen = 1.0f, rho = 1025.0f, g = 9.81f, toltz = 0.01f;
  int32_t speed = 0;
};
// The settings, "CHAR LENGTH" taken at the element of directory DIR.
DataSetSettings settings(int32_t dir);

// Issues LINES as one error (severity 2), NAME in its "$" field.
void error(std::initializer_list<std::string_view> lines, std::string_view name = {});

// The reals of ITEM; an item left empty (undefined or without values) reads
// as none chosen: "No wave directions selected." and status 1.
bool readDirections(std::string_view item, std::vector<float>& dirs, int32_t& status);
// The texts of ITEM at WIDTH; none: "No response variable is selected.".
bool readNames(std::string_view item, std::vector<std::string>& names, int32_t& status, std::size_t width = 8);
// The texts of ITEM at WIDTH, empty when the item holds none.
std::vector<std::string> texts(std::string_view item, std::size_t width);

// The sea environment of DIRS (RSENVD option IOPT); STANAM and STATOT get
// the statistics name and total of each direction. False (status 1) when it
// fails.
bool environment(int32_t iopt, const std::vector<float>& dirs, const DataSetSettings& s,
                 std::vector<std::string>& stanam, std::vector<float>& statot, int32_t& status);

// The environment's unit spectra deleted when this goes out of scope, on
// every path: only what the environment step made.
struct EnvironmentSpectra {
  EnvironmentSpectra() = default;
  EnvironmentSpectra(const EnvironmentSpectra&) = delete;
  EnvironmentSpectra& operator=(const EnvironmentSpectra&) = delete;
  ~EnvironmentSpectra();
};

}  // namespace respstat::dialog
