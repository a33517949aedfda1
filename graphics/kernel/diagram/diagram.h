#pragma once
// The diagram package (routine numbers 600 to 699) and the frame it shares
// with the 3-D and contour package (700 to 790): entry and exit with the
// package routine stack, argument numbers, the option-word matcher, the
// error report with caller lines, number labels and formats, and the
// diagram model of pages, axes and the data matrix.
//
// Data values at or above the undefined-data value (1.0E30) are gaps.
// Data never end the program: axis definitions on flat or undefined data
// report the failure at severity 2 and widen the range to v +- max(1,
// 0.1 |v|) (0 to 1 when nothing is defined).
//
// It uses only the rest of the kernel (graphics/kernel/).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "graphics/kernel/core/core.h"

namespace gkernel {

// Frame.
void DGENTR(int32_t number);
void M3ENTR(int32_t number);
void DGEXIT();
void DGARGN(int32_t n);
// Short report of the record followed by one "* Called by" line per package
// routine through which the failing call was reached, innermost first.
void DGERRP(const KernelError& record);
// Position (1-based) of the keyword of `list` (`count` keywords of equal
// width, upper case) that `word` selects, 0 when none: a keyword is the
// shortest accepted abbreviation (up to its first blank).
int32_t OPTMAT(std::string_view list, int32_t count, std::string_view word);
void UNDEF(float& value);

// Number labels and formats.
void NICLAB(float a, float b, int32_t n, float& lo, float& hi, float& step);
void NIGLAB(float a, float b, float& lo, float& hi);
void NICFMT(float a, float b, float c, int32_t& ifmt, int32_t& iw, int32_t& id);
void NIGFMT(float a, float b, int32_t& ifmt, int32_t& iw, int32_t& id);
// Writes v right-aligned into the whole of `text` (its size is kept);
// `first` is the 1-based position of the label's first character and
// `width` the drawn width from there to the end.
void LABTXT(float v, int32_t ifmt, int32_t iw, int32_t id, int32_t& first, std::string& text, float& width);

// Pages and axes.
void DEFPAG(float pmin, float pmax, int32_t axis);
void DEFAX(float vmin, float vmax, float step, int32_t axis);
void DEFAXA(std::span<const float> x, int32_t n, int32_t axis);
void DEFAXX(std::span<const float> x, int32_t n, int32_t axis);
void SELAX(int32_t iax);
void AXANOT(std::string_view choice, int32_t axis);
void MIMATB(std::span<const float> x, int32_t n, int32_t inc, float& xmin, float& xmax);
void PLOPAG(float x, float y, float& xp, float& yp);
void PAGPLO(float xp, float yp, float& x, float& y);

// Line drawing in page units.
void PENMOV(float x, float y, int32_t code);  // code -1: nothing
void POLDRW(std::span<const float> x, std::span<const float> y, int32_t n, bool closed, int32_t code);
// ARRAY(i) of data role 1 to 3 mapped to page units (undefined values as given).
float DATVAL(int32_t role, std::span<const float> array, int32_t i);
void CRVEND();
void PLOREC(float xa, float xb, float ya, float yb, int32_t code);
// Units of "PLO", "PAG", "WIN" or "NDC" per millimetre on the current device.
void MMLENG(std::string_view system, float& xlen, float& ylen);

// Area hatching: N1 lines spread over D1 spacings per hatch line, N2 lines
// of a crossing set spread over D2.
void HACREP(int32_t n1, float d1, int32_t n2, float d2);
// Hatches the contours of (x, y) (the first n points; contours 2 .. k + 1
// begin at first[0 .. k-1], 1-based) through (x0, y0) at spacing dist and
// angle (radians). Returns 0, -1 (more than 40 crossings on a scan line) or
// -2 (an odd count). The points are given back as they came.
int32_t HATARE(std::span<float> x, std::span<float> y, int32_t n, std::span<const int32_t> first, int32_t k,
               float x0, float y0, float dist, float angle, int32_t code);

// Curves and markers.
void PLOTAB(std::span<const float> x, std::span<const float> y, int32_t n, int32_t code);
void PLOMAR(std::span<const float> x, std::span<const float> y, int32_t n, int32_t mark);
void MARKSY(int32_t kind, float x, float y, float& size);

// Axis drawing on the current axis, outward from its line.
void AXIS(int32_t ipos, int32_t iax);
void AXLAB(int32_t ifmt, int32_t iw, int32_t id);
void AXALAB();
void AXGLAB(int32_t ifmt, int32_t iw, int32_t id);
void AXXLAB();
void AXTIT(std::string_view text);
void AXGRD(int32_t n, int32_t code);
void AXGGRD(int32_t n, int32_t code);

// Bars centred on positions x, from ya to yb, across axis iax (1: upright
// bars along x, 2: horizontal bars along y); width in data units of the
// position axis; angle in degrees (negative: outline only).
void PLOBAR(std::span<const float> x, std::span<const float> ya, std::span<const float> yb, int32_t n, float width,
            int32_t iax);
void HACBAR(std::span<const float> x, std::span<const float> ya, std::span<const float> yb, int32_t n, float width,
            float angle, int32_t iax);
void FILBAR(std::span<const float> x, std::span<const float> ya, std::span<const float> yb, int32_t n, float width,
            int32_t icol, int32_t iax);

// Arrow from tail to tip (page units); head length in character heights,
// head width as a fraction of its length.
void PLARRW(float xt, float yt, float xh, float yh, float head, float width, bool filled);
// Sector polygon: arc points from angle a0 turning by sweep (radians), then
// the centre; at most maxp points. Returns the number of points.
int32_t ARCPOL(float xc, float yc, float r, float a0, float sweep, int32_t maxp, std::span<float> x,
               std::span<float> y);

namespace diagram {

// The sector polygon at a given number of points per full circle, and the
// number of points per circle that the kernel's resolution asks for.
int32_t arc_polygon(float xc, float yc, float r, float a0, float sweep, int32_t maxp, std::span<float> x,
                    std::span<float> y, int32_t per_circle);
int32_t circle_points(float r);

}  // namespace diagram

// Legend entries at the current point; the pen then moves down by the
// text's height plus half a line.
void TABLEG(int32_t code, int32_t mark, std::string_view text);
void BARLEG(float size, float angle, std::string_view text);
void FILLEG(float size, int32_t icol, std::string_view text);

// Pie charts: the circle (page units), up to 30 values, an option by
// keyword, and one segment (ISEG > 0) or only its label (ISEG < 0), hatched
// at angle degrees (negative: outlined) or filled with fill index icol.
void DEFPIE(float xc, float yc, float r);
void PIEDEF(std::span<const float> v, int32_t n);
void PIESET(std::string_view key, std::span<const int32_t> ival, std::span<const float> rval);
void HACSEG(int32_t iseg, std::string_view text, float angle);
void FILSEG(int32_t iseg, std::string_view text, int32_t icol);

namespace diagram {

// The label of pie segment k for the caller's text (at most 120
// characters), its percentage, and the magnitude of its end angle.
std::string pie_label(int32_t k, std::string_view text);
float pie_percent(int32_t k);
float pie_end_angle(int32_t k);

}  // namespace diagram

namespace diagram {

inline constexpr float kUndefined = 1.0e30f;

// The fill index that reaches POLY for a package fill index (1 to 8191):
// indices above 127 fold onto 3 to 10 as the kernel folds them.
int32_t fill_index(int32_t f);

// Routine numbers of the package.
namespace number {
inline constexpr int32_t DEFPAG = 600, DEFAX = 601, SELAX = 603, AXANOT = 605, MIMATB = 640, NICLAB = 642,
                         NIGLAB = 643, NICFMT = 644, NIGFMT = 645, UNDEF = 646, PLOPAG = 650, PAGPLO = 651,
                         PLOTAB = 621, PLOMAR = 624, PLOREC = 676,
                         AXIS = 610, AXLAB = 611, AXGLAB = 613, AXTIT = 614, AXGRD = 617, AXGGRD = 618,
                         AXALAB = 672, PLOBAR = 626, HACBAR = 627, FILBAR = 682, PLARRW = 694, TABLEG = 631, BARLEG = 632, FILLEG = 635, AXXLAB = 673, HACREP = 689, MMLENG = 699,
                         DEFAXA = 670, DEFAXX = 671;
}

// An axis' definition and its scaling (after the scaling update).
struct AxisScaling {
  float pmin, pmax, vmin, vmax, step;
  int32_t defined;
  float scale, offset, tick_page, first_tick, first_offset;
  int32_t ticks;
  int32_t annotation;
};
// Runs the scaling update when needed (axes 1 and 2) and returns axis
// `axis` (1 to 3).
AxisScaling axis_scaling(int32_t axis);

// The current axis that the axis-drawing routines work on.
struct CurrentAxis {
  int32_t axis = 0;  // 0: none
  int32_t side = 0;  // 1 bottom or left, 2 top or right, 0 through the current point
  float vmin = 0, vmax = 0, step = 0, first_tick = 0, length = 0, first_offset = 0, tick_page = 0;
  int32_t ticks = 0;
  float offset = 0, outward = 1;
  std::array<float, 16> frame{};  // axis to page coordinates, by columns
};
CurrentAxis current_axis();

// With ON, the number labels of an axis that would run into their
// neighbours even turned are drawn at every second, third ... tick from the
// first only, so that each can be read; off (the default) every tick is
// labelled as the labels' format allows.
void thin_crowded_labels(bool on);

// The room that axis IAX's ticks, number labels and TITLE (none when
// blank) take as AXIS(1, IAX), then AXLAB (AXGLAB with POWERS) with IFMT,
// IW and ID, then AXTIT would draw them now, in page units: outward from
// the axis line, and how far the labels run along it before its start and
// after its end (the title, which ends at the axis' end, is not counted
// there). IFMT 0 takes the format AXALAB (AXXLAB) would choose; LABELS_FROM
// is where the labels begin outward. Nothing is drawn and the current axis
// is kept.
struct AxisReach {
  float outward = 0.0f, before = 0.0f, after = 0.0f, labels_from = 0.0f;
};
AxisReach axis_reach(int32_t iax, int32_t ifmt, int32_t iw, int32_t id, bool powers, std::string_view title);

// The data matrix (data to page coordinates, by columns).
std::array<float, 16> data_matrix();

// The package routine stack: depth and entries (outermost first).
int32_t stack_depth();

}  // namespace diagram

}  // namespace gkernel
