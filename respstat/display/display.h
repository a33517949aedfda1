#pragma once
// The response-statistics module's DISPLAY command (PCDISF), its replay
// (PCPLOT) and the graph routines they call. The graph routines draw into
// the graph display that PCDISF has begun, take bodies of 17 characters and
// names of 72, and return a STATUS of 0 when every curve was drawn, a
// positive count of curves reported and left out, or -1 when no graph was
// drawn (the caller fails a request only on -1).
//
// This module uses respstat/frame and respstat/prints, respdata/, envfat/
// (access, frame), drawing/, numerics/, tabledb/settings, ui/ and
// base/.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>


namespace respstat {

// --- Long-term responses and sectional forces --------------------------------------
// Long-term response against -log10 of the probability, one curve per body,
// name, Froude number and direction (361: all directions together).
void DISLTR(bool slamming, int32_t nbody, std::span<const std::string> bodies, int32_t nname,
            std::span<const std::string> names, int32_t ndir, std::span<const float> dirs, int32_t nfro,
            std::span<const float> froudes, int32_t& status);
// Long-term response against wave direction at probability level PROB.
void DISLTD(bool slamming, int32_t nbody, std::span<const std::string> bodies, int32_t nname,
            std::span<const std::string> names, float prob, int32_t nfro, std::span<const float> froudes,
            int32_t& status);
// Long-term sectional-force diagram of degree of freedom DOF (1 to 6) over
// the sections LSEQ to USEQ.
void DISLTS(int32_t nbody, std::span<const std::string> bodies, int32_t dof, float prob, int32_t ndir,
            std::span<const float> dirs, int32_t lseq, int32_t useq, int32_t nfro, std::span<const float> froudes,
            int32_t& status);
// Sectional-force diagram of the transfer functions at the frequencies.
void DISSFD(int32_t nbody, std::span<const std::string> bodies, int32_t dof, float dir, int32_t nfreq,
            std::span<const float> freqs, int32_t lseq, int32_t useq, int32_t nfro, std::span<const float> froudes,
            int32_t& status);

// --- Spectra, matrices, speed reduction, specific points -----------------------------
// KIND: "ADDMASS", "POTENTIA" or "DAMPING" (20 characters).
void DISMAT(int32_t nsel, std::span<const std::string> selections, std::string_view kind, int32_t ncode,
            std::span<const int32_t> codes, int32_t& status);
void DISRSP(bool cospectra, int32_t nbody, std::span<const std::string> bodies, int32_t nnum,
            std::span<const int32_t> numbers, int32_t& status);
void DISSTR(int32_t nbody, std::span<const std::string> bodies, int32_t nnum, std::span<const int32_t> numbers,
            int32_t& status);
void DISSPC(int32_t nbody, std::span<const std::string> bodies, std::span<const std::string> names, int32_t nname,
            int32_t& status);
// Called with the root directory current; the first two letters of PLANE
// name the axes.
void DISSPP(int32_t npoint, std::span<const std::string> names, std::string_view plane, int32_t& status);

// --- Transfer functions ------------------------------------------------------------------
void DISRVA(int32_t nbody, std::span<const std::string> bodies, int32_t nname, std::span<const std::string> names,
            int32_t ndir, std::span<const float> dirs, int32_t nfro, std::span<const float> froudes,
            int32_t& status);

// --- Second order ----------------------------------------------------------------------------
// TYPE "Surface" or "Contour"; BODY blank for the current data set.
void DISR2S(std::string_view type, std::string_view body, std::string_view name, float dir1, float dir2,
            float low, float high, float step, int32_t& status);
void DISRV2(int32_t nbody, std::span<const std::string> bodies, int32_t nname, std::span<const std::string> names,
            int32_t nfirst, std::span<const float> first, int32_t nsecond, std::span<const float> second,
            int32_t fixed, float fixval, int32_t abscissa, int32_t& status);

// --- The commands -------------------------------------------------------------------------------
// DISPLAY: "+Upd" opens a dialog, "+Fil" fills a list, "+Acc" draws the
// request into "VINTRAMO GRAPH" and remembers it.
void PCDISF(std::string& action, int32_t& status);
// Plot and refresh: "Plo+Acc", "Fil+Plo+Acc", "Dis+Ref+Acc" redraw the last
// display that succeeded.
void PCPLOT(std::string& action, int32_t& status);

}  // namespace respstat
