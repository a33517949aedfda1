#pragma once
// From element coordinates to other quantities of the same element: the
// global point of given element coordinates of an element of the model
// (KDHXYZ), both directions of the flat 3-node triangle (XHZ03), the 4-node
// tetrahedron's forward mapping (XYZ04), the interpolation weights of an
// element's corners at a located point (KDCRNW), and the small dense linear
// algebra these use (column-major n-by-n arrays; index vectors hold row
// numbers counted from 1).
// It uses base/, iface/ (element cards and toolkit), numerics/linalg, and
// geometry/ and location/ of this folder; geometry/, location/,
// extrapolation/ and the hotspot and list selections use it.
#include <cstdint>

namespace stress {

// Element coordinates (xi, eta, zeta, -) of hexahedra and quadrilateral
// shells, (L1, L2, L3, zeta) of triangular shells and prisms, (L1..L4) of
// tetrahedra. Status 0 done, 1 failed (reported).
void KDHXYZ(int32_t ielno, double coords[4], double xyz[3], int32_t& status);

// FLAG false: (RL1, RL2, RL3, ZE) of the point (XGP, YGP, ZGP); FLAG true:
// the point of the coordinates. IERR 0, -1 negative or -2 near-zero
// determinant (outputs not written), or the axes status of DIRC30.
void XHZ03(double& rl1, double& rl2, double& rl3, double& ze, const double x[3], const double y[3], const double z[3],
           double t, double& xgp, double& ygp, double& zgp, int32_t iel, bool flag, int32_t iw, int32_t ipsw,
           int32_t& ierr);

void XYZ04(double& x, double& y, double& z, const double xg[4], const double yg[4], const double zg[4], double rl1,
           double rl2, double rl3, int32_t iel, int32_t iw, int32_t ipsw);

// COORDS in the layout the point location returns: (xi, eta, zeta, -),
// (L1, L2, zeta, L3) or (L1, L2, L3, L4).
void KDCRNW(int32_t type, const double coords[4], double weights[8]);

// A: n x n; WORK: n x (n + 2); INDEX: n.
void KDMINV(int32_t n, const double a[], double inverse[], double work[], int32_t index[], int32_t& status);
// C (m x k) = A (m x n) B (n x k).
void KDMMUL(int32_t m, int32_t n, int32_t k, const double a[], const double b[], double c[]);
void KDLUDC(double a[], int32_t index[], int32_t n, int32_t& status);
void KDLUSL(const double lu[], const int32_t index[], int32_t n, double x[], const double b[], int32_t& status);

}  // namespace stress
