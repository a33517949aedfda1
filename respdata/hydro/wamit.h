#pragma once
// Import of a WAMIT run: its numeric output files converted into a scratch
// direct-access interface file with the hydrodynamic cards of a results
// interface file, which is then current for the body transfer.
//
// Files read (names PREFIX NAME and the extension, letter case not
// significant): ".GDF" or the ".gdf" that fnames.wam names (line 1 a
// title, then L and g), RHO of a force control file of the second or third
// form (in place of the setting WATER DENSITY), ".1" added mass and
// damping (PER I J A B), ".2" or ".3" exciting forces and ".4" motions (PER
// BETA I Mod Pha Re Im), ".8" (modes 1, 2, 6) and ".9" or ".7" mean drift
// (PER BETA1 BETA2 I Mod Pha Re Im, or with one BETA). Periods in seconds,
// headings in degrees as WAMIT writes them; values are made dimensional
// with rho, g, L and the wave amplitude. A title line may open a file; a
// line that is not a row of numbers, or a row cut short, fails the read
// with the file and line named. The periods -1 (zero frequency) and 0
// (infinite frequency) that WAMIT gives to added mass have no result
// reference and are reported, not converted, as is mean drift between two
// different headings. Frequencies within the tolerance of one read are
// merged into it (its own row kept), a heading that repeats another across
// +-180 degrees is the same direction, and of more frequencies than a
// transfer function holds those spread over the whole range are read; the
// rows so left, and those of generalized modes (NEWMDS), are counted and
// said once at the end of the transfer.
//
// Pressures and fluid velocities (PER BETA K Mod Pha Re Im, K the panel or
// field point): ".5p" (or ".5" of older runs, whose indices past the last
// panel are field points) on the body's panels, ".6p" and ".6vx", ".6vy",
// ".6vz" (or ".6" with the three components in one row) at the field
// points; a pressure is rho g A times its value, a velocity omega A times
// it. Panels are placed at their centroids in the ".GDF" file, field points
// at the points the force control file (".frc", or the one fnames.wam
// names) lists last; points not found there are reported once and their
// values transferred without them. Every selected file is read before any
// result card is written: a file that fails leaves none.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace respdata {

// One result reference: a wave direction (degrees) and angular frequency.
struct WamitReference {
  int32_t ref = 0;
  float heading = 0.0f, omega = 0.0f;
};

// Reads the results file open on UNIT and writes one "WDRESREF" per
// distinct heading and frequency (merged within the tolerances, at most
// CAPACITY) to the current interface file. Status 0 or -1.
void RWREFS(int32_t unit, float tolerdir, float tolerfr, int32_t capacity, int32_t& nref,
            std::vector<WamitReference>& reflist, int32_t& status);
// Converts the WAMIT files of PREFIX NAME that SELECTION (16 elements,
// element k for ".k") marks into result cards on the current interface file.
void RWTRAN(std::string_view prefix, std::string_view name, std::span<const int32_t> selection,
            const std::vector<WamitReference>& reflist, float tolerdir, float tolerfr, float density, float gravity,
            float charlength, float amplitude, int32_t& status);
// Converts the WAMIT run PREFIX NAME into scratch interface file 1 and
// makes it current. Status 0 or -1.
void RSRWAM(std::string_view prefix, std::string_view name, int32_t& filenumber, int32_t& status);

}  // namespace respdata
