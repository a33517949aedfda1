#pragma once
// The response-statistics module's command callbacks: DEFINE (PCDEFF),
// DELETE (PCDELF) and CREATE (PCCREF) with the wave-spectrum creators they
// hand the work to. Each takes (ACTION, STATUS): STATUS 0 done, 1 refused or
// failed, and makes the directory current on entry current again on every
// path.
//
// This module uses respstat/frame, create, engine and env, respdata/, envfat/
// (access, commands, frame, tables), tabledb/, ui/, numerics/, iface/cards,
// platform/sys and base/.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/menu/cbktable.h"

namespace respstat {

void PCDEFF(std::string& action, int32_t& status);
void PCDELF(std::string& action, int32_t& status);
void PCCREF(std::string& action, int32_t& status);
// PCDEFF's action texts (its dispatch; the built-in description has no
// DEFINE dialog of the module). The other two: the texts of the built-in
// "Wave Spectrum" dialogs, for the description check.
const ui::LuCbkTable& PCDEFF_table();
const ui::LuCbkTable& PCDELF_table();
const ui::LuCbkTable& PCCREF_table();

// Parametric wave spectra in directory 1: CHOICE 1 Full Range, 2 Scatter
// Diagram, 3 Single; PARAMETERISATION of JONSWAP 1 Hs and Tz, 2 Alpha and
// OmegaP, 0 with Scatter Diagram. They read the dialog's items themselves.
void RSSISC(int32_t choice, int32_t& status);
void RSSPMS(int32_t choice, int32_t& status);
void RSSJON(int32_t choice, int32_t parameterisation, int32_t& status);
void RSSGAM(int32_t choice, int32_t& status);
void RSSTOR(int32_t choice, int32_t& status);
void RSSOCH(int32_t choice, int32_t& status);
// The one-dimensional user spectrum ("Name", "Descr", "Freq", "Dens").
void RSSUSR(int32_t& status);

// Frequencies a stored spectrum may hold.
inline constexpr int32_t kSpectrumPoints = 201;

}  // namespace respstat

namespace respstat {
// The two-dimensional user spectrum ("Name", "Descr", "Head-2D", "Freq-2D",
// "Dens-2D") as a directional wave spectrum.
void RSSU2D(int32_t& status);
// Headings a directional spectrum may hold.
inline constexpr int32_t kMaxSpectrumHeadings = 360;
}  // namespace respstat

namespace respstat {
// FILE READ: "+Upd" shows the defaults, "+Acc" reads the file of "Format",
// "Prefix" and "Name" (places 9 to 11 of the action text).
void PCREAD(std::string& action, int32_t& status);
const ui::LuCbkTable& PCREAD_table();
}  // namespace respstat

namespace respstat {
// The long-term dialogs' acceptance: ACTION "Cre..." creates, any other
// changes (the old result deleted first). Long-term fatigue reads
// "WavDi1", "ResNam", "SncD"; long-term responses "LTRTyp" with "WavDi1"
// and "ResNam" (Weibull fit) or "WavDi1NW" and "ResNamNW" (without).
void RSCLTF(std::string_view action, int32_t& status);
void RSCLTR(std::string_view action, int32_t& status);
}  // namespace respstat

namespace respstat {
// RUN EQUATION-OF-MOTION: "Run+Equ+Upd", "Run+Equ+Dir+Fil", "Run+Equ+Acc".
void PCRUNF(std::string& action, int32_t& status);
const ui::LuCbkTable& PCRUNF_table();
// The solver: OPTION 1 the frequencies FREQS, 2 those of the excitation
// forces, at each of the wave directions DIRS; false after a stop (the
// directions finished before stay stored).
bool RSEQMO(int32_t option, const std::vector<float>& freqs, const std::vector<float>& dirs);
}  // namespace respstat

namespace respstat {
// CHANGE of a wave spectrum: the display step puts the stored spectrum
// named by "Name" into the dialog (with the application state of its type);
// the change computes it again from the edited fields.
void showWaveSpectrum(int32_t& status);
void changeWaveSpectrum(int32_t& status);
// CHANGE: the wave spectra's dialog texts ("Cha+WSP..."), and the long-term
// ones handed on to the CREATE callback.
void PCCHAF(std::string& action, int32_t& status);
const ui::LuCbkTable& PCCHAF_table();
// The CHANGE actions of response variables ("Cha+RVa"), specific points
// ("Cha+SPP") and body matrices ("Cha+Mat"): false when ACTION is none of
// the texts they serve.
bool changeResponseData(std::string_view action, int32_t& status);
// The parameter names of the wave spectrum "Name" into "Param" and 0 into
// "Rot" ("Cha+WSP+Par+Fil"); a type without names keeps the last list.
void waveSpectrumParameters(int32_t& status);
}  // namespace respstat

namespace respstat {
// The remaining acceptances of CREATE. Response spectra of each "ResNam"
// variable, or with "RCS" in ACTION the cross spectrum of "Resp1" and
// "Resp2", over "WavDir", "WavSpc" and "WavSpr"; short-term responses of
// each "ResNam" variable over the series "Prefix" "MinS" .. "MaxS". Status 1
// when any name of the list failed (the others are still made).
void RSCRSS(std::string_view action, int32_t& status);
void RSCSTR(int32_t& status);
// The speed-reduction curve NAME of "UHs" and "UFro" (created, or
// overwritten when it exists).
inline constexpr int32_t kSpeedCurvePoints = 10;
void RSCSPD(std::string_view name, std::string_view text, int32_t& status);
// The workability analysis "Name" of the "Resp" variables at their "Allow"
// levels over "WavDir"; the environment's unit spectra deleted on every
// path.
void RSCWOR(int32_t& status);
}  // namespace respstat
