#pragma once
// The element-geometry library of the shell and solid elements that check
// points lie in: the shared constants block, shape functions and their
// derivatives, the mapping from element coordinates to global coordinates,
// element and nodal axes, Jacobians with their inverses and determinants,
// the inside test of element coordinates, matrix printers for traces, and
// the two locators that find the element coordinates of a global point in a
// shell (XHZ230) or solid (XHZ330) element.
// This module is geometry on the caller's arrays and reads no file or
// table. It uses base/, numerics/ (linear algebra, the numeric frame),
// festore/params (the output unit) and platform/fortio's units for its
// traces, and the element-coordinate maps of mapping/; location/,
// mapping/, the hotspot selections and the shell use it.
//
// Conventions of every routine here:
// - reals are double precision; arrays belong to the caller and hold the
//   element's node count (at most 20 nodes for solids, 8 for shells);
// - logicals are integers: true -1, false 0;
// - the last arguments are the element number (for texts), an output unit,
//   a print switch and, where the routine can fail, an error flag; traces are
//   written at or above a routine's print-switch threshold, error reports
//   always, straight to the output unit;
// - determinant tests use 100 times the double-precision machine epsilon.
//
// Node orders, element coordinates and surface codes are those of the
// results interface file's element types: 24 FQUS24, 25 FTRS25, 26 SCTS26,
// 28 SCQS28 (shells), 20 IHEX20, 21 LHEX21, 30 IPRI30, 31 ITET31, 32 TPRI32,
// 33 TETR33 (solids).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace stress {

// --- Element-geometry constants ----------------------------------------------
inline constexpr int kIsoconSize = 91;
// The constants block: zeros until ISOINI first fills it.
struct IsoConstants {
  std::array<double, kIsoconSize> c{};
};
// Entry I (1..91) of the block; 0 for any other I.
double ISOCON(int i);
// Fills all 91 entries (the same values every time).
void ISOINI();

// --- Status values beside the ones of the Parts --------------------------------
// A locator that moved an outside point onto the element 50 times without
// reaching a position inside gives this status; the outside flag is set and
// the coordinates are those of the last pass.
inline constexpr int32_t kRestartsExhausted = 51;

// --- Shell shape functions -------------------------------------------------------
double ISOQ4C(double xi, double eta, int32_t i);
double ISOQ8C(double xi, double eta, int32_t i);
void ISOQ8S(double dndxi[8], double dndeta[8], double n[8], double xi, double eta, const double xinode[8],
            const double etanode[8]);
void ISOL3S(double dndl1[6], double dndl2[6], double n[6], double l1, double l2);
// Element coordinates of the nodes of the 8-node and 6-node routines.
extern const double kQuad8Xi[8];
extern const double kQuad8Eta[8];
extern const double kTri6L1[6];
extern const double kTri6L2[6];

// --- Shell positions ---------------------------------------------------------------
void XYZ204(double& x, double& y, double& z, const double xn[4], const double yn[4], const double zn[4], double xi,
            double eta, double zeta, const double t[4], int32_t iel, int32_t iw, int32_t ipsw, int32_t& status);
void XYZ206(double& x, double& y, double& z, const double xn[6], const double yn[6], const double zn[6], double l1,
            double l2, double zeta, const double t[6], int32_t iel, int32_t iw, int32_t ipsw, int32_t& status);
void XYZ208(double& x, double& y, double& z, const double xn[8], const double yn[8], const double zn[8], double xi,
            double eta, double zeta, const double t[8], int32_t iel, int32_t iw, int32_t ipsw, int32_t& status);

// --- Axes -----------------------------------------------------------------------------
// T[a][c]: component c (X, Y, Z) of axis a (x, y, z).
using Axes = double[3][3];
void DIRC30(Axes t, const double x[3], const double y[3], const double z[3], int32_t unit, int32_t& status);
// V[i][a][c] for the N points; only point I (1..N) is written.
void RCOS30(const double xn[], const double yn[], const double zn[], const double dn1[], const double dn2[],
            const double n[], double v[][3][3], int32_t iel, int32_t i, int32_t nn, int32_t option, int32_t iw,
            int32_t ipsw, int32_t& status);
// T as nine values: x axis, y axis, z axis.
void LNCS30(double t[9], int32_t option, int32_t& flag);
void ISOAX3(Axes t, const double x[3], const double y[3], const double z[3]);

// Where DIRC30 writes its bad-shape lines (the current print unit's line
// writer). Without one they go to the standard output unit.
using ShapeLineWriter = std::function<void(std::string_view)>;
void set_shape_line_writer(ShapeLineWriter writer);
bool shape_line_writer_installed();

// --- Thick-shell Jacobian ----------------------------------------------------------
// J[i][k] = dx_k/ds_i; Jinv * J = I; status -3 on a singular Jacobian, else
// left as passed.
void JACO30(double j[3][3], double jinv[3][3], double& det, const double dn1[], const double dn2[], const double n[],
            const double xn[], const double yn[], const double zn[], const double t[], const double v[][3][3],
            double zeta, int32_t iel, int32_t nn, int32_t iw, int32_t ipsw, int32_t& status);

// --- Inside test -------------------------------------------------------------------
void CHCK30(int32_t& match, double xi, double eta, double zeta, double tol, int32_t type, int32_t iel, int32_t iw,
            int32_t ipsw, int32_t& status);

// --- Trace printers ------------------------------------------------------------------
// A is ROWS x COLS stored column by column.
void ISOPRM(const double a[], int32_t rows, int32_t cols, int32_t unit);
// Writes on the print unit of the interface-file store.
void ISOPRN(const double a[], int32_t rows, int32_t cols, int32_t number);

