#pragma once
// The fatigue-check results print of one executed run (KDPRTB): the hotspot
// and element result tables of the run in the orientation of "PRINT ORIENT",
// with the notes for a run of the other kind or without results.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace print {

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
