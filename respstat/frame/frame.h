#pragma once
// The respstat/ layer, the response-statistics module: hydrodynamic data sets
// read and motions solved, response variables created (commands/, create/),
// the statistics engine (stats/, engine/, env/, lsfit/), its displays and
// prints (display/, prints/), the Froude-number list (froude/) and the module
// frame here (frame/). It uses base/, tabledb/, ui/, respdata/, envfat/,
// numerics/, iface/, drawing/ and platform/sys. Nothing of framecheck/,
// fatigue/, app/ or display/; the application reaches it through the
// frame's registration and command callbacks.
//
// Frame of the response-statistics module: its registration record, the
// named settings it installs in a new model database, and the name lists
// of response variables, specific points, functions and data sets for the
// selection lists of the dialogs.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace respstat {

// The database directory current on construction, made current again on
// destruction: every return path of a routine that switches restores it.
class DirectoryKeeper {
 public:
  DirectoryKeeper();
  ~DirectoryKeeper();
  DirectoryKeeper(const DirectoryKeeper&) = delete;
  DirectoryKeeper& operator=(const DirectoryKeeper&) = delete;
  int32_t saved() const { return saved_; }

 private:
  int32_t saved_ = 1;
};

// Registration record "VINTRAMO", installed by the application as VERSION_5.
void VERSION_5(std::string& name, std::string& description, std::string& version, std::string& field4,
               std::string& field5, std::string& date);

// Installs the environment library's defaults, then the module's settings
// whose keys are new ("SCRATCH RIF" gets SCRATCH_SLOT); existing values are
// kept. Status 0, the environment defaults' status, or 1 at the first
// installation that fails.
void RSINCD(int32_t scratch_slot, int32_t& status);

// Names of the current directory's rows of the table of KEY ("TRC.NAM",
// "SPP.NAM", "FUN.NAM", "SUP.NAM", "WST.NAM") whose type begins with KIND;
// for "TRC.NAM" a blank KIND lists every kind of response variable and
// "BASIC" the rigid motions, excitation forces and sectional forces.
void RSLNAM(std::string_view key, std::string_view kind, int32_t capacity, int32_t& count,
            std::span<std::string> names);

// Wave directions as headings: a heading and that heading plus or minus
// 360 degrees (180 and -180) are one direction. The index (1-based) of the
// first of the N headings of LIST that is VALUE's direction within TOL
// degrees, or -1.
int32_t headingIndex(float value, std::span<const float> list, int32_t n, float tol);
// A list of headings offered for choice: where it holds 180 or -180 alone,
// the other is added, so that either names that direction.
void offerBothHalfTurns(std::vector<float>& headings);

}  // namespace respstat
