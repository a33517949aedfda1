#pragma once
// What the engine's calculations share: the response variable's control
// data and kind, the spreading weights of a cell, and the short-term
// statistics of one cell of the sea environment.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "respstat/env/env.h"

namespace respstat::engine {

struct Response {
  std::string name, type;
  int32_t code = -1;
  float f1 = 1.0f;
  bool drift = false;
  std::vector<float> dirs, froudes;  // of the transfer function
};
// Reads NAME's directions, Froude numbers, control data and kind; false
// with ISTAT -1 when a getter failed.
bool response(std::string_view name, float rho, float g, float l, Response& r, int32_t& istat);

// The distinct directions and Froude numbers of transfer function NAME;
// false when they cannot be read.
bool transferGrid(std::string_view name, std::vector<float>& dirs, std::vector<float>& froudes);

// The spreading weights last computed, kept for the next cell of the same
// main direction and spreading function.
struct Spreading {
  float main = -1.0e30f;
  std::string name, type;
  std::vector<float> w;
  std::vector<int32_t> pos, opp;
};

// Significant value per unit Hs (SIG) and mean zero-crossing period (TZ) of
// the response in the sea state of CELL at FROUDE; false after a failure.
bool cellStatistics(const Response& r, const EnvDirection& d, const EnvPair& pair, const EnvCell& cell, float froude,
                    Spreading& spread, float& sig, float& tz);
// The same at the speed that the speed-reduction curves give for its Hs.
bool reducedStatistics(const Response& r, const EnvDirection& d, const EnvPair& pair, const EnvCell& cell,
                       Spreading& spread, float& sig, float& tz);

}  // namespace respstat::engine