// --- Solid mappings -----------------------------------------------------------------
void XYZ06(double& x, double& y, double& z, const double xg[6], const double yg[6], const double zg[6], double rl1,
           double rl2, double& rl3, double ze, int32_t ielno, int32_t iw, int32_t ipsw);
void XYZ08(double& x, double& y, double& z, const double xg[8], const double yg[8], const double zg[8], double xi,
           double et, double ze, int32_t ielno, int32_t iw, int32_t ipsw);
void XYZ10(double& x, double& y, double& z, const double xg[10], const double yg[10], const double zg[10],
           double rl1, double rl2, double rl3, double rl4, int32_t iel, int32_t iw, int32_t ipsw);
void XYZ15(double& x, double& y, double& z, const double xg[15], const double yg[15], const double zg[15],
           double rl1, double rl2, double rl3, double ze, int32_t iel, int32_t iw, int32_t ipsw);
void XYZ20(double& x, double& y, double& z, const double xg[20], const double yg[20], const double zg[20], double xi,
           double et, double ze, int32_t iel, int32_t iw, int32_t ipsw);

// Shape-function values of the solid families (node order of each type).
void shape_hex8(double n[8], double xi, double eta, double zeta);
void shape_hex20(double n[20], double xi, double eta, double zeta);
void shape_prism6(double n[6], double l1, double l2, double zeta);
void shape_prism15(double n[15], double l1, double l2, double l3, double zeta);
void shape_tet10(double n[10], double l1, double l2, double l3, double l4);
// Element coordinates of the nodes: (xi, eta, zeta), (L1, L2, L3, zeta) or
// (L1, L2, L3, L4) per node.
extern const double kHex20Nodes[20][3];
extern const double kHex8Nodes[8][3];
extern const double kPrism15Nodes[15][4];
extern const double kPrism6Nodes[6][4];
extern const double kTet10Nodes[10][4];

// --- Solid derivatives and Jacobians -------------------------------------------------
void ISOTED(double d1[10], double d2[10], double d3[10], double l1, double l2, double l3, double l4);
void ISOPRD(double d1[15], double d2[15], double d3[15], double l1, double l2, double l3, double zeta);
void ISOHXD(double dnxi[20], double dnet[20], double dnze[20], double xi, double et, double ze);
// D: dN/dL1 (6), dN/dL2 (6), dN/dzeta (6).
void TPDE30(double d[18], double al1, double al2, double zet, int32_t id, int32_t iwr, int32_t ipsw);
// Nine-value arrays: the Jacobian dx_a/ds_b row by row (a = x, y, z; b =
// s1, s2, s3) and its inverse ds_i/dx_j row by row (i = s1, s2, s3).
void TPJA30(const double xg[6], const double yg[6], const double zg[6], const double d[18], int32_t iopt, double& det,
            double jinv[9], int32_t id, int32_t iwr, int32_t ipsw, int32_t& ierr);
void JACI31(double jac[9], double jinv[9], double& detj, const double dnxi[], const double dnet[], const double dnze[],
            const double xg[], const double yg[], const double zg[], int32_t iel, int32_t mek, int32_t iw, int32_t ipsw,
            int32_t& ierr);
void ISOHXJ(double jinv[9], const double xg[8], const double yg[8], const double zg[8], double xi, double et,
            double ze, double& det, int32_t inv);

// --- 4-node tetrahedron -------------------------------------------------------------------
void XHZ04(double& rl1, double& rl2, double& rl3, double& rl4, const double xg[4], const double yg[4],
           const double zg[4], double x, double y, double z, int32_t iel, int32_t iw, int32_t ipsw, int32_t& ierr);
void CHLR30(const double xg[4], const double yg[4], const double zg[4], int32_t iel, int32_t iw, int32_t ipsw,
            int32_t& left);
// The run-long count of right-handed 4-node tetrahedra that XHZ04 keeps
// (0 none met, 1 the first met, 2 the warning written).
struct TetOrientation {
  int32_t right_handed = 0;
};

// --- Locators --------------------------------------------------------------------------------
// The shell locator. XP: in the target point's place on entry (for the
// auxiliary point "Id-aux" also the first current point), on return the
// global point of the final coordinates. Flags: 0, or -1 when set.
void XHZ230(double& xi, double& eta, double& zeta, double xp[3], int32_t isurf, const double xn[], const double yn[],
            const double zn[], const double t[], double x, double y, double z, double eps, double tol,
            std::string_view name, int32_t type, int32_t iel, int32_t nn, int32_t iw, int32_t ipsw, int32_t& nonconv,
            double first[4], int32_t& outside, int32_t& status);
// Beam element: a point in the beam of node 1, node 2 and guiding point.
void XHZ02(double& xi, double& eta, double& zeta, const double x3[3], const double y3[3], const double z3[3],
           double h, double w, double x, double y, double z, int32_t iel, int32_t iw, int32_t ipsw, int32_t& ierr);
// Moves a point onto the bottom (ISURF 1) or top (2) face of a flat triangle.
void KDLOC3(int32_t iel, int32_t isurf, const double x3[3], const double y3[3], const double z3[3], double t, double x,
            double y, double z, double moved[3], int32_t& status);
void KDPLAX(const float e1[3], const float e2[3], float t[3][3], int32_t& status);

// The solid locator; same roles as XHZ230 with the argument order of the
// solid family.
void XHZ330(double& s1, double& s2, double& s3, double xp[3], int32_t isurf, const double xg[], const double yg[],
            const double zg[], double x, double y, double z, double eps, double tol, std::string_view name,
            int32_t type, int32_t iel, int32_t nn, int32_t iw, int32_t ipsw, double first[4], int32_t& outside,
            int32_t& nonconv, int32_t& ierr);

}  // namespace stress
