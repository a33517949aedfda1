#pragma once
// The vectors of a plot as a viewer read them: the "x y M" and "x y D"
// commands of hp2xx's EPS output, and the strokes that stand alone (a move,
// one draw, then a move or the end), which is how the stroke font draws a
// decimal point.

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace keldar_tests {

struct Move {
  char op;  // 'M' move, 'D' draw
  double x, y;
};

// The moves and draws of an EPS file written by hp2xx, in order. hp2xx
// marks a pen put down without a move (PD alone) by a draw to where the pen
// is; KEEP_STILL keeps those draws, otherwise they are left out.
inline std::vector<Move> eps_moves(const std::string& eps, bool keep_still = false) {
  std::istringstream in(eps);
  std::vector<std::string> t;
  std::string w;
  while (in >> w) t.push_back(w);
  std::vector<Move> m;
  for (std::size_t i = 2; i < t.size(); ++i) {
    if (t[i] != "M" && t[i] != "D") continue;
    char* e1 = nullptr;
    char* e2 = nullptr;
    const double x = std::strtod(t[i - 2].c_str(), &e1), y = std::strtod(t[i - 1].c_str(), &e2);
    if (*e1 != '\0' || *e2 != '\0') continue;
    if (!keep_still && t[i] == "D" && !m.empty() && m.back().x == x && m.back().y == y) continue;
    m.push_back({t[i][0], x, y});
  }
  return m;
}

// The lengths of the strokes that stand alone: a move followed by exactly
// one draw.
inline std::vector<double> lone_strokes(const std::vector<Move>& m) {
  std::vector<double> lengths;
  for (std::size_t i = 0; i + 1 < m.size(); ++i)
    if (m[i].op == 'M' && m[i + 1].op == 'D' && (i + 2 == m.size() || m[i + 2].op == 'M'))
      lengths.push_back(std::hypot(m[i + 1].x - m[i].x, m[i + 1].y - m[i].y));
  return lengths;
}

// How many LENGTHS lie in (low, high].
inline int count_between(const std::vector<double>& lengths, double low, double high) {
  int n = 0;
  for (double l : lengths) n += l > low && l <= high;
  return n;
}

}  // namespace keldar_tests
