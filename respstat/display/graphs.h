#pragma once
// Helpers of the spectrum, matrix, speed-curve, specific-point,
// transfer-function and second-order graphs (the routines themselves are
// declared in display.h): axis limits fixed unless the user fixed them, the
// texts of reals, amplitudes of complex values, the second-order grid of a
// direction pair and its cuts, and the parameter table of response spectra.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>


namespace respstat::display {

// Fixes the limits of AXIS of the selected graph to LEAST .. GREATEST with
// STEP, unless they are fixed already.
void fix_limits_unless_fixed(std::string_view axis, float least, float greatest, float step);

// A real right-adjusted in fixed-point form Fwidth.decimals, and in the
// text library's "Pretty" form with NSIG digits (trimmed, or right-adjusted
// in WIDTH columns when WIDTH is given).
std::string right_fixed(float value, int32_t width, int32_t decimals);
std::string pretty(float value, int32_t nsig, int32_t width = 0);

// The amplitude of each complex value: the square root of the sum of the
// squares of its real and imaginary parts.
std::vector<float> amplitudes(std::span<const float> re, std::span<const float> im);

// How many of the values a routine was given it uses: COUNT, at least 0
// and at most the values there are.
template <class T>
std::size_t used(int32_t count, std::span<const T> values) {
  return std::min(static_cast<std::size_t>(std::max(count, 0)), values.size());
}

// For the frequency-axis codes 2 and 3: leaves out the points of X at zero
// frequency (and the same points of the companions), whose period or wave
// length is infinite, and says so for the curve NAME.
void finite_abscissas(int32_t axis, std::string_view name, std::vector<float>& x,
                      std::initializer_list<std::vector<float>*> companions);

// The real setting "GRAVITY" (9.81 when it is missing).
float gravity();

// The X-axis title of the frequency-axis codes 2 and 3 ("Wave period
// (seconds)", "Wave length (m)"); OTHER for any other code.
std::string abscissa_title(int32_t axis, std::string_view other);

// --- Second-order grids and their cuts ---------------------------------------------
// The points of a direction pair as a grid: blocks of BLOCK points in which
// the first frequency runs through FIRST and the second frequency is
// constant, block b at SECOND[b].
struct SecondOrderGrid {
  int32_t block = 0;
  std::vector<float> first, second;
};
// The grid of the N points (F1, F2), frequencies equal within TOL; false
// when the points do not form one (N not a multiple of the block length, a
// second frequency that changes within a block, or a block whose first
// frequencies differ from the first block's).
bool second_order_grid(std::span<const float> f1, std::span<const float> f2, float tol, SecondOrderGrid& grid);

// A cut of the amplitudes AMP (in point order) of GRID along FIXED = F
// against ABSCISSA (codes of DISRV2), interpolated linearly with the end
// values held outside the table. SUFFIX is the text added to the X title.
struct SecondOrderCut {
  std::vector<float> x, y;
  std::string_view suffix;
};
// False for a combination of FIXED and ABSCISSA that has no cut.
bool second_order_cut(const SecondOrderGrid& grid, std::span<const float> amp, int32_t fixed, int32_t abscissa,
                      float frequency, SecondOrderCut& cut);

// --- Parameter table of response spectra ---------------------------------------------
// The parameters that every drawn response spectrum (or co-spectrum) shares.
class SpectrumParameters {
 public:
  explicit SpectrumParameters(bool cospectra);
  // The parameters of one more drawn curve (as stored: count first).
  void add(std::span<const float> parameters);
  // The texts of the graph's text list: the heading and one 20-character
  // entry per parameter still shown (name in 1-8, value in 9-20); empty
  // when none is shown.
  std::vector<std::string> texts() const;

 private:
  struct Entry {
    std::string_view name;
    std::size_t index;
    bool shown = true;
  };
  std::vector<Entry> entries_;
  std::vector<float> first_;
  std::size_t fewest_ = 0;
  int32_t curves_ = 0;
};

}  // namespace respstat::display
