#pragma once
// From the stresses at an element's stress points to the stresses at its
// check points: the extrapolation matrices of the stress points (KDEXTM,
// KDEXPM and the family builders), the extrapolation of a six-component
// record to the corners, the surfaces or a hotspot's point (KDEXTR, KDEXCO,
// KDEXHO and their steps), and the extrapolation from the two read-out
// points of a hotspot to the hotspot (KDHOTX, KDHOXC).
//
// A six-component record: word 1 its length, 2 the result case, 3 the
// internal element number, 4 the stress-point alternative, 5 the stress
// type (read here as the element type); then per stress point the six
// components, each one word or a real and an imaginary word.
#include <cstdint>
#include <span>
#include <string_view>

#include "fatigue/stress/records/records.h"

namespace stress {

// --- Extrapolation matrices ---------------------------------------------------------------
// E: CORNERS x CORNERS, stored by columns (entry (i, j) the weight of corner
// stress point j in corner i); M: the through-thickness matrix by rows
// (first row the surface on the first point's side).
struct ExtrapolationMatrices {
  int32_t corners = 0;
  double e[64] = {};
  double m[4] = {1, 0, 0, 1};
  double at(int32_t i, int32_t j) const { return e[i + corners * j]; }
};

// Grid direction (1 first, 2 second, 3 third) through the thickness of an
// element of TYPE for face code FACE: the direction of the two-by-two matrix
// and of the surface extrapolation alike.
int32_t thickness_direction(int32_t type, int32_t face);

// Calls VISIT(p, q) for every line of stress points through the thickness
// (thickness_direction of TYPE and FACE): p and q, numbered from 1, are the
// points of the line on the first and on the last grid line of that
// direction. A line with a position without a point, with a point beyond
// NPOINTS, or of one point, is passed over.
template <typename Visit>
void for_each_thickness_line(int32_t type, int32_t face, const StressPointDefinition& g, int32_t npoints, Visit visit) {
  const int32_t dir = thickness_direction(type, face);
  const int32_t n[3] = {g.nok, g.noj, g.noi};
  // The two directions across the thickness.
  const int32_t u = dir == 1 ? 1 : 0, v = dir == 3 ? 1 : 2;
  for (int32_t a = 1; a <= n[u]; ++a)
    for (int32_t b = 1; b <= n[v]; ++b) {
      int32_t lo[3], hi[3];
      lo[dir - 1] = 1, hi[dir - 1] = n[dir - 1];
      lo[u] = hi[u] = a;
      lo[v] = hi[v] = b;
      const int32_t p = g.grid_at(lo[0], lo[1], lo[2]), q = g.grid_at(hi[0], hi[1], hi[2]);
      if (p < 1 || q < 1 || p == q || p > npoints || q > npoints) continue;
      visit(p, q);
    }
}

// Family builders: E = C A^-1 with A the basis at the stress points and C at
// the corners, cleaned. Status 0, or -1 when A cannot be inverted (the
// triangle builder then gives the identity, status 0).
void KDXQUA(const double x[2], const double y[2], ExtrapolationMatrices& mx, int32_t& status);
void KDXTRI(const double p[2], const double q[3], ExtrapolationMatrices& mx, int32_t& status);
void KDXHEX(const double x[2], const double y[2], const double z[2], ExtrapolationMatrices& mx, int32_t& status);
void KDXPRI(const double p[2], const double q[3], const double r[2], ExtrapolationMatrices& mx, int32_t& status);

// The matrices of an element of TYPE (dimension DIM, NODES nodes) whose
// grid lines lie at THIRD, SECOND, FIRST (first and last coordinate of the
// third, second and first grid direction).
void KDEXPM(int32_t type, int32_t dim, int32_t nodes, int32_t nok, int32_t noj, int32_t noi, const double third[2],
            const double second[2], const double first[2], int32_t face, ExtrapolationMatrices& mx, int32_t& status);

// The matrices of element IELNO from its RDPOINTS and RDIELCOR cards (the
// last stress-point alternative found). Status 0, 1 no RDPOINTS cards, a
// card status (reported), or -1 a bad transformation count (reported).
void KDEXTM(int32_t ielno, int32_t face, int32_t nok, int32_t noj, int32_t noi, ExtrapolationMatrices& mx,
            int32_t& status);

// --- Extrapolation of a record ---------------------------------------------------------------
// The message lines that name the element IELNO, its TYPE and the error
// flag STATUS after a failed step (the caller puts the message out).
void element_lines(int32_t ielno, int32_t type, int32_t status);

// Corner stress points of the grid (at most 8) and their count.
void GIGPNO(int32_t type, const StressPointDefinition& grid, int32_t list[8], int32_t& count);

// Corner extrapolation of VALUES (blocks of WPP words per stress point) in
// place. Status 0, or -1 when a listed corner has no stress point.
void KDCORX(int32_t type, int32_t dim, int32_t nodes, int32_t wpp, const ExtrapolationMatrices& mx,
            const int32_t list[8], int32_t count, std::span<float> values, int32_t& status);
// Through-thickness extrapolation of VALUES in place.
void KDEXSU(int32_t type, int32_t face, int32_t wpp, const ExtrapolationMatrices& mx,
            const StressPointDefinition& grid, std::span<float> values);
// The point value: the corner values weighted by WEIGHTS. Status 0 or -1.
void KDHINT(int32_t type, int32_t wpp, int32_t count, const int32_t list[8], const double weights[8],
            std::span<const float> values, std::span<float> point, int32_t& status);

// Set-up and corner or surface extrapolation of one element's record. The
// set-up is kept for the next call of the same element, stress-point
// alternative and face code unless REFRESH asks for it again (the first
// frequency and direction of a check point).
void KDEXCO(bool refresh, int32_t wpp, int32_t complex, std::string_view kind, int32_t face, std::span<const float> record,
            int32_t list[8], int32_t& count, std::span<float> values, int32_t& status);
// Hotspot or read-out point HOTPOINT (1, 2, 3) of HOT record HOT.
void KDEXHO(int32_t first1, int32_t first2, int32_t hot, int32_t hotpoint, int32_t ielno, int32_t wpp,
            int32_t count, const int32_t list[8], std::span<const float> values, std::span<float> point,
            int32_t& face, int32_t& status);
// Extrapolated VALUES (the record's value words) and, for "HOTSPOTS", the
// POINT stress; status 0 or the failing step's (reported).
void KDEXTR(int32_t first1, int32_t first2, int32_t wpp, int32_t complex, std::string_view kind, int32_t hot,
            int32_t& face, int32_t hotpoint, std::span<const float> record, std::span<float> values,
            std::span<float> point, int32_t& status);

// --- Hotspot extrapolation ----------------------------------------------------------------------
// HOTSPOT = extrapolation of the N words at the t/2 point and at the 3t/2
// point of HOT record HOT along the line through them.
void KDHOTX(int32_t hot, int32_t n, std::span<const float> half, std::span<const float> three_half,
            std::span<float> hotspot);
void KDHOXC(int32_t hot, std::span<const float> half, std::span<const float> three_half, std::span<float> hotspot,
            int32_t& status);

}  // namespace stress
