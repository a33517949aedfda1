#pragma once
// Double-precision gamma function and complementary incomplete gamma function
// Γ(a, x) = ∫_x^∞ e^-t t^(a-1) dt, with the auxiliary routines they rest on
// (Fullerton's special-function methods: Chebyshev series, a log-gamma
// correction for large arguments, and Gautschi's method for Γ(a, x)).
// Bad arguments are reported through SETERR (numerics/libframe/libframe.h).

#include <cstdint>

namespace numerics {

// Γ(x); x not 0 and not a negative integer.
double DGAMMA(double x);
// Γ(a, x) for any real a and x >= 0 (x = 0 only with a > 0).
double DGAMIC(double a, double x);
// Γ(a, x) as DGAMIC gives it, faster and without its error reporting for
// the arguments upperGammaFastCovers accepts (-1 < a <= 60, 0 < x <= 600
// but for a close to 0 and not 0, and a near -1); others go to DGAMIC.
// Relative error below 5e-15 (upper_gamma_fast.cpp).
double upperGammaFast(double a, double x);
bool upperGammaFastCovers(double a, double x);
// ln |Γ(x)|.
double DLNGAM(double x);
// ln |Γ(x)| and the sign of Γ(x).
void DLGSGN(double x, double& dlgam, double& sgngam);
// ln Γ(x) - ((x - 0.5) ln x - x + 0.5 ln 2π), x >= 10.
double D9LGMC(double x);
// Value at x in [-1, 1] of the n-term Chebyshev series cs[0..n).
double DCSEVL(double x, const double* cs, int32_t n);
// Number of terms of the series os[0..nos) needed for the accuracy eta.
int32_t INITDS(const double* os, int32_t nos, float eta);
// The arguments below and above which Γ under- or overflows.
void D9GAML(double& xmin, double& xmax);
// ln Γ(a, x) for large x (a <= x), alx = ln x.
double D9LGIC(double a, double x, double alx);
// ln of Tricomi's incomplete gamma γ*(a, x) = x^-a P(a, x) for 0 < x <= a;
// algap1 = ln Γ(a + 1).
double D9LGIT(double a, double x, double algap1);
// Tricomi's incomplete gamma for small x > 0; algap1 = ln |Γ(a + 1)|, sgngam
// its sign, alx = ln x.
double D9GMIT(double a, double x, double algap1, double sgngam, double alx);
// Γ(a, x) for small x > 0 and a near a negative integer (or zero).
double D9GMIC(double a, double x, double alx);

}  // namespace numerics
