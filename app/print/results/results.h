#pragma once
// The fatigue-check results print of one executed run (KDPRTB): the hotspot
// and element result tables of the run in the orientation of "PRINT ORIENT",
// with the notes for a run of the other kind or without results.
// This module reads back the usage records a run stored and lays them out
// through layout/; rows.h holds what the hotspot and element prints share.
// It uses the run records, environment and check points of fatigue/run, the
// hotspots and selection of fatigue/selection, the check positions of
// fatigue/stress, and base/, tabledb/, respdata/access and platform/sys;
// command/ calls it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/print/layout/layout.h"

namespace print {

// What KDPRTB hands the hotspot and element prints: the table, the print
// request, the layout's outputs and the run's values.
struct ResultPrintRequest {
  int32_t table = 0;
  std::string_view extent;
  std::string_view priority;
  std::string_view range;
  float limit1 = 0, limit2 = 0;
  int32_t count = 0;
  std::string_view codes;
  std::span<const GridPos> grid;
  std::span<const GridPos> field;
  float failure = 1;          // RUN.FLV
  std::string_view method;    // RUN.FCM
  std::span<const std::string> spectra;  // RUN.WSP
  float designLife = 0;       // RUN.DFL
  std::string_view crs;       // RUN.CRS
};
// Kdprht: the rows of the hotspots of the current run; SORTOPTION 1 the
// hotspots, 2 the hotspots and interpolation points. Status 0, or the
// allocation status when the work lists cannot be made.
void Kdprht(const ResultPrintRequest& request, std::string& runName, int32_t sortOption, int32_t& status);
// Kdprel: the rows of the elements of the current run.
void Kdprel(const ResultPrintRequest& request, std::string& runName, int32_t& status);
// The fatigue life an element row shows for usage U: DESIGNLIFE / U, with
// usages of 1.0E-12 or less (no damage included) taken as 1.0E-12.
float elementLife(float designLife, float u);


// KDPRTB prints the fatigue check results of the current run (the run
// record set in the current-run block by the caller).
//   format    "FULL   " or "SUMMARY" (7)
//   kind      "HOT" or "ELM", the kind the user asked for (3)
//   priority  "MWL", "FEL" or "WSS", blank padded (32)
//   range     "ABOVE  ", "BELOW  " or "BETWEEN" (7); limit1/limit2 the
//             limit, or the minimum and the maximum
//   runName   the run name (8), left-adjusted in place
//   cod, fcm  RUN.COD (16), RUN.FCM (20)
//   wsp       RUN.WSP, the wave spectra texts (four of 20)
//   dfl       RUN.DFL, crs RUN.CRS (72)
//   sortOption 1 hotspots, 2 hotspots and interpolation points
//   flv       RUN.FLV
//   status    0 success, -1 the user stopped the print, else the status of
//             the row prints
void KDPRTB(std::string_view format, std::string_view kind, std::string_view priority, std::string_view range,
            float limit1, float limit2, std::string& runName, std::string_view cod, std::string_view fcm,
            std::span<const std::string> wsp, float dfl, std::string_view crs, int32_t sortOption, float flv,
            int32_t& status);

}  // namespace print
