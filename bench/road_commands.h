#pragma once
// The commands of the example's road that the benchmarks of whole sessions
// share.
#include <cstdio>
#include <string>

namespace road_commands {

// The sea and check points of the example with the first NPROB directions
// given a probability (the rest 0), all with QVT-NA.
inline std::string environment(int nprob) {
  std::string s =
      "CREATE WAVE-SPREADING-FUNCTION COS2 'cosine squared' COSINE-POWER 2\n"
      "ASSIGN WAVE-SPECTRUM-SHAPE QVT-NA PIERSON-MOSKOWITZ ALL\n"
      "ASSIGN WAVE-SPREADING-FUNCTION QVT-NA COS2 ALL\n";
  for (int i = 0; i < 12; ++i) {
    char b[160];
    std::snprintf(b, sizeof b, "ASSIGN WAVE-DIRECTION-PROBABILITY %d.0 %.6f\nASSIGN WAVE-STATISTICS %d.0 QVT-NA\n",
                  30 * i, i < nprob ? 1.0 / nprob : 0.0, 30 * i);
    s += b;
  }
  return s +
         "CREATE SN-CURVE C1 LOGA 'one slope' 3 12.164 7 ALIGNED-WITH-FIRST\n"
         "ASSIGN THICKNESS-CORRECTION C1 STANDARD-T-CURVE 25\n"
         "DEFINE DEFAULT-SN-CURVE C1 1.0\n"
         "SELECT ELEMENTS INCLUDE ALL\n"
         "CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT TOP\n";
}

}  // namespace road_commands
